/*
 * Draws a property line as a bold name and a regular value, over a background painted by the
 * widget's style. The row height and the split at the colon are shared by paint() and sizeHint(),
 * so that the size reported matches what is drawn.
 */
#include "PropertyLineDelegate.h"

#include <QApplication>
#include <QPainter>

int PropertyLineDelegate::rowHeight(const QFont &font)
{
    // RowHeight is a minimum: a font taller than it raises the row, so text is not cut off.
    return qMax(RowHeight, QFontMetrics(font).height());
}

int PropertyLineDelegate::PropertyTextOffset(const QFont &font)
{
    const int h = QFontMetrics(font).boundingRect(QStringLiteral("dummytext")).height();
    // Half the space left over: a row of 16 with text 13 high gives (16 - 13) / 2 = 1.
    return (rowHeight(font) - h) / 2;
}

QPair<QString, QString> PropertyLineDelegate::splitLine(const QString &line)
{
    // Only the first colon splits, and it stays with the name: "src:url(a:b)" gives "src:" and
    // "url(a:b)". A line without one is all name.
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return {line, QString()};
    return {line.left(colon + 1), line.mid(colon + 1)};
}

void PropertyLineDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString line = opt.text;
    // The text is taken out before the style draws the row, otherwise it would appear twice.
    opt.text.clear();
    const QWidget *widget = opt.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    // Background and selection as the list draws its own rows.
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    const auto [name, value] = splitLine(line);
    QFont bold = opt.font;
    bold.setBold(true);
    const QFontMetrics boldMetrics(bold);
    const QFontMetrics regularMetrics(opt.font);
    const int top = opt.rect.top() + PropertyTextOffset(opt.font);
    const QPalette::ColorGroup group = (opt.state & QStyle::State_Enabled)
        ? ((opt.state & QStyle::State_Active) ? QPalette::Active : QPalette::Inactive)
        : QPalette::Disabled;
    const QPalette::ColorRole role = (opt.state & QStyle::State_Selected)
        ? QPalette::HighlightedText : QPalette::Text;

    // The clip, pen and font set below must not leak into the next row, which uses the same
    // painter.
    painter->save();
    painter->setClipRect(opt.rect);
    painter->setPen(opt.palette.color(group, role));
    painter->setFont(bold);
    const int x = opt.rect.left();
    // drawText at a point takes the baseline, hence the ascent added to the top.
    painter->drawText(QPoint(x + 2, top + boldMetrics.ascent()), name);
    painter->setFont(opt.font);
    // A name 40 pixels wide is drawn from 2 to 42 and the value starts at 44.
    painter->drawText(QPoint(x + boldMetrics.horizontalAdvance(name) + 4, top + regularMetrics.ascent()),
                      value);
    painter->restore();
}

QSize PropertyLineDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QString line = index.data(Qt::DisplayRole).toString();
    const auto [name, value] = splitLine(line);
    QFont bold = option.font;
    bold.setBold(true);
    // Must follow the offsets in paint(): a name of 40 and a value of 30 need 40 + 4 + 30 + 4 =
    // 78.
    const int width = QFontMetrics(bold).horizontalAdvance(name) + 4
        + QFontMetrics(option.font).horizontalAdvance(value) + 4;
    return QSize(width, rowHeight(option.font));
}
