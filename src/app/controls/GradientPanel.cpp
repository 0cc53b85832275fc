#include "GradientPanel.h"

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

void GradientPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QColor base = palette().color(QPalette::Window);
    if (!m_gradient) {
        p.fillRect(rect(), base);
        return;
    }
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, base.lighter(112));
    g.setColorAt(1, base.darker(108));
    p.fillRect(rect(), g);
}
