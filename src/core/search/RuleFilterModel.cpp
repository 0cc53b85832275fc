/*
 * Shows a flat, one-column view of the document's rules, either row for row or narrowed to the
 * ascending list m_rows. Setters compute that list and hand it to setRows, which swaps it inside a
 * model reset. The source's signals arrive in pairs: the first handler works out the affected rows
 * and opens the change, the second renumbers m_rows and closes it. While filtered, a non-empty
 * m_filter means a text filter and an empty one an explicit set, a difference that decides what
 * survives a source reset.
 */
#include "core/search/RuleFilterModel.h"

#include "core/sheet/RuleListModel.h"
#include "core/sheet/StyleDocument.h"

#include <algorithm>

RuleFilterModel::RuleFilterModel(StyleDocument *document, QObject *parent)
    : QAbstractProxyModel(parent), m_document(document)
{
    QAbstractItemModel *source = document->ruleModel();
    QAbstractProxyModel::setSourceModel(source);
    connect(source, &QAbstractItemModel::dataChanged, this, &RuleFilterModel::sourceDataChanged);
    connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this, &RuleFilterModel::sourceRowsAboutToBeInserted);
    connect(source, &QAbstractItemModel::rowsInserted, this, &RuleFilterModel::sourceRowsInserted);
    connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this, &RuleFilterModel::sourceRowsAboutToBeRemoved);
    connect(source, &QAbstractItemModel::rowsRemoved, this, &RuleFilterModel::sourceRowsRemoved);
    connect(source, &QAbstractItemModel::rowsAboutToBeMoved, this, &RuleFilterModel::sourceRowsAboutToBeMoved);
    connect(source, &QAbstractItemModel::rowsMoved, this, &RuleFilterModel::sourceRowsMoved);
    connect(source, &QAbstractItemModel::modelAboutToBeReset, this, &RuleFilterModel::sourceAboutToBeReset);
    connect(source, &QAbstractItemModel::modelReset, this, &RuleFilterModel::sourceReset);
    // The rule model only ever resets, inserts, removes and moves; a layout change is a reset.
    connect(source, &QAbstractItemModel::layoutAboutToBeChanged, this, &RuleFilterModel::sourceAboutToBeReset);
    connect(source, &QAbstractItemModel::layoutChanged, this, &RuleFilterModel::sourceReset);
}

void RuleFilterModel::setFilter(const RuleFilter &filter)
{
    // Clearing the label marks the rows as a text filter's; followRename looks at the label first.
    m_filter = filter;
    m_label.clear();
    if (filter.isEmpty()) {
        setRows({}, false);
        return;
    }
    // The current rule's lines are its working copy: the filter must see them.
    setRows(filter.apply(m_document->committedSheet()), true);
}

void RuleFilterModel::setRules(const QList<int> &rules, const QString &label)
{
    // The filter is emptied so that sourceReset knows these rows cannot be computed again. An
    // empty list still counts as filtered and shows no rows.
    m_filter = RuleFilter();
    m_label = label;
    QList<int> rows;
    rows.reserve(rules.size());
    const int count = m_document->ruleCount();
    for (int rule : rules) {
        if (rule >= 0 && rule < count)
            rows << rule;
    }
    // Sorting comes first because unique drops only neighbouring duplicates, and the lookups in
    // m_rows are binary searches. In a sheet of ten rules, {7, 2, 2, 12} becomes {2, 7}.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    setRows(std::move(rows), true);
}

void RuleFilterModel::clearFilter()
{
    m_filter = RuleFilter();
    m_label.clear();
    setRows({}, false);
}

void RuleFilterModel::followRename(const QString &oldName, const QString &newName)
{
    // Only an exact name is followed: a filter text such as "--main*" stays as it is. A set keeps
    // its rows and changes its label, while a text filter is run again and so needs the sheet to
    // hold the new name already.
    if (!m_filtered || oldName == newName)
        return;
    if (!m_label.isEmpty()) {
        if (m_label != oldName)
            return;
        m_label = newName;
        emit filterChanged();
    } else if (m_filter.text() == oldName) {
        setFilter(RuleFilter(newName, m_filter.scope()));
    }
}

void RuleFilterModel::setRows(QList<int> rows, bool filtered)
{
    // Going from unfiltered to unfiltered changes nothing, so views are spared a reset and
    // listeners a signal.
    if (!filtered && !m_filtered)
        return;
    // A reset is the cheapest news for a view: it lays out its uniform rows once.
    beginResetModel();
    m_rows = std::move(rows);
    m_filtered = filtered;
    if (!filtered)
        m_rows.clear();
    endResetModel();
    emit filterChanged();
}

int RuleFilterModel::ruleAt(int row) const
{
    if (row < 0 || row >= rowCount())
        return -1;
    return m_filtered ? m_rows.at(row) : row;
}

int RuleFilterModel::rowOf(int rule) const
{
    if (rule < 0 || rule >= m_document->ruleCount())
        return -1;
    if (!m_filtered)
        return rule;
    // The search lands on the first shown rule not below the wanted one, which may be a different
    // rule. With rows {2, 5, 9}, rule 5 gives row 1, but rule 6 lands on 9 and gives -1.
    const auto it = std::lower_bound(m_rows.cbegin(), m_rows.cend(), rule);
    return (it != m_rows.cend() && *it == rule) ? int(it - m_rows.cbegin()) : -1;
}

QModelIndex RuleFilterModel::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || column != 0 || row < 0 || row >= rowCount())
        return {};
    return createIndex(row, column);
}

QModelIndex RuleFilterModel::parent(const QModelIndex &) const
{
    return {};
}

QModelIndex RuleFilterModel::sibling(int row, int column, const QModelIndex &) const
{
    // In a flat list a sibling depends on row and column alone, so the index passed in is not
    // consulted.
    return index(row, column);
}

int RuleFilterModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    // Unfiltered, the count comes straight from the source, so m_rows needs no upkeep then.
    return m_filtered ? int(m_rows.size()) : sourceModel()->rowCount();
}

int RuleFilterModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1;
}

bool RuleFilterModel::hasChildren(const QModelIndex &parent) const
{
    return !parent.isValid() && rowCount() > 0;
}

QModelIndex RuleFilterModel::mapToSource(const QModelIndex &proxyIndex) const
{
    if (!proxyIndex.isValid() || proxyIndex.model() != this)
        return {};
    return sourceModel()->index(ruleAt(proxyIndex.row()), 0);
}

QModelIndex RuleFilterModel::mapFromSource(const QModelIndex &sourceIndex) const
{
    if (!sourceIndex.isValid())
        return {};
    // A hidden rule has row -1, which index() turns into an invalid index.
    return index(rowOf(sourceIndex.row()), 0);
}

void RuleFilterModel::sourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                        const QList<int> &roles)
{
    if (!m_filtered) {
        emit dataChanged(index(topLeft.row(), 0), index(bottomRight.row(), 0), roles);
        return;
    }
    // The range from..to is half open and covers the shown rules among the changed ones. With rows
    // {2, 5, 9} and a change of rules 3 to 8, only row 1 is announced. The filter is not run
    // again, so an edited rule stays in view even if it no longer matches.
    const auto from = std::lower_bound(m_rows.cbegin(), m_rows.cend(), topLeft.row());
    const auto to = std::upper_bound(from, m_rows.cend(), bottomRight.row());
    if (from == to)
        return;
    emit dataChanged(index(int(from - m_rows.cbegin()), 0), index(int(to - m_rows.cbegin()) - 1, 0), roles);
}

void RuleFilterModel::sourceRowsAboutToBeInserted(const QModelIndex &, int first, int last)
{
    if (!m_filtered) {
        beginInsertRows(QModelIndex(), first, last);
        return;
    }
    // This is the first shown rule that the insertion pushes down. With rows {2, 5, 9} and new
    // rules 5 to 6 it is position 1, and rows 1 to 2 are announced.
    m_pendingAt = std::lower_bound(m_rows.cbegin(), m_rows.cend(), first) - m_rows.cbegin();
    beginInsertRows(QModelIndex(), int(m_pendingAt), int(m_pendingAt) + last - first);
}

void RuleFilterModel::sourceRowsInserted(const QModelIndex &, int first, int last)
{
    if (m_filtered) {
        const int count = last - first + 1;
        // The old rules are shifted before the new ones go in, or the new ones would be shifted
        // too. Continuing the example, {2, 5, 9} becomes {2, 7, 11} and then {2, 5, 6, 7, 11}.
        for (qsizetype i = m_pendingAt; i < m_rows.size(); ++i)
            m_rows[i] += count;
        QList<int> added;
        added.reserve(count);
        for (int rule = first; rule <= last; ++rule)
            added << rule;
        m_rows.insert(m_pendingAt, count, 0);
        std::copy(added.cbegin(), added.cend(), m_rows.begin() + m_pendingAt);
    }
    // The insertion is closed before filterChanged goes out, so that listeners find the model
    // settled.
    endInsertRows();
    if (m_filtered)
        emit filterChanged();
}

void RuleFilterModel::sourceRowsAboutToBeRemoved(const QModelIndex &, int first, int last)
{
    if (!m_filtered) {
        beginRemoveRows(QModelIndex(), first, last);
        return;
    }
    m_pendingAt = std::lower_bound(m_rows.cbegin(), m_rows.cend(), first) - m_rows.cbegin();
    m_pendingEnd = std::upper_bound(m_rows.cbegin() + m_pendingAt, m_rows.cend(), last) - m_rows.cbegin();
    // When all the removed rules are hidden there is no row range to announce, and none is opened.
    if (m_pendingAt < m_pendingEnd)
        beginRemoveRows(QModelIndex(), int(m_pendingAt), int(m_pendingEnd) - 1);
}

void RuleFilterModel::sourceRowsRemoved(const QModelIndex &, int first, int last)
{
    if (!m_filtered) {
        endRemoveRows();
        return;
    }
    const int count = last - first + 1;
    // The same test as before the removal, so endRemoveRows is called exactly when beginRemoveRows
    // was.
    const bool visible = m_pendingAt < m_pendingEnd;
    // Rules below the removed block are renumbered even when nothing visible went. With rows {2,
    // 5, 9} and rules 4 to 6 removed, the 5 leaves and 9 becomes 6.
    m_rows.remove(m_pendingAt, m_pendingEnd - m_pendingAt);
    for (qsizetype i = m_pendingAt; i < m_rows.size(); ++i)
        m_rows[i] -= count;
    if (visible)
        endRemoveRows();
    emit filterChanged();
}

void RuleFilterModel::sourceRowsAboutToBeMoved(const QModelIndex &, int start, int end, const QModelIndex &,
                                               int destination)
{
    if (!m_filtered) {
        beginMoveRows(QModelIndex(), start, end, QModelIndex(), destination);
        return;
    }
    // The flag tells sourceRowsMoved that a reset was opened here and not a row move, since each
    // needs its own closing call.
    m_movingReset = true;
    beginResetModel();
}

void RuleFilterModel::sourceRowsMoved(const QModelIndex &, int start, int end, const QModelIndex &,
                                      int destination)
{
    if (!m_movingReset) {
        endMoveRows();
        return;
    }
    m_movingReset = false;
    // Where each rule went: the block start..end lands before the old row destination.
    const int count = end - start + 1;
    // Moving rules 1 to 2 before row 5 sends 1 to 3 and 2 to 4, while 3 and 4 step back to 1 and
    // 2. Moving rules 4 to 5 before row 1 sends them to 1 and 2, and rules 1 to 3 step on by two.
    const auto moved = [=](int rule) {
        if (rule >= start && rule <= end)
            return destination > start ? rule + (destination - end - 1) : rule - (start - destination);
        if (destination > end && rule > end && rule < destination)
            return rule - count;
        if (destination < start && rule >= destination && rule < start)
            return rule + count;
        return rule;
    };
    for (int &rule : m_rows)
        rule = moved(rule);
    // Renumbering can break the ascending order that the binary searches need. The same rules stay
    // shown, so filterChanged is not emitted.
    std::sort(m_rows.begin(), m_rows.end());
    endResetModel();
}

void RuleFilterModel::sourceAboutToBeReset()
{
    beginResetModel();
}

void RuleFilterModel::sourceReset()
{
    // Remembered because an explicit set is dropped below, and listeners must still hear that the
    // filter went away.
    const bool wasFiltered = m_filtered;
    if (m_filtered) {
        if (!m_filter.isEmpty()) {
            // The sheet was just replaced and no rule is current: the stored rules are its text.
            m_rows = m_filter.apply(m_document->sheet());
        } else {
            m_filtered = false;
            m_label.clear();
            m_rows.clear();
        }
    }
    endResetModel();
    if (wasFiltered)
        emit filterChanged();
}
