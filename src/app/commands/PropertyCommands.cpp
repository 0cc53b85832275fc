/*
 * Carries out the menu commands on the property lines of the current rule. Each one first checks
 * that there is something to act on, asks the user if a value is needed, and only then opens an
 * EditScope and changes the document. Cancelling therefore leaves the document untouched and opens
 * no scope.
 */
#include "app/commands/PropertyCommands.h"

#include "app/commands/TCSSPropDlg.h"
#include "app/catalogue/PickerController.h"
#include "core/commands/PropertyLineEdits.h"
#include "core/css/Importance.h"
#include "app/editors/EditorHelp.h"
#include "core/sheet/StyleDocument.h"

#include <QDialogButtonBox>
#include <QInputDialog>

// The window is the QObject parent and deletes this object; the document and the pickers are held
// by reference and must outlive it.
PropertyCommands::PropertyCommands(QWidget *window, StyleDocument &document, PickerController &pickers,
                                   std::function<void(const QString &)> showHelp)
    : QObject(window), m_window(window), m_document(document), m_pickers(pickers),
      m_showHelp(std::move(showHelp))
{
}

void PropertyCommands::NewProperty1Click()
{
    const int rule = m_document.currentRule();
    // A negative index means no current rule, and it has to be ruled out before rule() is called
    // with it.
    if (rule < 0 || m_document.rule(rule).isVerbatim())
        return;
    TCSSPropDlg dialog(m_document.rule(rule).selector, m_showHelp, m_window);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const StyleDocument::EditScope step(m_document, tr("New Property"));
    m_document.SetPropertyValue(dialog.name() + QLatin1String(": "), dialog.value());
    m_pickers.BoxClick();
}

void PropertyCommands::EditPropertyValue1Click()
{
    const int line = m_document.selectedLine();
    if (line < 0)
        return;
    const QString text = m_document.propertyLines().at(line);
    const auto value = PropertyLineEdits::valueTextOf(text);
    QInputDialog dialog(m_window);
    dialog.setWindowTitle(tr("Edit Value"));
    dialog.setLabelText(tr("Enter a new value for %1").arg(value.head));
    dialog.setTextValue(value.current);
    // The input dialog makes its buttons when it is first laid out; Help joins them.
    dialog.adjustSize();
    // Without a button box the dialog still works, just without Help.
    if (auto *buttons = dialog.findChild<QDialogButtonBox *>())
        EditorHelp::addHelpButton(&dialog, buttons, QStringLiteral("EditValueDialog"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString answer = dialog.textValue();
    // An empty answer counts as no change; it doesn't clear the value.
    if (answer.isEmpty())
        return;
    // The scope lasts until the function returns, so it spans both the change and commitEdit.
    const StyleDocument::EditScope step(m_document, tr("Edit Property Value"));
    m_document.setPropertyLine(line, PropertyLineEdits::withAnsweredValue(text, answer));
    m_document.commitEdit();
}

void PropertyCommands::DeleteProperty1Click()
{
    const int line = m_document.selectedLine();
    if (line < 0)
        return;
    const StyleDocument::EditScope step(m_document, tr("Delete Property"));
    m_document.removePropertyLine(line);
    // Later lines move up into the freed index, so keeping the selection would aim the next
    // command at a different property.
    m_document.setSelectedLine(-1);
    m_document.commitEdit();
}

void PropertyCommands::MarkImportant1Click()
{
    const int line = m_document.selectedLine();
    if (line < 0)
        return;
    const StyleDocument::EditScope step(m_document, tr("Mark Important"));
    m_document.setPropertyLine(line, toggleImportant(m_document.propertyLines().at(line)));
    m_document.commitEdit();
}
