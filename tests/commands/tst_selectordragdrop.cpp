/*
 * Plays drags by sending Qt drag events straight to the viewports of two list views, which a
 * SelectorDragDrop connects to one StyleDocument. A test first sets the current rule or selected
 * line, then asks dragData for the payload, and finally sends enter, move and drop events along a
 * path of points. The order matters because the payload describes the selection that exists when
 * it is made. Results are read from the document and from dropTarget, which is -1 whenever no drop
 * is pending.
 */
#include "app/commands/SelectorDragDrop.h"
#include "core/sheet/PropertyLineModel.h"
#include "core/sheet/RuleListModel.h"
#include "core/sheet/StyleDocument.h"

#include <QAbstractItemModelTester>
#include <QDropEvent>
#include <QListView>
#include <QMimeData>
#include <QTest>

#include <memory>

#include "SheetText.h"

class TestSelectorDragDrop : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void reorderByDrop();
    void emptySpaceKeepsLastSelectorPassed();
    void leavingTheListDropsNothing();
    void foreignDataIsRefused();
    void propertyLineOntoSelector();
    void dropOnPropertyListDoesNothing();
    void mouseMoveStartsDrag();

private:
    // Gives the point in viewport coordinates, which is what the drag events need because they are
    // sent to the viewport.
    QPoint rowCentre(int row) const
    {
        return m_rules->visualRect(m_document->ruleModel()->index(row)).center();
    }
    // Enter over the first row, pass the given points, drop at the last one.
    bool dragAndDrop(QAbstractItemView *view, const QMimeData *data, const QList<QPoint> &path);

    // The test owns the document and the views; the drag helper receives plain pointers to them.
    std::unique_ptr<StyleDocument> m_document;
    std::unique_ptr<QListView> m_rules;
    std::unique_ptr<QListView> m_lines;
    std::unique_ptr<SelectorDragDrop> m_dragDrop;
    std::unique_ptr<QAbstractItemModelTester> m_rulesTester;
};

// Runs before each test function, so no selection, edit or pending target carries over.
void TestSelectorDragDrop::init()
{
    m_document = std::make_unique<StyleDocument>();
    StyleSheet sheet;
    for (const char *name : {"A", "B", "C", "D"})
        sheet.rules << SelectorRule::makeRule(QLatin1String(name), {PropertyEntry(QStringLiteral("width=1"))});
    m_document->replaceSheet(sheet);
    m_rulesTester = std::make_unique<QAbstractItemModelTester>(
        m_document->ruleModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    m_rules = std::make_unique<QListView>();
    m_rules->setModel(m_document->ruleModel());
    m_rules->resize(200, 300);
    m_lines = std::make_unique<QListView>();
    m_lines->setModel(m_document->propertyModel());
    m_lines->resize(200, 300);
    // Comes after both views have their models, and before any event is sent.
    m_dragDrop = std::make_unique<SelectorDragDrop>(m_document.get(), m_rules.get(), m_lines.get());
    m_rules->show();
    m_lines->show();
    // Row positions are taken from the real layout, so the window must be on screen before a test
    // asks for them.
    QVERIFY(QTest::qWaitForWindowExposed(m_rules.get()));
}

void TestSelectorDragDrop::cleanup()
{
    // Torn down from the users to the used: the helper points to the views and the document, and
    // the views and the tester point to models belonging to the document.
    m_dragDrop.reset();
    m_rules.reset();
    m_lines.reset();
    m_rulesTester.reset();
    m_document.reset();
}

bool TestSelectorDragDrop::dragAndDrop(QAbstractItemView *view, const QMimeData *data, const QList<QPoint> &path)
{
    const Qt::DropActions actions = Qt::MoveAction | Qt::CopyAction;
    QDragEnterEvent enter(path.first(), actions, data, Qt::LeftButton, {});
    // Item views take drag events on their viewport, not on the view itself. sendEvent returns
    // after handling, so the event can live on the stack and be read at once.
    QCoreApplication::sendEvent(view->viewport(), &enter);
    // A widget that refuses the enter event gets no moves or drop from Qt, so the simulated drag
    // ends here too.
    if (!enter.isAccepted())
        return false;
    // The first point is sent again as a move, so a path with one point still produces enter, move
    // and drop.
    for (const QPoint &p : path) {
        QDragMoveEvent move(p, actions, data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(view->viewport(), &move);
    }
    QDropEvent drop(QPointF(path.last()), actions, data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(view->viewport(), &drop);
    // True means the drop was accepted, not that the sheet changed; a drop on the property list is
    // accepted without any effect.
    return drop.isAccepted();
}

void TestSelectorDragDrop::reorderByDrop()
{
    m_document->setCurrentRule(0);
    // The caller owns the returned data, and it must outlive the events, which only point to it.
    std::unique_ptr<QMimeData> data(m_dragDrop->dragData(SelectorDragDrop::Source::SelectorList));
    QVERIFY(dragAndDrop(m_rules.get(), data.get(), {rowCentre(0), rowCentre(1), rowCentre(2)}));
    QCOMPARE(selectors(*m_document), (QStringList{"B", "C", "A", "D"}));
    QCOMPARE(m_document->currentRule(), 2);
    QVERIFY(m_document->isModified());
    // The remembered target has to be cleared after a drop, or a later drag could act on it.
    QCOMPARE(m_dragDrop->dropTarget(), -1);
}

void TestSelectorDragDrop::emptySpaceKeepsLastSelectorPassed()
{
    m_document->setCurrentRule(3);
    std::unique_ptr<QMimeData> data(m_dragDrop->dragData(SelectorDragDrop::Source::SelectorList));
    // Far enough below the last row to hit no item but still inside the 300 pixel high view. The
    // next check guards this against a style with taller rows.
    const QPoint below = rowCentre(3) + QPoint(0, 200);
    QVERIFY(!m_rules->indexAt(below).isValid());
    // The pointer passes D, then B, then empty space. B remains the target, so D lands behind it
    // and the order becomes A, B, D, C.
    QVERIFY(dragAndDrop(m_rules.get(), data.get(), {rowCentre(3), rowCentre(1), below}));
    QCOMPARE(selectors(*m_document), (QStringList{"A", "B", "D", "C"}));
}

void TestSelectorDragDrop::leavingTheListDropsNothing()
{
    m_document->setCurrentRule(0);
    std::unique_ptr<QMimeData> data(m_dragDrop->dragData(SelectorDragDrop::Source::SelectorList));
    // The enter event alone already sets the target, without a move.
    QDragEnterEvent enter(rowCentre(2), Qt::MoveAction, data.get(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(m_rules->viewport(), &enter);
    QCOMPARE(m_dragDrop->dropTarget(), 2);
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(m_rules->viewport(), &leave);
    QCOMPARE(m_dragDrop->dropTarget(), -1);
    // Calling the drop handler directly with the cleared target shows that -1 moves nothing, even
    // with valid data.
    m_dragDrop->LV1DragDrop(data.get(), m_dragDrop->dropTarget());
    QCOMPARE(selectors(*m_document), (QStringList{"A", "B", "C", "D"}));
    QVERIFY(!m_document->isModified());
}

void TestSelectorDragDrop::foreignDataIsRefused()
{
    m_document->setCurrentRule(0);
    // Plain text is refused even though it matches the name of an existing selector.
    QMimeData text;
    text.setText(QStringLiteral("A"));
    QVERIFY(!m_dragDrop->LV1DragOver(&text));
    QVERIFY(!dragAndDrop(m_rules.get(), &text, {rowCentre(2)}));
    // The format alone is not enough: another instance's drag carries another token.
    QMimeData forged;
    // Right format with made-up content, so the refusal must come from looking at the content.
    forged.setData(QStringLiteral("application/x-velmara-selector"), "1/2");
    QVERIFY(!dragAndDrop(m_rules.get(), &forged, {rowCentre(2)}));
    QCOMPARE(selectors(*m_document), (QStringList{"A", "B", "C", "D"}));
    QVERIFY(!m_document->isModified());
}

void TestSelectorDragDrop::propertyLineOntoSelector()
{
    m_document->setRuleEntries(1, {PropertyEntry(QStringLiteral("color=blue")), PropertyEntry(QStringLiteral("margin=0"))});
    m_document->setCurrentRule(0);
    m_document->setPropertyLines({QStringLiteral("width: 1"), QStringLiteral("Color: Red")});
    // The selected line decides what is dragged: index 1 is Color: Red, so width: 1 must not reach
    // the target.
    m_document->setSelectedLine(1);
    std::unique_ptr<QMimeData> data(m_dragDrop->dragData(SelectorDragDrop::Source::PropertyList));
    QVERIFY(m_dragDrop->LV1DragOver(data.get()));
    QVERIFY(dragAndDrop(m_rules.get(), data.get(), {rowCentre(1)}));
    // The name is lowercased and the value replaces blue in place, leaving margin=0 untouched.
    QCOMPARE(entryTexts(m_document->rule(1)), (QStringList{"color=Red", "margin=0"}));
    QCOMPARE(m_document->propertyLines(), (QStringList{"width: 1", "Color: Red"}));
    QVERIFY(m_document->isModified());
}

void TestSelectorDragDrop::dropOnPropertyListDoesNothing()
{
    m_document->setCurrentRule(0);
    m_document->setSelectedLine(0);
    const StyleSheet before = m_document->sheet();
    // Both kinds of payload are accepted over the property list, so dragAndDrop returns true, yet
    // neither may change the sheet or the modified flag.
    for (auto source : {SelectorDragDrop::Source::SelectorList, SelectorDragDrop::Source::PropertyList}) {
        std::unique_ptr<QMimeData> data(m_dragDrop->dragData(source));
        QVERIFY(dragAndDrop(m_lines.get(), data.get(), {QPoint(10, 5)}));
    }
    QCOMPARE(m_document->sheet(), before);
    QVERIFY(!m_document->isModified());
}

void TestSelectorDragDrop::mouseMoveStartsDrag()
{
    // The platform's drag ends at once here; what matters is that a press and a move on
    // an item start it without changing the sheet.
    m_document->setCurrentRule(1);
    QTest::mousePress(m_rules->viewport(), Qt::LeftButton, {}, rowCentre(1));
    // Built by hand so that it reports no button as changed but the left one as held, as a real
    // move during a press does. The 30 pixels downwards separate it from a plain click.
    QMouseEvent move(QEvent::MouseMove, QPointF(rowCentre(1) + QPoint(0, 30)),
                     m_rules->viewport()->mapToGlobal(QPointF(rowCentre(1) + QPoint(0, 30))), Qt::NoButton,
                     Qt::LeftButton, {});
    QCoreApplication::sendEvent(m_rules->viewport(), &move);
    QTest::mouseRelease(m_rules->viewport(), Qt::LeftButton, {}, rowCentre(1) + QPoint(0, 30));
    // The simulated gesture moves away from row 1, so a reorder by mistake would show in this
    // order.
    QCOMPARE(selectors(*m_document), (QStringList{"A", "B", "C", "D"}));
}

QTEST_MAIN(TestSelectorDragDrop)
#include "tst_selectordragdrop.moc"
