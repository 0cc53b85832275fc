/*
 * Keeps a colour, or the state of having none, and paints it over an ordinary button. A click runs
 * choose, which asks m_chooser or else the standard dialog, and hands the answer to setColor.
 */
#include "app/editors/SwatchButton.h"

#include "app/editors/ColorChooser.h"
#include "core/editors/EditorColor.h"

#include <QPainter>
#include <QStyleOptionButton>

SwatchButton::SwatchButton(QWidget *parent)
    : QPushButton(parent)
{
    setAutoDefault(false);
    setMinimumSize(60, 25);
    connect(this, &QPushButton::clicked, this, &SwatchButton::choose);
}

// Setting the same colour again is silent, but after clearColor even the old colour counts as a
// change and is announced.
void SwatchButton::setColor(quint32 color)
{
    if (m_hasColor && color == m_color)
        return;
    m_hasColor = true;
    m_color = color;
    setToolTip(QLatin1Char('#') + EditorColor::toHex(color));
    update();
    emit colorChanged(color);
}

// m_color keeps its value, so the next dialog still starts from it. No signal is sent.
void SwatchButton::clearColor()
{
    if (!m_hasColor)
        return;
    m_hasColor = false;
    setToolTip(tr("No colour"));
    update();
}

void SwatchButton::choose()
{
    const std::optional<quint32> chosen =
        m_chooser ? m_chooser(this, m_color) : ColorChooser::standardDialog(this, m_color);
    if (chosen)
        setColor(*chosen);
}

void SwatchButton::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    QPainter painter(this);
    const QRect swatch = rect().adjusted(6, 5, -6, -5);
    painter.setPen(palette().color(QPalette::Shadow));
    painter.setBrush(m_hasColor ? QBrush(toQColor(m_color)) : QBrush(Qt::NoBrush));
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
    if (!m_hasColor)
        painter.drawLine(swatch.bottomLeft(), swatch.topRight());
}
