#pragma once

#include "core/preview/PreviewShortcuts.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

class OptionsController;
class PreviewBrowser;
class PreviewHistoryMenus;
class PreviewWorker;
class QMenu;
class StyleDocument;
class DocumentSession;
class TCSSWin;
struct PreviewBuild;
struct PreviewInput;

// The preview pane: its browser, made once the window was painted, the page rebuilt off
// the event loop whenever the sheet or the current rule changes, the style and web page
// previews with their history, showing and hiding the pane, Work Offline and printing.
class PreviewController : public QObject
{
    Q_OBJECT
public:
    PreviewController(TCSSWin &window, DocumentSession &session, OptionsController &options);
    ~PreviewController() override;

    // Windows made after this load the browser once they have been painted, not while
    // they are made: the window shows sooner.
    static void loadPreviewOnceShown(bool later = true);

    // The preview's browser: null until it is made, or when it could not be loaded.
    PreviewBrowser *previewPane() const { return m_browser; }
    // Makes the browser and puts it in the preview pane (once).
    void attachPreviewBrowser();
    // The window was painted: the browser starts a moment later (once).
    void windowPainted();
    QMenu *PopPreHistory() const { return m_popup; }
    QString previewTempFileName() const { return m_tempFileName; }
    // True while a requested page is not yet written and shown.
    bool previewBusy() const;
    // Shows the pane as the settings say, at their height.
    void applySettings();
    // Stops building and removes the page file: the window closes.
    void shutDown();

    QStringList previewHistoryCaptions() const;
    void AddPreviewHistory(const QString &path);
    void OpenPreviewHistoryEntry(const QString &caption);
    void LoadPreviewHistory();
    // Has the preview history stored a moment later.
    void SavePreviewHistory();
    void ClearPreviewHistory();
    bool IsWorkingOffline() const;

signals:
    // A link in the preview asks to open a style sheet.
    void openSheetRequested(const QString &fileName);

public slots:
    // Asks for a new page; it is built off the event loop and shown when ready.
    void RefreshPreview();
    void PreviewPane1Click();
    void butPreviewClick();
    void StylePreview1Click();
    void PagePreview1Click();
    void WorkOffline1Click();
    void butOfflineClick();
    void Timer1Timer();
    void Print1Click();

private:
    std::optional<PreviewInput> previewInputNow();
    void showPreviewBuild(const PreviewBuild &build, const QString &fileName, bool written);
    void runShortcut(PreviewShortcut command);

    TCSSWin &m_window;
    StyleDocument &m_document;
    OptionsController &m_options;
    PreviewWorker *m_worker;
    PreviewBrowser *m_browser = nullptr;
    PreviewHistoryMenus *m_history = nullptr;
    // Designer name: PopPreHistory.
    QMenu *m_popup = nullptr;
    QString m_tempFileName;
    bool m_started = false;
    bool m_unavailable = false;
    bool m_closing = false;
};
