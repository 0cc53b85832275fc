#pragma once

#include "core/sheet/DocumentReader.h"
#include "core/sheet/DocumentSave.h"

#include <QObject>

class DocumentSession;
class OptionsController;
class RecentFilesMenus;
class StyleDocument;
class TCSSWin;
struct RecoveredDocument;

// The document's life in the window: New, Open (menu, command line, recent files, drop,
// a link in the preview, the reload after an outside change), Save and Save As, the save
// question, the clipboard commands and recovery. Every open goes through the session's
// openFile; the caption and the modified panel follow the document's state.
class DocumentController : public QObject
{
    Q_OBJECT
public:
    DocumentController(TCSSWin &window, DocumentSession &session, OptionsController &options);

    enum class Confirm { Proceed, Cancel };
    // Asks to save a modified document before it is replaced.
    Confirm ConfirmSaveChanges();

    // Reads a file into the sheet; false when nothing was opened (the open document is
    // then left as it was).
    bool OpenDocument(const QString &fileName, OpenAs as = OpenAs::Document);
    bool OpenWebPage(const QString &fileName);
    void LoadSheetFromLines(const QStringList &lines);
    // Puts a recovered document in place of the open one, modified, with a fresh history.
    void OpenRecovered(const RecoveredDocument &recovered);
    // Opens the command line's file, or starts a new document.
    void start(const QString &commandLineFile);
    // The window closes: the document's file goes into the recent files.
    void close();

    // Enters a file in the recent-files history.
    void AddToRecentFiles(const QString &fileName);
    RecentFilesMenus *recentFiles() const { return m_recentFiles; }

signals:
    // Before the document is written or its file chosen (the validation report closes).
    void aboutToSave();

public slots:
    void New1Click();
    void Open1Click();
    bool Save1Click();
    bool SaveAs1Click();
    void ClearHistory1Click();
    void OpenFromClipboard1Click();
    void butCopyClick();
    void DFTDrop(const QStringList &files);
    void OpenRecentFile(const QString &path);
    // Opens a style sheet a link in the preview asked for.
    void openSheetFromPreview(const QString &fileName);
    void CheckFileChangedOnActivate();

private:
    bool writeDocument(const QString &fileName, SaveKind kind);
    bool afterRead(const ReadOutcome &outcome);
    void showFileError(const QString &message);
    // Enters the document's file, or the web page it came from, in the recent files.
    void enterDocumentInRecentFiles();
    // The caption and task-bar title: the document's file name, marked when read-only.
    void updateCaption();

    TCSSWin &m_window;
    DocumentSession &m_session;
    StyleDocument &m_document;
    OptionsController &m_options;
    RecentFilesMenus *m_recentFiles;
    bool m_checkingFileChange = false;
};
