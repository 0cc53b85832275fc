/*
 * Connects the filter bar, the rule filter model and the Find and Replace dialog to the main
 * window. An edit in the bar sets the filter on the model, and the model's filterChanged comes
 * back to filterStateChanged, which updates the status text and the bar. Filters changed without
 * the bar take the same way back, so the display follows the model.
 */
#include "app/search/SearchController.h"

#include "app/app/SelectorListView.h"
#include "app/app/StatusPanels.h"
#include "app/app/TCSSWin.h"
#include "app/search/FindReplaceDialog.h"
#include "app/search/SelectorFilterBar.h"
#include "core/search/RuleFilterModel.h"
#include "core/sheet/StyleDocument.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

SearchController::SearchController(TCSSWin &window, StyleDocument &document)
    : QObject(&window),
      m_window(window),
      m_document(document),
      m_filterBar(window.filterBar()),
      m_ruleFilter(new RuleFilterModel(&document, this))
{
    connect(m_filterBar, &SelectorFilterBar::filterEdited, this, &SearchController::applySelectorFilter);
    connect(m_filterBar, &SelectorFilterBar::dismissed, this, &SearchController::clearSelectorFilter);
    connect(window.LV1(), &SelectorListView::filterRequested, this, &SearchController::FilterSelectors1Click);
    connect(window.LV1(), &SelectorListView::filterDismissed, this, &SearchController::clearSelectorFilter);
    connect(m_ruleFilter, &RuleFilterModel::filterChanged, this, &SearchController::filterStateChanged);
}

void SearchController::FilterSelectors1Click()
{
    // Brings the text box back if a set's label stood in its place; a hidden box could not take
    // the focus.
    m_filterBar->showLabel(QString());
    m_filterBar->show();
    m_filterBar->edit()->setFocus();
    m_filterBar->edit()->selectAll();
}

void SearchController::applySelectorFilter()
{
    const FilterScope scope = m_filterBar->searchesProperties() ? FilterScope::SelectorsAndProperties
                                                                : FilterScope::Selectors;
    m_ruleFilter->setFilter(RuleFilter(m_filterBar->text(), scope));
}

void SearchController::filterToRules(const QVector<int> &ruleIndexes, const QString &label)
{
    m_filterBar->show();
    // The label is in place before the model announces the change, so follow finds it already
    // right.
    m_filterBar->showLabel(label);
    m_ruleFilter->setRules(ruleIndexes, label);
}

void SearchController::clearSelectorFilter()
{
    // Asked before hiding, because a hidden widget loses the focus and the answer would then be
    // false.
    const bool hadFocus = m_filterBar->isAncestorOf(QApplication::focusWidget());
    m_filterBar->reset();
    m_filterBar->hide();
    // The bar is reset and hidden first, so filterStateChanged no longer sees a visible label and
    // leaves it alone.
    m_ruleFilter->clearFilter();
    SelectorListView *list = m_window.LV1();
    if (hadFocus)
        list->setFocus();
    const int current = m_document.currentRule();
    // The rows around the current rule have changed, so it is scrolled back into view; a negative
    // index means no current rule.
    if (current >= 0)
        list->scrollTo(list->indexOfRule(current), QAbstractItemView::PositionAtCenter);
}

void SearchController::filterStateChanged()
{
    const bool filtered = m_ruleFilter->isFiltered();
    m_window.Stat()->setFilterText(
        filtered ? tr("%1 of %2 rules").arg(m_ruleFilter->rowCount()).arg(m_document.ruleCount()) : QString());
    // Reordering among some rules would put a rule where the user cannot see it land.
    emit filteringChanged(filtered,
                          filtered ? tr("Reordering by drag is off while the list is filtered.") : QString());
    // A set of rules chosen elsewhere ends with the sheet it was chosen in.
    if (!filtered && m_filterBar->label()->isVisible()) {
        // Reached only while a label is visible. Emptying the text box also ends filtering, but
        // the bar then stays open for more typing.
        m_filterBar->reset();
        m_filterBar->hide();
    } else if (filtered) {
        m_filterBar->follow(m_ruleFilter->filter().text(), m_ruleFilter->label());
    }
}

FindReplaceDialog *SearchController::findDialog() const
{
    return m_findDialog;
}

void SearchController::Find1Click()
{
    showFindDialog(false);
}

void SearchController::Replace1Click()
{
    showFindDialog(true);
}

void SearchController::showFindDialog(bool replacing)
{
    // Created at the first use and kept, so its texts and ticks last between openings. The
    // QPointer turns null if the dialog is deleted, and a new one is made then.
    if (!m_findDialog) {
        m_findDialog = new FindReplaceDialog(m_document, &m_window);
        connect(m_findDialog, &FindReplaceDialog::aboutToShowRule, this, [this](int rule) {
            // A negative row means that the filter hides the rule about to be shown, so the filter
            // goes. A rule already in the list leaves it on.
            if (m_ruleFilter->isFiltered() && m_ruleFilter->rowOf(rule) < 0)
                clearSelectorFilter();
        });
        // The dialog's bool argument is dropped here, as this signal carries none.
        connect(m_findDialog, &FindReplaceDialog::placeShown, this, &SearchController::placeShown);
    }
    m_findDialog->setMode(replacing ? FindReplaceDialog::Mode::Replace : FindReplaceDialog::Mode::Find);
    m_findDialog->show();
    m_findDialog->raise();
    m_findDialog->activateWindow();
}
