/*
 * Holds a style sheet as a list of rules, together with the property lines of the one current
 * rule, and keeps two list models and an undo record in step with them. An edit is first recorded,
 * then applied between the model's begin and end calls, then announced by contentChanged. Line
 * edits stay in m_lines and are parsed back into the sheet when another rule becomes current or
 * committedSheet() is called, so until then the sheet may lag behind the lines. Recorded changes
 * gather in m_pending until flushEdit() packs them into one step. While m_replaying is set nothing
 * is recorded, so the same methods can replay a step.
 */
#include "core/sheet/StyleDocument.h"
#include "core/sheet/SheetTree.h"

#include "core/sheet/PropertyLineModel.h"
#include "core/sheet/RuleListModel.h"

#include <QDir>

#include <utility>

// Has no path separator, so hasFileName() stays false for a document that still carries this name.
const QString StyleDocument::UntitledName = QStringLiteral("Untitled.css");

// Both models are children of the document, so QObject deletes them with it.
StyleDocument::StyleDocument(QObject *parent)
    : QObject(parent),
      m_fileName(UntitledName),
      m_ruleModel(new RuleListModel(this)),
      m_propertyModel(new PropertyLineModel(this))
{
}

StyleDocument::~StyleDocument() = default;

// The check is an assertion, which a release build normally drops, so passing an index in range is
// the caller's duty.
void StyleDocument::checkRuleIndex(int index) const
{
    Q_ASSERT_X(index >= 0 && index < ruleCount(), "StyleDocument", "rule index out of range");
}

// Not const, because the current rule's lines are first written into the sheet. The result refers
// to the live sheet, so later edits show through it.
const StyleSheet &StyleDocument::committedSheet()
{
    if (m_current >= 0)
        CommitRuleProperties(m_current);
    return m_sheet;
}

void StyleDocument::replaceSheet(const StyleSheet &sheet)
{
    // Must run before the lines are cleared below: committedSheet() puts them into the old sheet,
    // so undo brings back the line edits too.
    if (!m_replaying)
        record(SheetChange::ReplaceSheet{committedSheet(), sheet});
    m_ruleModel->beginResetModel();
    m_propertyModel->beginResetModel();
    m_sheet = sheet;
    // The old lines are dropped without a commit, since the same index may be another rule in the
    // new sheet.
    m_current = -1;
    m_lines.clear();
    m_selectedLine = -1;
    m_propertyModel->endResetModel();
    m_ruleModel->endResetModel();
    emit currentRuleChanged(-1);
    emit selectedLineChanged(-1);
    emit contentChanged();
}

void StyleDocument::insertRule(int index, const SelectorRule &rule)
{
    // An index equal to ruleCount() appends.
    index = qBound(0, index, ruleCount());
    SelectorRule placed = rule;
    if (!m_replaying) {
        // The sheet stays a tree: the item joins the block it is put in, as a sibling of
        // the item it goes before, or at most one level below the item before it.
        const qint32 least = index < ruleCount() ? m_sheet.rules.at(index).depth : 0;
        // Between an item at depth 0 and its child at depth 1 both limits are 1, so the new item
        // becomes a child too. At the end of the list, after an item at depth 1, depths 0 to 2 are
        // allowed. The qMax below keeps the upper limit from falling under the lower one, which
        // qBound requires.
        const qint32 most = index > 0 ? m_sheet.rules.at(index - 1).depth + 1 : 0;
        placed.depth = qBound(least, placed.depth, qMax(least, most));
    }
    record(SheetChange::InsertRule{index, placed});
    m_ruleModel->beginInsertRows(QModelIndex(), index, index);
    m_sheet.rules.insert(index, placed);
    // The same rule stays current under its new index: with rule 2 current, an insert at 2 makes
    // it 3.
    if (m_current >= index)
        ++m_current;
    m_ruleModel->endInsertRows();
    emit contentChanged();
}

void StyleDocument::removeRule(int index)
{
    checkRuleIndex(index);
    if (!m_replaying) {
        // A block goes with all it holds, each item recorded so that undo brings it back.
        const int end = int(SheetTree::subtreeEnd(m_sheet.rules, index));
        // Last to first, so the indexes still to be visited do not shift and an inner block is
        // already empty when its turn comes. A block at 2 holding 3 and 4 is recorded as 4, 3, 2;
        // undone backwards, the block returns before its contents.
        for (int k = end - 1; k > index; --k)
            removeRule(k);
    }
    if (!m_replaying) {
        SelectorRule removed = m_sheet.rules.at(index);
        // For the current rule the entries come from the lines being edited, which the sheet may
        // not have yet and which are dropped below.
        if (!removed.isVerbatim())
            removed.entries = committedEntries(index);
        record(SheetChange::RemoveRule{index, removed});
    }
    if (index == m_current) {
        // The lines belong to the rule that goes; nothing to commit.
        m_propertyModel->beginResetModel();
        m_lines.clear();
        m_selectedLine = -1;
        m_propertyModel->endResetModel();
        m_current = -1;
    }
    m_ruleModel->beginRemoveRows(QModelIndex(), index, index);
    m_sheet.rules.removeAt(index);
    if (m_current > index)
        --m_current;
    m_ruleModel->endRemoveRows();
    if (m_current < 0) {
        emit selectedLineChanged(-1);
        emit currentRuleChanged(-1);
    }
    emit contentChanged();
}

void StyleDocument::moveRule(int from, int to)
{
    checkRuleIndex(from);
    to = qBound(0, to, ruleCount() - 1);
    if (from == to)
        return;
    // A MoveRule is recorded just for a flat move, so replay applies it without this test.
    if (!m_replaying && !isFlatMove(from, to)) {
        moveSubtree(from, to);
        return;
    }
    record(SheetChange::MoveRule{from, to});
    // Qt's move takes the destination row before removal.
    const int destination = to > from ? to + 1 : to;
    // Moving 1 to 3 gives destination 4, the row it lands before while still counted in the list;
    // moving 3 to 1 gives 1.
    m_ruleModel->beginMoveRows(QModelIndex(), from, from, QModelIndex(), destination);
    m_sheet.rules.move(from, to);
    // The current index follows its rule. With rule 2 current, moving 1 to 3 makes it 1, and
    // moving 3 to 1 makes it 3.
    if (m_current == from)
        m_current = to;
    else if (from < m_current && m_current <= to)
        --m_current;
    else if (to <= m_current && m_current < from)
        ++m_current;
    m_ruleModel->endMoveRows();
    emit contentChanged();
}

bool StyleDocument::isFlatMove(int from, int to) const
{
    // A move among items at the top that hold nothing keeps the sheet's shape as it is.
    const auto atTopAlone = [&](int i) {
        return m_sheet.rules.at(i).depth == 0 && !SheetTree::hasChildren(m_sheet.rules, i);
    };
    // The two ends are enough: the moved item lands directly before or after a childless item at
    // the top, so it cannot split a block that lies between them.
    return atTopAlone(from) && atTopAlone(to);
}

void StyleDocument::moveSubtree(int from, int to)
{
    // The item and all it holds leave their place and go where the item at to stood, at
    // that item's depth: a move between blocks, made of steps undo can replay.
    const int end = int(SheetTree::subtreeEnd(m_sheet.rules, from));
    if (to >= from && to < end)
        return; // into itself
    // Copied before the removal, with the current rule's edited lines turned into entries, because
    // removeRule() throws those lines away.
    QList<SelectorRule> moved = m_sheet.rules.mid(from, end - from);
    for (qsizetype k = 0; k < moved.size(); ++k) {
        if (!moved[k].isVerbatim() && from + k == m_current)
            moved[k].entries = committedEntries(int(from + k));
    }
    const int count = end - from;
    // Where the item goes, in the list without it: before the item at to, or after the
    // subtree of the item at to when moving down.
    int target = to;
    qint32 depth = m_sheet.rules.at(to).depth;
    // With from 1 and end 3, count is 2; if the subtree of the item at to ends at 6, the target is
    // 4, just after it once the two are gone. Moving up, the rows before from keep their indexes,
    // so to serves as it is.
    if (to > from)
        target = int(SheetTree::subtreeEnd(m_sheet.rules, to)) - count;
    // One shift for all keeps the inner shape: depths 2 and 3 moved to an item at depth 0 become 0
    // and 1.
    const qint32 shift = depth - moved.constFirst().depth;
    for (int k = end - 1; k >= from; --k)
        removeRule(k);
    for (qsizetype k = 0; k < moved.size(); ++k) {
        SelectorRule item = moved.at(k);
        item.depth += shift;
        insertRule(target + int(k), item);
    }
}

void StyleDocument::renameRule(int index, const QString &selector)
{
    checkRuleIndex(index);
    record(SheetChange::RenameRule{index, m_sheet.rules.at(index).selector, selector});
    m_sheet.rules[index].selector = selector;
    const QModelIndex mi = m_ruleModel->index(index);
    emit m_ruleModel->dataChanged(mi, mi);
    emit contentChanged();
    // The index is the same as before; the signal tells listeners that the current rule's selector
    // is not.
    if (index == m_current)
        emit currentRuleChanged(index);
}

void StyleDocument::setRuleEntries(int index, const QList<PropertyEntry> &entries)
{
    checkRuleIndex(index);
    if (!m_replaying)
        record(SheetChange::SetEntries{index, committedEntries(index), entries});
    if (index == m_current) {
        QStringList lines;
        lines.reserve(entries.size());
        for (const PropertyEntry &e : entries)
            lines << e.displayLine();
        // Recorded above as the rule's entries.
        const Replaying quiet(*this);
        setPropertyLines(lines);
    }
    // Written for the current rule as well, so sheet and lines agree at once without a commit.
    m_sheet.rules[index].entries = entries;
    emit contentChanged();
}

void StyleDocument::setVerbatimText(int index, const QString &text)
{
    checkRuleIndex(index);
    SelectorRule &rule = m_sheet.rules[index];
    if (!rule.isVerbatim())
        return;
    // The old selector is recorded too, because it is derived from the text and overwritten below.
    record(SheetChange::SetVerbatim{index, rule.verbatim, text, rule.selector});
    rule.verbatim = text;
    rule.selector = verbatimCaption(rule.kind, text);
    const QModelIndex mi = m_ruleModel->index(index);
    emit m_ruleModel->dataChanged(mi, mi);
    emit contentChanged();
}

void StyleDocument::setCurrentRule(int index)
{
    if (index < -1 || index >= ruleCount())
        index = -1;
    if (index == m_current)
        return;
    const int previous = m_current;
    if (previous >= 0) {
        // Has to come before m_current changes, since CommitRuleProperties() ignores every index
        // but the current one.
        CommitRuleProperties(previous);
        m_propertyModel->beginResetModel();
        m_lines.clear();
        m_selectedLine = -1;
        m_propertyModel->endResetModel();
    }
    m_current = index;
    if (m_current >= 0)
        ShowRuleProperties();
    if (previous >= 0) {
        const QModelIndex mi = m_ruleModel->index(previous);
        emit m_ruleModel->dataChanged(mi, mi, {RuleListModel::IsCurrentRole});
    }
    if (m_current >= 0) {
        const QModelIndex mi = m_ruleModel->index(m_current);
        emit m_ruleModel->dataChanged(mi, mi, {RuleListModel::IsCurrentRole});
    }
    // Sent last, when index, lines and models agree, so a slot can read the new state.
    emit selectedLineChanged(m_selectedLine);
    emit currentRuleChanged(m_current);
}

// Sends no selectedLineChanged for the selection it clears; setCurrentRule() does that afterwards.
void StyleDocument::ShowRuleProperties()
{
    m_propertyModel->beginResetModel();
    m_lines.clear();
    m_selectedLine = -1;
    if (m_current >= 0) {
        const QList<PropertyEntry> &entries = m_sheet.rules.at(m_current).entries;
        m_lines.reserve(entries.size());
        for (const PropertyEntry &e : entries)
            m_lines << e.displayLine();
    }
    m_propertyModel->endResetModel();
}

// Parses the lines back into entries. Nothing is recorded or announced here, because each line
// edit already was when it was made.
void StyleDocument::CommitRuleProperties(int index)
{
    if (index < 0 || index >= ruleCount() || index != m_current)
        return;
    // Read through a const list, as the non-const operator[] would detach it from its copies even
    // when nothing is written.
    const SelectorRule &held = std::as_const(m_sheet.rules)[index];
    if (held.isVerbatim())
        return;
    QList<PropertyEntry> entries;
    entries.reserve(m_lines.size());
    for (const QString &line : std::as_const(m_lines))
        entries << PropertyEntry::fromDisplayLine(line);
    // Unchanged, the list is left alone: writing would copy a sheet the preview still shares.
    if (entries != held.entries)
        m_sheet.rules[index].entries = std::move(entries);
}

void StyleDocument::setSelectedLine(int index)
{
    if (index < -1 || index >= m_lines.size())
        index = -1;
    if (index == m_selectedLine)
        return;
    m_selectedLine = index;
    emit selectedLineChanged(index);
}

void StyleDocument::setPropertyLine(int index, const QString &line)
{
    Q_ASSERT(index >= 0 && index < m_lines.size());
    // Recorded before the line is overwritten, while its old text can still be read.
    record(SheetChange::SetLine{m_current, index, m_lines.at(index), line});
    m_lines[index] = line;
    const QModelIndex mi = m_propertyModel->index(index);
    emit m_propertyModel->dataChanged(mi, mi);
    emit contentChanged();
}

void StyleDocument::insertPropertyLine(int index, const QString &line)
{
    if (m_current < 0)
        return;
    index = qBound(0, index, int(m_lines.size()));
    record(SheetChange::InsertLine{m_current, index, line});
    m_propertyModel->beginInsertRows(QModelIndex(), index, index);
    m_lines.insert(index, line);
    if (m_selectedLine >= index)
        ++m_selectedLine;
    m_propertyModel->endInsertRows();
    emit contentChanged();
}

void StyleDocument::appendPropertyLine(const QString &line)
{
    insertPropertyLine(int(m_lines.size()), line);
}

void StyleDocument::removePropertyLine(int index)
{
    Q_ASSERT(index >= 0 && index < m_lines.size());
    record(SheetChange::RemoveLine{m_current, index, m_lines.at(index)});
    m_propertyModel->beginRemoveRows(QModelIndex(), index, index);
    m_lines.removeAt(index);
    const int oldSelected = m_selectedLine;
    if (m_selectedLine == index)
        m_selectedLine = -1;
    else if (m_selectedLine > index)
        --m_selectedLine;
    m_propertyModel->endRemoveRows();
    if (oldSelected != m_selectedLine)
        emit selectedLineChanged(m_selectedLine);
    emit contentChanged();
}

// Clears the selection, since an old index may point to a different line in the new list.
void StyleDocument::setPropertyLines(const QStringList &lines)
{
    if (m_current < 0)
        return;
    record(SheetChange::SetLines{m_current, m_lines, lines});
    m_propertyModel->beginResetModel();
    m_lines = lines;
    m_selectedLine = -1;
    m_propertyModel->endResetModel();
    emit selectedLineChanged(-1);
    emit contentChanged();
}

int StyleDocument::SetPropertyValue(const QString &prefix, const QString &value)
{
    if (m_current < 0)
        return -1;
    // The prefix is name + ": "; the step is named after the property.
    const EditScope step(*this, tr("Set %1").arg(prefix.section(QLatin1Char(':'), 0, 0).trimmed()));
    int found = -1;
    for (int i = 0; i < m_lines.size(); ++i) {
        // The line is lowered but the prefix is not, so callers must pass it in lower case.
        // "color: " finds "Color: red" but not "color:red", as the space counts. The first match
        // is replaced whole and takes the prefix's spelling.
        if (m_lines.at(i).left(prefix.size()).toLower() == prefix) {
            found = i;
            break;
        }
    }
    if (found >= 0) {
        setPropertyLine(found, prefix + value);
    } else {
        appendPropertyLine(prefix + value);
        found = int(m_lines.size()) - 1;
    }
    setSelectedLine(found);
    emit refreshPreviewRequested();
    return found;
}

// Inside an open group flushEdit() leaves the changes pending, but the preview is still asked to
// refresh.
void StyleDocument::commitEdit()
{
    flushEdit();
    emit refreshPreviewRequested();
}

QString StyleDocument::FindTagNamespace() const
{
    // Needs no commit first: selectors live in the sheet itself, not in the edited lines.
    return findTagNamespace(m_sheet);
}

QString findTagNamespace(const StyleSheet &sheet)
{
    // The mark is a backslash and a colon, so the selector x\:y gives x. The first rule that has
    // it decides; with none the result is a null string.
    const QLatin1String mark("\\:");
    for (const SelectorRule &rule : sheet.rules) {
        if (rule.isVerbatim())
            continue;
        const qsizetype at = rule.selector.indexOf(mark);
        if (at >= 0)
            return rule.selector.left(at);
    }
    return QString();
}

// Emits cleanStateMoved even when the flag already had this value, unlike setHistoryClean(), which
// sets the flag without that signal.
void StyleDocument::SetModified(bool modified)
{
    setModifiedFlag(modified);
    emit cleanStateMoved(!modified);
}

void StyleDocument::setHistoryClean(bool clean)
{
    setModifiedFlag(!clean);
}

void StyleDocument::setModifiedFlag(bool modified)
{
    if (m_modified == modified)
        return;
    m_modified = modified;
    emit modifiedChanged(modified);
}

void StyleDocument::setDocumentFileName(const QString &fileName)
{
    if (m_fileName == fileName)
        return;
    m_fileName = fileName;
    emit documentStateChanged();
}

// A bare name counts as no file; a name needs a folder part, with either Qt's slash or the
// platform's own separator.
bool StyleDocument::hasFileName() const
{
    return m_fileName.contains(QLatin1Char('/')) || m_fileName.contains(QDir::separator());
}

void StyleDocument::setSourcePageFileName(const QString &fileName)
{
    if (m_sourcePage == fileName)
        return;
    m_sourcePage = fileName;
    emit documentStateChanged();
}

void StyleDocument::setSourcePageFolder(const QString &folder)
{
    if (m_sourceFolder == folder)
        return;
    m_sourceFolder = folder;
    emit documentStateChanged();
}

void StyleDocument::setDocumentFileTime(const QDateTime &time)
{
    if (m_fileTime == time)
        return;
    m_fileTime = time;
    emit documentStateChanged();
}

void StyleDocument::setPreviewPageFileName(const QString &fileName)
{
    if (m_previewPage == fileName)
        return;
    m_previewPage = fileName;
    emit documentStateChanged();
}

// ---- history

void StyleDocument::record(SheetChange::Change &&change)
{
    if (m_replaying)
        return;
    // Callers record before they change anything, so this is the selection from before the step's
    // first change. In a group beginEdit() has already taken it.
    if (m_pending.isEmpty() && m_editDepth == 0)
        m_pendingBefore = editSelection();
    m_pending.append(std::move(change));
}

// Gives the entries as a commit would leave them, without touching the sheet.
QList<PropertyEntry> StyleDocument::committedEntries(int index) const
{
    if (index != m_current)
        return m_sheet.rules.at(index).entries;
    QList<PropertyEntry> entries;
    entries.reserve(m_lines.size());
    for (const QString &line : m_lines)
        entries << PropertyEntry::fromDisplayLine(line);
    return entries;
}

void StyleDocument::beginEdit(const QString &caption)
{
    // Groups nest: just the outermost call passes, so an inner group keeps the outer caption and
    // joins its step.
    if (m_editDepth++ > 0)
        return;
    // Stray changes made outside any group stay a step of their own.
    flushEdit();
    m_pendingCaption = caption;
    m_pendingBefore = editSelection();
}

void StyleDocument::endEdit()
{
    Q_ASSERT(m_editDepth > 0);
    if (--m_editDepth == 0)
        flushEdit();
}

void StyleDocument::flushEdit()
{
    if (m_editDepth > 0)
        return;
    const QString caption = m_pendingCaption.isEmpty() ? QStringLiteral("Edit") : m_pendingCaption;
    // Cleared even when nothing is pending, so the caption of an empty group does not pass to the
    // next step.
    m_pendingCaption.clear();
    if (m_pending.isEmpty())
        return;
    // The pending list is emptied before the signal goes out, so a change recorded by a slot
    // starts a new list.
    const DocumentEdit edit(caption, std::exchange(m_pending, {}), m_pendingBefore, editSelection());
    emit editRecorded(edit);
    // A step always leaves the clean state; only the history's undo and redo come back to it.
    setModifiedFlag(true);
}

// Pending changes stay in the sheet but are forgotten as undo steps; the modified flag is left as
// it was.
void StyleDocument::startFreshHistory()
{
    m_pending.clear();
    m_pendingCaption.clear();
    emit historyReset();
}
