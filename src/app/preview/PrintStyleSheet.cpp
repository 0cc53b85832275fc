/*
 * Lays the text out as a QTextDocument measured for the printer, then paints it page by page by
 * sliding the document up behind a clipped window.
 */
#include "app/preview/PrintStyleSheet.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>
#include <QTextOption>

namespace {
constexpr int Margin = 200;
}

void PrintStyleSheet(QPrinter &printer, const QString &text, const QString &fontFamily)
{
    printer.setDocName(QString());
    const QSizeF page(qMax(1, printer.width() - 2 * Margin), qMax(1, printer.height() - 2 * Margin));

    QTextDocument document;
    // Set before the text, so lines are measured in the printer's units and break where they will
    // be painted.
    document.documentLayout()->setPaintDevice(&printer);
    QFont font(fontFamily);
    font.setPointSizeF(9);
    document.setDefaultFont(font);
    document.setDocumentMargin(0);
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTabStopDistance(QFontMetricsF(font, &printer).horizontalAdvance(QLatin1Char(' ')) * 8);
    document.setDefaultTextOption(option);
    QString plain = text;
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // One final newline is dropped, as it would add an empty last line and perhaps an empty page.
    if (plain.endsWith(QLatin1Char('\n')))
        plain.chop(1);
    document.setPlainText(plain);
    document.setPageSize(page);

    QPainter painter;
    if (!painter.begin(&printer))
        return;
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    const int pages = document.pageCount();
    for (int i = 0; i < pages; ++i) {
        if (i > 0)
            printer.newPage();
        painter.save();
        // With a page height of 6000, page 1 is moved by 200 - 6000 = -5800, so document y 6000
        // lands at 200.
        painter.translate(Margin, Margin - i * page.height());
        context.clip = QRectF(QPointF(0, i * page.height()), page);
        painter.setClipRect(context.clip);
        document.documentLayout()->draw(&painter, context);
        painter.restore();
    }
    painter.end();
}
