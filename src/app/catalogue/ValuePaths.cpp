#include "ValuePaths.h"

#include "PickerController.h"
#include "catalogue/PropertyCatalogue.h"
#include "commands/PropertyCommands.h"
#include "editors/SpecialChoiceDispatch.h"
#include "editors/ValueEditorDispatcher.h"
#include "sheet/StyleDocument.h"
#include "util/TextHelpers.h"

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
        if (lines.at(i).left(prefix.size()).toLower() != prefix)
            continue;
        const QString marker = importanceMarkerOf(value).isEmpty() ? importanceMarkerOf(lines.at(i)) : QString();
        const QString written = value + marker;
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
    QString low = line.toLower();
    const QString marker = importanceMarkerOf(line);
    if (!marker.isEmpty())
        low = RemoveImportant(low);
    const qsizetype colon = low.indexOf(QLatin1Char(':'));
    const QString name = (colon < 0 ? low : low.left(colon)).trimmed().toLower();

    const int n = PropertyCatalogue::FindPropertyLine(name, 0);
    if (n < 0) {
        m_commands.EditPropertyValue1Click();
        return;
    }
    const QString catalogueLine = PropertyCatalogue::line(n);
    const QStringList fields = catalogueLine.split(QLatin1Char('|'));
    const qsizetype k = fields.size();
    const QLatin1String dots("...");
    if (k < 2 || (!fields.at(1).contains(dots) && !fields.at(k - 2).contains(dots))) {
        m_commands.EditPropertyValue1Click();
        return;
    }
    QString special = fields.at(1).contains(dots) ? fields.at(1) : fields.at(k - 2);
    const QLatin1String advanced("Advanced Filter...");
    if (m_pickers.selectedChoice() == advanced && catalogueLine.contains(advanced))
        special = advanced;

    const auto edit = m_dispatcher.DispatchLineEditor(special, line, name, marker);
    switch (edit.outcome) {
    case ValueEditorDispatcher::LineOutcome::Unchanged:
        break;
    case ValueEditorDispatcher::LineOutcome::EditAsText:
        m_commands.EditPropertyValue1Click();
        break;
    case ValueEditorDispatcher::LineOutcome::Replaced:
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
        items.markImportant->setChecked(onLine && isImportantLine(m_document.propertyLines().at(lineUnderMouse)));
    }
    m_document.setSelectedLine(onLine ? lineUnderMouse : -1);
    m_pickers.BoxClick();
    QCoreApplication::processEvents();
    return true;
}

void ValuePaths::Edit1Click(QAction *markImportant)
{
    const int selected = m_document.selectedLine();
    markImportant->setCheckable(true);
    markImportant->setChecked(selected >= 0 && isImportantLine(m_document.propertyLines().at(selected)));
}
