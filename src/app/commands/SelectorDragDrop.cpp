/*
 * Implements dragging from the selector and property lists onto selectors by filtering the events
 * of both viewports. A left press on an item arms a drag, enough movement starts it, and the drag
 * data carries only a token that tells which list it came from. While the drag moves over the
 * selector list, the row below the pointer is remembered and framed; the drop turns that row into
 * a rule index and lets SelectorCommands change the document. What was dragged is taken from the
 * current selection at drop time, not from the drag data.
 */
#include "app/commands/SelectorDragDrop.h"

#include "core/commands/SelectorCommands.h"
#include "core/sheet/RuleListModel.h"
#include "core/sheet/StyleDocument.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFrame>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>

namespace {
// The format name tells which list a drag came from; the data stored under it is the token, not
// the selector or the line.
const QString SelectorMime = QStringLiteral("application/x-velmara-selector");
const QString PropertyMime = QStringLiteral("application/x-velmara-property");
}

SelectorDragDrop::SelectorDragDrop(StyleDocument *document, QAbstractItemView *selectorList,
                                   QAbstractItemView *propertyList, QObject *parent)
    : QObject(parent),
      m_document(document),
      m_selectorList(selectorList),
      m_propertyList(propertyList),
      m_highlight(new QFrame(selectorList->viewport())),
      // Drags of another instance or program carry a different token and are refused.
      m_token(QByteArray::number(QCoreApplication::applicationPid()) + '/'
              + QByteArray::number(quintptr(this)))
{
    // The frame is a child of the viewport, so the rectangles from visualRect() fit it without
    // conversion. It must let mouse events through, or it would cover the row it marks.
    m_highlight->setFrameShape(QFrame::Box);
    m_highlight->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_highlight->setStyleSheet(QStringLiteral("QFrame { border: 1px dotted palette(highlight); }"));
    m_highlight->hide();
    for (QAbstractItemView *view : {selectorList, propertyList}) {
        view->setDragEnabled(false); // the filter starts the drags itself
        view->viewport()->setAcceptDrops(true);
        view->viewport()->installEventFilter(this);
    }
}

// The caller owns the result until it hands it to a QDrag. Source::None gives data without a
// format, which sourceOf() reads back as None.
QMimeData *SelectorDragDrop::dragData(Source source) const
{
    auto *data = new QMimeData;
    if (source == Source::SelectorList)
        data->setData(SelectorMime, m_token);
    else if (source == Source::PropertyList)
        data->setData(PropertyMime, m_token);
    return data;
}

// The format alone is not enough: the token must match too, so a drag started by another object of
// this class counts as None.
SelectorDragDrop::Source SelectorDragDrop::sourceOf(const QMimeData *data) const
{
    if (!data)
        return Source::None;
    if (data->hasFormat(SelectorMime) && data->data(SelectorMime) == m_token)
        return Source::SelectorList;
    if (data->hasFormat(PropertyMime) && data->data(PropertyMime) == m_token)
        return Source::PropertyList;
    return Source::None;
}

bool SelectorDragDrop::LV1DragOver(const QMimeData *data) const
{
    return sourceOf(data) != Source::None;
}

// The target is a rule index of the document, not a row of the list; the event filter converts it
// with ruleAtRow() first.
void SelectorDragDrop::LV1DragDrop(const QMimeData *data, int target)
{
    if (target < 0)
        return;
    switch (sourceOf(data)) {
    case Source::SelectorList:
        // Checked here as well as during the move, so a direct call cannot reorder while
        // reordering is off.
        if (m_reorderEnabled)
            SelectorCommands::dropSelectorOn(*m_document, target);
        break;
    case Source::PropertyList: {
        const QString line = selectedPropertyLine();
        // Null means that no line was found; a line that is empty but not null is still passed on.
        if (!line.isNull())
            SelectorCommands::dropPropertyOn(*m_document, line, target);
        break;
    }
    case Source::None:
        break;
    }
}

QString SelectorDragDrop::selectedPropertyLine() const
{
    // The document's own selected line comes first; the view's selection is asked only when the
    // document has none. The range check below then refuses a stale row: with 3 lines, row 3 gives
    // a null string.
    int row = m_document->selectedLine();
    if (row < 0 && m_propertyList->selectionModel()) {
        const QModelIndexList selected = m_propertyList->selectionModel()->selectedRows();
        if (!selected.isEmpty())
            row = selected.first().row();
    }
    if (row < 0 || row >= m_document->propertyLines().size())
        return QString();
    return m_document->propertyLines().at(row);
}

bool SelectorDragDrop::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_selectorList->viewport())
        return filterSelectorList(event);
    if (watched == m_propertyList->viewport())
        return filterPropertyList(event);
    return QObject::eventFilter(watched, event);
}

// Returning true keeps drag events away from the view, whose own drop handling would otherwise run
// too.
bool SelectorDragDrop::filterSelectorList(QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (!LV1DragOver(drag->mimeData())
            || (!m_reorderEnabled && sourceOf(drag->mimeData()) == Source::SelectorList)) {
            drag->ignore();
            return true;
        }
        // Near the top or bottom edge the list scrolls, so every selector can be reached.
        const QPoint pos = drag->position().toPoint();
        // The edge zone is one text line high. With a height of 16 in a viewport of 200, y = 10
        // scrolls up and y = 190 scrolls down. Scrolling comes before indexAt(), so the row found
        // is the one now under the pointer.
        const int edge = m_selectorList->fontMetrics().height();
        QScrollBar *bar = m_selectorList->verticalScrollBar();
        if (pos.y() < edge)
            bar->setValue(bar->value() - bar->singleStep());
        else if (pos.y() > m_selectorList->viewport()->height() - edge)
            bar->setValue(bar->value() + bar->singleStep());
        // Over empty space the last selector passed stays the target.
        const QModelIndex under = m_selectorList->indexAt(pos);
        if (under.isValid())
            setDropTarget(under.row());
        // This has to be the action that startDragIfMoved() offers for the same source, since
        // exec() there allows just that one.
        drag->setDropAction(sourceOf(drag->mimeData()) == Source::SelectorList ? Qt::MoveAction
                                                                                 : Qt::CopyAction);
        drag->accept();
        return true;
    }
    case QEvent::DragLeave:
        setDropTarget(-1);
        return true;
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        // Saved first, because clearing the highlight also resets m_dropTarget. If no row was ever
        // passed, -1 goes through ruleAtRow() unchanged and LV1DragDrop() does nothing.
        const int target = m_dropTarget;
        setDropTarget(-1);
        if (!LV1DragOver(drop->mimeData())) {
            drop->ignore();
            return true;
        }
        drop->acceptProposedAction();
        LV1DragDrop(drop->mimeData(), ruleAtRow(target));
        return true;
    }
    default:
        // With reordering off, mouse events go straight to the list and no selector drag can
        // begin.
        if (!m_reorderEnabled)
            return false;
        return startDragIfMoved(m_selectorList, event, Source::SelectorList);
    }
}

bool SelectorDragDrop::filterPropertyList(QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (LV1DragOver(drag->mimeData()))
            drag->accept();
        else
            drag->ignore();
        return true;
    }
    case QEvent::DragLeave:
        return true;
    case QEvent::Drop:
        // Accepted over the property list, but a drop there does nothing.
        static_cast<QDropEvent *>(event)->setDropAction(Qt::IgnoreAction);
        static_cast<QDropEvent *>(event)->accept();
        return true;
    default:
        return startDragIfMoved(m_propertyList, event, Source::PropertyList);
    }
}

// Press and release return false so that the view still selects rows as usual; only the move that
// starts a drag is swallowed. With a start distance of 10, a press at (20, 20) and a move to (26,
// 25) gives 6 + 5 = 11 and starts the drag.
bool SelectorDragDrop::startDragIfMoved(QAbstractItemView *view, QEvent *event, Source source)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const bool onItem = view->indexAt(mouse->position().toPoint()).isValid();
        // A press on empty space or with another button disarms, so a later move cannot drag an
        // old selection.
        m_pressView = (mouse->button() == Qt::LeftButton && onItem) ? view : nullptr;
        m_pressPos = mouse->position().toPoint();
        return false;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        m_pressView = nullptr;
        return false;
    }
    if (event->type() != QEvent::MouseMove || m_pressView != view)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (!(mouse->buttons() & Qt::LeftButton)
        || (mouse->position().toPoint() - m_pressPos).manhattanLength() < QApplication::startDragDistance())
        return false;
    // Disarmed before exec(), which returns only when the drag is over; the button release ends
    // the drag and may never reach this filter.
    m_pressView = nullptr;
    auto *drag = new QDrag(view);
    drag->setMimeData(dragData(source));
    drag->exec(source == Source::SelectorList ? Qt::MoveAction : Qt::CopyAction);
    // Removes the frame however the drag ended, including a cancelled one.
    setDropTarget(-1);
    return true;
}

// Rows and rule indexes differ when the list hides rules, so the model is asked for the index. A
// model without that role is taken to show rule n at row n.
int SelectorDragDrop::ruleAtRow(int row) const
{
    if (row < 0)
        return -1;
    const QVariant rule = m_selectorList->model()->index(row, 0).data(RuleListModel::RuleIndexRole);
    return rule.isValid() ? rule.toInt() : row;
}

// Any negative row clears the target and hides the frame; otherwise the row must exist in the
// model.
void SelectorDragDrop::setDropTarget(int row)
{
    m_dropTarget = row;
    if (row < 0) {
        m_highlight->hide();
        return;
    }
    m_highlight->setGeometry(m_selectorList->visualRect(m_selectorList->model()->index(row, 0)));
    m_highlight->show();
    m_highlight->raise();
}
