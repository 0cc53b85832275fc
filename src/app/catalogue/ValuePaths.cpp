/*
 * Takes a value from the pickers or from a line's editor to the current rule's property lines. A
 * double-clicked choice is written as it is, or first turned into a value by the dispatcher, and
 * writePickerValue() then looks for a line that already has the property. A double-clicked line
 * goes to the editor for its choice, or to plain text editing when there is none. Before a menu
 * opens, its items are set from the line they concern.
 */
#include "app/catalogue/ValuePaths.h"

#include "app/catalogue/PickerController.h"
#include "core/catalogue/PropertyCatalogue.h"
#include "core/css/Importance.h"
#include "app/commands/PropertyCommands.h"
#include "core/editors/SpecialChoiceDispatch.h"
#include "app/editors/ValueEditorDispatcher.h"
#include "core/sheet/StyleDocument.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

ValuePaths::ValuePaths(QWidget *window, StyleDocument &document, PickerController &pickers,
                       PropertyCommands &commands, ValueEditorDispatcher &dispatcher)
    : QObject(window), m_window(window), m_document(document), m_pickers(pickers), m_commands(commands),
      m_dispatcher(dispatcher)
{
}

void ValuePaths::LB3DblClick()
{
    const int rule = m_document.currentRule();
    const QString choice = m_pickers.selectedChoice();
    const QString property = m_pickers.selectedProperty();
    if (rule < 0 || m_document.rule(rule).isVerbatim() || choice.isEmpty() || property.isEmpty())
        return;
    // A plain choice is the value itself: "color" and "red" give the prefix "color: " and the
    // value "red".
    if (!PropertyCatalogue::SpecialChoice(choice)) {
        writePickerValue(property + QLatin1String(": "), choice);
        return;
    }
    const auto assignment = m_dispatcher.DispatchPickerChoice(choice, property.toLower());
    if (assignment)
        writePickerValue(assignment->prefix, assignment->value);
}

void ValuePaths::writePickerValue(const QString &prefix, const QString &value)
{
    // The line SetPropertyValue will replace keeps its importance marker; a value that
    // leaves the line as it was changes nothing, so no undo step is recorded.
    const QStringList lines = m_document.propertyLines();
    for (int i = 0; i < lines.size(); ++i) {
        // Just the line is lowercased, so the prefix must come in lower case to match; the first
        // match ends the search.
        if (lines.at(i).left(prefix.size()).toLower() != prefix)
            continue;
        // A value that brings its own marker keeps it, and the line's is then not added a second
        // time.
        const QString marker = importanceMarkerOf(value).isEmpty() ? importanceMarkerOf(lines.at(i)) : QString();
        const QString written = value + marker;
        // The comparison is exact: "Color: red" matches the prefix "color: " but is still written
        // anew, since its case differs.
        if (prefix + written == lines.at(i)) {
            m_document.setSelectedLine(i);
            return;
        }
        m_document.SetPropertyValue(prefix, written);
        return;
    }
    m_document.SetPropertyValue(prefix, value);
}

void ValuePaths::BoxDblClick()
{
    const int selected = m_document.selectedLine();
    if (selected < 0)
        return;
    const QString line = m_document.propertyLines().at(selected);
    const LineEditorChoice chosen = lineEditorChoice(line, m_pickers.selectedChoice());
    if (chosen.choice.isEmpty()) {
        m_commands.EditPropertyValue1Click();
        return;
    }
    const QString &name = chosen.name;
    const auto edit = m_dispatcher.DispatchLineEditor(chosen.choice, line, name, chosen.marker);
    switch (edit.outcome) {
    case ValueEditorDispatcher::LineOutcome::Unchanged:
        break;
    case ValueEditorDispatcher::LineOutcome::EditAsText:
        m_commands.EditPropertyValue1Click();
        break;
    case ValueEditorDispatcher::LineOutcome::Replaced:
        // The line count is read again, since the lines may have changed while the editor was at
        // work.
        if (selected < m_document.propertyLines().size()) {
            const StyleDocument::EditScope step(m_document, tr("Set %1").arg(name));
            m_document.setPropertyLine(selected, edit.line);
            m_document.commitEdit();
        }
        break;
    }
}

bool ValuePaths::BoxContextPopup(int lineUnderMouse, const PopupItems &items)
{
    if (m_document.ruleCount() == 0)
        return false;
    const bool onLine = lineUnderMouse >= 0 && lineUnderMouse < m_document.propertyLines().size();
    for (QAction *action : {items.editProperty, items.editValueText, items.deleteProperty, items.markImportant}) {
        if (action)
            action->setEnabled(onLine);
    }
    if (items.markImportant) {
        items.markImportant->setCheckable(true);
        // onLine is tested first, so at() is not reached with -1 or an index past the end.
        items.markImportant->setChecked(onLine && isImportantLine(m_document.propertyLines().at(lineUnderMouse)));
    }
    // Set before BoxClick(), which reads the selected line from the document to fill the lists.
    m_document.setSelectedLine(onLine ? lineUnderMouse : -1);
    m_pickers.BoxClick();
    QCoreApplication::processEvents();
    return true;
}

void ValuePaths::Edit1Click(QAction *markImportant)
{
    // With no selected line the mark is cleared. The action must not be null here, unlike those of
    // the context menu.
    const int selected = m_document.selectedLine();
    markImportant->setCheckable(true);
    markImportant->setChecked(selected >= 0 && isImportantLine(m_document.propertyLines().at(selected)));
}
