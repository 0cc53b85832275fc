/*
 * Draws a hollow rectangle along the widget's edge and lets the mouse through to what lies below.
 */
#include "app/color/SelectionFrame.h"

#include <QPainter>

SelectionFrame::SelectionFrame(const QColor &color, QWidget *parent)
    : QWidget(parent)
    , m_color(color)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SelectionFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QPen pen(m_color, 2);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The pen reaches one pixel to each side of its path, so the inset of 1 keeps both pixels
    // inside.
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}
