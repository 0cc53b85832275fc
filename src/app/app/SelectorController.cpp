/*
 * Keeps the selector list, the document's current rule and the controls that depend on it in step.
 * A selection in the list passes through LV1SelectItem to the document, whose currentRuleChanged
 * then drives syncSelection, the status panel and the enabled buttons. The list shows the search's
 * rule filter through an icon model, so a filter reset also has to restore the selection. Items
 * kept whole as text are edited here in a dialog, while creating, deleting and ordinary renaming
 * go to SelectorActions.
 */
#include "app/app/SelectorController.h"

#include "app/app/PropertyListView.h"
#include "app/app/SelectorIconModel.h"
#include "app/app/SelectorListView.h"
#include "app/app/StatusPanels.h"
#include "app/app/TCSSWin.h"
#include "app/app/VerbatimTextDialog.h"
#include "app/commands/SelectorActions.h"
#include "app/commands/SelectorDragDrop.h"
#include "app/help/HelpWindow.h"
#include "app/search/SearchController.h"
#include "core/search/RuleFilterModel.h"
#include "core/session/DocumentSession.h"
#include "core/sheet/StyleDocument.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QMenu>
#include <QScopedValueRollback>
#include <QToolButton>

SelectorController::SelectorController(TCSSWin &window, DocumentSession &session, SearchController &search)
    : QObject(&window),
      m_window(window),
      m_document(session.document()),
      m_model(new SelectorIconModel(this)),
      m_actions(new SelectorActions(&m_document, &window))
{
    SelectorListView *list = window.LV1();
    // The models are chained before anything is connected: setModel replaces the list's selection
    // model, and the handlers below must attach to the final one.
    m_model->setSourceModel(search.ruleFilter());
    list->setModel(m_model);
    list->setRuleFilter(search.ruleFilter());
    m_dragDrop = new SelectorDragDrop(&m_document, list, window.Box(), &window);
    connect(m_actions, &SelectorActions::helpRequested, this, &HelpWindow::showTopic);

    connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this, list](const QItemSelection &, const QItemSelection &deselected) {
                // Set while syncSelection moves the selection itself; the document already holds
                // that rule.
                if (m_syncing)
                    return;
                // Going from one rule to another takes only the first branch, so the document
                // moves straight to the new rule without passing through "none".
                const int row = list->selectedRow();
                if (row >= 0)
                    LV1SelectItem(row, true);
                else if (!deselected.isEmpty())
                    LV1SelectItem(deselected.indexes().first().row(), false);
            });
    // Runs for changes that began in the list too; there the rows usually agree already and
    // nothing more happens.
    connect(&m_document, &StyleDocument::currentRuleChanged, this, &SelectorController::syncSelection);
    // A reset of the list forgets its selection; the current rule is still current.
    connect(search.ruleFilter(), &QAbstractItemModel::modelReset, this, &SelectorController::syncSelection);
    connect(list, &QAbstractItemView::doubleClicked, this, &SelectorController::LV1DblClick);
    // Reordering among some rules would put a rule where the user cannot see it land.
    connect(&search, &SearchController::filteringChanged, this, [this, list](bool filtered, const QString &note) {
        // The same signal carries the note on the filter, shown both on the items and on the list
        // as a whole; an empty note clears the list's tooltip.
        m_dragDrop->setReorderEnabled(!filtered);
        m_model->setToolTipNote(note);
        list->setToolTip(note);
    });

    // The panel and the enabled commands follow the current rule and what it holds.
    connect(&m_document, &StyleDocument::currentRuleChanged, this, &SelectorController::showRuleStatus);
    // An edit can change the selector's text or the number of rules while the current rule stays
    // the same, so both refreshes listen to content changes as well.
    connect(&m_document, &StyleDocument::contentChanged, this, &SelectorController::showRuleStatus);
    connect(&m_document, &StyleDocument::currentRuleChanged, this, &SelectorController::LV1Change);
    connect(&m_document, &StyleDocument::contentChanged, this, &SelectorController::LV1Change);

    QMenu *popup = window.selectorPopup();
    // The context menu's enabling is settled as it opens.
    connect(popup, &QMenu::aboutToShow, this, [this, popup] {
        QAction *newSelector = nullptr, *rename = nullptr, *remove = nullptr;
        // Actions are found by object name, so renaming one in the menu's setup must be matched
        // here; if one of the three is not found, the enabling step is skipped.
        for (QAction *action : popup->actions()) {
            const QString name = action->objectName();
            if (name == QLatin1String("NewSelector1Click"))
                newSelector = action;
            else if (name == QLatin1String("RenameSelector1Click"))
                rename = action;
            else if (name == QLatin1String("DeleteSelector1Click"))
                remove = action;
        }
        if (newSelector && rename && remove)
            m_actions->PopupMenu1Popup(newSelector, rename, remove);
    });
    connect(list, &QWidget::customContextMenuRequested, this, &SelectorController::showPopup);
    // No signal has fired yet, so the buttons and the panel are given their first state by hand.
    LV1Change();
    showRuleStatus();
}

void SelectorController::syncSelection()
{
    // Blocks the selectionChanged handler while the row is set, so that clearing or moving the
    // selection is not taken for a user's choice and sent back to the document.
    const QScopedValueRollback<bool> guard(m_syncing, true);
    const int current = m_document.currentRule();
    // With no current rule this passes -1 on to the list's selectRow.
    if (m_window.LV1()->selectedRow() != current)
        m_window.LV1()->selectRow(current);
}

void SelectorController::showRuleStatus()
{
    const int index = m_document.currentRule();
    // The index is tested first because there is no rule to ask at -1. For the selector "h1" the
    // panel reads " h1 Properties".
    m_window.Stat()->setPanelText(0, index < 0 ? QString()
                                               : tr(" %1 Properties").arg(m_document.rule(index).selector));
}

void SelectorController::LV1SelectItem(int row, bool selected)
{
    // The document commits the rule losing the selection before it shows the next one.
    if (selected)
        m_document.setCurrentRule(row);
    else if (m_document.currentRule() == row)
        m_document.setCurrentRule(-1);
}

void SelectorController::LV1Change()
{
    // The pickers and the edit and delete buttons need only some rule in the sheet; the
    // new-property button also needs a current one.
    const bool hasRules = m_document.ruleCount() > 0;
    const int current = m_document.currentRule();
    m_window.LB1()->setEnabled(hasRules);
    m_window.LB2()->setEnabled(hasRules);
    m_window.LB3()->setEnabled(hasRules);
    m_window.toolButton(QStringLiteral("butEditProp"))->setEnabled(hasRules);
    m_window.toolButton(QStringLiteral("butDelProp"))->setEnabled(hasRules);
    // An item kept whole has no property lines to add to.
    m_window.toolButton(QStringLiteral("butNewProp"))
        ->setEnabled(current >= 0 && !m_document.rule(current).isVerbatim());
}

void SelectorController::LV1DblClick()
{
    // On an ordinary rule a double click does nothing here.
    const int row = m_window.LV1()->selectedRow();
    if (row >= 0 && m_document.rule(row).isVerbatim())
        EditVerbatimItem(row);
}

void SelectorController::EditVerbatimItem(int row)
{
    // The range is checked before the rule is read, so a stale or negative row returns quietly.
    // Callers can pass a row without checking it.
    if (row < 0 || row >= m_document.ruleCount() || !m_document.rule(row).isVerbatim())
        return;
    VerbatimTextDialog dialog(&m_window);
    dialog.setText(m_document.rule(row).verbatim);
    // Confirming without a change returns here too, so no "Edit Item" step is begun for it.
    if (dialog.exec() != QDialog::Accepted || dialog.text() == m_document.rule(row).verbatim)
        return;
    // The scope has to be a named variable: it lives to the end of the method and so covers both
    // the new text and the commit. An unnamed temporary would end on this very line.
    const StyleDocument::EditScope step(m_document, tr("Edit Item"));
    m_document.setVerbatimText(row, dialog.text());
    m_document.commitEdit();
}

void SelectorController::NewSelector1Click()
{
    m_actions->NewSelector1Click();
}

void SelectorController::RenameSelector1Click()
{
    // Items kept whole are renamed by editing their text.
    const int row = m_document.currentRule();
    // With no current rule the request still goes to SelectorActions, as for an ordinary rule.
    if (row >= 0 && m_document.rule(row).isVerbatim())
        EditVerbatimItem(row);
    else
        m_actions->RenameSelector1Click();
}

void SelectorController::DeleteSelector1Click()
{
    m_actions->DeleteSelector1Click();
}

void SelectorController::showPopup(const QPoint &pos)
{
    // Rename and Delete act on the current rule, so they are switched off when there is none; the
    // other actions are left as they are.
    const bool selected = m_document.currentRule() >= 0;
    QMenu *popup = m_window.selectorPopup();
    const QList<QAction *> actions = popup->actions();
    for (QAction *action : actions) {
        if (action->objectName() == QLatin1String("RenameSelector1Click")
            || action->objectName() == QLatin1String("DeleteSelector1Click"))
            action->setEnabled(selected);
    }
    // A scroll area reports the menu position in its viewport's coordinates, so the viewport does
    // the mapping. Opening the menu emits aboutToShow, so the handler connected in the constructor
    // runs after the enabling above and has the last word.
    popup->popup(m_window.LV1()->viewport()->mapToGlobal(pos));
}
