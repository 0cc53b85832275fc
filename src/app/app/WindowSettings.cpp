/*
 * Carries the window's placement, split and preview choice between the widgets and the stored
 * settings. Moves, resizes, the preview action and focus changes ask the keeper to store soon;
 * capture(), handed to the keeper in the constructor, reads the values from the widgets when it is
 * called. apply() goes the other way, from settings to widgets.
 */
#include "app/app/WindowSettings.h"

#include "core/settings/SettingsKeeper.h"

#include <QAction>
#include <QEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QSplitter>
#include <QWindow>

WindowSettings::WindowSettings(const Parts &parts, SettingsKeeper &keeper)
    : QObject(parts.window), m_parts(parts), m_keeper(keeper)
{
    // The splitters move by hand or by program; either way the panes beside them resize.
    for (QWidget *watched : {static_cast<QWidget *>(m_parts.window), m_parts.selectorList, m_parts.previewFrame})
        watched->installEventFilter(this);
    const auto storeSoon = [this] { m_keeper.storeSoon(); };
    connect(m_parts.previewPane, &QAction::toggled, this, storeSoon);
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, storeSoon);
    m_keeper.setCapture([this](Settings &settings) { capture(settings); });
}

void WindowSettings::apply(const Settings &settings)
{
    QMainWindow *window = m_parts.window;
    // A missing coordinate keeps the window's present one; with neither stored, the window is not
    // moved.
    if (settings.Left && settings.Top)
        window->move(*settings.Left, *settings.Top);
    else if (settings.Left || settings.Top)
        window->move(settings.Left.value_or(window->x()), settings.Top.value_or(window->y()));
    if (settings.Width || settings.Height)
        window->resize(settings.Width.value_or(window->width()), settings.Height.value_or(window->height()));
    // Before the first layout the splitter has no size of its own; the window's width stands in.
    QSplitter *splitter = m_parts.selectorSplitter;
    // For a 1000 wide window, a split of 250 and a handle of 5, the second pane gets 745; a window
    // narrower than the split gives it 0.
    splitter->setSizes({settings.Split, qMax(0, window->width() - settings.Split - splitter->handleWidth())});
}

void WindowSettings::capture(Settings &settings) const
{
    settings.ShowPreviewPane = m_parts.previewPane->isChecked();
    const QMainWindow *window = m_parts.window;
    if (!window->isVisible())
        return;
    settings.Max = window->isMaximized();
    // A maximised window keeps the last normal placement stored.
    if (!settings.Max) {
        // x() and y() include the frame while width() and height() do not, just as move() and
        // resize() take them, so a restored window does not creep.
        settings.Left = window->x();
        settings.Top = window->y();
        settings.Width = window->width();
        settings.Height = window->height();
    }
    // A hidden pane leaves the last stored height as it is.
    if (m_parts.previewFrame->isVisible() && m_parts.previewFrame->height() > 0)
        settings.PreviewPaneHeight = m_parts.previewFrame->height();
    settings.Split = m_parts.selectorList->width();
}

bool WindowSettings::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowStateChange:
        m_keeper.storeSoon();
        break;
    default:
        break;
    }
    // The event is passed on, so the widget still handles it.
    return QObject::eventFilter(watched, event);
}
