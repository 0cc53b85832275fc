#pragma once

class QAbstractItemView;

// The one selected row of a single-selection list view, read and set by row number.
namespace ListSelection {
int selectedRow(const QAbstractItemView *view);
// Selects and shows the row; a row outside the list clears the selection.
void selectRow(QAbstractItemView *view, int row);
} // namespace ListSelection
