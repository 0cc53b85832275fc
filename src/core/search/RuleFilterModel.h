#pragma once

#include "core/search/RuleFilter.h"

#include <QAbstractProxyModel>
#include <QList>

class StyleDocument;

// The selector list as the filter leaves it: the document's rule model, narrowed to the
// rules a RuleFilter passes or to an explicit set of rules. Unfiltered it maps row to row
// and costs nothing per rule. Rows are always the document's rules in sheet order, so
// every command still acts on real rules; the filter itself never changes the sheet.
//
// While filtered, rules inserted into the sheet are shown (what a command just made stays
// in view), removed rules leave, and a replaced sheet is filtered again by the same text
// (an explicit set belongs to the sheet it was made for and is dropped).
class RuleFilterModel : public QAbstractProxyModel
{
    Q_OBJECT
public:
    explicit RuleFilterModel(StyleDocument *document, QObject *parent = nullptr);

    // Narrows to the rules the filter passes; an empty filter shows every rule.
    void setFilter(const RuleFilter &filter);
    // Narrows to the given rules (indexes into the sheet; others are ignored), described by label.
    void setRules(const QList<int> &rules, const QString &label);
    void clearFilter();
    // A custom property that the filter names, as its text or as the description of its set,
    // was renamed in the sheet: the filter names the new name and so keeps its rules.
    void followRename(const QString &oldName, const QString &newName);

    bool isFiltered() const { return m_filtered; }
    RuleFilter filter() const { return m_filter; }
    // The description of an explicit set of rules; empty for a text filter or none.
    QString label() const { return m_label; }

    // The sheet's rule shown at row, and the row that shows a rule (-1 when hidden).
    int ruleAt(int row) const;
    int rowOf(int rule) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    QModelIndex sibling(int row, int column, const QModelIndex &idx) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex mapToSource(const QModelIndex &proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex &sourceIndex) const override;

signals:
    // Filtered or not, or a different set of rows: the status text and the box follow.
    void filterChanged();

private:
    void setRows(QList<int> rows, bool filtered);
    void sourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles);
    void sourceRowsAboutToBeInserted(const QModelIndex &parent, int first, int last);
    void sourceRowsInserted(const QModelIndex &parent, int first, int last);
    void sourceRowsAboutToBeRemoved(const QModelIndex &parent, int first, int last);
    void sourceRowsRemoved(const QModelIndex &parent, int first, int last);
    void sourceRowsAboutToBeMoved(const QModelIndex &, int start, int end, const QModelIndex &, int destination);
    void sourceRowsMoved(const QModelIndex &, int start, int end, const QModelIndex &, int destination);
    void sourceAboutToBeReset();
    void sourceReset();

    StyleDocument *m_document;
    bool m_filtered = false;
    RuleFilter m_filter;
    QString m_label;
    // The rules shown, ascending; used only while filtered.
    QList<int> m_rows;
    // Where a pending insertion or removal lands among m_rows.
    qsizetype m_pendingAt = 0;
    qsizetype m_pendingEnd = 0;
    // A move inside the source while filtered: the rows are mapped anew in a reset.
    bool m_movingReset = false;
};
