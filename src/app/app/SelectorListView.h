#pragma once

#include <QListView>

// The selector list `LV1`: one column of selectors, single selection kept visible
// without focus, no in-place editing.
class SelectorListView : public QListView
{
    Q_OBJECT
public:
    explicit SelectorListView(QWidget *parent = nullptr);

    // The selected row, or -1.
    int selectedRow() const;
    void selectRow(int row);

protected:
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QList<int> &roles = QList<int>()) override;
};
