/*
 * Gives QSplitter handles that paint themselves. QSplitter asks createHandle for each handle it
 * needs, and the handle then repaints on hover changes, taking its colours from the palette and
 * the mouse state.
 */
#include "app/controls/GradientSplitter.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QSplitterHandle>

namespace {

class GradientHandle : public QSplitterHandle
{
public:
    GradientHandle(Qt::Orientation orientation, QSplitter *parent)
        : QSplitterHandle(orientation, parent)
    {
        // Asks Qt for the hover events that event() turns into repaints.
        setAttribute(Qt::WA_Hover);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const bool hot = underMouse();
        const QColor base = palette().color(QPalette::Window);
        const QColor edge = hot ? palette().color(QPalette::Highlight).lighter(140) : base.darker(112);
        // The gradient crosses the thin side: a horizontal splitter has upright handles, so it
        // runs from x 0 to width().
        QLinearGradient g(0, 0, orientation() == Qt::Horizontal ? width() : 0,
                          orientation() == Qt::Horizontal ? 0 : height());
        // Under the mouse both stops are the same colour, so the handle lights up flat.
        g.setColorAt(0, hot ? edge : base.lighter(108));
        g.setColorAt(1, edge);
        p.fillRect(rect(), g);
    }
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::HoverEnter || e->type() == QEvent::HoverLeave)
            update();
        return QSplitterHandle::event(e);
    }
};

} // namespace

GradientSplitter::GradientSplitter(Qt::Orientation orientation, QWidget *parent)
    : QSplitter(orientation, parent)
{
    setHandleWidth(4);
    setChildrenCollapsible(false);
}

QSplitterHandle *GradientSplitter::createHandle()
{
    return new GradientHandle(orientation(), this);
}
