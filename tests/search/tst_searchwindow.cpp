// The filter box and the Find and Replace dialog on the real window: typing narrows the
// selector list, Esc brings every rule back with the selection kept, commands act on real
// rules, and the dialog finds, selects and replaces as one undoable step.
#include "app/app/PropertyListView.h"
#include "app/app/SelectorListView.h"
#include "app/app/StatusPanels.h"
#include "app/app/TCSSWin.h"
#include "app/app/DocumentController.h"
#include "app/app/SelectorController.h"
#include "app/search/SearchController.h"
#include "app/commands/SelectorDragDrop.h"
#include "app/search/FindReplaceDialog.h"
#include "core/search/RuleFilterModel.h"
#include "app/search/SelectorFilterBar.h"
#include "core/sheet/PropertyLineModel.h"
#include "core/sheet/RuleListModel.h"
#include "core/sheet/StyleDocument.h"

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "SheetText.h"
#include "TestSupport.h"
#include "WindowFixture.h"

#include <memory>

namespace {

const QByteArray SheetFile =
    "body { margin: 0; }\n"
    ".btn { color: #0d6efd; }\n"
    ".card { border: 1px solid #0d6efd !important; }\n"
    ".btn-primary { background: #0d6efd; color: white; }\n"
    "h1 { font-size: 2em; }\n"
    ".btn:hover { color: red; }\n";

// Reads the model behind the view, so the texts come back as filtered. An index in this result is
// a place among the shown rows, while selectedRow() answers with the rule's number in the sheet.
QStringList shown(TCSSWin *w)
{
    QStringList selectors;
    const QAbstractItemModel *model = w->LV1()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        selectors << model->index(row, 0).data().toString();
    return selectors;
}

// Gives one rule of the committed sheet as name=value pairs joined by semicolons, so rule 3 starts
// as "background=#0d6efd;color=white". The rule number must exist, since at() does not check it
// for the caller.
QString entries(StyleDocument *document, int rule)
{
    return entryTexts(document->committedSheet().rules.at(rule)).join(QLatin1Char(';'));
}

} // namespace

// Each test opens its own window with openWindow(), between begin() and close() of the shared
// fixture, and drives it with key, mouse and drop events or by calling the window's and dialog's
// methods directly.
class TestSearchWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void typingNarrowsTheList();
    void slashInTheListOpensTheBox();
    void inPropertiesTick();
    void commandsActOnRealRules();
    void explicitSetOfRules();
    void findNextSelectsRuleAndLine();
    void findRevealsARuleTheFilterHides();
    void replaceAllIsOneUndoStep();
    void replaceOneThenNext();
    void invalidExpressionIsShown();

private:
    TCSSWin *openWindow();

    QTemporaryDir *m_dir = nullptr; // the fixture's
    WindowFixture m_fixture;
};

void TestSearchWindow::initTestCase()
{
    WindowFixture::prepareApplication();
}

void TestSearchWindow::init()
{
    m_dir = m_fixture.begin();
    // When this check fails in init(), Qt Test skips the test function that would have followed.
    QVERIFY(m_dir);
}

void TestSearchWindow::cleanup()
{
    m_fixture.close();
}

// Answers null when the sheet cannot be opened. Each test has to check the result itself, because
// a QVERIFY in here would only leave this helper and the test would carry on.
TCSSWin *TestSearchWindow::openWindow()
{
    TCSSWin *w = m_fixture.open(QString(), QSize(900, 700));
    return m_fixture.openSheet(SheetFile) ? w : nullptr;
}

void TestSearchWindow::typingNarrowsTheList()
{
    TCSSWin *w = openWindow();
    QVERIFY(w);
    // Rule 3 matches the first filter text but not the longer one, so one selection covers both
    // cases: current rule shown, then current rule hidden.
    w->LV1()->selectRow(3);
    QCOMPARE(w->document()->currentRule(), 3);
    QVERIFY(w->filterBar()->isHidden());

    QTest::keyClick(w, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(w->filterBar()->isVisible());
    QVERIFY(w->filterBar()->edit()->hasFocus());
    // Typed in capitals to show that the filter ignores case.
    QTest::keyClicks(w->filterBar()->edit(), QStringLiteral(".BTN"));
    QCOMPARE(shown(w), (QStringList{".btn", ".btn-primary", ".btn:hover"}));
    QCOMPARE(w->Stat()->filterPanel()->text(), QStringLiteral("3 of 6 rules"));
    QVERIFY(w->Stat()->filterPanel()->isVisible());
    // The current rule is still selected where it now stands in the list.
    QCOMPARE(w->LV1()->selectedRow(), 3);
    // Shown rows 0, 1 and 2 now stand for rules 1, 3 and 5, so a gap between two rows names no
    // single place in the sheet. Reordering stays off until the filter is gone.
    QVERIFY(!w->selectors().selectorDragDrop()->reorderEnabled());
    QVERIFY(w->LV1()->toolTip().contains(QStringLiteral("filtered")));
    QVERIFY(w->LV1()->model()->index(0, 0).data(Qt::ToolTipRole).toString().contains(QStringLiteral("filtered")));

    // The keys are added to what the box already holds, which makes ".BTN*hover". The star spans
    // the colon, so only rule 5 is left.
    QTest::keyClicks(w->filterBar()->edit(), QStringLiteral("*hover"));
    QCOMPARE(shown(w), QStringList{".btn:hover"});
    QCOMPARE(w->Stat()->filterPanel()->text(), QStringLiteral("1 of 6 rules"));
    // Hidden, the current rule stays current: filtering never changes the sheet or the selection.
    QCOMPARE(w->document()->currentRule(), 3);
    // No shown row belongs to rule 3 now, so the list reports -1 while the document goes on
    // holding 3. The list takes its selection back from there after Esc.
    QCOMPARE(w->LV1()->selectedRow(), -1);
    QVERIFY(!w->document()->isModified());

    QTest::keyClick(w->filterBar()->edit(), Qt::Key_Escape);
    QVERIFY(w->filterBar()->isHidden());
    QCOMPARE(w->LV1()->model()->rowCount(), 6);
    QCOMPARE(w->LV1()->selectedRow(), 3);
    QVERIFY(w->LV1()->hasFocus());
    QVERIFY(w->Stat()->filterPanel()->text().isEmpty());
    QVERIFY(w->selectors().selectorDragDrop()->reorderEnabled());
    QVERIFY(w->LV1()->toolTip().isEmpty());
}

void TestSearchWindow::slashInTheListOpensTheBox()
{
    TCSSWin *w = openWindow();
    QVERIFY(w);
    w->LV1()->setFocus();
    // The slash must be used up by opening the box. If it also landed there as text, typing "h1"
    // would filter on "/h1" and find nothing.
    QTest::keyClick(w->LV1(), Qt::Key_Slash, Qt::NoModifier);
    QVERIFY(w->filterBar()->isVisible());
    QVERIFY(w->filterBar()->edit()->hasFocus());
    QVERIFY(w->filterBar()->edit()->text().isEmpty());
    QTest::keyClicks(w->filterBar()->edit(), QStringLiteral("h1"));
    QCOMPARE(shown(w), QStringList{"h1"});
    // Esc in the list clears the filter too.
    w->LV1()->setFocus();
    QTest::keyClick(w->LV1(), Qt::Key_Escape);
    QCOMPARE(w->LV1()->model()->rowCount(), 6);
    QVERIFY(w->filterBar()->isHidden());
}

void TestSearchWindow::inPropertiesTick()
{
    TCSSWin *w = openWindow();
    QVERIFY(w);
    w->FilterSelectors1Click();
    // The colour occurs in values only, so a filter on selectors alone leaves no row.
    QTest::keyClicks(w->filterBar()->edit(), QStringLiteral("#0d6efd"));
    QCOMPARE(w->LV1()->model()->rowCount(), 0);
    QCOMPARE(w->Stat()->filterPanel()->text(), QStringLiteral("0 of 6 rules"));
    // Ticking the option has to filter again with the text already typed; no further key is sent.
    // Rule 5 stays out because its colour is red.
    w->filterBar()->inProperties()->click();
    QCOMPARE(shown(w), (QStringList{".btn", ".card", ".btn-primary"}));
}

void TestSearchWindow::commandsActOnRealRules()
{
    TCSSWin *w = openWindow();
    QVERIFY(w);
    w->FilterSelectors1Click();
    QTest::keyClicks(w->filterBar()->edit(), QStringLiteral("btn"));
    // The second row shown is the sheet's fourth rule.
    const QModelIndex second = w->LV1()->model()->index(1, 0);
    // The click goes to the viewport because visualRect() answers in viewport coordinates. With
    // rules 1, 3 and 5 shown, row 1 must select rule 3.
    QTest::mouseClick(w->LV1()->viewport(), Qt::LeftButton, {}, w->LV1()->visualRect(second).center());
    QCOMPARE(w->document()->currentRule(), 3);
    QCOMPARE(w->LV1()->selectedRow(), 3);
    QCOMPARE(w->document()->propertyLines(), (QStringList{"background: #0d6efd", "color: white"}));

    // A selector dropped on another is refused while filtered; a property line still lands.
    SelectorDragDrop *drag = w->selectors().selectorDragDrop();
    // The test owns the data that dragData() returns; the drop call and the events below only
    // borrow the pointer.
    std::unique_ptr<QMimeData> selector(drag->dragData(SelectorDragDrop::Source::SelectorList));
    drag->LV1DragDrop(selector.get(), 5);
    QCOMPARE(w->document()->rule(3).selector, QStringLiteral(".btn-primary"));
    QCOMPARE(w->document()->rule(5).selector, QStringLiteral(".btn:hover"));
    // Dropped on the third row shown, the line lands in the sheet's sixth rule.
    w->document()->setSelectedLine(1);
    std::unique_ptr<QMimeData> line(drag->dragData(SelectorDragDrop::Source::PropertyList));
    const QPoint at = w->LV1()->visualRect(w->LV1()->model()->index(2, 0)).center();
    QDragEnterEvent enter(at, Qt::CopyAction, line.get(), Qt::LeftButton, Qt::NoModifier);
    // The enter event comes before the drop, as in a real drag, and sets the drop target. That
    // target is the shown row 2; it is turned into rule 5 for the drop.
    QApplication::sendEvent(w->LV1()->viewport(), &enter);
    QCOMPARE(drag->dropTarget(), 2);
    QDropEvent drop(QPointF(at), Qt::CopyAction, line.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w->LV1()->viewport(), &drop);
    // Rule 5 held "color: red". The dropped line takes the place of that value, so the rule still
    // has a single entry.
    QCOMPARE(entries(w->document(), 5), QStringLiteral("color=white"));
    // Rule 4 stands directly before the target in the sheet but is hidden, and must not receive
    // the line.
    QCOMPARE(entries(w->document(), 4), QStringLiteral("font-size=2em"));
}

void TestSearchWindow::explicitSetOfRules()
{
    TCSSWin *w = openWindow();
    QVERIFY(w);
    // The numbers alone decide what is shown: they are given as 4, 1 yet listed in sheet order,
    // and h1 appears although it does not use the colour. The text is only a caption.
    w->search().filterToRules({4, 1}, QStringLiteral("Rules using #0d6efd"));
    QCOMPARE(shown(w), (QStringList{".btn", "h1"}));
    QVERIFY(w->filterBar()->isVisible());
    QVERIFY(w->filterBar()->label()->isVisible());
    QCOMPARE(w->filterBar()->label()->text(), QStringLiteral("Rules using #0d6efd"));
    QVERIFY(w->filterBar()->edit()->isHidden());
    QCOMPARE(w->Stat()->filterPanel()->text(), QStringLiteral("2 of 6 rules"));
    // The edit box is hidden for a fixed set of rules, so the list is the place from which Esc is
    // sent.
    w->LV1()->setFocus();
    QTest::keyClick(w->LV1(), Qt::Key_Escape);
    QCOMPARE(w->LV1()->model()->rowCount(), 6);
    QVERIFY(w->filterBar()->isHidden());
    QVERIFY(w->filterBar()->label()->isHidden());
}

void TestSearchWindow::findNextSelectsRuleAndLine()
{
    TCSSWin *w = openWindow();
    QVERIFY(w);
    QAction *find = w->menuAction(QStringLiteral("Find1Click"));
    QVERIFY(find);
    find->trigger();
    FindReplaceDialog *dialog = w->search().findDialog();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    // The dialog must not block the window, since each hit is shown by selecting a rule and a line
    // there.
    QVERIFY(!dialog->isModal());
    QVERIFY(dialog->replaceEdit()->isHidden());
    // Capitals again: the dialog ignores case unless told otherwise.
    dialog->findEdit()->setText(QStringLiteral("#0D6EFD"));
    auto *next = dialog->findChild<QPushButton *>(QStringLiteral("FindNext"));
    auto *previous = dialog->findChild<QPushButton *>(QStringLiteral("FindPrevious"));
    QVERIFY(next && previous);

    // OpenDocument selects the first rule; its selector does not match.
    next->click();
    QCOMPARE(w->document()->currentRule(), 1);
    QCOMPARE(w->document()->selectedLine(), 0);
    QCOMPARE(w->LV1()->selectedRow(), 1);
    QCOMPARE(w->Box()->selectedRow(), 0);
    next->click();
    QCOMPARE(w->LV1()->selectedRow(), 2);
    QCOMPARE(w->Box()->selectedRow(), 0);
    next->click();
    QCOMPARE(w->LV1()->selectedRow(), 3);
    next->click();
    // Round the end to the first place again.
    QCOMPARE(w->LV1()->selectedRow(), 1);
    previous->click();
    QCOMPARE(w->LV1()->selectedRow(), 3);
    QCOMPARE(w->Box()->selectedRow(), 0);

    // A search without a result must leave the selection at rule 3 and say so in the dialog.
    dialog->findEdit()->setText(QStringLiteral("purple"));
    next->click();
    QCOMPARE(w->LV1()->selectedRow(), 3);
    QVERIFY(dialog->messageLabel()->text().contains(QStringLiteral("not found")));
}

void TestSearchWindow::findRevealsARuleTheFilterHides()
{
    TCSSWin *w = openWindow();
    QVERIFY(w);
    w->FilterSelectors1Click();
    QTest::keyClicks(w->filterBar()->edit(), QStringLiteral("h1"));
    w->Find1Click();
    w->search().findDialog()->findEdit()->setText(QStringLiteral("white"));
    QVERIFY(w->search().findDialog()->findNext());
    QVERIFY(!w->search().ruleFilter()->isFiltered());
    QVERIFY(w->filterBar()->isHidden());
    QCOMPARE(w->LV1()->selectedRow(), 3);
    QCOMPARE(w->Box()->selectedRow(), 1);
}

void TestSearchWindow::replaceAllIsOneUndoStep()
{
    TCSSWin *w = openWindow();
    QVERIFY(w);
    StyleDocument *document = w->document();
    // Held as a value, so later edits of the document do not change it and Undo can be compared
    // with it.
    const StyleSheet before = document->committedSheet();
    QTest::keyClick(w, Qt::Key_H, Qt::ControlModifier);
    FindReplaceDialog *dialog = w->search().findDialog();
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(dialog->mode(), FindReplaceDialog::Mode::Replace);
    QVERIFY(dialog->replaceEdit()->isVisible());
    dialog->findEdit()->setText(QStringLiteral("#0d6efd"));
    dialog->replaceEdit()->setText(QStringLiteral("#1a5fb4"));
    dialog->findChild<QPushButton *>(QStringLiteral("ReplaceAll"))->click();
    // One place in each of the rules 1, 2 and 3. The "!important" of rule 2 must survive the
    // change.
    QCOMPARE(dialog->messageLabel()->text(), QStringLiteral("3 places replaced."));
    QCOMPARE(entries(document, 1), QStringLiteral("color=#1a5fb4"));
    QCOMPARE(entries(document, 2), QStringLiteral("border=1px solid #1a5fb4 !important"));
    QCOMPARE(entries(document, 3), QStringLiteral("background=#1a5fb4;color=white"));
    QVERIFY(document->isModified());
    QAction *undo = w->menuAction(QStringLiteral("Undo1Click"));
    QCOMPARE(undo->text(), QStringLiteral("&Undo Replace All"));

    w->Undo1Click();
    // A single Undo has to restore all three rules; with one step for each rule only the last
    // would come back. The document also counts as unmodified again.
    QCOMPARE(document->committedSheet(), before);
    QVERIFY(!document->isModified());
    w->Redo1Click();
    QCOMPARE(entries(document, 2), QStringLiteral("border=1px solid #1a5fb4 !important"));
}

void TestSearchWindow::replaceOneThenNext()
{
    TCSSWin *w = openWindow();
    QVERIFY(w);
    w->Replace1Click();
    FindReplaceDialog *dialog = w->search().findDialog();
    dialog->findEdit()->setText(QStringLiteral("#0d6efd"));
    dialog->replaceEdit()->setText(QStringLiteral("navy"));
    // Not on a match yet: Replace first finds one.
    dialog->replace();
    // The first call only moves the selection to rule 1 and writes nothing, as the next check
    // shows. The second call writes "navy" there and moves on to rule 2, which is still unchanged.
    QCOMPARE(w->LV1()->selectedRow(), 1);
    QCOMPARE(entries(w->document(), 1), QStringLiteral("color=#0d6efd"));
    dialog->replace();
    QCOMPARE(entries(w->document(), 1), QStringLiteral("color=navy"));
    QCOMPARE(entries(w->document(), 2), QStringLiteral("border=1px solid #0d6efd !important"));
    QCOMPARE(w->LV1()->selectedRow(), 2);
    // The message counts what was written, not the place the selection moved to.
    QCOMPARE(dialog->messageLabel()->text(), QStringLiteral("1 place replaced."));
}

void TestSearchWindow::invalidExpressionIsShown()
{
    TCSSWin *w = openWindow();
    QVERIFY(w);
    w->Replace1Click();
    FindReplaceDialog *dialog = w->search().findDialog();
    dialog->regularExpression()->setChecked(true);
    // The class has no closing bracket, which makes the text invalid only because the regular
    // expression option was ticked before.
    dialog->findEdit()->setText(QStringLiteral("[0-9"));
    dialog->replaceEdit()->setText(QStringLiteral("x"));
    QVERIFY(!dialog->findNext());
    QVERIFY(dialog->messageLabel()->text().startsWith(QStringLiteral("Invalid regular expression")));
    // Replace All with a broken expression reports 0 and must not mark the document as modified.
    QCOMPARE(dialog->replaceAll(), 0);
    QVERIFY(!w->document()->isModified());
}

// Needs a full QApplication, because the tests create real widgets and check focus and visibility.
QTEST_MAIN(TestSearchWindow)
#include "tst_searchwindow.moc"
