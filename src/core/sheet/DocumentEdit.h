#pragma once

#include "core/sheet/StyleSheet.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <variant>

class StyleDocument;

// One step of the document's history: the changes one command made, recorded as the
// rule, the line and the old and new text, so that a step costs what it changed and
// never a copy of the sheet (only replacing the whole sheet keeps both sheets).
namespace SheetChange {

// Property lines of the rule that was current at the change.
struct SetLine { int rule; int line; QString before; QString after; };
struct InsertLine { int rule; int line; QString text; };
struct RemoveLine { int rule; int line; QString text; };
struct SetLines { int rule; QStringList before; QStringList after; };
// Rules; a removed rule is kept with its entries as they stood.
struct InsertRule { int index; SelectorRule rule; };
struct RemoveRule { int index; SelectorRule rule; };
struct MoveRule { int from; int to; };
struct RenameRule { int index; QString before; QString after; };
struct SetEntries { int index; QList<PropertyEntry> before; QList<PropertyEntry> after; };
// The caption follows the text; a caption set apart from it is kept to be put back.
struct SetVerbatim { int index; QString before; QString after; QString captionBefore; };
struct ReplaceSheet { StyleSheet before; StyleSheet after; };

using Change = std::variant<SetLine, InsertLine, RemoveLine, SetLines, InsertRule, RemoveRule, MoveRule,
                            RenameRule, SetEntries, SetVerbatim, ReplaceSheet>;

} // namespace SheetChange

// Where the user was: the current rule and its selected line (-1 for none).
struct EditSelection
{
    int rule = -1;
    int line = -1;
    bool operator==(const EditSelection &o) const { return rule == o.rule && line == o.line; }
};

class DocumentEdit
{
public:
    DocumentEdit() = default;
    DocumentEdit(const QString &caption, QList<SheetChange::Change> changes, EditSelection before,
                 EditSelection after)
        : m_caption(caption), m_changes(std::move(changes)), m_before(before), m_after(after)
    {
    }

    // Names the step: "Set color", "Delete Selector" ...
    QString caption() const { return m_caption; }
    const QList<SheetChange::Change> &changes() const { return m_changes; }
    EditSelection selectionBefore() const { return m_before; }
    EditSelection selectionAfter() const { return m_after; }

    // Both leave the selection where the step happened and ask for a preview refresh;
    // neither is recorded as a new step nor touches the modified flag.
    void undo(StyleDocument &document) const;
    void redo(StyleDocument &document) const;

private:
    QString m_caption;
    QList<SheetChange::Change> m_changes;
    EditSelection m_before;
    EditSelection m_after;
};
