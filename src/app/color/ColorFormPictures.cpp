/*
 * Draws the dialog's still images in memory, so no image files are loaded. The colour field is
 * computed pixel by pixel through matrixColor; the smaller pictures are painted with QPainter on a
 * transparent canvas. Nothing is cached here: a call builds a new QImage and returns it by value.
 */
#include "app/color/ColorFormPictures.h"

#include "core/color/ColorDialogRules.h"

#include <QPainter>
#include <QPolygon>

namespace ColorFormPictures {

QImage matrix()
{
    using namespace ColorDialogRules;
    QImage image(MatrixWidth, MatrixHeight, QImage::Format_RGB32);
    for (int y = 0; y < MatrixHeight; ++y) {
        // Format_RGB32 keeps one 32-bit QRgb per pixel, which is what allows the cast; another
        // format would need other access.
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < MatrixWidth; ++x) {
            const Color c = matrixColor(x, y);
            line[x] = qRgb(redOf(c), greenOf(c), blueOf(c));
        }
    }
    return image;
}

QImage locator()
{
    QImage image(19, 19, QImage::Format_ARGB32_Premultiplied);
    // A new QImage starts with undefined memory, so without the fill stray pixels would show
    // around the drawing.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // A white halo keeps the black cross readable on dark and saturated colours.
    const auto arms = [&painter](const QColor &color, int width) {
        // Flat caps stop each stroke at its end point, so the gap from 7 to 14 in the middle stays
        // open.
        painter.setPen(QPen(color, width, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QPointF(0, 10.5), QPointF(7, 10.5));
        painter.drawLine(QPointF(14, 10.5), QPointF(19, 10.5));
        painter.drawLine(QPointF(10.5, 0), QPointF(10.5, 7));
        painter.drawLine(QPointF(10.5, 14), QPointF(10.5, 19));
    };
    // The wide halo goes down first; drawn second it would cover the black cross.
    arms(QColor(255, 255, 255, 160), 3);
    arms(Qt::black, 1);
    return image;
}

QImage pointer()
{
    QImage image(26, 9, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::black);
    // Tip at the bar's right edge, pointing at it.
    painter.drawPolygon(QPolygon({QPoint(17, 4), QPoint(21, 0), QPoint(21, 8)}));
    return image;
}

QImage safeIndicator()
{
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 70, 160), 1));
    painter.setBrush(QColor(120, 180, 255));
    painter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    painter.setBrush(Qt::NoBrush);
    // Centred with the circle: 5 + 6 / 2 and 1.5 + 13 / 2 both give x = 8.
    painter.drawEllipse(QRectF(5, 1.5, 6, 13));
    painter.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
    painter.drawLine(QPointF(3, 4.5), QPointF(13, 4.5));
    painter.drawLine(QPointF(3, 11.5), QPointF(13, 11.5));
    return image;
}

} // namespace ColorFormPictures
