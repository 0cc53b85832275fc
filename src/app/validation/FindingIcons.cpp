#include "FindingIcons.h"

#include <QPainter>
#include <QPainterPath>

namespace {

QPixmap drawTriangle()
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.moveTo(8, 1);
    path.lineTo(15, 14.5);
    path.lineTo(1, 14.5);
    path.closeSubpath();
    p.setPen(QPen(QColor(0x80, 0x60, 0x00), 1));
    p.setBrush(QColor(0xFF, 0xD8, 0x20));
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawRect(QRectF(7.2, 5, 1.8, 5));
    p.drawRect(QRectF(7.2, 11, 1.8, 1.8));
    return pm;
}

QPixmap drawBubble(QChar mark, const QColor &fill)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(0.5, 0.5, 15, 11), 4, 4);
    QPainterPath tail;
    tail.moveTo(4, 10);
    tail.lineTo(3, 15.5);
    tail.lineTo(9, 10);
    path = path.united(tail);
    p.setPen(QPen(fill.darker(170), 1));
    p.setBrush(fill);
    p.drawPath(path);
    QFont f = p.font();
    f.setPixelSize(10);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(0.5, 0.5, 15, 11), Qt::AlignCenter, QString(mark));
    return pm;
}

} // namespace

QPixmap findingIcon(FindingKind kind)
{
    static const QPixmap icons[] = {drawTriangle(), drawBubble(QLatin1Char('i'), QColor(0x2A, 0x6E, 0xD6)),
                                    drawBubble(QLatin1Char('?'), QColor(0x3C, 0x9A, 0x4A))};
    switch (kind) {
    case FindingKind::Advice:
        return icons[1];
    case FindingKind::Query:
        return icons[2];
    default:
        return icons[0];
    }
}
