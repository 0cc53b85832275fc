/*
 * Paints the stored image at its own size without scaling, and hands mouse events on as signals.
 */
#include "app/color/PictureView.h"

#include <QMouseEvent>
#include <QPainter>

PictureView::PictureView(QWidget *parent)
    : QWidget(parent)
{
}

void PictureView::setImage(const QImage &image)
{
    m_image = image;
    update();
}

void PictureView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_image);
}

void PictureView::mousePressEvent(QMouseEvent *event)
{
    // Sent before the ignore() below, so for the other buttons that ignore() has the last word
    // over what a directly connected slot did.
    emit mousePressed(event);
    // Right clicks travel on to the context menu of the area.
    if (event->button() != Qt::LeftButton)
        event->ignore();
}

void PictureView::mouseMoveEvent(QMouseEvent *event)
{
    emit mouseMoved(event);
}

void PictureView::mouseReleaseEvent(QMouseEvent *event)
{
    emit mouseReleased(event);
}
