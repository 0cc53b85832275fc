/*
 * Paints the panel's whole background from the state the setters leave behind. The setters store
 * their values and call update(), so drawing happens later in paintEvent, which tests for the flat
 * case first, then the horizontal gradient, then the vertical one.
 */
#include "app/controls/GradientPanel.h"

#include <QLinearGradient>
#include <QPainter>

GradientPanel::GradientPanel(QWidget *parent)
    : QWidget(parent)
{
    setAutoFillBackground(false);
}

void GradientPanel::setGradient(bool on)
{
    if (m_gradient == on)
        return;
    m_gradient = on;
    update();
}

void GradientPanel::setHorizontalColors(const QColor &from, const QColor &to)
{
    // Stays set from here on; the colours show only while m_gradient is on.
    m_horizontal = true;
    m_from = from;
    m_to = to;
    update();
}

void GradientPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QColor base = palette().color(QPalette::Window);
    if (!m_gradient) {
        p.fillRect(rect(), base);
        return;
    }
    if (m_horizontal) {
        QLinearGradient g(0, 0, width(), 0);
        g.setColorAt(0, m_from.isValid() ? m_from : palette().color(QPalette::Button));
        g.setColorAt(1, m_to);
        p.fillRect(rect(), g);
        return;
    }
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, base.lighter(112));
    g.setColorAt(1, base.darker(108));
    p.fillRect(rect(), g);
}
