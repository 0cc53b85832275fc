/*
 * Replays a recorded edit on a StyleDocument, backward for undo and forward for redo. Both pass
 * each change to the same visitor, Apply, which picks the before or after state, or the opposite
 * operation, from its direction. Afterwards they restore the selection recorded for that side and
 * ask for a preview refresh. The edit itself stays unchanged, so it can be replayed again.
 */
#include "core/sheet/DocumentEdit.h"

#include "core/sheet/StyleDocument.h"

namespace {

using namespace SheetChange;

enum class Direction { Forward, Backward };

// Line changes were made on the rule that was current; making it current again first
// commits whatever rule is current now, so the lines are those the change left.
void showRule(StyleDocument &document, int rule)
{
    if (document.currentRule() != rule)
        document.setCurrentRule(rule);
}

// Visitor with one overload per kind of change; std::visit does not compile if a kind has none.
struct Apply
{
    StyleDocument &document;
    Direction direction;

    bool forward() const { return direction == Direction::Forward; }

    void operator()(const SetLine &c) const
    {
        showRule(document, c.rule);
        document.setPropertyLine(c.line, forward() ? c.after : c.before);
    }
    void operator()(const InsertLine &c) const
    {
        showRule(document, c.rule);
        if (forward())
            document.insertPropertyLine(c.line, c.text);
        else
            document.removePropertyLine(c.line);
    }
    void operator()(const RemoveLine &c) const
    {
        showRule(document, c.rule);
        if (forward())
            document.removePropertyLine(c.line);
        else
            document.insertPropertyLine(c.line, c.text);
    }
    void operator()(const SetLines &c) const
    {
        showRule(document, c.rule);
        document.setPropertyLines(forward() ? c.after : c.before);
    }
    void operator()(const InsertRule &c) const
    {
        if (forward())
            document.insertRule(c.index, c.rule);
        else
            document.removeRule(c.index);
    }
    void operator()(const RemoveRule &c) const
    {
        if (forward())
            document.removeRule(c.index);
        else
            document.insertRule(c.index, c.rule);
    }
    void operator()(const MoveRule &c) const
    {
        if (forward())
            document.moveRule(c.from, c.to);
        else
            document.moveRule(c.to, c.from);
    }
    void operator()(const RenameRule &c) const { document.renameRule(c.index, forward() ? c.after : c.before); }
    void operator()(const SetEntries &c) const
    {
        document.setRuleEntries(c.index, forward() ? c.after : c.before);
    }
    void operator()(const SetVerbatim &c) const
    {
        document.setVerbatimText(c.index, forward() ? c.after : c.before);
        // The caption is put back after the text, so captionBefore stands whatever setVerbatimText
        // did to it.
        if (!forward())
            document.renameRule(c.index, c.captionBefore);
    }
    void operator()(const ReplaceSheet &c) const { document.replaceSheet(forward() ? c.after : c.before); }
};

void restoreSelection(StyleDocument &document, EditSelection selection)
{
    // A recorded rule index past the end of the sheet becomes -1. The rule is set before the line,
    // because the line number carries no rule of its own.
    document.setCurrentRule(selection.rule < document.ruleCount() ? selection.rule : -1);
    document.setSelectedLine(selection.line);
}

} // namespace

void DocumentEdit::undo(StyleDocument &document) const
{
    // Lives until the method returns, so it also spans the selection and the refresh signal.
    const StyleDocument::Replaying replaying(document);
    const Apply apply{document, Direction::Backward};
    // Last change first, since each index is valid only in the state its change left. If a rule
    // was inserted at 3 and then a line in it was set, the line must be reverted before the rule
    // is removed.
    for (auto it = m_changes.crbegin(); it != m_changes.crend(); ++it)
        std::visit(apply, *it);
    restoreSelection(document, m_before);
    emit document.refreshPreviewRequested();
}

void DocumentEdit::redo(StyleDocument &document) const
{
    const StyleDocument::Replaying replaying(document);
    const Apply apply{document, Direction::Forward};
    // Recorded order, as each change builds on the state left by the one before it.
    for (const Change &change : m_changes)
        std::visit(apply, change);
    restoreSelection(document, m_after);
    emit document.refreshPreviewRequested();
}
