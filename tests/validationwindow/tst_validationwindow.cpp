/*
 * Exercises ValidationController and its TCSSVal report window against a StyleDocument held in
 * memory. A test typically fills the document, triggers ValidateStyleSheet1Click, reads the rows
 * of the report and activates one to see which rule and line the document then selects. Findings
 * lead to a report window, while a clean sheet leads to a message box, which has to be answered by
 * a handler set up beforehand. The controller reaches the fixture through hooks that supply the
 * rule set and the default top position and record each locate.
 */
#include "core/settings/SettingsStore.h"
#include "core/sheet/StyleDocument.h"
#include "app/validation/TCSSVal.h"
#include "app/validation/ValidationController.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "SheetText.h"
#include "TestSupport.h"

namespace {

// Records the text of the next message box and closes it.
void answerMessageBox(QObject *context, QString *seen)
{
    // Has to be called before the action that opens the box, because that action does not return
    // until the box is closed. The string behind seen must still exist at that moment. Another
    // kind of modal window is not answered here and leaves the string empty.
    TestSupport::whenModal(context, [seen](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            *seen = box->text();
            box->accept();
        }
    });
}

} // namespace

class TestValidationWindow : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around each test function and around each of its data rows,
    // so documents and reports do not carry over.
    void init();
    void cleanup();
    void cleanSheetShowsOnlyTheMessage();
    void selectorFindingRowAndDescription();
    void repeatedFindingsStandTogether();
    void reportFollowsTheRules_data();
    void reportFollowsTheRules();
    void columnsFollowMeasuredWidths();
    void locateSelectsRuleAndLine();
    void locateSelectorFindingFocusesSelectors();
    void locateAfterRuleWasDeleted();
    void locateInsideKeptBlockSelectsTheBlock();
    void recheckClosesWhenFixed();
    void placementIsStoredAndRestored();
    void closeReport();

private:
    QString validateAnsweringBox();

    QWidget *m_main = nullptr;
    StyleDocument *m_doc = nullptr;
    // Placement of the report: written when the report closes and used when the next one opens.
    ValidationBounds m_bounds;
    // Not reset by init, so a test that changes it has to set it back.
    ValidationRules m_rules = ValidationRules::Today;
    ValidationController *m_controller = nullptr;
    // One entry per locate: true if a declaration line was selected, false if only the rule was.
    QList<bool> m_located;
};

void TestValidationWindow::init()
{
    m_main = new QWidget;
    m_main->resize(600, 400);
    m_main->show();
    m_doc = new StyleDocument;
    m_bounds = ValidationBounds();
    m_located.clear();
    ValidationController::Hooks hooks;
    hooks.afterLocate = [this](bool line) { m_located << line; };
    // The top edge for a report without a stored placement; placementIsStoredAndRestored expects
    // this 120.
    hooks.defaultTop = [] { return 120; };
    // Reads the member at the time of the call, so a test can switch rules after the controller
    // has been built.
    hooks.rules = [this] { return m_rules; };
    m_controller = new ValidationController(m_main, *m_doc, m_bounds, hooks);
}

void TestValidationWindow::cleanup()
{
    // Must go before the document, because the controller was built on a reference to it.
    delete m_main; // owns the controller and the report
    delete m_doc;
}

// Validates a sheet that is expected to be clean and returns the text of the message box, or an
// empty string if no box was answered.
QString TestValidationWindow::validateAnsweringBox()
{
    QString seen;
    // Comes before the click, which blocks while the box is open.
    answerMessageBox(this, &seen);
    m_controller->ValidateStyleSheet1Click();
    return seen;
}

void TestValidationWindow::cleanSheetShowsOnlyTheMessage()
{
    m_doc->replaceSheet(sheetOf({{QStringLiteral("P"), {QStringLiteral("color=red")}}}));
    // The trailing spaces belong to the message and are compared too.
    QCOMPARE(validateAnsweringBox(), QStringLiteral("No errors were found.      "));
    QVERIFY(!m_controller->report());
}

void TestValidationWindow::selectorFindingRowAndDescription()
{
    // Gives two findings: an Error for the class name and a Query for the property colr.
    m_doc->replaceSheet(sheetOf({{QStringLiteral(".1a"), {QStringLiteral("colr=red")}}}));
    m_controller->ValidateStyleSheet1Click();
    TCSSVal *report = m_controller->report();
    QVERIFY(report);
    QVERIFY(report->isVisible());
    QCOMPARE(report->windowTitle(), QStringLiteral("CSS Validation: 1 error, 0 advice, 1 query"));
    // Keeps checking the consistency of the list model while the rows are read and changed below.
    QAbstractItemModelTester tester(report->m_findingList->model());
    QVERIFY(report->m_findingList->count() >= 2);
    // A row holds selector, property and value separated by tabs; a selector finding leaves the
    // last two empty but keeps both tabs.
    QCOMPARE(report->m_findingList->item(0)->text(), QStringLiteral(".1a\t\t"));
    // The first row is selected as soon as the report opens, so its description shows without a
    // click.
    QCOMPARE(report->m_findingList->currentRow(), 0);
    QCOMPARE(report->m_messageLabel->text(), QStringLiteral("Class names must not begin with a digit"));
    QVERIFY(!report->m_kindIcon->pixmap().isNull());
    report->m_findingList->setCurrentRow(1);
    QVERIFY(report->m_messageLabel->text() != QStringLiteral("Class names must not begin with a digit"));
}

void TestValidationWindow::repeatedFindingsStandTogether()
{
    // The same query occurs in rules a, c and d, with an unrelated error in b between them;
    // grouping must move b to the end.
    m_doc->replaceSheet(sheetOf({{QStringLiteral("a"), {QStringLiteral("-moz-foo=1")}},
                                 {QStringLiteral("b"), {QStringLiteral("color=bleu")}},
                                 {QStringLiteral("c"), {QStringLiteral("-moz-foo=1")}},
                                 {QStringLiteral("d"), {QStringLiteral("-moz-foo=1")}}}));
    m_controller->ValidateStyleSheet1Click();
    TCSSVal *report = m_controller->report();
    QVERIFY(report);
    QStringList rows;
    for (int i = 0; i < report->m_findingList->count(); ++i)
        rows << report->m_findingList->item(i)->text().section(QLatin1Char('\t'), 0, 1);
    // The rows above were cut to selector and property, so the value column plays no part in this
    // comparison.
    QCOMPARE(rows, (QStringList{"a\t-moz-foo", "c\t-moz-foo", "d\t-moz-foo", "b\tcolor"}));
    QCOMPARE(report->windowTitle(), QStringLiteral("CSS Validation: 1 error, 0 advice, 3 queries"));
    // Each row of the group still locates its own rule.
    report->m_findingList->setCurrentRow(2);
    // After grouping, row 2 is selector d, which is rule 3 of the sheet; using the row number as
    // the rule index would select c.
    report->TLBDblClick();
    QCOMPARE(m_doc->currentRule(), 3);
}

void TestValidationWindow::reportFollowsTheRules_data()
{
    QTest::addColumn<bool>("original");
    QTest::addColumn<QStringList>("selectors"); // each rule has "colr=red" when its selector is "p"
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("explanation");
    QTest::addColumn<QStringList>("rows");

    const QString howTo =
        QStringLiteral(" Click an item to read its description, or double-click to locate the item in the style sheet.");
    // Gives an error, a query and an error with the same message as the first. Original keeps this
    // order; Today moves .2b up next to .1a.
    const QStringList selectors = {".1a", "p", ".2b"};
    QTest::addRow("original rules: plain caption, selector order, fixed text")
        << true << selectors << "CSS Validation" << "The following errors were found." + howTo
        << QStringList{".1a\t", "p\tcolr", ".2b\t"};
    QTest::addRow("original rules: the fixed text for a query alone")
        << true << QStringList{"p"} << "CSS Validation" << "The following errors were found." + howTo
        << QStringList{"p\tcolr"};
    QTest::addRow("today: grouped and counted")
        << false << selectors << "CSS Validation: 2 errors, 0 advice, 1 query"
        << "The following errors and query were found." + howTo << QStringList{".1a\t", ".2b\t", "p\tcolr"};
    QTest::addRow("today: a query alone is not called an error")
        << false << QStringList{"p"} << "CSS Validation: 0 errors, 0 advice, 1 query"
        << "No errors were found, only the following query." + howTo << QStringList{"p\tcolr"};
}

void TestValidationWindow::reportFollowsTheRules()
{
    QFETCH(bool, original);
    QFETCH(QStringList, selectors);
    QList<SheetItem> rules;
    // Only "p" gets a declaration, so each rule yields exactly one finding: either its class name
    // or the unknown property.
    for (const QString &selector : selectors)
        rules.append({selector, selector == QLatin1String("p") ? QStringList{QStringLiteral("colr=red")} : QStringList()});
    m_doc->replaceSheet(sheetOf(rules));
    m_rules = original ? ValidationRules::Original : ValidationRules::Today;
    m_controller->ValidateStyleSheet1Click();
    // Restored before the first check, since a failing check leaves the function at once and later
    // tests would inherit the original rules.
    m_rules = ValidationRules::Today;
    TCSSVal *report = m_controller->report();
    QVERIFY(report);
    QTEST(report->windowTitle(), "title");
    QTEST(report->m_explanationLabel->text(), "explanation");
    QStringList rows;
    for (int i = 0; i < report->m_findingList->count(); ++i)
        rows << report->m_findingList->item(i)->text().section(QLatin1Char('\t'), 0, 1);
    QTEST(rows, "rows");
}

void TestValidationWindow::columnsFollowMeasuredWidths()
{
    m_doc->replaceSheet(sheetOf({{QStringLiteral("P.averyveryverylongclassname"), {QStringLiteral("colr=red")}}}));
    m_controller->ValidateStyleSheet1Click();
    TCSSVal *report = m_controller->report();
    // The first column is measured in bold and the second in the normal font. Measuring here as
    // well keeps the test independent of the font installed.
    QFont bold = report->font();
    bold.setBold(true);
    const int w1 = QFontMetrics(bold).horizontalAdvance(QStringLiteral("P.averyveryverylongclassname"));
    const int w2 = QFontMetrics(report->font()).horizontalAdvance(QStringLiteral("colr"));
    // The second column starts 38 pixels after the widest selector, and the third 16 pixels after
    // the end of the second column's text. With widths of 200 and 30 that makes 238 and 200 + 30 +
    // 54 = 284.
    QCOMPARE(report->ColumnTwoX, w1 + 38);
    QCOMPARE(report->ColumnThreeX, w1 + w2 + 54);
}

void TestValidationWindow::locateSelectsRuleAndLine()
{
    // The faulty color sits in the third rule on its second line, so neither the rule index 2 nor
    // the line index 1 can be met by a default of 0.
    m_doc->replaceSheet(sheetOf({{QStringLiteral("P"), {}},
                                 {QStringLiteral("H1"), {}},
                                 {QStringLiteral("DIV"), {QStringLiteral("margin=0"), QStringLiteral("color=#GGHHII")}}}));
    // Starts from another rule, so that the jump to rule 2 is visible.
    m_doc->setCurrentRule(0);
    m_controller->ValidateStyleSheet1Click();
    TCSSVal *report = m_controller->report();
    QVERIFY(report);
    // The row is looked up by its text, so the test does not depend on how many other findings
    // precede it.
    int row = -1;
    for (int i = 0; i < report->m_findingList->count(); ++i) {
        if (report->m_findingList->item(i)->text().startsWith(QStringLiteral("DIV\tcolor")))
            row = i;
    }
    QVERIFY(row >= 0);
    report->m_findingList->setCurrentRow(row);
    report->TLBDblClick();
    QCOMPARE(m_doc->currentRule(), 2);
    QCOMPARE(m_doc->selectedLine(), 1);
    // A single true: locating ran once and ended on a declaration line.
    QCOMPARE(m_located, QList<bool>{true});
}

void TestValidationWindow::locateSelectorFindingFocusesSelectors()
{
    // The first rule is clean, so row 0 of the report belongs to rule 1.
    m_doc->replaceSheet(sheetOf({{QStringLiteral("P"), {}}, {QStringLiteral(".1a"), {}}}));
    m_controller->ValidateStyleSheet1Click();
    TCSSVal *report = m_controller->report();
    QVERIFY(report);
    report->m_findingList->setCurrentRow(0);
    report->TLBDblClick();
    QCOMPARE(m_doc->currentRule(), 1);
    // A selector finding has no declaration to select, so the hook receives false.
    QCOMPARE(m_located, QList<bool>{false});
}

void TestValidationWindow::locateAfterRuleWasDeleted()
{
    m_doc->replaceSheet(sheetOf({{QStringLiteral("P"), {}}, {QStringLiteral(".1a"), {}}}));
    m_doc->setCurrentRule(0);
    m_controller->ValidateStyleSheet1Click();
    // The report stays open and still lists a finding for rule 1, which no longer exists.
    m_doc->removeRule(1);
    TCSSVal *report = m_controller->report();
    report->m_findingList->setCurrentRow(0);
    report->TLBDblClick();
    // Activating the outdated row must leave the selection where it was instead of moving to an
    // index past the end.
    QCOMPARE(m_doc->currentRule(), 0);
}

void TestValidationWindow::locateInsideKeptBlockSelectsTheBlock()
{
    // The @media block is kept as one verbatim rule, at index 1 after P, although validation looks
    // at the declarations inside it.
    StyleSheet sheet = sheetOf({{QStringLiteral("P"), {}}});
    const QString block = QStringLiteral("@media print { .a { color: bleu } }");
    sheet.rules.append(SelectorRule::makeVerbatim(RuleKind::AtBlock, verbatimCaption(RuleKind::AtBlock, block), block));
    m_doc->replaceSheet(sheet);
    m_doc->setCurrentRule(0);
    m_controller->ValidateStyleSheet1Click();
    TCSSVal *report = m_controller->report();
    QVERIFY(report);
    // The selector column names the block together with the inner selector, so the reader can tell
    // where in the block the finding lies.
    QCOMPARE(report->m_findingList->item(0)->text(), QStringLiteral("@media print { .a }\tcolor\tbleu"));
    report->m_findingList->setCurrentRow(0);
    report->TLBDblClick();
    QCOMPARE(m_doc->currentRule(), 1);
    // The inner declaration has no line of its own in the document, so the block is selected as a
    // whole and the hook receives false.
    QCOMPARE(m_located, QList<bool>{false});
}

void TestValidationWindow::recheckClosesWhenFixed()
{
    m_doc->replaceSheet(sheetOf({{QStringLiteral(".1a"), {}}}));
    m_controller->ValidateStyleSheet1Click();
    // QPointer turns null when the window is destroyed, which lets the test wait for that without
    // holding a dangling pointer.
    QPointer<TCSSVal> report = m_controller->report();
    QVERIFY(report);
    // Moving the digit behind the letter removes the only finding, so the recheck has nothing left
    // to list.
    m_doc->renameRule(0, QStringLiteral(".a1"));
    QString seen;
    // The recheck of a clean sheet opens the message box, so the answer must be ready before the
    // button handler runs.
    answerMessageBox(this, &seen);
    report->Button3Click();
    QCOMPARE(seen, QStringLiteral("No errors were found.      "));
    // Runs the event loop until the window is gone, which also covers a deletion that is deferred.
    QTRY_VERIFY(!report);
}

void TestValidationWindow::placementIsStoredAndRestored()
{
    m_doc->replaceSheet(sheetOf({{QStringLiteral(".1a"), {}}}));
    m_controller->ValidateStyleSheet1Click();
    QPointer<TCSSVal> report = m_controller->report();
    // With nothing stored in m_bounds the report opens at its default place, whose top comes from
    // the defaultTop hook.
    QCOMPARE(report->x(), 445);
    QCOMPARE(report->y(), 120);
    report->setGeometry(50, 60, 400, 300);
    report->close();
    // The old report has to be gone first, so that the next validation builds a new window and its
    // geometry can only come from m_bounds.
    QTRY_VERIFY(!report);
    QCOMPARE(m_bounds.left, 50);
    QCOMPARE(m_bounds.width, 400);
    m_controller->ValidateStyleSheet1Click();
    // All four values must return, including the top and height that were not compared in m_bounds
    // above.
    QCOMPARE(m_controller->report()->geometry(), QRect(50, 60, 400, 300));
}

void TestValidationWindow::closeReport()
{
    m_doc->replaceSheet(sheetOf({{QStringLiteral(".1a"), {}}}));
    m_controller->ValidateStyleSheet1Click();
    QPointer<TCSSVal> report = m_controller->report();
    m_controller->CloseValidationReport();
    QTRY_VERIFY(!report);
    // A second call with no report open must be harmless.
    m_controller->CloseValidationReport();
}

// Creates the application object that the widgets in these tests need.
QTEST_MAIN(TestValidationWindow)
#include "tst_validationwindow.moc"
