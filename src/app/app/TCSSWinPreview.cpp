// The preview pane: rebuilding it, the style and web page previews with their history,
// Work Offline and printing.
#include "app/app/TCSSWin.h"

#include "core/preview/PreviewBuilder.h"
#include "app/preview/PreviewHistoryMenus.h"
#include "core/preview/PreviewPageFolder.h"
#include "app/preview/PreviewBrowser.h"
#include "core/preview/PreviewWorker.h"
#include "app/preview/PrintStyleSheet.h"
#include "core/preview/WorkOffline.h"
#include "app/options/OptionsController.h"
#include "core/settings/SettingsKeeper.h"
#include "core/sheet/StyleDocument.h"
#include "core/sheet/StyleWriter.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QSettings>

namespace {

// Shared by the whole process rather than by one window, and read once in setupPreview. Setting it
// after a window has been set up therefore changes nothing for that window.
bool loadPreviewLater = false;

// The preview shows the sheet as Save writes it.
PreviewSettings previewSettings(const EditorOptions &options)
{
    return {options.save.layout, options.save.emptyRules};
}

} // namespace

// Builds the worker, the popup and the history menus before the browser, because
// attachPreviewBrowser hands the popup to the pane and ends with a refresh that goes through the
// worker.
void TCSSWin::setupPreview()
{
    // The worker is given a callback instead of data, so refresh() needs no arguments and the
    // input is taken from the window's state when the worker asks for it.
    m_previewWorker = new PreviewWorker([this] { return previewInputNow(); }, this);
    connect(m_previewWorker, &PreviewWorker::built, this, &TCSSWin::showPreviewBuild);
    m_previewPopup = new QMenu(this);
    m_previewPopup->setObjectName(QStringLiteral("PopPreHistory"));
    m_previewPopup->addAction(tr("Style Preview"), this, &TCSSWin::StylePreview1Click);
    m_previewPopup->addAction(tr("Web Page Preview..."), this, &TCSSWin::PagePreview1Click);
    m_previewPopup->addSeparator();
    // Two separators in a row are intended. The actions are then 0 style, 1 page, 2 and 3
    // separators, and the index 3 used below means the second one. An action added above this
    // point shifts that index.
    m_previewPopup->addSeparator();
    // The menu exists before the pane does, and stays when the browser fails to load, so the pane
    // is tested when the command is chosen.
    QAction *replay = m_previewPopup->addAction(QStringLiteral("Replay Animations"), this, [this] {
        if (m_previewPane)
            m_previewPane->replayAnimations();
    });
    replay->setObjectName(QStringLiteral("ReplayAnimations"));

    m_previewHistory = new PreviewHistoryMenus(this);
    // The visited pages come between the two separators.
    m_previewHistory->addMenu(m_previewPopup, m_previewPopup->actions().at(3));
    m_previewHistory->addMenu(m_previewPageMenu);
    connect(m_previewHistory, &PreviewHistoryMenus::entryTriggered, this, &TCSSWin::OpenPreviewHistoryEntry);

    LoadPreviewHistory();
    // When loading is put off, the menus and the worker are ready but the pane is null.
    // previewInputNow then returns nothing, so refreshes have no effect until attachPreviewBrowser
    // runs.
    if (!loadPreviewLater)
        attachPreviewBrowser();
}

void TCSSWin::loadPreviewOnceShown(bool later)
{
    loadPreviewLater = later;
}

void TCSSWin::attachPreviewBrowser()
{
    // Repeated calls do nothing, whether the first one made a pane or failed. Without the second
    // flag each call after a failure would try the browser again and add another note.
    if (m_previewPane || m_previewUnavailable)
        return;
    QString error;
    m_previewPane = PreviewBrowser::create(&error);
    if (!m_previewPane) {
        m_previewUnavailable = true;
        qWarning("The preview's browser could not be loaded: %s", qPrintable(error));
        auto *note = new QLabel(tr("The preview is not available: its browser could not be loaded."));
        // The note takes the same object name as the browser's view, so a lookup by name finds
        // whichever of the two fills the pane.
        note->setObjectName(QStringLiteral("Web1"));
        note->setAlignment(Qt::AlignCenter);
        note->setWordWrap(true);
        setPreviewWidget(note);
        return;
    }
    QWidget *view = m_previewPane->widget();
    view->setObjectName(QStringLiteral("Web1"));
    // Files dropped on the pane open as documents, not as pages of the browser.
    view->setAcceptDrops(false);
    view->setAccessibleName(tr("Preview"));
    setPreviewWidget(view);
    setTabOrder(m_valuePicker, view);
    m_previewPane->setPreviewMenu(m_previewPopup);
    m_previewPane->setRequestHandlers(
        [this](const QString &fileName) {
            // Opening replaces the current sheet, so unsaved changes are asked about first. Cancel
            // leaves both the document and the remembered folder as they were.
            if (ConfirmSaveChanges() == Confirm::Cancel)
                return;
            setOpenDialogFolder(QFileInfo(fileName).absolutePath());
            OpenDocument(fileName, OpenAs::Document);
        },
        [this](PreviewShortcut command) {
            // Each shortcut runs the window's own command, so a key pressed in the pane acts as it
            // does elsewhere. There is no default branch, which lets a compiler warn when a new
            // enumerator is not handled.
            switch (command) {
            case PreviewShortcut::RenameSelector: RenameSelector1Click(); break;
            case PreviewShortcut::Options: Options1Click(); break;
            case PreviewShortcut::New: New1Click(); break;
            case PreviewShortcut::Open: Open1Click(); break;
            case PreviewShortcut::Save: Save1Click(); break;
            case PreviewShortcut::Exit: Exit1Click(); break;
            case PreviewShortcut::Print: Print1Click(); break;
            case PreviewShortcut::SaveAs: SaveAs1Click(); break;
            case PreviewShortcut::HelpTopics: HelpTopics1Click(); break;
            case PreviewShortcut::None: break;
            }
        });
    // Comes last, because refreshes asked for before the pane existed had no input to build from.
    RefreshPreview();
}

void TCSSWin::RefreshPreview()
{
    // The worker fetches its input through previewInputNow and reports through its built signal,
    // which ends in showPreviewBuild.
    m_previewWorker->refresh();
}

std::optional<PreviewInput> TCSSWin::previewInputNow()
{
    // Nothing is written while the pane is hidden; showing it rebuilds the page.
    if (!m_previewPane || m_closing || !m_previewPaneAction->isChecked())
        return std::nullopt;
    // The page file is chosen when the window is created (FormCreate).
    m_previewPane->setTempFileName(m_previewTempFileName);
    // The pane and the build must be given the same file name, or the pane would be told of one
    // page while another is written.
    return previewInput(*m_document, previewSettings(m_options->options()), m_previewTempFileName);
}

void TCSSWin::showPreviewBuild(const PreviewBuild &build, const QString &fileName, bool written)
{
    if (!build.ok) {
        showFileError(build.error);
        return;
    }
    // A successful build that wrote nothing leaves the shown page alone.
    if (written && m_previewPane)
        m_previewPane->showBuiltPage(build, fileName);
}

bool TCSSWin::previewBusy() const
{
    return m_previewWorker->busy();
}

void TCSSWin::StylePreview1Click()
{
    m_document->setPreviewPageFileName(QString());
    RefreshPreview();
}

void TCSSWin::PagePreview1Click()
{
    // Folder candidates are the current preview page, then the first history entry. value(0) gives
    // an empty string when the history is empty, where indexing would fail.
    const QStringList lastPages = {m_document->previewPageFileName(),
                                   PreviewHistory::pathOf(previewHistoryCaptions().value(0))};
    QFileDialog dialog(this, tr("Select Preview Page"),
                       previewPageFolder(m_document->documentFileName(), lastPages, QDir::homePath()));
    dialog.setObjectName(QStringLiteral("PreviewPageDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(tr("Web Pages (.htm, .html, .shtm, .shtml, .asp, .xml) "
                                        "(*.htm *.html *.shtm *.shtml *.asp *.xml)"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString file = QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
    m_document->setPreviewPageFileName(file);
    RefreshPreview();
    AddPreviewHistory(file);
}

// ---- preview history

QStringList TCSSWin::previewHistoryCaptions() const
{
    return m_previewHistory->history().captions();
}

void TCSSWin::AddPreviewHistory(const QString &path)
{
    // With the history option off the page is still previewed by the callers, but it is not
    // recorded.
    if (!m_options->options().useHistory)
        return;
    m_previewHistory->history().add(PreviewHistory::captionFor(path));
    m_previewHistory->sync();
    SavePreviewHistory();
}

void TCSSWin::OpenPreviewHistoryEntry(const QString &caption)
{
    const QString path = PreviewHistory::pathOf(caption);
    // A page that still exists is added again. A missing one leaves the document's preview page
    // unchanged, and its entry is dropped from the menus and the store.
    if (QFileInfo::exists(path)) {
        m_document->setPreviewPageFileName(path);
        RefreshPreview();
        AddPreviewHistory(path);
        return;
    }
    QMessageBox::warning(this, tr("File Not Found"),
                         tr("The file \"%1\" does not exist!      ").arg(path));
    m_previewHistory->history().remove(caption);
    m_previewHistory->sync();
    SavePreviewHistory();
}

void TCSSWin::LoadPreviewHistory()
{
    QSettings store = openSettingsStore();
    m_previewHistory->history().load(store);
    m_previewHistory->sync();
}

void TCSSWin::SavePreviewHistory()
{
    // Nothing is written here. The keeper is told that the group changed, and the writer
    // registered for it in readSettings saves the list.
    m_options->keeper().groupChanged(PreviewHistory::GroupName);
}

void TCSSWin::ClearPreviewHistory()
{
    // Clears the stored copy and the list in memory. If only one were cleared, the entries could
    // come back at the next load or save.
    QSettings store = openSettingsStore();
    PreviewHistory::clearStored(store);
    m_previewHistory->history().clear();
    m_previewHistory->sync();
}

// ---- Work Offline

bool TCSSWin::IsWorkingOffline() const
{
    // The leading :: picks the free function. Without it the method would call itself without end.
    return ::IsWorkingOffline();
}

void TCSSWin::WorkOffline1Click()
{
    // The shared action has inverted its check and put the button down or up to match.
    SetWorkOffline(m_workOfflineAction->isChecked());
}

void TCSSWin::butOfflineClick()
{
    SetWorkOffline(m_workOfflineAction->isChecked());
}

void TCSSWin::Timer1Timer()
{
    // Picks up a change of the offline state made outside this window. setChecked emits toggled
    // but not triggered, so following the state does not count as a click on the action.
    const bool offline = IsWorkingOffline();
    if (offline != m_workOfflineAction->isChecked())
        m_workOfflineAction->setChecked(offline);
}

// ---- printing

void TCSSWin::Print1Click()
{
    QPrinter printer;
    printer.setCopyCount(1);
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const SaveOptions options = m_options->options().save;
    // Prints the sheet's text, not the preview page, using the same layout and empty rule options
    // as saving.
    const QString text = joinLines(
        WriteStyleSheet(m_document->committedSheet(), -1, options.layout, options.emptyRules, WritePurpose::File));
    PrintStyleSheet(printer, text, font().family());
}
