/*
 * Computes window rectangles inside a screen's free area and applies them to real windows. The
 * rectangle functions are plain arithmetic; place() reads the owner's screen and frame and takes
 * its rectangle from beside() or over(). Both of these finish in fitted(), which keeps the result
 * on the screen.
 */
#include "app/app/WindowPlacement.h"

#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {
// A window put inside its owner keeps this much of the owner's edge in view.
constexpr int InsideGap = 16;
} // namespace

namespace WindowPlacement {

QRect fitted(const QRect &rect, const QRect &available)
{
    // Shrinking comes first: it keeps the upper bounds below from falling under the lower ones,
    // which std::clamp does not allow. With 1000 free from 0, a 300 wide window at 900 moves to
    // 700.
    const QSize size = rect.size().boundedTo(available.size());
    const int x = std::clamp(rect.x(), available.x(), available.x() + available.width() - size.width());
    const int y = std::clamp(rect.y(), available.y(), available.y() + available.height() - size.height());
    return QRect(QPoint(x, y), size);
}

QRect first(QSize design, QSize needed, const QRect &available)
{
    const QSize size = design.expandedTo(needed).boundedTo(available.size());
    return QRect(QPoint(available.x() + (available.width() - size.width()) / 2,
                        available.y() + (available.height() - size.height()) / 2),
                 size);
}

QRect beside(const QRect &owner, QSize size, const QRect &available)
{
    const int ownerEnd = owner.x() + owner.width();
    QPoint at;
    // An owner at 100, 800 wide, ends at 900. A 260 wide window then needs 1160: on an area 1920
    // wide it goes to 900; on 1100 neither side has room and it lands at 900 - 260 - 16 = 624.
    if (ownerEnd + size.width() <= available.x() + available.width())
        at = QPoint(ownerEnd, owner.y());
    else if (owner.x() - size.width() >= available.x())
        at = QPoint(owner.x() - size.width(), owner.y());
    else
        at = QPoint(ownerEnd - size.width() - InsideGap, owner.y() + (owner.height() - size.height()) / 2);
    return fitted(QRect(at, size), available);
}

QRect over(const QRect &owner, QSize size, const QRect &available)
{
    QRect rect(QPoint(), size);
    rect.moveCenter(owner.center());
    return fitted(rect, available);
}

void place(QWidget *window, const QWidget *owner, Where where)
{
    const QWidget *ownerWindow = owner ? owner->window() : nullptr;
    const QScreen *screen = ownerWindow ? ownerWindow->screen() : QGuiApplication::primaryScreen();
    if (!window || !screen)
        return;
    const QRect available = screen->availableGeometry();
    // The new window's frame will be as wide as its owner's: room is kept for it.
    QMargins frame;
    // Without an owner the free area stands in for it and the frame stays zero.
    QRect ownerRect = available;
    if (ownerWindow) {
        ownerRect = ownerWindow->frameGeometry();
        const QRect inner = ownerWindow->geometry();
        frame = QMargins(inner.left() - ownerRect.left(), inner.top() - ownerRect.top(),
                         ownerRect.right() - inner.right(), ownerRect.bottom() - inner.bottom());
    }
    // Places are worked out with the frame, resize() takes the size without it: with 8 at the
    // sides and bottom and 30 on top, 260 x 320 counts as 276 x 358.
    const QSize outerSize = window->size().grownBy(frame);
    const QRect outer = where == Where::Beside ? beside(ownerRect, outerSize, available)
                                               : over(ownerRect, outerSize, available);
    window->resize(outer.size().shrunkBy(frame));
    // A window's position is that of its frame.
    window->move(outer.topLeft());
}

} // namespace WindowPlacement
