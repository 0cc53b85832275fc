#pragma once

#include <QStyledItemDelegate>

#include <functional>
#include <optional>

// Draws a property line as its name and colon in bold followed by the value in
// regular weight, in rows of 16 pixels.
class PropertyLineDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static constexpr int RowHeight = 16;

    // 16, or the text height when a large font would not fit.
    static int rowHeight(const QFont &font);
    // Vertical offset of the text inside a row (`PropertyTextOffset`).
    static int PropertyTextOffset(const QFont &font);
    // The name part (through the first ":") and the value part of a line.
    static QPair<QString, QString> splitLine(const QString &line);

    // Gives what a line's var() stand for, shown greyed after the line; nothing for none.
    using Resolver = std::function<std::optional<QString>(const QString &line)>;
    void setResolver(Resolver resolver) { m_resolver = std::move(resolver); }
    // The greyed text after the line, empty when there is none.
    QString resolvedText(const QString &line) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    Resolver m_resolver;
};
