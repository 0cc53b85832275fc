#include "PreviewPane.h"

#include "OfflineRequestFilter.h"
#include "PreviewWebPage.h"
#include "preview/PreviewBuilder.h"
#include "preview/PreviewFile.h"

#include <QChildEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

PreviewPane::PreviewPane(QWidget *parent) : QWebEngineView(parent)
{
    OfflineRequestFilter::install(QWebEngineProfile::defaultProfile());
    m_page = new PreviewWebPage(this);
    setPage(m_page);
    QWebEngineSettings *settings = m_page->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    // The page is a local file: without this the browser refuses every image or font the
    // sheet or page takes from the web. Work Offline is what keeps them away when asked.
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    settings->setDefaultTextEncoding(QStringLiteral("UTF-8"));
    connect(m_page, &PreviewWebPage::openSheetRequested, this, &PreviewPane::openSheetRequested);
    setMinimumHeight(0);
}

void PreviewPane::setTempFileName(const QString &fileName)
{
    m_page->setTempFileName(fileName);
}

QString PreviewPane::tempFileName() const
{
    return m_page->tempFileName();
}

void PreviewPane::showBuild(const PreviewBuild &build, bool scriptsAllowed)
{
    const QString fileName = m_page->tempFileName();
    PreviewFile::savePage(fileName, build.bytes);
    showPage(fileName, build.textEncoding, scriptsAllowed);
}

void PreviewPane::showPage(const QString &fileName, const QByteArray &textEncoding, bool scriptsAllowed)
{
    QWebEngineSettings *settings = m_page->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, scriptsAllowed);
    settings->setDefaultTextEncoding(QString::fromLatin1(textEncoding));
    load(QUrl::fromLocalFile(fileName));
}

bool PreviewPane::event(QEvent *event)
{
    // The browser's keys arrive at a child widget that it makes (and may replace).
    if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildPolished)
        watchChild(static_cast<QChildEvent *>(event)->child());
    return QWebEngineView::event(event);
}

void PreviewPane::watchChild(QObject *child)
{
    if (child && child->isWidgetType()) {
        child->removeEventFilter(this);
        child->installEventFilter(this);
    }
}

bool PreviewPane::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        if (Web1TranslateAccelerator(static_cast<QKeyEvent *>(event)))
            return true;
    }
    return QWebEngineView::eventFilter(watched, event);
}

bool PreviewPane::Web1TranslateAccelerator(QKeyEvent *event)
{
    const PreviewShortcut command = ::Web1TranslateAccelerator(event->key(), event->modifiers());
    if (event->type() == QEvent::ShortcutOverride) {
        // Keys of the editor's, and every other key without Alt (which opens the menus),
        // are kept from the window's shortcuts: the preview decides what they do.
        if (command != PreviewShortcut::None || !event->modifiers().testFlag(Qt::AltModifier)) {
            event->accept();
            return true;
        }
        return false;
    }
    if (command != PreviewShortcut::None) {
        emit shortcutPressed(command);
        return true;
    }
    if (event->key() == Qt::Key_F5 && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier)
        triggerPageAction(QWebEnginePage::Reload);
    return false;
}

void PreviewPane::contextMenuEvent(QContextMenuEvent *event)
{
    // Web1ShowContextMenu: the preview menu replaces the browser's.
    if (m_menu)
        m_menu->popup(event->globalPos());
    event->accept();
}
