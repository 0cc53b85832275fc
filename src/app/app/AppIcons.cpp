#include "AppIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace AppIcons {

namespace {

// Glyphs are drawn on a 32 × 32 grid and scaled for the 16-pixel size.
QIcon drawn(const std::function<void(QPainter &)> &draw)
{
    QIcon icon;
    for (int size : {16, 32}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 32.0, size / 32.0);
        draw(p);
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

QPen pen(const QColor &color, qreal width = 2.5)
{
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void page(QPainter &p)
{
    QPainterPath path;
    path.moveTo(7, 3);
    path.lineTo(19, 3);
    path.lineTo(26, 10);
    path.lineTo(26, 29);
    path.lineTo(7, 29);
    path.closeSubpath();
    p.setPen(pen(QColor(60, 70, 90), 2));
    p.setBrush(QColor(250, 250, 252));
    p.drawPath(path);
    p.drawLine(QPointF(19, 3), QPointF(19, 10));
    p.drawLine(QPointF(19, 10), QPointF(26, 10));
}

void text(QPainter &p, const QString &glyph, const QColor &color, int pixelSize, const QRectF &box)
{
    QFont font;
    font.setBold(true);
    font.setPixelSize(pixelSize);
    p.setFont(font);
    p.setPen(color);
    p.drawText(box, Qt::AlignCenter, glyph);
}

void plus(QPainter &p, qreal x, qreal y)
{
    p.setPen(pen(QColor(20, 140, 40), 3.5));
    p.drawLine(QPointF(x - 5, y), QPointF(x + 5, y));
    p.drawLine(QPointF(x, y - 5), QPointF(x, y + 5));
}

} // namespace

QIcon selector()
{
    return drawn([](QPainter &p) { text(p, QStringLiteral("{ }"), QColor(30, 80, 170), 22, QRectF(0, 0, 32, 32)); });
}

QIcon verbatim()
{
    return drawn([](QPainter &p) { text(p, QStringLiteral("@"), QColor(130, 40, 140), 26, QRectF(0, 0, 32, 32)); });
}

QIcon newDocument()
{
    return drawn([](QPainter &p) {
        page(p);
        plus(p, 22, 24);
    });
}

QIcon open()
{
    return drawn([](QPainter &p) {
        p.setPen(pen(QColor(120, 90, 20), 2));
        p.setBrush(QColor(240, 200, 90));
        QPainterPath back;
        back.moveTo(3, 8);
        back.lineTo(12, 8);
        back.lineTo(15, 11);
        back.lineTo(27, 11);
        back.lineTo(27, 26);
        back.lineTo(3, 26);
        back.closeSubpath();
        p.drawPath(back);
        p.setBrush(QColor(250, 220, 120));
        QPainterPath front;
        front.moveTo(3, 26);
        front.lineTo(8, 15);
        front.lineTo(30, 15);
        front.lineTo(27, 26);
        front.closeSubpath();
        p.drawPath(front);
    });
}

QIcon save()
{
    return drawn([](QPainter &p) {
        p.setPen(pen(QColor(30, 50, 110), 2));
        p.setBrush(QColor(70, 110, 200));
        p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
        p.setBrush(QColor(245, 245, 250));
        p.drawRect(QRectF(9, 4, 14, 9));
        p.setBrush(QColor(200, 205, 220));
        p.drawRect(QRectF(9, 18, 14, 10));
    });
}

QIcon history()
{
    return drawn([](QPainter &p) {
        p.setPen(pen(QColor(60, 70, 90), 2.5));
        p.setBrush(QColor(250, 250, 252));
        p.drawEllipse(QRectF(4, 4, 24, 24));
        p.drawLine(QPointF(16, 16), QPointF(16, 8));
        p.drawLine(QPointF(16, 16), QPointF(22, 19));
    });
}

QIcon newSelector()
{
    return drawn([](QPainter &p) {
        text(p, QStringLiteral("{ }"), QColor(30, 80, 170), 20, QRectF(0, 0, 26, 26));
        plus(p, 24, 24);
    });
}

QIcon newProperty()
{
    return drawn([](QPainter &p) {
        p.setPen(pen(QColor(60, 70, 90), 3));
        for (int y : {8, 15, 22})
            p.drawLine(QPointF(4, y), QPointF(18, y));
        plus(p, 24, 24);
    });
}

QIcon editProperty()
{
    return drawn([](QPainter &p) {
        p.setPen(pen(QColor(60, 70, 90), 3));
        for (int y : {8, 15, 22})
            p.drawLine(QPointF(4, y), QPointF(14, y));
        p.setPen(pen(QColor(140, 80, 20), 2));
        p.setBrush(QColor(240, 190, 80));
        QPainterPath pencil;
        pencil.moveTo(26, 6);
        pencil.lineTo(30, 10);
        pencil.lineTo(17, 23);
        pencil.lineTo(12, 25);
        pencil.lineTo(14, 20);
        pencil.closeSubpath();
        p.drawPath(pencil);
    });
}

QIcon deleteProperty()
{
    return drawn([](QPainter &p) {
        p.setPen(pen(QColor(60, 70, 90), 3));
        for (int y : {8, 15, 22})
            p.drawLine(QPointF(4, y), QPointF(16, y));
        p.setPen(pen(QColor(200, 30, 30), 3.5));
        p.drawLine(QPointF(19, 17), QPointF(28, 26));
        p.drawLine(QPointF(28, 17), QPointF(19, 26));
    });
}

QIcon preview()
{
    return drawn([](QPainter &p) {
        p.setPen(pen(QColor(60, 70, 90), 2));
        p.setBrush(QColor(250, 250, 252));
        p.drawRect(QRectF(3, 5, 26, 22));
        p.setBrush(QColor(70, 110, 200));
        p.drawRect(QRectF(3, 5, 26, 5));
        p.setPen(pen(QColor(150, 155, 170), 2));
        p.drawLine(QPointF(7, 15), QPointF(25, 15));
        p.drawLine(QPointF(7, 20), QPointF(19, 20));
    });
}

QIcon validate()
{
    return drawn([](QPainter &p) {
        page(p);
        p.setPen(pen(QColor(20, 140, 40), 3.5));
        p.drawLine(QPointF(11, 18), QPointF(15, 23));
        p.drawLine(QPointF(15, 23), QPointF(23, 12));
    });
}

QIcon offline()
{
    return drawn([](QPainter &p) {
        p.setPen(pen(QColor(60, 70, 90), 2.5));
        p.setBrush(QColor(200, 205, 220));
        p.drawRoundedRect(QRectF(4, 11, 12, 10), 2, 2);
        p.drawRoundedRect(QRectF(18, 11, 10, 10), 2, 2);
        p.drawLine(QPointF(1, 16), QPointF(4, 16));
        p.drawLine(QPointF(28, 16), QPointF(31, 16));
        p.setPen(pen(QColor(200, 30, 30), 2.5));
        p.drawLine(QPointF(14, 26), QPointF(20, 6));
    });
}

QIcon application()
{
    return drawn([](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 80, 170));
        p.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
        text(p, QStringLiteral("{ }"), Qt::white, 20, QRectF(0, 0, 32, 32));
    });
}

namespace {
// A curved arrow; mirrored for redo.
void curvedArrow(QPainter &p, bool mirrored)
{
    if (mirrored) {
        p.translate(32, 0);
        p.scale(-1, 1);
    }
    p.setPen(pen(QColor(0x20, 0x50, 0xA0), 3));
    QPainterPath path;
    path.moveTo(9, 12);
    path.cubicTo(20, 6, 30, 12, 26, 24);
    p.drawPath(path);
    QPainterPath head;
    head.moveTo(4, 12);
    head.lineTo(13, 5);
    head.lineTo(13, 19);
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x20, 0x50, 0xA0));
    p.drawPath(head);
}
} // namespace

QIcon undo()
{
    return drawn([](QPainter &p) { curvedArrow(p, false); });
}

QIcon redo()
{
    return drawn([](QPainter &p) { curvedArrow(p, true); });
}

} // namespace AppIcons
