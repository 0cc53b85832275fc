#include "PropertyListView.h"

#include "PropertyLineDelegate.h"

#include <QItemSelectionModel>
#include <QKeyEvent>

PropertyListView::PropertyListView(QWidget *parent)
    : QListView(parent)
{
    setObjectName(QStringLiteral("Box"));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setItemDelegate(new PropertyLineDelegate(this));
}

int PropertyListView::selectedRow() const
{
    if (!selectionModel())
        return -1;
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void PropertyListView::selectRow(int row)
{
    if (!model() || !selectionModel())
        return;
    if (row < 0 || row >= model()->rowCount()) {
        selectionModel()->clearSelection();
        return;
    }
    const QModelIndex index = model()->index(row, 0);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
}

int PropertyListView::rowHeight() const
{
    return static_cast<PropertyLineDelegate *>(itemDelegate())->rowHeight(font());
}

void PropertyListView::keyPressEvent(QKeyEvent *event)
{
    // A handler that uses the key accepts it; otherwise the list navigates as usual.
    event->ignore();
    emit keyDown(event);
    if (event->isAccepted())
        return;
    event->accept();
    QListView::keyPressEvent(event);
}
