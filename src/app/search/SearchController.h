#pragma once

#include <QObject>
#include <QPointer>
#include <QVector>

class FindReplaceDialog;
class RuleFilterModel;
class SelectorFilterBar;
class StyleDocument;
class TCSSWin;

// Narrowing the selector list and Find and Replace: the filter box above the list, its
// status text, and the dialog. The filtering and searching are the core's.
class SearchController : public QObject
{
    Q_OBJECT
public:
    SearchController(TCSSWin &window, StyleDocument &document);

    // The selector list's rows: the rules the filter lets through.
    RuleFilterModel *ruleFilter() const { return m_ruleFilter; }
    // The Find and Replace dialog, once it has been opened.
    FindReplaceDialog *findDialog() const;

    // Narrows the selector list to the given rules (indexes into the sheet), naming the set
    // with label in the filter box; Esc shows all rules again.
    void filterToRules(const QVector<int> &ruleIndexes, const QString &label);

signals:
    // The list shows some of the rules, or all again; note says what that stops.
    void filteringChanged(bool filtered, const QString &note);
    // The dialog showed a found place (the pickers follow it).
    void placeShown();

public slots:
    void FilterSelectors1Click();
    void Find1Click();
    void Replace1Click();
    // Shows every rule again; the current rule stays current.
    void clearSelectorFilter();

private:
    void applySelectorFilter();
    void filterStateChanged();
    void showFindDialog(bool replacing);

    TCSSWin &m_window;
    StyleDocument &m_document;
    SelectorFilterBar *m_filterBar;
    RuleFilterModel *m_ruleFilter;
    QPointer<FindReplaceDialog> m_findDialog;
};
