/*
 * Runs the preview pane: its browser, its page history, the offline switch and printing.
 * RefreshPreview() only asks the worker for a build; the worker gets its input from
 * previewInputNow(), which may refuse, and reports to showPreviewBuild(), which hands the written
 * page to the browser. The browser may be attached after construction or not at all, so code that
 * uses it checks m_browser first. The pane's height and visibility come from the shared settings,
 * and the page history is stored through the settings keeper. shutDown() ends building and removes
 * the temporary file.
 */
#include "app/preview/PreviewController.h"

#include "app/app/TCSSWin.h"
#include "app/options/OptionsController.h"
#include "app/preview/PreviewBrowser.h"
#include "app/preview/PreviewHistoryMenus.h"
#include "app/preview/PrintStyleSheet.h"
#include "core/preview/PreviewBuilder.h"
#include "core/preview/PreviewPageFolder.h"
#include "core/preview/PreviewWorker.h"
#include "core/preview/WorkOffline.h"
#include "core/session/DocumentSession.h"
#include "core/settings/SettingsKeeper.h"
#include "core/sheet/StyleDocument.h"
#include "core/sheet/StyleWriter.h"
#include "core/preview/PreviewTempFile.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QSettings>
#include <QSplitter>
#include <QTimer>

namespace {

// Read once, in the constructor, so loadPreviewOnceShown() has an effect only on controllers
// created after it.
bool loadPreviewLater = false;

// The preview shows the sheet as Save writes it.
PreviewSettings previewSettings(const EditorOptions &options)
{
    return {options.save.layout, options.save.emptyRules};
}

} // namespace

// The order matters towards the end: the popup menu and the history must exist before
// attachPreviewBrowser(), which passes the menu to the browser and asks for the first page.
PreviewController::PreviewController(TCSSWin &window, DocumentSession &session, OptionsController &options)
    : QObject(&window),
      m_window(window),
      m_document(session.document()),
      m_options(options),
      m_worker(new PreviewWorker([this] { return previewInputNow(); }, this)),
      m_tempFileName(MakePreviewTempFileName())
{
    connect(m_worker, &PreviewWorker::built, this, &PreviewController::showPreviewBuild);
    m_popup = new QMenu(&window);
    m_popup->setObjectName(QStringLiteral("PopPreHistory"));
    m_popup->addAction(tr("Style Preview"), this, &PreviewController::StylePreview1Click);
    m_popup->addAction(tr("Web Page Preview..."), this, &PreviewController::PagePreview1Click);
    m_popup->addSeparator();
    // The actions are now 0 and 1 for the two previews, then 2 and 3 for the separators. The at(3)
    // below relies on this, so an action added above would shift where the history goes.
    m_popup->addSeparator();
    QAction *replay = m_popup->addAction(QStringLiteral("Replay Animations"), this, [this] {
        if (m_browser)
            m_browser->replayAnimations();
    });
    replay->setObjectName(QStringLiteral("ReplayAnimations"));

    m_history = new PreviewHistoryMenus(this);
    // The visited pages come between the two separators.
    m_history->addMenu(m_popup, m_popup->actions().at(3));
    m_history->addMenu(window.previewPageMenu());
    connect(m_history, &PreviewHistoryMenus::entryTriggered, this, &PreviewController::OpenPreviewHistoryEntry);
    // Only registers how the history is written; SavePreviewHistory() reports when it has changed.
    // The option is read at the time of saving, so switching the history off counts from the next
    // save.
    m_options.keeper().addGroup(PreviewHistory::GroupName, [this](QSettings &store) {
        m_history->history().save(store, m_options.options().useHistory ? PreviewHistory::Keep::Yes
                                                                         : PreviewHistory::Keep::No);
    });

    // The page follows every edit, a replaced sheet and the current rule; a web page
    // preview keeps showing its page while rules are browsed.
    connect(&m_document, &StyleDocument::refreshPreviewRequested, this, &PreviewController::RefreshPreview);
    connect(&session, &DocumentSession::sheetReplaced, this, &PreviewController::RefreshPreview);
    connect(&m_document, &StyleDocument::currentRuleChanged, this, [this](int index) {
        if (index >= 0 && m_document.previewPageFileName().isEmpty())
            RefreshPreview();
    });

    LoadPreviewHistory();
    if (!loadPreviewLater)
        attachPreviewBrowser();
}

PreviewController::~PreviewController() = default;

void PreviewController::loadPreviewOnceShown(bool later)
{
    loadPreviewLater = later;
}

void PreviewController::windowPainted()
{
    // The browser engine starts when its view is first shown, which costs a noticeable
    // moment: it waits until the window and its document have been painted once.
    if (m_started)
        return;
    // Set before the browser exists, so further paints do not schedule it again. The zero timer
    // lets the current paint event finish first, and does not fire if the controller is gone by
    // then.
    m_started = true;
    QTimer::singleShot(0, this, [this] { attachPreviewBrowser(); });
}

void PreviewController::attachPreviewBrowser()
{
    // Does its work once: a browser already there is kept, and after a failure no second attempt
    // is made.
    if (m_browser || m_unavailable)
        return;
    QString error;
    m_browser = PreviewBrowser::create(&error);
    if (!m_browser) {
        // From now on m_browser stays null, so previewInputNow() gives no input and no pages are
        // built for the note that fills the pane.
        m_unavailable = true;
        qWarning("The preview's browser could not be loaded: %s", qPrintable(error));
        auto *note = new QLabel(tr("The preview is not available: its browser could not be loaded."));
        note->setObjectName(QStringLiteral("Web1"));
        note->setAlignment(Qt::AlignCenter);
        note->setWordWrap(true);
        m_window.setPreviewWidget(note);
        return;
    }
    QWidget *view = m_browser->widget();
    view->setObjectName(QStringLiteral("Web1"));
    // Files dropped on the pane open as documents, not as pages of the browser.
    view->setAcceptDrops(false);
    view->setAccessibleName(tr("Preview"));
    m_window.setPreviewWidget(view);
    // Qt can only chain widgets of the same window, so this comes after the view has been put into
    // the pane.
    QWidget::setTabOrder(m_window.LB3(), view);
    m_browser->setPreviewMenu(m_popup);
    m_browser->setRequestHandlers([this](const QString &fileName) { emit openSheetRequested(fileName); },
                                  [this](PreviewShortcut command) { runShortcut(command); });
    // Requests made before now got no input for want of a browser, so the first page has to be
    // asked for here.
    RefreshPreview();
}

// Carries out a key pressed in the browser by calling the same slot as the window's own command.
// Print is handled in this class, the others by the window, and None does nothing.
void PreviewController::runShortcut(PreviewShortcut command)
{
    // The window's keys reach it from the browser too.
    switch (command) {
    case PreviewShortcut::RenameSelector: m_window.RenameSelector1Click(); break;
    case PreviewShortcut::Options: m_window.Options1Click(); break;
    case PreviewShortcut::New: m_window.New1Click(); break;
    case PreviewShortcut::Open: m_window.Open1Click(); break;
    case PreviewShortcut::Save: m_window.Save1Click(); break;
    case PreviewShortcut::Exit: m_window.Exit1Click(); break;
    case PreviewShortcut::Print: Print1Click(); break;
    case PreviewShortcut::SaveAs: m_window.SaveAs1Click(); break;
    case PreviewShortcut::HelpTopics: m_window.HelpTopics1Click(); break;
    case PreviewShortcut::None: break;
    }
}

void PreviewController::RefreshPreview()
{
    m_worker->refresh();
}

// Called by the worker for the input of a build. An empty result means there is nothing to build:
// no browser yet, the program closing, or the pane switched off.
std::optional<PreviewInput> PreviewController::previewInputNow()
{
    // Nothing is written while the pane is hidden; showing it rebuilds the page.
    if (!m_browser || m_closing || !m_window.previewPaneAction()->isChecked())
        return std::nullopt;
    m_browser->setTempFileName(m_tempFileName);
    return previewInput(m_document, previewSettings(m_options.options()), m_tempFileName);
}

// A failed build is reported and leaves the page shown before in place. A good build whose page
// was not written is passed over without a message.
void PreviewController::showPreviewBuild(const PreviewBuild &build, const QString &fileName, bool written)
{
    if (!build.ok) {
        QMessageBox::critical(&m_window, TCSSWin::ProductName, build.error);
        return;
    }
    if (written && m_browser)
        m_browser->showBuiltPage(build, fileName);
}

bool PreviewController::previewBusy() const
{
    return m_worker->busy();
}

void PreviewController::applySettings()
{
    Settings &settings = m_options.settings();
    QSplitter *splitter = m_window.Splitter2();
    m_window.previewPaneAction()->setChecked(settings.ShowPreviewPane);
    if (settings.ShowPreviewPane) {
        // The lower pane gets the stored height and the upper one the rest: a window 700 high with
        // 200 stored gives 500 and 200. A stored height above the window's would give a negative
        // rest, hence the 0.
        splitter->setSizes({qMax(0, m_window.height() - settings.PreviewPaneHeight), settings.PreviewPaneHeight});
    } else {
        // butPreviewClick() stores the frame's present height when it hides a visible pane. At
        // this point that is not yet a height the user chose, so the stored one is put back
        // afterwards.
        const int keep = settings.PreviewPaneHeight;
        butPreviewClick();
        settings.PreviewPaneHeight = keep;
    }
}

void PreviewController::shutDown()
{
    // Set first, so that a refresh requested from here on gets no input from previewInputNow() and
    // cannot bring the file back.
    m_closing = true;
    // A page still being built would write the file again after it is removed.
    m_worker->stop();
    if (!m_tempFileName.isEmpty() && QFileInfo::exists(m_tempFileName))
        QFile::remove(m_tempFileName);
}

void PreviewController::PreviewPane1Click()
{
    // The shared action has inverted its check and put the button down or up to match.
    butPreviewClick();
}

// Makes the pane match the action's check, which must already have its new state; this method does
// not change it.
void PreviewController::butPreviewClick()
{
    QWidget *frame = m_window.Panel6();
    QSplitter *splitter = m_window.Splitter2();
    Settings &settings = m_options.settings();
    if (m_window.previewPaneAction()->isChecked()) {
        frame->show();
        const QList<int> sizes = splitter->sizes();
        // The total is shared out anew: with 600 in all and 250 stored, the panes get 350 and 250.
        // value() gives 0 for a missing pane instead of failing.
        const int total = sizes.value(0) + sizes.value(1);
        splitter->setSizes({qMax(0, total - settings.PreviewPaneHeight), settings.PreviewPaneHeight});
        RefreshPreview();
    } else {
        // The height is taken before hiding, and only from a pane that is really on screen, so
        // that showing it again restores the size the user left.
        if (frame->isVisible() && frame->height() > 0)
            settings.PreviewPaneHeight = frame->height();
        frame->hide();
    }
}

void PreviewController::StylePreview1Click()
{
    // An empty page name ends the web page preview; from then on a change of the current rule
    // refreshes the preview again.
    m_document.setPreviewPageFileName(QString());
    RefreshPreview();
}

void PreviewController::PagePreview1Click()
{
    // Candidates for the folder the dialog opens in: the page shown now, then the first entry of
    // the history. value(0) gives an empty text when there is no history.
    const QStringList lastPages = {m_document.previewPageFileName(),
                                   PreviewHistory::pathOf(previewHistoryCaptions().value(0))};
    QFileDialog dialog(&m_window, tr("Select Preview Page"),
                       previewPageFolder(m_document.documentFileName(), lastPages, QDir::homePath()));
    dialog.setObjectName(QStringLiteral("PreviewPageDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(tr("Web Pages (.htm, .html, .shtm, .shtml, .asp, .xml) "
                            "(*.htm *.html *.shtm *.shtml *.asp *.xml)"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // Qt's dialog returns forward slashes; the page name and the history use the platform's form,
    // with backslashes on Windows.
    const QString file = QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
    m_document.setPreviewPageFileName(file);
    RefreshPreview();
    AddPreviewHistory(file);
}

// ---- preview history

QStringList PreviewController::previewHistoryCaptions() const
{
    return m_history->history().captions();
}

void PreviewController::AddPreviewHistory(const QString &path)
{
    // With the history switched off, opening a page leaves both the menus and the stored list as
    // they are.
    if (!m_options.options().useHistory)
        return;
    m_history->history().add(PreviewHistory::captionFor(path));
    // The menus do not follow the history by themselves: each change to it needs sync() before
    // they show it.
    m_history->sync();
    SavePreviewHistory();
}

void PreviewController::OpenPreviewHistoryEntry(const QString &caption)
{
    const QString path = PreviewHistory::pathOf(caption);
    if (QFileInfo::exists(path)) {
        m_document.setPreviewPageFileName(path);
        RefreshPreview();
        // Adding the page again, although it came from the history, records that it was just used.
        AddPreviewHistory(path);
        return;
    }
    QMessageBox::warning(&m_window, tr("File Not Found"), tr("The file \"%1\" does not exist!      ").arg(path));
    // A page that no longer exists is dropped from the history, the menus and the stored list, so
    // it is not offered again.
    m_history->history().remove(caption);
    m_history->sync();
    SavePreviewHistory();
}

void PreviewController::LoadPreviewHistory()
{
    QSettings store = openSettingsStore();
    m_history->history().load(store);
    // The menus are filled, but the keeper is not told of a change, since what was just read is
    // already stored.
    m_history->sync();
}

void PreviewController::SavePreviewHistory()
{
    // Writes nothing itself: it tells the keeper that the group changed, and the function
    // registered in the constructor does the saving.
    m_options.keeper().groupChanged(PreviewHistory::GroupName);
}

// Removes the stored history directly, without going through the keeper, then empties the list in
// memory and the menus, so no old entry is left to be saved again.
void PreviewController::ClearPreviewHistory()
{
    QSettings store = openSettingsStore();
    PreviewHistory::clearStored(store);
    m_history->history().clear();
    m_history->sync();
}

// ---- Work Offline

bool PreviewController::IsWorkingOffline() const
{
    // The leading :: picks the global function; without it this method would call itself without
    // end.
    return ::IsWorkingOffline();
}

void PreviewController::WorkOffline1Click()
{
    // The shared action has inverted its check and put the button down or up to match.
    SetWorkOffline(m_window.workOfflineAction()->isChecked());
}

void PreviewController::butOfflineClick()
{
    SetWorkOffline(m_window.workOfflineAction()->isChecked());
}

// Brings the action's check in line with the actual offline state, in case that changed by another
// way than this action. It only reads the state and does not set it.
void PreviewController::Timer1Timer()
{
    const bool offline = IsWorkingOffline();
    if (offline != m_window.workOfflineAction()->isChecked())
        m_window.workOfflineAction()->setChecked(offline);
}

// ---- printing

void PreviewController::Print1Click()
{
    QPrinter printer;
    printer.setCopyCount(1);
    QPrintDialog dialog(&printer, &m_window);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Prints the sheet with the layout and the empty-rule choice that Save uses, so the paper
    // matches the file. The text comes from the committed sheet, as do the palette's lists.
    const SaveOptions options = m_options.options().save;
    const QString text = joinLines(
        WriteStyleSheet(m_document.committedSheet(), -1, options.layout, options.emptyRules, WritePurpose::File));
    PrintStyleSheet(printer, text, m_window.font().family());
}
