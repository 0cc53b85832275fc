// The selector and property lists: selection, enabling and their context menus.
#include "app/app/TCSSWin.h"

#include "app/app/PropertyListView.h"
#include "app/app/SelectorListView.h"
#include "app/app/StatusPanels.h"
#include "app/app/VerbatimTextDialog.h"
#include "core/sheet/PropertyEntry.h"
#include "core/session/DocumentSession.h"
#include "core/sheet/StyleDocument.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QMenu>
#include <QScopedValueRollback>
#include <QToolButton>

// Ties the lists and the document together in both directions. The lists need their models
// beforehand, because setting a model later gives a view a new selection model and the connections
// to the old one would no longer serve it.
void TCSSWin::connectDocument()
{
    connect(m_selectorList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection &, const QItemSelection &deselected) {
                // The sync methods below set this flag while they move a selection, so a change
                // that came from the document is not sent back to it.
                if (m_syncingSelection)
                    return;
                // Moving from row 2 to row 5 reports only row 5 as selected; the deselected row 2
                // is ignored. Only when the selection becomes empty is the row that lost it
                // reported, as LV1SelectItem(2, false).
                const int row = m_selectorList->selectedRow();
                if (row >= 0)
                    LV1SelectItem(row, true);
                else if (!deselected.isEmpty())
                    LV1SelectItem(deselected.indexes().first().row(), false);
            });
    connect(m_propertyList->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!m_syncingSelection)
            m_document->setSelectedLine(m_propertyList->selectedRow());
    });

    // Qt calls the slots of one signal in the order they were connected, so the list shows the new
    // rule before the status panel and the buttons are updated by the connections further down.
    connect(m_document, &StyleDocument::currentRuleChanged, this, [this](int index) {
        syncSelectorSelection();
        // A web page preview keeps showing its page while rules are browsed.
        if (index >= 0 && m_document->previewPageFileName().isEmpty())
            RefreshPreview();
    });
    connect(m_document, &StyleDocument::selectedLineChanged, this, [this] { syncPropertySelection(); });
    connect(m_document, &StyleDocument::currentRuleChanged, this, &TCSSWin::showRuleStatus);
    connect(m_document, &StyleDocument::contentChanged, this, &TCSSWin::showRuleStatus);
    connect(m_document, &StyleDocument::currentRuleChanged, this, &TCSSWin::LV1Change);
    connect(m_document, &StyleDocument::contentChanged, this, &TCSSWin::LV1Change);
    connect(m_session, &DocumentSession::modifiedTextChanged, this,
            [this](const QString &text) { m_statusPanels->setPanelText(1, text); });
    connect(m_document, &StyleDocument::documentStateChanged, this, &TCSSWin::updateCaption);
    // These three run in this order after a new sheet is in place: caption, pickers, then the
    // remaining work.
    connect(m_session, &DocumentSession::sheetReplaced, this, &TCSSWin::updateCaption);
    connect(m_session, &DocumentSession::sheetReplaced, this, &TCSSWin::pickersFollowSelection);
    connect(m_session, &DocumentSession::sheetReplaced, this, &TCSSWin::afterSheetReplaced);
    connect(m_document, &StyleDocument::refreshPreviewRequested, this, &TCSSWin::RefreshPreview);

    connect(m_selectorList, &QAbstractItemView::doubleClicked, this, &TCSSWin::LV1DblClick);
    connect(m_propertyList, &QAbstractItemView::clicked, this, &TCSSWin::BoxClick);
    // The pickers follow a line reached with the keyboard as one clicked with the mouse.
    connect(m_propertyList, &PropertyListView::lineReachedByKeyboard, this, &TCSSWin::BoxClick);
    connect(m_propertyList, &QAbstractItemView::doubleClicked, this, &TCSSWin::BoxDblClick);
    connect(m_propertyList, &PropertyListView::keyDown, this, &TCSSWin::BoxKeyDown);
    connect(m_propertyPicker, &QListWidget::itemDoubleClicked, this, &TCSSWin::LB2DblClick);
    connect(m_valuePicker, &QListWidget::itemDoubleClicked, this, &TCSSWin::LB3DblClick);
    // Signals sent before the connections existed were missed, so the buttons, both status panels
    // and the caption are filled once by hand.
    LV1Change();
    showRuleStatus();
    updateCaption();
    m_statusPanels->setPanelText(1, m_session->modifiedText());
}

// For a rule with the selector h1 the panel reads " h1 Properties"; with no current rule it is
// emptied. It also follows contentChanged, so an edited selector can show without the selection
// moving.
void TCSSWin::showRuleStatus()
{
    const int index = m_document->currentRule();
    m_statusPanels->setPanelText(0, index < 0 ? QString()
                                              : tr(" %1 Properties").arg(m_document->rule(index).selector));
}

void TCSSWin::pickersFollowSelection()
{
    if (m_document->selectedLine() >= 0)
        BoxClick();
    else
        ResetPickers();
}

// Selecting a row makes the list emit selectionChanged, which the guard keeps from reaching the
// document. The rollback restores the former value on every return, so nested calls stay guarded.
// When the change began in the list the rows already agree and nothing is selected again.
void TCSSWin::syncSelectorSelection()
{
    const QScopedValueRollback<bool> guard(m_syncingSelection, true);
    const int current = m_document->currentRule();
    if (m_selectorList->selectedRow() != current)
        m_selectorList->selectRow(current);
}

void TCSSWin::syncPropertySelection()
{
    const QScopedValueRollback<bool> guard(m_syncingSelection, true);
    const int line = m_document->selectedLine();
    if (m_propertyList->selectedRow() != line)
        m_propertyList->selectRow(line);
}

// A row losing the selection clears the current rule only if it still is the current one. If the
// document has already moved on to rule 5, a late notice about row 2 leaves rule 5 alone.
void TCSSWin::LV1SelectItem(int row, bool selected)
{
    // The document commits the rule losing the selection before it shows the next one.
    if (selected)
        m_document->setCurrentRule(row);
    else if (m_document->currentRule() == row)
        m_document->setCurrentRule(-1);
}

// The button lookups are used unchecked, so the three names must be in m_toolButtons before
// connectDocument first calls this. The pickers, Edit and Delete need only a sheet with rules,
// while New needs a current rule: with three rules and none current, only New is disabled.
void TCSSWin::LV1Change()
{
    const bool hasRules = m_document->ruleCount() > 0;
    const int current = m_document->currentRule();
    m_categoryPicker->setEnabled(hasRules);
    m_propertyPicker->setEnabled(hasRules);
    m_valuePicker->setEnabled(hasRules);
    m_toolButtons.value(QStringLiteral("butEditProp"))->setEnabled(hasRules);
    m_toolButtons.value(QStringLiteral("butDelProp"))->setEnabled(hasRules);
    // An item kept whole has no property lines to add to.
    m_toolButtons.value(QStringLiteral("butNewProp"))
        ->setEnabled(current >= 0 && !m_document->rule(current).isVerbatim());
}

// Only items kept whole open the text dialog from here; a double click on an ordinary rule does
// nothing.
void TCSSWin::LV1DblClick()
{
    const int row = m_selectorList->selectedRow();
    if (row >= 0 && m_document->rule(row).isVerbatim())
        EditVerbatimItem(row);
}

void TCSSWin::EditVerbatimItem(int row)
{
    if (row < 0 || row >= m_document->ruleCount() || !m_document->rule(row).isVerbatim())
        return;
    VerbatimTextDialog dialog(this);
    dialog.setText(m_document->rule(row).verbatim);
    // Unchanged text counts as a cancel, so pressing OK without typing adds no edit step.
    if (dialog.exec() != QDialog::Accepted || dialog.text() == m_document->rule(row).verbatim)
        return;
    // The scope is a named object so that it lasts to the end of the method and the commit falls
    // inside it; an unnamed one would end on this same line.
    const StyleDocument::EditScope step(*m_document, tr("Edit Item"));
    m_document->setVerbatimText(row, dialog.text());
    m_document->commitEdit();
}

void TCSSWin::showSelectorPopup(const QPoint &pos)
{
    // Rename and Delete depend on the document's current rule, not on the item under the mouse.
    // The other actions keep the state they have.
    const bool selected = m_document->currentRule() >= 0;
    const QList<QAction *> actions = m_selectorPopup->actions();
    for (QAction *action : actions) {
        if (action->objectName() == QLatin1String("RenameSelector1Click")
            || action->objectName() == QLatin1String("DeleteSelector1Click"))
            action->setEnabled(selected);
    }
    m_selectorPopup->popup(m_selectorList->viewport()->mapToGlobal(pos));
}

