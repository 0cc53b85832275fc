// Narrowing the selector list and Find and Replace: the filter box above the list, its
// status text, and the dialog. The filtering and searching are the core's.
#include "app/app/TCSSWin.h"

#include "app/app/PropertyListView.h"
#include "app/app/SelectorIconModel.h"
#include "app/app/SelectorListView.h"
#include "app/app/StatusPanels.h"
#include "app/commands/SelectorDragDrop.h"
#include "app/search/FindReplaceDialog.h"
#include "core/search/RuleFilterModel.h"
#include "app/search/SelectorFilterBar.h"
#include "core/sheet/StyleDocument.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

// Joins the filter bar, the selector list and the filter model. Edits in the bar go to the model,
// and the model's filterChanged comes back to filterStateChanged, which updates the bar, the
// status text and dragging. A filter set from elsewhere therefore gets the same treatment as a
// typed one.
void TCSSWin::setUpSearch()
{
    connect(m_filterBar, &SelectorFilterBar::filterEdited, this, &TCSSWin::applySelectorFilter);
    connect(m_filterBar, &SelectorFilterBar::dismissed, this, &TCSSWin::clearSelectorFilter);
    connect(m_selectorList, &SelectorListView::filterRequested, this, &TCSSWin::FilterSelectors1Click);
    connect(m_selectorList, &SelectorListView::filterDismissed, this, &TCSSWin::clearSelectorFilter);
    connect(m_ruleFilter, &RuleFilterModel::filterChanged, this, &TCSSWin::filterStateChanged);
    // A reset of the list forgets its selection; the current rule is still current.
    connect(m_ruleFilter, &QAbstractItemModel::modelReset, this, [this] { syncSelectorSelection(); });
}

void TCSSWin::FilterSelectors1Click()
{
    m_filterBar->showLabel(QString());
    m_filterBar->show();
    m_filterBar->edit()->setFocus();
    // The old text is selected, so typing replaces it at once.
    m_filterBar->edit()->selectAll();
}

void TCSSWin::applySelectorFilter()
{
    const FilterScope scope = m_filterBar->searchesProperties() ? FilterScope::SelectorsAndProperties
                                                                : FilterScope::Selectors;
    m_ruleFilter->setFilter(RuleFilter(m_filterBar->text(), scope));
}

void TCSSWin::filterToRules(const QVector<int> &ruleIndexes, const QString &label)
{
    // The bar is shown and labelled before the model changes, because filterStateChanged looks at
    // the bar when the model reports the new filter.
    m_filterBar->show();
    m_filterBar->showLabel(label);
    m_ruleFilter->setRules(ruleIndexes, label);
}

void TCSSWin::clearSelectorFilter()
{
    // Has to be asked before the bar is hidden, since hiding a widget takes the focus from it and
    // the answer would then be false.
    const bool hadFocus = m_filterBar->isAncestorOf(QApplication::focusWidget());
    m_filterBar->reset();
    m_filterBar->hide();
    m_ruleFilter->clearFilter();
    if (hadFocus)
        m_selectorList->setFocus();
    // Read after the filter is gone, when the rule has its row in the full list again. A negative
    // value means no rule is current, and there is nothing to scroll to.
    const int current = m_document->currentRule();
    if (current >= 0)
        m_selectorList->scrollTo(m_selectorList->indexOfRule(current), QAbstractItemView::PositionAtCenter);
}

void TCSSWin::filterStateChanged()
{
    // With 3 rows left of 40 rules the status reads "3 of 40 rules"; unfiltered, the text is
    // empty.
    const bool filtered = m_ruleFilter->isFiltered();
    m_statusPanels->setFilterText(
        filtered ? tr("%1 of %2 rules").arg(m_ruleFilter->rowCount()).arg(m_document->ruleCount()) : QString());
    // Reordering among some rules would put a rule where the user cannot see it land.
    const QString note = filtered ? tr("Reordering by drag is off while the list is filtered.") : QString();
    m_selectorDragDrop->setReorderEnabled(!filtered);
    m_selectorModel->setToolTipNote(note);
    m_selectorList->setToolTip(note);
    // A set of rules chosen elsewhere ends with the sheet it was chosen in.
    if (!filtered && m_filterBar->label()->isVisible()) {
        // Reached only while the label is visible, so a bar whose typed filter was just emptied
        // stays open for more typing.
        m_filterBar->reset();
        m_filterBar->hide();
    } else if (filtered) {
        m_filterBar->follow(m_ruleFilter->filter().text(), m_ruleFilter->label());
    }
}

FindReplaceDialog *TCSSWin::findDialog() const
{
    return m_findDialog;
}

void TCSSWin::Find1Click()
{
    showFindDialog(false);
}

void TCSSWin::Replace1Click()
{
    showFindDialog(true);
}

void TCSSWin::showFindDialog(bool replacing)
{
    // Made on first use and kept, so later calls only switch its mode and bring it forward.
    if (!m_findDialog) {
        m_findDialog = new FindReplaceDialog(*m_document, this);
        connect(m_findDialog, &FindReplaceDialog::aboutToShowRule, this, [this](int rule) {
            // A negative row means the filter hides the rule about to be shown. The filter is
            // dropped so the list can show it; a rule already visible leaves the filter in place.
            if (m_ruleFilter->isFiltered() && m_ruleFilter->rowOf(rule) < 0)
                clearSelectorFilter();
        });
        connect(m_findDialog, &FindReplaceDialog::placeShown, this, &TCSSWin::pickersFollowSelection);
    }
    m_findDialog->setMode(replacing ? FindReplaceDialog::Mode::Replace : FindReplaceDialog::Mode::Find);
    m_findDialog->show();
    m_findDialog->raise();
    m_findDialog->activateWindow();
}
