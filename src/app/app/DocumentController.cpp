/*
 * Turns the window's file and clipboard commands into calls on the document session and shows the
 * outcome in the caption, a status panel or a message box. The commands that put another document
 * in place of the open one first call ConfirmSaveChanges and stop on Cancel. OpenDocument itself
 * asks nothing; it reads through the session and hands the outcome to afterRead. Saves end in
 * writeDocument, whose bool travels back to ConfirmSaveChanges, so a failed save also stops the
 * command that was waiting for it. The session and its document are held by reference and must
 * outlive the controller.
 */
#include "app/app/DocumentController.h"

#include "app/app/BusyCursor.h"
#include "app/app/StatusPanels.h"
#include "app/app/TCSSWin.h"
#include "app/commands/RecentFilesMenus.h"
#include "app/options/OptionsController.h"
#include "core/session/DocumentRecovery.h"
#include "core/session/DocumentSession.h"
#include "core/settings/SettingsKeeper.h"
#include "core/sheet/ClipboardHtml.h"
#include "core/sheet/StyleDocument.h"
#include "core/sheet/StyleReader.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QSettings>
#include <QToolButton>

namespace {

// The lower-cased text from the last "." of the file name, or empty.
QString lowerExtension(const QString &fileName)
{
    // Dropping the folder first keeps a dot in a folder name from counting: "/a.b/readme" has no
    // extension.
    const QString name = QFileInfo(fileName).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // The dot stays in the result, so "Main.Print.CSS" gives ".css" and comparisons must include
    // the dot.
    return dot < 0 ? QString() : name.mid(dot).toLower();
}

// A relative name is resolved against the process's current directory, so the result is an
// absolute path.
QString folderOf(const QString &fileName)
{
    return QFileInfo(fileName).absolutePath();
}

} // namespace

// The window owns the controller as its QObject parent. It must already have its history menu and
// the butHistory button, because both are used while the members are initialized.
DocumentController::DocumentController(TCSSWin &window, DocumentSession &session, OptionsController &options)
    : QObject(&window),
      m_window(window),
      m_session(session),
      m_document(session.document()),
      m_options(options),
      m_recentFiles(new RecentFilesMenus(window.historyMenu(),
                                         window.toolButton(QStringLiteral("butHistory"))->menu(), &window))
{
    // Passed as a function, so the setting is looked up at each call instead of being fixed at
    // construction.
    m_recentFiles->setUseHistory([this] { return m_options.settings().UseHistory; });
    connect(m_recentFiles, &RecentFilesMenus::openRecentFileRequested, this, &DocumentController::OpenRecentFile);
    SettingsKeeper &keeper = m_options.keeper();
    // The keeper gets two things under the same group name: how to write the list, and, through
    // listChanged, when it has changed. Both must use that name to refer to the same group.
    keeper.addGroup(RecentFileList::GroupName, [this](QSettings &store) { m_recentFiles->SaveRecentFiles(store); });
    connect(m_recentFiles, &RecentFilesMenus::listChanged, &keeper,
            [&keeper] { keeper.groupChanged(RecentFileList::GroupName); });
    // Before the settings are read: the history option is still on here.
    QSettings store = openSettingsStore();
    m_recentFiles->LoadRecentFiles(store);

    // The caption is built from the file name and the read-only state, so it is refreshed on a
    // state change as well as when the session replaces the sheet.
    connect(&m_document, &StyleDocument::documentStateChanged, this, &DocumentController::updateCaption);
    connect(&m_session, &DocumentSession::sheetReplaced, this, &DocumentController::updateCaption);
    connect(&m_session, &DocumentSession::modifiedTextChanged, this,
            [this](const QString &text) { m_window.Stat()->setPanelText(1, text); });
    // The connections above report later changes only, so the first caption and panel text are set
    // by hand.
    updateCaption();
    m_window.Stat()->setPanelText(1, m_session.modifiedText());
}

void DocumentController::updateCaption()
{
    // For a read-only "a.css" the title is the product name, " - " and "a.css [Read Only]", while
    // the icon text starts with "a.css" and leaves the marker out.
    const QString name = QFileInfo(m_document.documentFileName()).fileName();
    const QString readOnlyMarker = m_session.readOnly() ? tr(" [Read Only]") : QString();
    m_window.setWindowTitle(TCSSWin::ProductName + QStringLiteral(" - ") + name + readOnlyMarker);
    // The icon text is what task bars show for the window.
    m_window.setWindowIconText(name + QStringLiteral(" - ") + TCSSWin::ProductName);
}

void DocumentController::showFileError(const QString &message)
{
    QMessageBox::critical(&m_window, TCSSWin::ProductName, message);
}

void DocumentController::enterDocumentInRecentFiles()
{
    const QString entry = m_session.recentEntry();
    if (!entry.isEmpty())
        AddToRecentFiles(entry);
}

void DocumentController::AddToRecentFiles(const QString &fileName)
{
    m_recentFiles->AddToRecentFiles(fileName);
}

void DocumentController::ClearHistory1Click()
{
    m_recentFiles->ClearHistory1Click();
}

// ---- start and close

void DocumentController::start(const QString &commandLineFile)
{
    const QFileInfo argument(commandLineFile);
    if (!commandLineFile.isEmpty() && argument.isFile()) {
        // The folder is remembered only if the file opened, so a failed start leaves the Open
        // dialog's folder alone.
        if (OpenDocument(argument.absoluteFilePath(), OpenAs::Document))
            m_options.setOpenDialogFolder(argument.absolutePath());
    } else {
        // Also reached when the argument is a folder or does not exist; no message is shown for
        // it.
        New1Click();
    }
}

void DocumentController::close()
{
    // Only the history is updated here; asking about unsaved changes is the work of
    // ConfirmSaveChanges.
    enterDocumentInRecentFiles();
}

// ---- the save question

DocumentController::Confirm DocumentController::ConfirmSaveChanges()
{
    // Done before the question, so the file is entered even if the user then cancels.
    enterDocumentInRecentFiles();
    if (!m_document.isModified())
        return Confirm::Proceed;
    QString name = QFileInfo(m_document.documentFileName()).fileName();
    if (name.isEmpty())
        name = tr("Untitled");
    const auto answer = QMessageBox::question(
        &m_window, tr("Save Changes"), tr("Do you want to save changes to \"%1\"?      ").arg(name),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    if (answer == QMessageBox::No)
        return Confirm::Proceed;
    // Escape counts as Cancel in this box, so leaving it without an answer keeps the document.
    if (answer != QMessageBox::Yes)
        return Confirm::Cancel;
    // A failed write, or a save dialog cancelled after choosing Yes, keeps the document:
    // going on would throw the changes away.
    if (!Save1Click())
        return Confirm::Cancel;
    // Needed a second time because the save may have gone through Save As and given the document a
    // new file name since the first entry.
    enterDocumentInRecentFiles();
    return Confirm::Proceed;
}

// ---- New, Open, drop

void DocumentController::New1Click()
{
    if (ConfirmSaveChanges() == Confirm::Cancel)
        return;
    // Declared outside the block so that it survives it; the block ends the busy cursor before an
    // error box can open.
    ReadOutcome outcome;
    {
        const BusyCursor busy;
        outcome = m_session.newDocument(m_options.options().templateFileName);
    }
    if (outcome.status == ReadOutcome::Status::Failed)
        showFileError(outcome.errorText);
}

void DocumentController::Open1Click()
{
    if (ConfirmSaveChanges() == Confirm::Cancel)
        return;
    QFileDialog dialog(&m_window, tr("Open"), m_options.openDialogFolder());
    dialog.setObjectName(QStringLiteral("OpenDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("css"));
    // The descriptions name their extensions already.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters({
        tr("Style Sheets (.css) (*.css)"),
        tr("Web Pages (.htm, .html, .shtm, .shtml, .asp, .xml) "
           "(*.htm *.html *.shtm *.shtml *.asp *.xml)"),
    });
    // The second test guards constFirst below, which must not be called on an empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString file = dialog.selectedFiles().constFirst();
    // Remembered before the read, so the next Open dialog starts here even if this file fails to
    // open.
    m_options.setOpenDialogFolder(folderOf(file));
    OpenDocument(file, OpenAs::Document);
}

void DocumentController::DFTDrop(const QStringList &files)
{
    if (files.isEmpty())
        return;
    // Only the first of several dropped files is considered.
    const QString file = files.constFirst();
    if (!QFileInfo(file).isFile())
        return;
    if (isWebPageFileName(file)) {
        // The page replaces the sheet, so unsaved changes are offered for saving first.
        if (ConfirmSaveChanges() == Confirm::Cancel)
            return;
        // Unlike a dropped style sheet, a web page does not change the Open dialog's folder.
        OpenWebPage(QFileInfo(file).absoluteFilePath());
        return;
    }
    // Other file types are ignored silently. This test comes before the save question, so a drop
    // that cannot be used asks nothing; "A.CSS" passes because the extension is lower-cased.
    if (lowerExtension(file) != QLatin1String(".css"))
        return;
    if (ConfirmSaveChanges() == Confirm::Cancel)
        return;
    m_options.setOpenDialogFolder(folderOf(file));
    OpenDocument(QFileInfo(file).absoluteFilePath(), OpenAs::Document);
}

void DocumentController::OpenRecentFile(const QString &path)
{
    if (ConfirmSaveChanges() == Confirm::Cancel)
        return;
    OpenDocument(path, OpenAs::Document);
}

void DocumentController::openSheetFromPreview(const QString &fileName)
{
    if (ConfirmSaveChanges() == Confirm::Cancel)
        return;
    m_options.setOpenDialogFolder(folderOf(fileName));
    OpenDocument(fileName, OpenAs::Document);
}

bool DocumentController::afterRead(const ReadOutcome &outcome)
{
    // There is no default case: a status added later without its own case would reach the final
    // return and count as opened.
    switch (outcome.status) {
    case ReadOutcome::Status::Failed:
        showFileError(outcome.errorText);
        return false;
    case ReadOutcome::Status::NoStyleElement:
        // A page without style elements leaves the document as it was, without a word.
        return false;
    case ReadOutcome::Status::Opened:
        break;
    }
    return true;
}

bool DocumentController::OpenDocument(const QString &fileName, OpenAs as)
{
    // The busy cursor covers only the read; afterRead may open an error box and runs once the
    // cursor object is gone.
    ReadOutcome outcome;
    {
        const BusyCursor busy;
        outcome = m_session.openFile(fileName, as);
    }
    return afterRead(outcome);
}

bool DocumentController::OpenWebPage(const QString &fileName)
{
    return OpenDocument(fileName, OpenAs::WebPage);
}

void DocumentController::LoadSheetFromLines(const QStringList &lines)
{
    // No save question is asked here, so a caller that must keep unsaved changes has to call
    // ConfirmSaveChanges first.
    const BusyCursor busy;
    m_session.loadLines(lines);
}

void DocumentController::OpenRecovered(const RecoveredDocument &recovered)
{
    const BusyCursor busy;
    m_session.recover(recovered);
}

// ---- Save, Save As

bool DocumentController::writeDocument(const QString &fileName, SaveKind kind)
{
    QString error;
    bool saved = false;
    {
        const BusyCursor busy;
        // Layout, empty-rule and comment choices are taken from the options at each save, so a
        // changed option applies from the next write on.
        const SaveOptions options = m_options.options().save;
        saved = SaveStyleDocument(m_document, fileName, options.layout, options.emptyRules, kind, &error,
                                  options.comments);
    }
    // The failure is shown here, so callers only pass the bool on and must not report it again.
    if (!saved)
        showFileError(error);
    return saved;
}

bool DocumentController::Save1Click()
{
    emit aboutToSave();
    // A document without a file name goes on to SaveAs1Click, which emits aboutToSave again, so
    // connected slots must cope with two signals for one save.
    if (!m_document.hasFileName())
        return SaveAs1Click();
    return writeDocument(m_document.documentFileName(), SaveKind::Save);
}

bool DocumentController::SaveAs1Click()
{
    emit aboutToSave();
    QFileDialog dialog(&m_window, tr("Save As"), m_options.openDialogFolder());
    dialog.setObjectName(QStringLiteral("SaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("css"));
    dialog.setNameFilters({tr("Style Sheets (*.css)")});
    if (m_document.hasFileName()) {
        // Replaces the starting folder given to the constructor, which then serves only documents
        // that have no file yet.
        dialog.setDirectory(folderOf(m_document.documentFileName()));
        dialog.selectFile(QFileInfo(m_document.documentFileName()).fileName());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    // The save dialog opens in the document's folder next time; the open dialog's folder
    // (DialogPath) belongs to Open alone.
    const QString fileName = QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath();
    // Enters the file the document has now, before a successful write can give it the new name.
    enterDocumentInRecentFiles();
    // The name changes only once the file is written, so a failed write keeps the old one.
    return writeDocument(fileName, SaveKind::SaveAs);
}

// ---- clipboard

void DocumentController::OpenFromClipboard1Click()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    // The clipboard may offer no data object, hence the null test. The text is copied now, so a
    // clipboard change during the save question does not alter what is opened.
    const QString text = data && data->hasText() ? data->text() : QString();
    // Checked before the save question, so an empty clipboard never leads to one.
    if (text.isEmpty()) {
        QMessageBox::warning(&m_window, tr("Open From Clipboard"), tr("The clipboard does not contain text!      "));
        return;
    }
    if (ConfirmSaveChanges() == Confirm::Cancel)
        return;
    const BusyCursor busy;
    m_session.openFromClipboard(text);
}

void DocumentController::butCopyClick()
{
    std::optional<QString> text;
    {
        const BusyCursor busy;
        const SaveOptions options = m_options.options().save;
        text = htmlClipboardText(m_document.committedSheet(), options.layout, options.emptyRules);
    }
    // An empty optional means there is nothing to copy; the clipboard then keeps its content.
    if (!text) {
        QMessageBox::information(&m_window, TCSSWin::ProductName, nothingToCopyMessage());
        return;
    }
    QGuiApplication::clipboard()->setText(*text);
    // The busy cursor lingers a moment as the sign that the copy happened.
    BusyCursor::holdFor(1000);
}

// ---- outside changes

void DocumentController::CheckFileChangedOnActivate()
{
    // The question is modal and activation can come again while it is open.
    if (m_checkingFileChange || !m_document.hasFileName())
        return;
    const QString fileName = m_document.documentFileName();
    // A file that was deleted or moved away raises no question.
    if (!QFileInfo(fileName).isFile())
        return;
    const QDateTime changed = QFileInfo(fileName).lastModified();
    // Any difference counts, not just a newer time, so putting an older copy in place is noticed
    // too.
    if (changed == m_document.documentFileTime())
        return;
    // Without a recorded time there is nothing to compare with, so the present one becomes the
    // baseline without a question.
    if (!m_document.documentFileTime().isValid()) {
        m_document.setDocumentFileTime(changed);
        return;
    }
    // Set before processEvents, which may deliver another activation and re-enter this method.
    m_checkingFileChange = true;
    QCoreApplication::processEvents();
    const QString spaces(6, QLatin1Char(' '));
    const QString message = tr("This file has been changed by another process.") + spaces + QLatin1Char('\n')
        + tr("Saving this file now will overwrite those changes.") + spaces + QLatin1Char('\n') + spaces
        + QLatin1Char('\n') + tr("Would you like to open the latest version of the file?") + spaces;
    const auto answer = QMessageBox::warning(&m_window, QFileInfo(fileName).fileName(), message,
                                             QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    // Declining records the new time, so the same change is not asked about at the next
    // activation, while a later write to the file is.
    if (answer == QMessageBox::Yes)
        OpenDocument(fileName, OpenAs::Document);
    else
        m_document.setDocumentFileTime(changed);
    m_checkingFileChange = false;
}
