/*
 * Runs the selector commands of the main window on the document's current rule. The New and Rename
 * handlers preset a modal TRuleDlg, wait for it, and pass the composed text to SelectorCommands,
 * which changes the document; Delete goes there directly. Help requests from the dialog are
 * forwarded through this class's own signal.
 */
#include "app/commands/SelectorActions.h"

#include "app/commands/TRuleDlg.h"
#include "core/commands/SelectorCommands.h"
#include "core/sheet/StyleDocument.h"

#include <QAction>

SelectorActions::SelectorActions(StyleDocument *document, QWidget *window)
    : QObject(window), m_document(document), m_window(window)
{
}

void SelectorActions::NewSelector1Click()
{
    TRuleDlg dialog(m_window);
    connect(&dialog, &TRuleDlg::helpRequested, this, &SelectorActions::helpRequested);
    dialog.presetForNew(m_document->FindTagNamespace());
    const int result = dialog.RunSelectorDialog();
    // The result tells which page was accepted, and selectorText() needs that same number to read
    // the right fields; 0 leaves the sheet untouched.
    if (result != 0)
        SelectorCommands::appendSelector(*m_document, dialog.selectorText(result));
}

void SelectorActions::RenameSelector1Click()
{
    const int current = m_document->currentRule();
    // A kept-whole item has no selector of its own to rename; its text is edited instead.
    if (current < 0 || m_document->rule(current).isVerbatim())
        return;
    TRuleDlg dialog(m_window);
    connect(&dialog, &TRuleDlg::helpRequested, this, &SelectorActions::helpRequested);
    dialog.presetForRename(m_document->rule(current).selector, m_document->FindTagNamespace());
    const int result = dialog.RunSelectorDialog();
    if (result != 0)
        SelectorCommands::renameCurrentSelector(*m_document, dialog.selectorText(result));
}

void SelectorActions::DeleteSelector1Click()
{
    SelectorCommands::deleteCurrentSelector(*m_document);
}

void SelectorActions::PopupMenu1Popup(QAction *newSelector, QAction *renameSelector,
                                      QAction *deleteSelector) const
{
    const int current = m_document->currentRule();
    // New needs no selection. Rule 0 is a valid selection, so only a negative index disables the
    // other two.
    newSelector->setEnabled(true);
    renameSelector->setEnabled(current >= 0);
    deleteSelector->setEnabled(current >= 0);
}
