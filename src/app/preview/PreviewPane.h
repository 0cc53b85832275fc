#pragma once

#include "app/preview/PreviewBrowser.h"
#include "core/preview/PreviewShortcuts.h"

#include <QPointer>
#include <QTimer>
#include <QWebEngineView>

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
    ~PreviewPane() override;

    // Called before the first pane. The browser draws through OpenGL only where the
    // program shares a context from the start (see BrowserGraphics): the engine, started
    // after the application object, would otherwise ask for OpenGL, and without that
    // context it crashes. Everywhere else it draws in software.
    static void chooseGraphics();

    QWidget *widget() override { return this; }
    void setRequestHandlers(std::function<void(const QString &)> openSheet,
                            std::function<void(PreviewShortcut)> shortcut) override;

    void setTempFileName(const QString &fileName) override;
    QString tempFileName() const { return m_tempFileName; }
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
    bool settled() const override { return !m_isLoading && m_pendingScripts == 0 && !m_nextShow; }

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
    void makePage();

    void watchChild(QObject *child);
    void keepTabPlace();
    bool Web1TranslateAccelerator(QKeyEvent *event);
    // Tab, Shift+Tab and Esc lead out of the page, and F6 is left to the window: the browser
    // would keep them all.
    bool moveFocusOut(QKeyEvent *event);
    void focusNeighbour(bool next);

    // On the generated page, from the program's own script world: notes on samples that
    // show nothing, and a pause of the animations once they have been seen.
    void markHiddenSamples();
    void pauseAnimations();
    void scrollToCurrent();
    void moveCurrent(const PreviewBuild &build, const QString &fileName);

    PreviewWebPage *m_page = nullptr;
    // Set while the pane goes: what the page still reports then is dropped.
    bool m_ending = false;
    QString m_tempFileName;
    QMenu *m_menu = nullptr;
    // The control the focus came from, for Esc.
    QPointer<QWidget> m_cameFrom;
    QMetaObject::Connection m_focusWatch;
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
