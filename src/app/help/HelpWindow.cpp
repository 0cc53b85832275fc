/*
 * Shows help pages from the resources in a single shared window. showTopic() finds the widget that
 * should own the window, reuses or rebuilds it, and then loads the page through setTopic().
 * s_window tracks that one window and clears itself when the window is deleted.
 */
#include "app/help/HelpWindow.h"

#include "app/app/WindowPlacement.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {
QPointer<HelpWindow> s_window;
}

HelpWindow::HelpWindow(QWidget *parent)
    : QWidget(parent, Qt::Window), m_browser(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("HelpWindow"));
    // Closing deletes the window, as does the end of its owner; the QPointer turns null either
    // way, and the next showTopic() builds a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    m_browser->setSearchPaths({QStringLiteral(":/help")});
    m_browser->setAccessibleName(tr("Help topic"));
    m_browser->setOpenExternalLinks(true);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
    resize(640, 560);
}

QString HelpWindow::topicResource(const QString &topic)
{
    return QStringLiteral(":/help/") + topic + QStringLiteral(".html");
}

bool HelpWindow::hasTopic(const QString &topic)
{
    return !topic.isEmpty() && QFile::exists(topicResource(topic));
}

HelpWindow *HelpWindow::instance()
{
    return s_window.data();
}

void HelpWindow::setTopic(const QString &topic)
{
    // The topic is recorded even when it has no page and the browser shows the notice instead.
    m_topic = topic;
    if (hasTopic(topic)) {
        // Files use ":/help/X.html" but a URL needs the scheme, so the prefix makes it
        // "qrc:/help/X.html".
        m_browser->setSource(QUrl(QStringLiteral("qrc") + topicResource(topic)));
    } else {
        m_browser->clearHistory();
        m_browser->setPlainText(tr("There is no help page for the topic \"%1\" yet.").arg(topic));
    }
    setWindowTitle(tr("Ostrand Velmara Help"));
}

void HelpWindow::showTopic(const QString &topic)
{
    // A window owned by the modal dialog stays usable while that dialog runs.
    QWidget *owner = QApplication::activeModalWidget();
    if (!owner)
        owner = QApplication::activeWindow();
    // When help itself is the active window, its present owner is kept; otherwise it would be
    // closed and rebuilt with itself as the owner.
    if (s_window && owner == s_window)
        owner = s_window->parentWidget();
    if (s_window && s_window->parentWidget() != owner) {
        s_window->close();
        // Deletion after close() is deferred, so the pointer must be cleared by hand; otherwise
        // the test below would reuse the closing window.
        s_window = nullptr;
    }
    if (!s_window) {
        s_window = new HelpWindow(owner);
        // Placed only when created, so a reused window stays where the user moved it.
        WindowPlacement::place(s_window, owner, WindowPlacement::Where::Over);
    }
    s_window->setTopic(topic);
    s_window->show();
    s_window->raise();
    s_window->activateWindow();
}
