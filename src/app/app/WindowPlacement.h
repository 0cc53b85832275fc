#pragma once

#include <QRect>
#include <QSize>

class QWidget;

// Where the program's windows first appear: the main window centred at a size its parts
// fit in, and the windows that belong to it beside or over their owner. Every place is
// whole on the screen's free area; a window larger than that area is made smaller.
namespace WindowPlacement {

// The main window's first place: the design size grown to what its parts need, at most
// the free area, centred in it.
QRect first(QSize design, QSize needed, const QRect &available);

// A window of this size beside owner: to its right where it fits, else to its left, both
// level with the owner's top; else inside the owner's right edge, halfway down.
QRect beside(const QRect &owner, QSize size, const QRect &available);

// A window of this size centred over owner.
QRect over(const QRect &owner, QSize size, const QRect &available);

// rect moved, and shrunk where it must be, to lie whole in available.
QRect fitted(const QRect &rect, const QRect &available);

enum class Where { Beside, Over };
// Puts a window that is about to be shown for the first time beside or over owner, on the
// owner's screen; without an owner, centred on the primary screen.
void place(QWidget *window, const QWidget *owner, Where where);

} // namespace WindowPlacement
