// The document's life: start, New, Open, drop, Save, Save As, the save question,
// the clipboard commands, the watch for outside changes and closing.
#include "app/app/TCSSWin.h"

#include "app/app/BusyCursor.h"
#include "app/app/StatusPanels.h"
#include "app/app/UndoHistory.h"
#include "core/preview/PreviewWorker.h"
#include "core/session/DocumentSession.h"
#include "app/options/OptionsController.h"
#include "core/settings/SettingsKeeper.h"
#include "core/sheet/DocumentSave.h"
#include "core/sheet/StyleDocument.h"
#include "core/sheet/StyleReader.h"
#include "core/sheet/ClipboardHtml.h"
#include "core/sheet/StyleWriter.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QTimer>

namespace {

// The lower-cased text from the last "." of the file name, or empty.
QString lowerExtension(const QString &fileName)
{
    const QString name = QFileInfo(fileName).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot).toLower();
}

QString folderOf(const QString &fileName)
{
    return QFileInfo(fileName).absolutePath();
}

QDateTime lastWriteTime(const QString &fileName)
{
    return QFileInfo(fileName).lastModified();
}

} // namespace

void TCSSWin::updateCaption()
{
    const QString name = QFileInfo(m_document->documentFileName()).fileName();
    const QString readOnlyMarker = m_session->readOnly() ? tr(" [Read Only]") : QString();
    setWindowTitle(ProductName + QStringLiteral(" - ") + name + readOnlyMarker);
    // The icon text is what task bars show for the window.
    m_taskBarTitle = name + QStringLiteral(" - ") + ProductName;
    setWindowIconText(m_taskBarTitle);
}

void TCSSWin::SetModified(bool modified)
{
    m_document->SetModified(modified);
}

void TCSSWin::enterDocumentInRecentFiles()
{
    const QString entry = m_session->recentEntry();
    if (!entry.isEmpty())
        AddToRecentFiles(entry);
}

void TCSSWin::showFileError(const QString &message)
{
    QMessageBox::critical(this, ProductName, message);
}

// ---- start and close

void TCSSWin::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = true;
        // Maximised once mapped: a window manager may map a window at its stored size
        // although the state was asked for before showing (openbox does).
        if (m_options->settings().Max)
            QTimer::singleShot(0, this, [this] { setWindowState(windowState() | Qt::WindowMaximized); });
        FormShow();
    }
}

bool TCSSWin::event(QEvent *event)
{
    // The browser engine starts when its view is first shown, which costs a noticeable
    // moment: it waits until the window and its document have been painted once.
    if (event->type() == QEvent::Paint && !m_previewStarted) {
        m_previewStarted = true;
        QTimer::singleShot(0, this, [this] { attachPreviewBrowser(); });
    }
    return QMainWindow::event(event);
}

void TCSSWin::FormShow()
{
    ResetPickers();
    Timer1Timer();
    m_offlineTimer->start();
    const QFileInfo argument(m_commandLineFile);
    if (!m_commandLineFile.isEmpty() && argument.isFile()) {
        if (OpenDocument(argument.absoluteFilePath(), OpenAs::Document))
            setOpenDialogFolder(argument.absolutePath());
    } else {
        New1Click();
    }
}

void TCSSWin::closeEvent(QCloseEvent *event)
{
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

bool TCSSWin::FormCloseQuery()
{
    return ConfirmSaveChanges() == Confirm::Proceed;
}

void TCSSWin::FormClose()
{
    if (m_closing)
        return;
    m_closing = true;
    enterDocumentInRecentFiles();
    // A page still being built would write the file again after it is removed.
    m_previewWorker->stop();
    if (!m_previewTempFileName.isEmpty() && QFileInfo::exists(m_previewTempFileName))
        QFile::remove(m_previewTempFileName);
    setAcceptDrops(false);
    m_offlineTimer->stop();
    m_options->keeper().storeAtExit();
}

void TCSSWin::Exit1Click()
{
    close();
}

// ---- the save question

TCSSWin::Confirm TCSSWin::ConfirmSaveChanges()
{
    enterDocumentInRecentFiles();
    if (!m_document->isModified())
        return Confirm::Proceed;
    QString name = QFileInfo(m_document->documentFileName()).fileName();
    if (name.isEmpty())
        name = tr("Untitled");
    const auto answer = QMessageBox::question(
        this, tr("Save Changes"),
        tr("Do you want to save changes to \"%1\"?      ").arg(name),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    if (answer == QMessageBox::No)
        return Confirm::Proceed;
    if (answer != QMessageBox::Yes)
        return Confirm::Cancel;
    // A failed write, or a save dialog cancelled after choosing Yes, keeps the document:
    // going on would throw the changes away.
    if (!Save1Click())
        return Confirm::Cancel;
    enterDocumentInRecentFiles();
    return Confirm::Proceed;
}

// ---- New, Open, drop

void TCSSWin::New1Click()
{
    if (ConfirmSaveChanges() == Confirm::Cancel)
        return;
    ReadOutcome outcome;
    {
        const BusyCursor busy;
        outcome = m_session->newDocument(m_options->options().templateFileName);
    }
    if (outcome.status == ReadOutcome::Status::Failed)
        showFileError(outcome.errorText);
}

void TCSSWin::Open1Click()
{
    if (ConfirmSaveChanges() == Confirm::Cancel)
        return;
    QFileDialog dialog(this, tr("Open"), openDialogFolder());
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
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString file = dialog.selectedFiles().constFirst();
    setOpenDialogFolder(folderOf(file));
    OpenDocument(file, OpenAs::Document);
}

void TCSSWin::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TCSSWin::dropEvent(QDropEvent *event)
{
    QStringList files;
    const QList<QUrl> urls = event->mimeData()->urls();
    for (const QUrl &url : urls) {
        if (url.isLocalFile())
            files << url.toLocalFile();
    }
    if (files.isEmpty())
        return;
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // The drop's source waits until the drop returns; the document opens after it.
    QTimer::singleShot(0, this, [this, files] { DFTDrop(files); });
}

void TCSSWin::DFTDrop(const QStringList &files)
{
    if (files.isEmpty())
        return;
    const QString file = files.constFirst();
    if (!QFileInfo(file).isFile())
        return;
    if (isWebPageFileName(file)) {
        // The page replaces the sheet, so unsaved changes are offered for saving first.
        if (ConfirmSaveChanges() == Confirm::Cancel)
            return;
        OpenWebPage(QFileInfo(file).absoluteFilePath());
        return;
    }
    if (lowerExtension(file) != QLatin1String(".css"))
        return;
    if (ConfirmSaveChanges() == Confirm::Cancel)
        return;
    setOpenDialogFolder(folderOf(file));
    OpenDocument(QFileInfo(file).absoluteFilePath(), OpenAs::Document);
}

// ---- Save, Save As

bool TCSSWin::writeDocument(const QString &fileName, SaveKind kind)
{
    QString error;
    bool saved = false;
    {
        const BusyCursor busy;
        const SaveOptions options = m_options->options().save;
        saved = SaveStyleDocument(*m_document, fileName, options.layout, options.emptyRules, kind, &error,
                                  options.comments);
    }
    if (!saved)
        showFileError(error);
    return saved;
}

bool TCSSWin::Save1Click()
{
    CloseValidationReport();
    if (!m_document->hasFileName())
        return SaveAs1Click();
    return writeDocument(m_document->documentFileName(), SaveKind::Save);
}

bool TCSSWin::SaveAs1Click()
{
    CloseValidationReport();
    QFileDialog dialog(this, tr("Save As"), openDialogFolder());
    dialog.setObjectName(QStringLiteral("SaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("css"));
    dialog.setNameFilters({tr("Style Sheets (*.css)")});
    if (m_document->hasFileName()) {
        dialog.setDirectory(folderOf(m_document->documentFileName()));
        dialog.selectFile(QFileInfo(m_document->documentFileName()).fileName());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    // The save dialog opens in the document's folder next time; the open dialog's folder
    // (DialogPath) belongs to Open alone.
    const QString fileName = QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath();
    enterDocumentInRecentFiles();
    // The name changes only once the file is written, so a failed write keeps the old one.
    return writeDocument(fileName, SaveKind::SaveAs);
}

// ---- clipboard

void TCSSWin::OpenFromClipboard1Click()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    const QString text = data && data->hasText() ? data->text() : QString();
    if (text.isEmpty()) {
        QMessageBox::warning(this, tr("Open From Clipboard"),
                             tr("The clipboard does not contain text!      "));
        return;
    }
    if (ConfirmSaveChanges() == Confirm::Cancel)
        return;
    const BusyCursor busy;
    m_session->openFromClipboard(text);
}

void TCSSWin::butCopyClick()
{
    std::optional<QString> text;
    {
        const BusyCursor busy;
        const SaveOptions options = m_options->options().save;
        text = htmlClipboardText(m_document->committedSheet(), options.layout, options.emptyRules);
    }
    if (!text) {
        QMessageBox::information(this, ProductName, nothingToCopyMessage());
        return;
    }
    QGuiApplication::clipboard()->setText(*text);
    // The busy cursor lingers a moment as the sign that the copy happened.
    BusyCursor::holdFor(1000);
}

// ---- outside changes

void TCSSWin::CheckFileChangedOnActivate()
{
    // The question is modal and activation can come again while it is open.
    if (m_checkingFileChange || !m_document->hasFileName())
        return;
    const QString fileName = m_document->documentFileName();
    if (!QFileInfo(fileName).isFile())
        return;
    const QDateTime changed = lastWriteTime(fileName);
    if (changed == m_document->documentFileTime())
        return;
    if (!m_document->documentFileTime().isValid()) {
        m_document->setDocumentFileTime(changed);
        return;
    }
    m_checkingFileChange = true;
    QCoreApplication::processEvents();
    const QString spaces(6, QLatin1Char(' '));
    const QString message = tr("This file has been changed by another process.") + spaces
        + QLatin1Char('\n') + tr("Saving this file now will overwrite those changes.") + spaces
        + QLatin1Char('\n') + spaces + QLatin1Char('\n')
        + tr("Would you like to open the latest version of the file?") + spaces;
    const auto answer = QMessageBox::warning(this, QFileInfo(fileName).fileName(), message,
                                             QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer == QMessageBox::Yes)
        OpenDocument(fileName, OpenAs::Document);
    else
        m_document->setDocumentFileTime(changed);
    m_checkingFileChange = false;
}
