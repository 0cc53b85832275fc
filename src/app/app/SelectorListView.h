#pragma once

#include <QListView>

class RuleFilterModel;

// The selector list `LV1`: one column of selectors, single selection kept visible
// without focus, no in-place editing. Rows are spoken of as the sheet's rule indexes;
// while a filter hides rules, the list maps them to its own rows.
class SelectorListView : public QListView
{
    Q_OBJECT
public:
    explicit SelectorListView(QWidget *parent = nullptr);

    // The filter between the document's rules and the list, if any.
    void setRuleFilter(RuleFilterModel *filter) { m_filter = filter; }

    // The selected rule, or -1.
    int selectedRow() const;
    // Selects and shows a rule; a rule the filter hides leaves nothing selected.
    void selectRow(int row);
    // The list's index that shows a rule (invalid when hidden).
    QModelIndex indexOfRule(int rule) const;

signals:
    // "/" typed in the list asks for the filter box.
    void filterRequested();
    // Esc in the list while it is filtered.
    void filterDismissed();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QList<int> &roles = QList<int>()) override;

private:
    RuleFilterModel *m_filter = nullptr;
};
