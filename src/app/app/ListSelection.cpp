/*
 * Translates between row numbers and a view's selection model, with -1 standing for no selection.
 */
#include "app/app/ListSelection.h"

#include <QAbstractItemView>

namespace ListSelection {

int selectedRow(const QAbstractItemView *view)
{
    if (!view->selectionModel())
        return -1;
    const QModelIndexList rows = view->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void selectRow(QAbstractItemView *view, int row)
{
    if (!view->model() || !view->selectionModel())
        return;
    // Passing -1 is how callers clear the selection. The view's current index stays, as only the
    // selection is cleared.
    if (row < 0 || row >= view->model()->rowCount()) {
        view->selectionModel()->clearSelection();
        return;
    }
    const QModelIndex index = view->model()->index(row, 0);
    // Moves the current index together with the selection, so keyboard navigation continues from
    // this row.
    view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    view->scrollTo(index);
}

} // namespace ListSelection
