/*
 * Adds up the pixel sizes of the main window's parts to get the space they need, and places the
 * first window from that. The window's widgets must already exist, because fonts, style metrics
 * and panel heights are read from them.
 */
#include "app/app/MainWindowSize.h"

#include "app/app/PropertyListView.h"
#include "app/app/TCSSWin.h"
#include "app/app/WindowPlacement.h"
#include "core/catalogue/PropertyCatalogue.h"
#include "core/settings/SettingsStore.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>

namespace {
// Enough lines to see a rule's properties at a glance.
constexpr int PropertyLinesShown = 6;

int pickerNeeds(const QListWidget &picker)
{
    // Measured in the picker's own font, so a larger font widens the window.
    const QFontMetrics metrics(picker.font());
    int widest = 0;
    for (const QString &category : PropertyCatalogue::categoryNames()) {
        widest = qMax(widest, metrics.horizontalAdvance(category));
        for (const QString &name : PropertyCatalogue::CategoryProperties(category))
            widest = qMax(widest, metrics.horizontalAdvance(name));
    }
    const QStyle *style = picker.style();
    // Both sides of an item get the focus margin plus one pixel: a margin of 2 gives 2 * (2 + 1) =
    // 6.
    const int itemMargins = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &picker) + 1);
    return widest + itemMargins + 2 * picker.frameWidth()
        + style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &picker);
}
} // namespace

QSize mainWindowNeeds(const TCSSWin &window)
{
    // Default settings, not the user's stored ones, supply the split position and preview height.
    const Settings defaults;
    // The pickers share the panel's width by thirds.
    const int width = qMax(defaults.Split + window.Splitter1()->handleWidth() + window.Panel5()->sizeHint().width(),
                           3 * pickerNeeds(*window.LB1()));
    // The parts stacked from menu bar to status bar; a part added to that stack needs its height
    // added here too.
    const int height = window.menuBar()->sizeHint().height() + window.Panel5()->height()
        + PropertyLinesShown * window.Box()->rowHeight() + 2 * window.Box()->frameWidth()
        + window.Panel3()->height() + window.Panel2()->height() + window.Splitter2()->handleWidth()
        + defaults.PreviewPaneHeight + window.statusBar()->sizeHint().height();
    return {width, height};
}

QRect firstMainWindowPlace(const TCSSWin &window, QSize design)
{
    // With no screen there is no free area to fit into, so the design size is returned unchanged
    // at the origin.
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QRect(QPoint(), design);
    return WindowPlacement::first(design, mainWindowNeeds(window), screen->availableGeometry());
}
