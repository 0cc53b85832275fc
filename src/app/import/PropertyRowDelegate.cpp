/*
 * Paints a list row in two passes: the style draws the row without its text, then the text is
 * drawn over it in two weights, split at its first colon.
 */
#include "PropertyRowDelegate.h"

#include <QApplication>
#include <QPainter>

void PropertyRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = opt.text;
    // Without its text the style draws only the rest of the row, such as the selection; otherwise
    // the text would appear twice.
    opt.text.clear();
    QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);

    // The colon stays with the bold part: "color: red" splits into "color:" and " red". Without a
    // colon the name is empty and the whole text is drawn in the regular weight.
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    const QString name = colon < 0 ? QString() : text.left(colon + 1);
    const QString value = colon < 0 ? text : text.mid(colon + 1);
    QFont bold = opt.font;
    bold.setBold(true);
    const QFontMetrics boldMetrics(bold);

    painter->save();
    painter->setPen(opt.palette.color(QPalette::Normal, (opt.state & QStyle::State_Selected)
                                                            ? QPalette::HighlightedText
                                                            : QPalette::Text));
    QRect rect = opt.rect.adjusted(2, 0, 0, 0);
    painter->setFont(bold);
    painter->drawText(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, name);
    // Measured in the bold font, since the name was drawn with it. The name starts 2 pixels in, so
    // the 4 leaves a gap of 2.
    rect.setLeft(opt.rect.left() + boldMetrics.horizontalAdvance(name) + 4);
    painter->setFont(opt.font);
    painter->drawText(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, value);
    painter->restore();
}

QSize PropertyRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // The fixed row keeps its 16 pixels unless the font needs more.
    size.setHeight(qMax(RowHeight, QFontMetrics(option.font).height()));
    return size;
}
