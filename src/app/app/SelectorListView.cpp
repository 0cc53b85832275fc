#include "app/app/SelectorListView.h"

#include "app/app/ListSelection.h"
#include "core/search/RuleFilterModel.h"
#include "core/sheet/RuleListModel.h"

#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

// Rules inside blocks stand in one step per enclosing block, so that the sheet's tree
// shows; rules at the top are drawn as they always were.
class DepthIndentDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem indented(option);
        indented.rect.setLeft(indented.rect.left() + indent(option, index));
        QStyledItemDelegate::paint(painter, indented, index);
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.rwidth() += indent(option, index);
        return size;
    }

private:
    static int indent(const QStyleOptionViewItem &option, const QModelIndex &index)
    {
        return index.data(RuleListModel::DepthRole).toInt() * option.fontMetrics.averageCharWidth() * 2;
    }
};

} // namespace

SelectorListView::SelectorListView(QWidget *parent)
    : QListView(parent)
{
    setItemDelegate(new DepthIndentDelegate(this));
    setObjectName(QStringLiteral("LV1"));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    setIconSize(QSize(16, 16));
    setContextMenuPolicy(Qt::CustomContextMenu);
    // Inactive selection keeps the highlight colour, so the current rule stays visible.
    QPalette pal = palette();
    pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText,
                 pal.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(pal);
}

int SelectorListView::selectedRow() const
{
    const int row = ListSelection::selectedRow(this);
    return m_filter ? m_filter->ruleAt(row) : row;
}

void SelectorListView::selectRow(int row)
{
    ListSelection::selectRow(this, m_filter ? m_filter->rowOf(row) : row);
}

QModelIndex SelectorListView::indexOfRule(int rule) const
{
    if (!model())
        return {};
    return model()->index(m_filter ? m_filter->rowOf(rule) : rule, 0);
}

void SelectorListView::keyPressEvent(QKeyEvent *event)
{
    if (event->text() == QLatin1String("/")) {
        emit filterRequested();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape && m_filter && m_filter->isFiltered()) {
        emit filterDismissed();
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

void SelectorListView::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                   const QList<int> &roles)
{
    // Roles that leave text, icon and size alone need a repaint, not the relayout of every
    // row that the list view does on any change (it made selection slow in long sheets).
    static const QList<int> shaping = {Qt::DisplayRole, Qt::DecorationRole, Qt::SizeHintRole,
                                       Qt::FontRole};
    const bool reshapes = roles.isEmpty()
        || std::any_of(roles.begin(), roles.end(), [](int role) { return shaping.contains(role); });
    if (reshapes || topLeft != bottomRight) {
        QListView::dataChanged(topLeft, bottomRight, roles);
        return;
    }
    viewport()->update(visualRect(topLeft));
}
