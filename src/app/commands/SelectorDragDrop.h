#pragma once

#include <QObject>
#include <QPersistentModelIndex>
#include <QPoint>
#include <QPointer>

class QAbstractItemView;
class QFrame;
class QMimeData;
class StyleDocument;

// Dragging in the two lists: a selector dropped on another selector moves below it, a
// property line dropped on a selector is copied into it. Works as an event filter on the
// lists' viewports, so the lists stay plain views of the document's models.
class SelectorDragDrop : public QObject
{
    Q_OBJECT
public:
    SelectorDragDrop(StyleDocument *document, QAbstractItemView *selectorList,
                     QAbstractItemView *propertyList, QObject *parent = nullptr);

    enum class Source { None, SelectorList, PropertyList };
    // What a drag from one of the two lists carries; any other data is refused.
    QMimeData *dragData(Source source) const;
    Source sourceOf(const QMimeData *data) const;

    // Accepted when the drag comes from one of the two lists.
    bool LV1DragOver(const QMimeData *data) const;
    // Acts on a drop on the selector at row target (-1: none).
    void LV1DragDrop(const QMimeData *data, int target);

    // The row that is highlighted as the drop target, -1 when none.
    int dropTarget() const { return m_dropTarget; }

    // Off while the list hides rules: a selector dropped among some rules would land in
    // a place the user cannot see. Property lines can still be dropped on selectors.
    void setReorderEnabled(bool enabled) { m_reorderEnabled = enabled; }
    bool reorderEnabled() const { return m_reorderEnabled; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool filterSelectorList(QEvent *event);
    bool filterPropertyList(QEvent *event);
    bool startDragIfMoved(QAbstractItemView *view, QEvent *event, Source source);
    void setDropTarget(int row);
    // The sheet's rule shown at a row of the selector list.
    int ruleAtRow(int row) const;
    QString selectedPropertyLine() const;

    StyleDocument *m_document;
    QAbstractItemView *m_selectorList;
    QAbstractItemView *m_propertyList;
    QFrame *m_highlight;
    int m_dropTarget = -1;
    bool m_reorderEnabled = true;
    QPoint m_pressPos;
    QPointer<QAbstractItemView> m_pressView;
    QByteArray m_token;
};
