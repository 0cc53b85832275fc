/*
 * Sets up the single-selection property list and its keyboard path: each key press goes to keyDown
 * first, then to QListView, and a selection moved by the list is announced.
 */
#include "app/app/PropertyListView.h"

#include "app/app/ListSelection.h"

#include "app/controls/PropertyLineDelegate.h"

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
    return ListSelection::selectedRow(this);
}

void PropertyListView::selectRow(int row)
{
    ListSelection::selectRow(this, row);
}

int PropertyListView::rowHeight() const
{
    // The cast relies on the delegate set in the constructor; installing one of another type would
    // break it.
    return static_cast<PropertyLineDelegate *>(itemDelegate())->rowHeight(font());
}

void PropertyListView::selectFocusedLine()
{
    // An existing selection is left alone, so the focus mark cannot override the user's choice.
    if (selectedRow() >= 0 || window()->focusWidget() != this || !currentIndex().isValid())
        return;
    selectRow(currentIndex().row());
    emit lineReachedByKeyboard();
}

void PropertyListView::keyPressEvent(QKeyEvent *event)
{
    // A handler that uses the key accepts it; otherwise the list navigates as usual.
    event->ignore();
    emit keyDown(event);
    if (event->isAccepted())
        return;
    // Undoes the ignore() above, so that QListView gets the event in its usual accepted state.
    event->accept();
    const int before = selectedRow();
    QListView::keyPressEvent(event);
    // Keys that leave the selection where it was, such as Up on the first line, report nothing.
    if (selectedRow() >= 0 && selectedRow() != before)
        emit lineReachedByKeyboard();
}
