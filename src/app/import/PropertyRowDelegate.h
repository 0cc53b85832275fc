#pragma once

#include <QStyledItemDelegate>

// Draws a property line as the property list does: the text through its first ":" in
// bold, the rest in the regular weight beside it, on rows of 16 pixels.
class PropertyRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    static constexpr int RowHeight = 16;
};
