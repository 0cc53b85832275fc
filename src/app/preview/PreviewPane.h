#pragma once

#include "preview/PreviewBrowser.h"
#include "preview/PreviewShortcuts.h"

#include <QPointer>
#include <QTimer>
#include <QWebEngineView>
#include <QWindow>

#include <functional>

class QMenu;
class PreviewWebPage;
struct PreviewBuild;

// The preview pane's browser (Web1): shows the page file that a refresh wrote, keeps the
// preview on that page, shows the preview menu instead of the browser's own, and passes
// the editor's shortcuts on while it has the keyboard focus.
class PreviewPane : public QWebEngineView, public PreviewBrowser
{
    Q_OBJECT
public:
    explicit PreviewPane(QWidget *parent = nullptr);

    // The browser engine takes a good part of a second to start. Panes made after this
    // stay hidden, without it, until released, so that their window shows first; what a
    // pane is asked to show meanwhile shows then.
    static void holdEnginesUntilShown(bool hold = true);
    // Releases a held pane once window is on screen (or after a few seconds regardless).
    void releaseEngineOnceExposed(QWindow *window);
    bool engineHeld() const { return m_engineHeld; }

    QWidget *widget() override { return this; }
    void setRequestHandlers(std::function<void(const QString &)> openSheet,
                            std::function<void(PreviewShortcut)> shortcut) override;

    void setTempFileName(const QString &fileName) override;
    QString tempFileName() const { return m_tempFileName; }
    // Null until the engine has started.
    PreviewWebPage *previewPage() const { return m_page; }

    // The menu shown on a right click (the preview menu of the main window).
    void setPreviewMenu(QMenu *menu) override { m_menu = menu; }
    QMenu *previewMenu() const override { return m_menu; }

    // Writes the built page to the page file and shows it. A page that could not be
    // written is not an error: the browser shows the file as it is.
    void showBuild(const PreviewBuild &build, bool scriptsAllowed);
    // Shows a page already written to the file.
    void showPage(const QString &fileName, const QByteArray &textEncoding, bool scriptsAllowed);
    // Shows what the worker built and wrote to fileName. A generated page that differs from
    // the one shown only in its current rule is not loaded again: the banner, the twin rule
    // and the mark move in place, and the view scrolls to the current sample.
    void showBuiltPage(const PreviewBuild &build, const QString &fileName) override;

    // Runs the current sample's animations again from their start; they pause again a few
    // seconds later, as after a change.
    void replayAnimations() override;

    // Nothing asked for is still on its way: no page loading or being noted, no change in
    // place pending.
    bool settled() const override { return !m_isLoading && m_pendingScripts == 0 && !m_heldShow && !m_nextShow; }

signals:
    void openSheetRequested(const QString &fileName);
    // The page asked for last is on screen: loaded, or changed in place.
    void pageShown();
    // A key of the editor's own, pressed while the preview had the focus.
    void shortcutPressed(PreviewShortcut command);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // The page, made when first needed unless the engine is held; null while it is.
    PreviewWebPage *ensurePage();
    void releaseEngine();
    // Keeps show for later and says so while the engine is held.
    bool holds(std::function<void()> show);

    void watchChild(QObject *child);
    bool Web1TranslateAccelerator(QKeyEvent *event);

    // On the generated page, from the program's own script world: notes on samples that
    // show nothing, and a pause of the animations once they have been seen.
    void markHiddenSamples();
    void pauseAnimations();
    void scrollToCurrent();
    void moveCurrent(const PreviewBuild &build, const QString &fileName);

    PreviewWebPage *m_page = nullptr;
    QString m_tempFileName;
    bool m_engineHeld = false;
    QPointer<QWindow> m_watchedWindow;
    QPointer<QWidget> m_glStandIn;
    std::function<void()> m_heldShow;
    QMenu *m_menu = nullptr;
    bool m_generatedPage = false;
    QTimer m_pauseTimer;

    // The generated page on screen (empty key: none, or not known), and the one loading.
    struct ShownPage
    {
        QString fileName;
        QByteArray key;
        int currentRule = -1;
    };
    ShownPage m_shown;
    ShownPage m_loading;
    bool m_isLoading = false;
    int m_pendingScripts = 0;
    // While the browser moves the current rule, newer pages wait: only the newest is shown
    // after it, so arrow keys held down never queue up moves.
    bool m_moving = false;
    std::function<void()> m_nextShow;
    void loadPage(const QString &fileName, const QByteArray &textEncoding, bool scriptsAllowed,
                  const ShownPage &page);
};
