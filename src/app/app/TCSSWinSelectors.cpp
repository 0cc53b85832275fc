// Selector commands, dragging in the lists, the recent-files history and the import
// of style rules: the window's side of the commands and import features.
#include "app/app/TCSSWin.h"

#include "app/app/PropertyListView.h"
#include "app/app/SelectorListView.h"
#include "app/commands/RecentFilesMenus.h"
#include "app/commands/SelectorActions.h"
#include "app/commands/SelectorDragDrop.h"
#include "app/help/HelpWindow.h"
#include "core/import/ImportRules.h"
#include "app/import/ImportStyleRulesAction.h"
#include "app/options/OptionsController.h"
#include "core/settings/SettingsStore.h"
#include "core/sheet/StyleDocument.h"
#include "core/util/TextFile.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>
#include <QToolButton>

// Creates the helpers that the commands below pass their work to, so it must run before any of
// them. The drag and drop helper needs both lists, and the recent files need the history menu and
// the menu of the history button, so those widgets must exist already.
void TCSSWin::setUpSelectorCommands()
{
    m_selectorActions = new SelectorActions(m_document, this);
    connect(m_selectorActions, &SelectorActions::helpRequested, this, &HelpWindow::showTopic);
    m_selectorDragDrop = new SelectorDragDrop(m_document, m_selectorList, m_propertyList, this);
    m_importAction = new ImportStyleRulesAction(m_document, this);
    connect(m_importAction, &ImportStyleRulesAction::helpRequested, this, &HelpWindow::showTopic);

    // The context menu's enabling is settled as it opens.
    connect(m_selectorPopup, &QMenu::aboutToShow, this, [this] {
        // The actions are found by object name, not position, so reordering the menu does no harm,
        // but renaming an action does.
        QAction *newSelector = nullptr, *rename = nullptr, *remove = nullptr;
        for (QAction *action : m_selectorPopup->actions()) {
            const QString name = action->objectName();
            if (name == QLatin1String("NewSelector1Click"))
                newSelector = action;
            else if (name == QLatin1String("RenameSelector1Click"))
                rename = action;
            else if (name == QLatin1String("DeleteSelector1Click"))
                remove = action;
        }
        // If one of the three is not found, the enabling of all of them stays as it was.
        if (newSelector && rename && remove)
            m_selectorActions->PopupMenu1Popup(newSelector, rename, remove);
    });

    m_recentFiles = new RecentFilesMenus(m_historyMenu, toolButton(QStringLiteral("butHistory"))->menu(), this);
    // Passed as a function so that the option's present value is read at each use, not the one it
    // had during set up.
    m_recentFiles->setUseHistory([this] { return m_options->settings().UseHistory; });
    connect(m_recentFiles, &RecentFilesMenus::openRecentFileRequested, this, &TCSSWin::OpenRecentFile);
    connect(m_recentFiles, &RecentFilesMenus::historyCleared, this, &TCSSWin::ClearPreviewHistory);
    // Before the settings are read: the history option is still on here.
    QSettings store = openSettingsStore();
    m_recentFiles->LoadRecentFiles(store);
}

void TCSSWin::NewSelector1Click()
{
    m_selectorActions->NewSelector1Click();
}

void TCSSWin::RenameSelector1Click()
{
    // Items kept whole are renamed by editing their text.
    const int row = m_document->currentRule();
    // The row is tested first because it is negative when no rule is current. That case goes on to
    // the ordinary rename command.
    if (row >= 0 && m_document->rule(row).isVerbatim())
        EditVerbatimItem(row);
    else
        m_selectorActions->RenameSelector1Click();
}

void TCSSWin::DeleteSelector1Click()
{
    m_selectorActions->DeleteSelector1Click();
}

void TCSSWin::AddToRecentFiles(const QString &fileName)
{
    m_recentFiles->AddToRecentFiles(fileName);
}

void TCSSWin::ClearHistory1Click()
{
    m_recentFiles->ClearHistory1Click();
}

void TCSSWin::OpenRecentFile(const QString &path)
{
    // Asked before anything is read, so Cancel keeps the current sheet and its changes.
    if (ConfirmSaveChanges() == Confirm::Cancel)
        return;
    OpenDocument(path, OpenAs::Document);
}

void TCSSWin::ImportStyleRules1Click()
{
    // The report is closed before the dialog opens, so it stays closed even if the import is then
    // cancelled.
    CloseValidationReport();
    QFileDialog dialog(this, tr("Import"), openDialogFolder());
    dialog.setObjectName(QStringLiteral("ImportDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({tr("Style Sheets (.css) (*.css)")});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString file = dialog.selectedFiles().constFirst();
    // Remembered before the file is read, so the next dialog starts in this folder even when the
    // import fails.
    setOpenDialogFolder(QFileInfo(file).absolutePath());
    ImportStyleRulesFrom(file);
}

bool TCSSWin::ImportStyleRulesFrom(const QString &fileName)
{
    const TextFileReadResult read = readTextFile(fileName);
    // A file that cannot be read is reported and returns false before anything is parsed, so the
    // sheet is untouched. Otherwise the result is whatever importRules returns.
    if (!read.ok) {
        showFileError(read.errorText);
        return false;
    }
    return m_importAction->importRules(ParseImportRules(read.content.text));
}
