/*
 * Draws and measures list rows that hold one property line each. Both paint and sizeHint split the
 * text with splitLine, measure the name in bold and the value in the regular font, and ask
 * resolvedText for the greyed addition, so a change to the spacing in one has to be made in the
 * other.
 */
#include "app/controls/PropertyLineDelegate.h"

#include "core/palette/ColorPalette.h"

#include <QApplication>
#include <QPainter>

namespace {
// Space between the line and its resolved value, and the resolved colour's swatch.
constexpr int ResolvedGap = 12;
constexpr int SwatchSize = 10;
} // namespace

// A missing resolver and a resolver that returns nothing both give an empty string, which the
// callers take as nothing to add.
QString PropertyLineDelegate::resolvedText(const QString &line) const
{
    if (!m_resolver)
        return QString();
    return m_resolver(line).value_or(QString());
}

int PropertyLineDelegate::rowHeight(const QFont &font)
{
    return qMax(RowHeight, QFontMetrics(font).height());
}

// Centres the box of a sample text: a box 12 pixels high in a 16 pixel row gives (16 - 12) / 2 =
// 2.
int PropertyLineDelegate::PropertyTextOffset(const QFont &font)
{
    const int h = QFontMetrics(font).boundingRect(QStringLiteral("dummytext")).height();
    return (rowHeight(font) - h) / 2;
}

// The first colon splits and nothing is trimmed: "color: red" gives "color:" and " red". A line
// without a colon is all name.
QPair<QString, QString> PropertyLineDelegate::splitLine(const QString &line)
{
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
    // Emptied so that the style draws only the row itself; the line would otherwise appear under
    // the text painted below.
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

    painter->save();
    painter->setClipRect(opt.rect);
    painter->setPen(opt.palette.color(group, role));
    painter->setFont(bold);
    const int x = opt.rect.left();
    painter->drawText(QPoint(x + 2, top + boldMetrics.ascent()), name);
    painter->setFont(opt.font);
    // The 4 pixels are the name's left margin of 2 and a gap of 2 before the value.
    const int valueX = x + boldMetrics.horizontalAdvance(name) + 4;
    painter->drawText(QPoint(valueX, top + regularMetrics.ascent()), value);
    const QString resolved = resolvedText(line);
    if (!resolved.isEmpty()) {
        int after = valueX + regularMetrics.horizontalAdvance(value) + ResolvedGap;
        // Only a resolved text that reads as a colour gets a swatch, and the text then moves right
        // by 10 + 4 = 14 pixels.
        if (const std::optional<CssColor> color = valueColor(resolved)) {
            const QRect swatch(after, opt.rect.top() + (opt.rect.height() - SwatchSize) / 2, SwatchSize, SwatchSize);
            painter->fillRect(swatch, QColor(redOf(color->rgb), greenOf(color->rgb), blueOf(color->rgb)));
            painter->setPen(opt.palette.color(QPalette::Disabled, QPalette::Text));
            // An outline reaches one pixel past its rectangle at the right and bottom, so it is
            // shrunk to stay on the swatch.
            painter->drawRect(swatch.adjusted(0, 0, -1, -1));
            after += SwatchSize + 4;
        }
        painter->setPen(opt.palette.color(QPalette::Disabled, QPalette::Text));
        painter->drawText(QPoint(after, top + regularMetrics.ascent()), resolved);
    }
    painter->restore();
}

QSize PropertyLineDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QString line = index.data(Qt::DisplayRole).toString();
    const auto [name, value] = splitLine(line);
    QFont bold = option.font;
    bold.setBold(true);
    int width = QFontMetrics(bold).horizontalAdvance(name) + 4
        + QFontMetrics(option.font).horizontalAdvance(value) + 4;
    const QString resolved = resolvedText(line);
    // The swatch's room is counted even when the resolved text is no colour.
    if (!resolved.isEmpty())
        width += ResolvedGap + SwatchSize + 4 + QFontMetrics(option.font).horizontalAdvance(resolved);
    return QSize(width, rowHeight(option.font));
}
