#pragma once

#include "preview/PreviewShortcuts.h"

#include <QWebEngineView>

class QMenu;
class PreviewWebPage;
struct PreviewBuild;

// The preview pane's browser (Web1): shows the page file that a refresh wrote, keeps the
// preview on that page, shows the preview menu instead of the browser's own, and passes
// the editor's shortcuts on while it has the keyboard focus.
class PreviewPane : public QWebEngineView
{
    Q_OBJECT
public:
    explicit PreviewPane(QWidget *parent = nullptr);

    void setTempFileName(const QString &fileName);
    QString tempFileName() const;
    PreviewWebPage *previewPage() const { return m_page; }

    // The menu shown on a right click (the preview menu of the main window).
    void setPreviewMenu(QMenu *menu) { m_menu = menu; }
    QMenu *previewMenu() const { return m_menu; }

    // Writes the built page to the page file and shows it. A page that could not be
    // written is not an error: the browser shows the file as it is.
    void showBuild(const PreviewBuild &build, bool scriptsAllowed);
    // Shows a page already written to the file.
    void showPage(const QString &fileName, const QByteArray &textEncoding, bool scriptsAllowed);

signals:
    void openSheetRequested(const QString &fileName);
    // A key of the editor's own, pressed while the preview had the focus.
    void shortcutPressed(PreviewShortcut command);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void watchChild(QObject *child);
    bool Web1TranslateAccelerator(QKeyEvent *event);

    PreviewWebPage *m_page;
    QMenu *m_menu = nullptr;
};
