/*
 * Lays out, draws and operates a strip of tabs that wraps into several rows. No geometry is
 * stored: rowsFor() splits the tab indexes by width, tabRects() turns and stretches those rows
 * into rectangles, and painting and mouse hits both ask tabRects(), so what is drawn and what is
 * clicked agree. Clicks and arrow keys both end in setCurrentIndex(), the one place that emits
 * currentChanged().
 */
#include "app/editors/TabRows.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionTab>

TabRows::TabRows(QWidget *parent)
    : QWidget(parent)
{
    // Focus comes by the Tab key only; a click changes the open tab without taking the focus.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void TabRows::addTab(const QString &text)
{
    m_texts.append(text);
    // The first tab opens directly, without currentChanged(), so m_current is -1 only while there
    // are no tabs.
    if (m_current < 0)
        m_current = 0;
    updateGeometry();
    update();
}

void TabRows::setCurrentIndex(int index)
{
    // Reselecting the open tab emits nothing, and out-of-range indexes are dropped here, which
    // keyPressEvent() counts on at both ends.
    if (index < 0 || index >= count() || index == m_current)
        return;
    m_current = index;
    update();
    emit currentChanged(index);
}

int TabRows::tabWidth(int index) const
{
    QStyleOptionTab option;
    option.initFrom(this);
    option.shape = QTabBar::RoundedNorth;
    option.text = m_texts.at(index);
    // As QTabBar does: the style's spacing around the text, then the style's own additions.
    const QSize text(fontMetrics().horizontalAdvance(m_texts.at(index))
                         + style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &option, this),
                     fontMetrics().height() + style()->pixelMetric(QStyle::PM_TabBarTabVSpace, &option, this));
    return style()->sizeFromContents(QStyle::CT_TabBarTab, &option, text, this).width();
}

int TabRows::tabHeight() const
{
    QStyleOptionTab option;
    option.initFrom(this);
    option.shape = QTabBar::RoundedNorth;
    // Only the height of the result is used, so the text width of 10 has no effect on the rows'
    // common height.
    const QSize text(10, fontMetrics().height()
                             + style()->pixelMetric(QStyle::PM_TabBarTabVSpace, &option, this));
    return style()->sizeFromContents(QStyle::CT_TabBarTab, &option, text, this).height();
}

// Fills rows greedily in index order. With a width of 200 and tabs of 80, 70, 60 and 90, the third
// would reach 210, so the rows become {0, 1} and {2, 3}.
QList<QList<int>> TabRows::rowsFor(int width) const
{
    QList<QList<int>> rows;
    int used = 0;
    for (int i = 0; i < count(); ++i) {
        const int w = tabWidth(i);
        // A tab wider than the whole width still gets a row of its own, so no row is ever empty.
        if (rows.isEmpty() || (used + w > width && !rows.last().isEmpty())) {
            rows.append(QList<int>());
            used = 0;
        }
        rows.last().append(i);
        used += w;
    }
    return rows;
}

int TabRows::heightForWidth(int width) const
{
    return int(rowsFor(width).size()) * tabHeight();
}

QSize TabRows::sizeHint() const
{
    // Aims at three of the widest tab per row: a widest tab of 80 asks for 240, with the height
    // the wrapping needs at that width.
    int widest = 0;
    for (int i = 0; i < count(); ++i)
        widest = qMax(widest, tabWidth(i));
    return QSize(widest * 3, heightForWidth(widest * 3));
}

QSize TabRows::minimumSizeHint() const
{
    int widest = 0;
    for (int i = 0; i < count(); ++i)
        widest = qMax(widest, tabWidth(i));
    // The height follows the width through heightForWidth.
    return QSize(widest, tabHeight());
}

QRect TabRows::tabRect(int index) const
{
    // An index out of range gives a null rectangle.
    return tabRects().value(index);
}

QList<QRect> TabRows::tabRects() const
{
    // With rows A, B, C and the open tab in A, two turns give C, A, B and then B, C, A. Without
    // tabs the loop stops before constLast() is reached on an empty list.
    QList<QList<int>> rows = rowsFor(width());
    // The rows turn round until the one holding the open tab lies next to the page.
    for (int turns = 0; turns < rows.size() && !rows.constLast().contains(m_current); ++turns)
        rows.prepend(rows.takeLast());
    QList<QRect> rects(count());
    const int h = tabHeight();
    for (int r = 0; r < rows.size(); ++r) {
        const QList<int> &row = rows.at(r);
        int natural = 0;
        for (int i : row)
            natural += tabWidth(i);
        // Every row but a lone one is stretched to the full width.
        const double stretch = rows.size() > 1 && natural > 0 ? double(width()) / natural : 1.0;
        // The position stays fractional and is cut only for the edges, so neighbours share an edge
        // and errors don't add up. At width 200, tabs of 80 and 70 stretch by 1.33 to 0..106 and
        // 106..200, the last one ending exactly at the width.
        double x = 0;
        for (int k = 0; k < row.size(); ++k) {
            const int i = row.at(k);
            const double w = tabWidth(i) * stretch;
            const int left = int(x);
            const int right = k + 1 == row.size() && rows.size() > 1 ? width() : int(x + w);
            rects[i] = QRect(left, r * h, right - left, h);
            x += w;
        }
    }
    return rects;
}

void TabRows::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QList<QRect> rects = tabRects();
    for (int i = 0; i < count(); ++i) {
        if (i == m_current)
            continue;
        QStyleOptionTab option;
        option.initFrom(this);
        option.shape = QTabBar::RoundedNorth;
        option.text = m_texts.at(i);
        option.rect = rects.at(i);
        option.position = QStyleOptionTab::Middle;
        option.state &= ~QStyle::State_HasFocus;
        style()->drawControl(QStyle::CE_TabBarTab, &option, &painter, this);
    }
    // The open tab is drawn last, so that whatever the style paints over its edges lies on top of
    // the neighbours.
    if (m_current >= 0) {
        QStyleOptionTab option;
        option.initFrom(this);
        option.shape = QTabBar::RoundedNorth;
        option.text = m_texts.at(m_current);
        option.rect = rects.at(m_current);
        option.position = QStyleOptionTab::Middle;
        option.state |= QStyle::State_Selected;
        if (!hasFocus())
            option.state &= ~QStyle::State_HasFocus;
        style()->drawControl(QStyle::CE_TabBarTab, &option, &painter, this);
        if (hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = option.rect.adjusted(4, 4, -4, -3);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
        }
    }
}

void TabRows::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QList<QRect> rects = tabRects();
    for (int i = 0; i < count(); ++i) {
        if (rects.at(i).contains(event->position().toPoint())) {
            setCurrentIndex(i);
            return;
        }
    }
}

void TabRows::keyPressEvent(QKeyEvent *event)
{
    // Steps through the tabs in index order, not by visual row: Up does the same as Left, and Down
    // the same as Right.
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Up)
        setCurrentIndex(m_current - 1);
    else if (event->key() == Qt::Key_Right || event->key() == Qt::Key_Down)
        setCurrentIndex(m_current + 1);
    else
        QWidget::keyPressEvent(event);
}

void TabRows::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A new width can move and stretch every tab, so the whole strip is repainted.
    update();
}
