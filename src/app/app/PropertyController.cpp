/*
 * Wires the property list to the document's selected line and to the catalogue pickers, and passes
 * the single-line commands on to PropertyCommands. A selection made in the list is written to the
 * document; a change in the document comes back through syncSelection, with m_syncing stopping the
 * echo. The pickers are moved separately, by BoxClick or pickersFollowSelection, so a selection
 * that merely changes does not move them from here.
 */
#include "app/app/PropertyController.h"

#include "app/app/PropertyListView.h"
#include "app/app/TCSSWin.h"
#include "app/catalogue/PickerController.h"
#include "app/commands/PropertyCommands.h"
#include "app/help/HelpWindow.h"
#include "core/session/DocumentSession.h"
#include "core/sheet/PropertyLineModel.h"
#include "core/sheet/StyleDocument.h"

#include <QEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListWidget>
#include <QScopedValueRollback>

namespace {

// Follows the picker panel's width: the lists take a third each, the value list the rest.
class PickerPanelWatcher : public QObject
{
public:
    // The panel is the parent, so Qt deletes the watcher together with the widget it watches.
    PickerPanelWatcher(QWidget *panel, PickerController *pickers) : QObject(panel), m_pickers(pickers)
    {
        panel->installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The event is only observed and then passed on, so the panel still handles its own
        // resize.
        if (event->type() == QEvent::Resize)
            m_pickers->Panel2Resize(static_cast<QWidget *>(watched)->width());
        return QObject::eventFilter(watched, event);
    }

private:
    PickerController *m_pickers;
};

} // namespace

PropertyController::PropertyController(TCSSWin &window, DocumentSession &session)
    : QObject(&window), m_window(window), m_document(session.document())
{
    PropertyListView *list = window.Box();
    // Must come before the selection is connected below: setModel gives the view a new selection
    // model, and a connection to the earlier one would hear nothing.
    list->setModel(m_document.propertyModel());
    for (QListWidget *picker : {window.LB1(), window.LB2(), window.LB3()}) {
        picker->setUniformItemSizes(true);
        picker->setFrameShadow(QFrame::Sunken);
    }
    // Made before the watcher and the commands, which both keep hold of it.
    m_pickers = new PickerController(m_document, window.LB1(), window.LB2(), window.LB3(), window.Label1(), this);
    new PickerPanelWatcher(window.Panel2(), m_pickers);
    m_commands = new PropertyCommands(&window, m_document, *m_pickers,
                                      [](const QString &topic) { HelpWindow::showTopic(topic); });

    connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this, list] {
        if (!m_syncing)
            m_document.setSelectedLine(list->selectedRow());
    });
    connect(&m_document, &StyleDocument::selectedLineChanged, this, &PropertyController::syncSelection);
    connect(list, &QAbstractItemView::clicked, this, &PropertyController::BoxClick);
    // The pickers follow a line reached with the keyboard as one clicked with the mouse.
    connect(list, &PropertyListView::lineReachedByKeyboard, this, &PropertyController::BoxClick);
    connect(list, &PropertyListView::keyDown, this, &PropertyController::BoxKeyDown);
    // The line number may be the same in the new sheet, so the pickers are refreshed on the
    // replacement itself.
    connect(&session, &DocumentSession::sheetReplaced, this, &PropertyController::pickersFollowSelection);
}

void PropertyController::syncSelection()
{
    // Selecting a row fires selectionChanged at once; without the guard the handler would write
    // the list's state back into the document in mid-update. The rollback restores the former
    // value on leaving.
    const QScopedValueRollback<bool> guard(m_syncing, true);
    const int line = m_document.selectedLine();
    // Skipping an equal row avoids a needless scroll to it.
    if (m_window.Box()->selectedRow() != line)
        m_window.Box()->selectRow(line);
}

void PropertyController::BoxClick()
{
    m_pickers->BoxClick();
}

void PropertyController::ResetPickers()
{
    m_pickers->ResetPickers();
}

void PropertyController::pickersFollowSelection()
{
    if (m_document.selectedLine() >= 0)
        BoxClick();
    else
        ResetPickers();
}

void PropertyController::BoxKeyDown(QKeyEvent *event)
{
    // The event is not accepted here, so this handler does not stop the list from processing the
    // key as well.
    if (event->key() == Qt::Key_Delete)
        DeleteProperty1Click();
}

void PropertyController::NewProperty1Click()
{
    m_commands->NewProperty1Click();
}

void PropertyController::EditPropertyValue1Click()
{
    m_commands->EditPropertyValue1Click();
}

void PropertyController::DeleteProperty1Click()
{
    m_commands->DeleteProperty1Click();
}

void PropertyController::MarkImportant1Click()
{
    m_commands->MarkImportant1Click();
}
