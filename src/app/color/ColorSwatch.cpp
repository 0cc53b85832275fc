/*
 * Paints a widget filled with one colour, with an edge that depends on the look, and turns a left
 * press and release into clicked(). The setters ask for a repaint only when the value really
 * changes.
 */
#include "app/color/ColorSwatch.h"

#include <QMouseEvent>
#include <QPainter>

ColorSwatch::ColorSwatch(QWidget *parent, Look look)
    : QWidget(parent)
    , m_look(look)
{
}

void ColorSwatch::setColor(Color color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

void ColorSwatch::setLook(Look look)
{
    if (look == m_look)
        return;
    m_look = look;
    update();
}

void ColorSwatch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor fill(redOf(m_color), greenOf(m_color), blueOf(m_color));
    const QRect all = rect();
    painter.fillRect(all, fill);
    switch (m_look) {
    case Look::Plain:
    case Look::Flat:
        break;
    case Look::Sunken:
        // Dark edges at the top and left with light ones opposite make the patch look pressed in.
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawLine(all.topLeft(), all.topRight());
        painter.drawLine(all.topLeft(), all.bottomLeft());
        painter.setPen(palette().color(QPalette::Light));
        painter.drawLine(all.bottomLeft(), all.bottomRight());
        painter.drawLine(all.topRight(), all.bottomRight());
        break;
    case Look::Outlined:
        painter.setPen(Qt::black);
        // A one-pixel pen draws a rectangle one pixel wider and higher than its size; unshrunk,
        // the right and bottom lines would fall outside the widget.
        painter.drawRect(all.adjusted(0, 0, -1, -1));
        break;
    }
}

void ColorSwatch::mousePressEvent(QMouseEvent *event)
{
    // Pressing another button during a left press also clears the flag, which cancels the click.
    m_pressed = event->button() == Qt::LeftButton;
    if (!m_pressed)
        QWidget::mousePressEvent(event);
}

void ColorSwatch::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton
                       && rect().contains(event->position().toPoint());
    // Cleared before the signal goes out, so a slot finds the swatch at rest.
    m_pressed = false;
    if (click)
        emit clicked();
}
