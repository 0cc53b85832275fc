#pragma once

#include <QObject>

class DocumentSession;
class QPoint;
class SearchController;
class SelectorActions;
class SelectorDragDrop;
class SelectorIconModel;
class StyleDocument;
class TCSSWin;

// The selector list: its rows over the filter, the selection kept in step with the
// document's current rule both ways, the selector commands (new, rename, delete, items
// kept whole), dragging, its context menu, the rule's status panel and which commands
// a current rule enables.
class SelectorController : public QObject
{
    Q_OBJECT
public:
    SelectorController(TCSSWin &window, DocumentSession &session, SearchController &search);

    SelectorDragDrop *selectorDragDrop() const { return m_dragDrop; }

public slots:
    // Enables the pickers and the property buttons for the rules there are.
    void LV1Change();
    void LV1SelectItem(int row, bool selected);
    void LV1DblClick();
    void NewSelector1Click();
    void RenameSelector1Click();
    void DeleteSelector1Click();
    // Edits the text of an item kept whole (at-rule block or statement).
    void EditVerbatimItem(int row);

private:
    void syncSelection();
    void showRuleStatus();
    void showPopup(const QPoint &pos);

    TCSSWin &m_window;
    StyleDocument &m_document;
    SelectorIconModel *m_model;
    SelectorActions *m_actions;
    SelectorDragDrop *m_dragDrop;
    bool m_syncing = false;
};
