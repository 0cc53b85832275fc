// The document's history without a window: generated runs of edits through the one
// document API, each step undone and redone against the sheet and selection it left.
#include "core/sheet/PropertyLineModel.h"
#include "core/sheet/RuleListModel.h"
#include "core/sheet/StyleDocument.h"

#include <QAbstractItemModelTester>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

#include "SheetText.h"

namespace {

// A snapshot held by value, so the copies kept in before and after stay as they were while the
// document goes on changing.
struct State
{
    StyleSheet sheet;
    EditSelection selection;
};

State stateOf(StyleDocument &document)
{
    return {document.committedSheet(), document.editSelection()};
}

// The tests address these rules by position: 0 is body with two lines, 1 is the verbatim @media
// block, 2 is h1 and 3 is .empty with no lines. The mix gives the random run a rule without
// property lines to edit and one where there is no line to pick.
StyleSheet startSheet()
{
    StyleSheet sheet;
    sheet.rules << SelectorRule::makeRule(QStringLiteral("body"), {PropertyEntry(QStringLiteral("color=black")),
                                                                    PropertyEntry(QStringLiteral("margin=0"))});
    sheet.rules << SelectorRule::makeVerbatim(RuleKind::AtBlock, QStringLiteral("@media print"),
                                              QStringLiteral("@media print { p { color: red } }"));
    sheet.rules << SelectorRule::makeRule(QStringLiteral("h1"), {PropertyEntry(QStringLiteral("font-size=2em"))});
    sheet.rules << SelectorRule::makeRule(QStringLiteral(".empty"));
    return sheet;
}

// One random command through the public API, ended as commands end (flushEdit).
void randomCommand(StyleDocument &d, QRandomGenerator &random)
{
    // Gives an index from 0 to n - 1, or -1 when there is nothing to pick from. The -1 reaches
    // setCurrentRule and setSelectedLine, so an empty sheet or rule is tried too; commands that
    // need a real index check the count first.
    const auto pick = [&random](int n) { return n > 0 ? int(random.bounded(n)) : -1; };
    const QString word = QStringLiteral("v%1").arg(random.bounded(1000));
    const int rules = d.ruleCount();
    const int current = d.currentRule();
    // The test for current >= 0 has to come first, as it keeps rule() from being asked for index
    // -1. The property line commands below run only when this holds.
    const bool plain = current >= 0 && !d.rule(current).isVerbatim();
    const int lines = int(d.propertyLines().size());
    // Selection moves between commands are not steps of their own.
    if (random.bounded(3) == 0) {
        d.setCurrentRule(pick(rules));
        return;
    }
    // One call in three has already moved the rule selection; a third of the rest move the line
    // selection here. That leaves 4 in 9 calls for the commands below. Returning before flushEdit
    // leaves nothing open, since the previous command flushed its own change.
    if (random.bounded(3) == 0) {
        d.setSelectedLine(pick(lines));
        return;
    }
    // The bound is exclusive, so the draw is 0 to 11 and has to grow with any case added below.
    switch (random.bounded(12)) {
    case 0:
        if (plain)
            d.SetPropertyValue(QStringLiteral("color: "), word);
        break;
    // Lines are written here as "name: value", while a PropertyEntry takes "name=value".
    case 1:
        if (plain && lines > 0)
            d.setPropertyLine(pick(lines), QStringLiteral("margin: ") + word);
        break;
    // The extra place allows inserting after the last line: with two lines the index is 0, 1 or 2,
    // and with none it is 0.
    case 2:
        if (plain)
            d.insertPropertyLine(pick(lines + 1), QStringLiteral("padding: ") + word);
        break;
    case 3:
        if (plain && lines > 0)
            d.removePropertyLine(pick(lines));
        break;
    // This needs neither a selection nor an existing rule, so a run that has removed all its rules
    // can still grow a sheet again.
    case 4:
        d.insertRule(pick(rules + 1), SelectorRule::makeRule(word, {PropertyEntry(QStringLiteral("a=b"))}));
        break;
    case 5:
        if (rules > 0)
            d.removeRule(pick(rules));
        break;
    // Both picks may give the same index. A move that changes nothing need not make a step, which
    // is why the caller counts steps and not commands.
    case 6:
        if (rules > 1)
            d.moveRule(pick(rules), pick(rules));
        break;
    case 7:
        if (rules > 0)
            d.renameRule(pick(rules), word);
        break;
    case 8:
        if (rules > 0)
            d.setRuleEntries(pick(rules), {PropertyEntry(QStringLiteral("x=") + word)});
        break;
    // Earlier commands may have moved or removed the verbatim rule, so it is searched for. The
    // inner break ends the loop at the first one found; without any, the command does nothing.
    case 9:
        for (int i = 0; i < rules; ++i) {
            if (d.rule(i).isVerbatim()) {
                d.setVerbatimText(i, QStringLiteral("@media ") + word + QStringLiteral(" { }"));
                break;
            }
        }
        break;
    case 10:
        if (plain)
            d.setPropertyLines({QStringLiteral("top: ") + word, QStringLiteral("left: 0")});
        break;
    // The braces matter: leaving them destroys the scope, which closes the group before flushEdit
    // runs below.
    case 11: {
        // Several changes named as one step.
        const StyleDocument::EditScope step(d, QStringLiteral("Group"));
        d.insertRule(0, SelectorRule::makeRule(word));
        d.setCurrentRule(0);
        d.appendPropertyLine(QStringLiteral("z-index: 1"));
        d.setSelectedLine(0);
        break;
    }
    }
    // A change such as a rename stays pending until it is flushed. Without this call it could run
    // into the next command, and the caller's count of one step per command would fail.
    d.flushEdit();
}

} // namespace

class TestDocumentEdit : public QObject
{
    Q_OBJECT

private slots:
    void everyStepUndoesAndRedoes_data();
    void everyStepUndoesAndRedoes();
    void stepsAreNamedAfterTheCommand_data();
    void stepsAreNamedAfterTheCommand();
    void stepKeepsTheChangeNotTheSheet();
    void replayIsNotRecorded();
    void freshHistoryDropsUnfinishedChanges();
    void modifiedIsTheCleanState();
};

// The seed fixes the whole run, so a failing row can be repeated by its name.
void TestDocumentEdit::everyStepUndoesAndRedoes_data()
{
    QTest::addColumn<quint32>("seed");
    for (quint32 seed = 1; seed <= 40; ++seed)
        QTest::addRow("seed %u", seed) << seed;
}

void TestDocumentEdit::everyStepUndoesAndRedoes()
{
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);
    StyleDocument document;
    // The testers check the models' signals and indexes during the commands and also during undo
    // and redo. They are declared after the document, so they are destroyed before it.
    QAbstractItemModelTester rules(document.ruleModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester lines(document.propertyModel(),
                                   QAbstractItemModelTester::FailureReportingMode::QtTest);
    document.replaceSheet(startSheet());
    document.startFreshHistory();
    document.setCurrentRule(0);

    QList<DocumentEdit> steps;
    // Connected after the setup, so the list holds only steps made by the random commands. It
    // stays connected during the replay, which the last check relies on.
    connect(&document, &StyleDocument::editRecorded, this, [&steps](const DocumentEdit &e) { steps << e; });
    // The state each step started from and the one it left.
    QList<State> before;
    QList<State> after;
    for (int i = 0; i < 120; ++i) {
        const qsizetype count = steps.size();
        // Taken before the command because a command may move the selection as well as change the
        // sheet, and undo has to bring back both.
        const State start = stateOf(document);
        randomCommand(document, random);
        if (steps.size() == count)
            continue; // a selection move alone is no step
        // The grouped command makes several changes, yet it too must add exactly one step.
        QCOMPARE(steps.size(), count + 1);
        before << start;
        after << stateOf(document);
    }
    // Guards against a run that tests almost nothing. About 53 of the 120 calls reach a command
    // (120 * 4 / 9), and some of those do nothing, so 25 leaves room for an unlucky seed.
    QVERIFY(steps.size() > 25);
    const qsizetype recorded = steps.size();
    // Newest first, as a step can only be undone from the sheet it left. The selection may have
    // moved between two steps without being recorded, so before.at(i) can differ there from
    // after.at(i - 1); the step itself must restore it.
    for (qsizetype i = steps.size() - 1; i >= 0; --i) {
        steps.at(i).undo(document);
        const State now = stateOf(document);
        QVERIFY2(now.sheet == before.at(i).sheet,
                 qPrintable(QStringLiteral("undo %1: %2 != %3").arg(i).arg(describe(now.sheet), describe(before.at(i).sheet))));
        QCOMPARE(now.selection.rule, before.at(i).selection.rule);
        QCOMPARE(now.selection.line, before.at(i).selection.line);
    }
    // The undo loop ended at the state before step 0, so redo starts there and goes forward.
    for (qsizetype i = 0; i < steps.size(); ++i) {
        steps.at(i).redo(document);
        const State now = stateOf(document);
        QVERIFY2(now.sheet == after.at(i).sheet, qPrintable(QStringLiteral("redo %1").arg(i)));
        QCOMPARE(now.selection.rule, after.at(i).selection.rule);
        QCOMPARE(now.selection.line, after.at(i).selection.line);
    }
    // Any step recorded by the replay would have made the list longer.
    QCOMPARE(steps.size(), recorded);
}

void TestDocumentEdit::stepsAreNamedAfterTheCommand_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("caption");
    QTest::newRow("a value is set under its property's name") << 0 << "Set color";
    QTest::newRow("a group keeps its outer name") << 1 << "Paste";
    QTest::newRow("changes outside a group") << 2 << "Edit";
}

void TestDocumentEdit::stepsAreNamedAfterTheCommand()
{
    QFETCH(int, command);
    QFETCH(QString, caption);
    StyleDocument document;
    document.replaceSheet(startSheet());
    document.setCurrentRule(0);
    document.startFreshHistory();
    QStringList captions;
    connect(&document, &StyleDocument::editRecorded, this,
            [&captions](const DocumentEdit &e) { captions << e.caption(); });
    // Only the last branch ends its change by hand. Setting a value is recorded at once, and the
    // group is recorded when its scope ends at the closing brace, before the captions are
    // compared.
    if (command == 0) {
        document.SetPropertyValue(QStringLiteral("color: "), QStringLiteral("red"));
    } else if (command == 1) {
        const StyleDocument::EditScope step(document, QStringLiteral("Paste"));
        document.SetPropertyValue(QStringLiteral("color: "), QStringLiteral("red"));
        document.removeRule(2);
    } else {
        document.removePropertyLine(0);
        document.commitEdit();
    }
    // Comparing the whole list checks the number of steps together with the name: a group that
    // also recorded "Set color" would fail.
    QCOMPARE(captions, QStringList{caption});
}

void TestDocumentEdit::stepKeepsTheChangeNotTheSheet()
{
    StyleDocument document;
    StyleSheet big;
    for (int i = 0; i < 2000; ++i)
        big.rules << SelectorRule::makeRule(QStringLiteral(".r%1").arg(i), {PropertyEntry(QStringLiteral("a=b"))});
    document.replaceSheet(big);
    document.startFreshHistory();
    document.setCurrentRule(5);
    QList<DocumentEdit> steps;
    connect(&document, &StyleDocument::editRecorded, this, [&steps](const DocumentEdit &e) { steps << e; });
    document.SetPropertyValue(QStringLiteral("color: "), QStringLiteral("red"));
    // The value change added a line and no rule, so index 7 is still .r7.
    document.removeRule(7);
    document.commitEdit();
    QCOMPARE(steps.size(), 2);
    // Neither step holds a sheet: a value change keeps its line, a delete keeps its rule.
    QCOMPARE(steps.at(0).changes().size(), 1);
    // Rule .r5 holds only a=b, so setting color has no line to replace and must insert one.
    QVERIFY(std::holds_alternative<SheetChange::InsertLine>(steps.at(0).changes().at(0)));
    QCOMPARE(steps.at(1).changes().size(), 1);
    const auto *removed = std::get_if<SheetChange::RemoveRule>(&steps.at(1).changes().at(0));
    QVERIFY(removed);
    QCOMPARE(removed->rule.selector, QStringLiteral(".r7"));
}

void TestDocumentEdit::replayIsNotRecorded()
{
    StyleDocument document;
    document.replaceSheet(startSheet());
    document.setCurrentRule(0);
    document.startFreshHistory();
    QList<DocumentEdit> steps;
    connect(&document, &StyleDocument::editRecorded, this, [&steps](const DocumentEdit &e) { steps << e; });
    document.SetPropertyValue(QStringLiteral("color: "), QStringLiteral("red"));
    QCOMPARE(steps.size(), 1);
    // A copy, so the replay does not depend on an element of a list that would grow if the replay
    // were recorded.
    const DocumentEdit step = steps.constFirst();
    step.undo(document);
    step.redo(document);
    // A later command is one step, with nothing of the replay in it.
    document.flushEdit();
    document.renameRule(0, QStringLiteral("main"));
    document.flushEdit();
    QCOMPARE(steps.size(), 2);
    // Changes left pending by the undo or redo would show up here as extra changes in the rename's
    // step.
    QCOMPARE(steps.at(1).changes().size(), 1);
}

void TestDocumentEdit::freshHistoryDropsUnfinishedChanges()
{
    StyleDocument document;
    document.replaceSheet(startSheet());
    QList<DocumentEdit> steps;
    connect(&document, &StyleDocument::editRecorded, this, [&steps](const DocumentEdit &e) { steps << e; });
    // The listener is already connected and replaceSheet has just run, so a step made from that
    // replacement would be counted below, as would its changes if they joined the removal.
    document.startFreshHistory();
    document.removeRule(0);
    document.flushEdit();
    QCOMPARE(steps.size(), 1);
    QCOMPARE(steps.at(0).changes().size(), 1);
}

// SetModified moves the clean state and ends no step; a step leaves the clean state; the
// history's report is taken without being sent back to it.
void TestDocumentEdit::modifiedIsTheCleanState()
{
    StyleDocument document;
    document.replaceSheet(startSheet());
    document.startFreshHistory();
    QList<DocumentEdit> steps;
    connect(&document, &StyleDocument::editRecorded, this, [&steps](const DocumentEdit &e) { steps << e; });
    QSignalSpy moved(&document, &StyleDocument::cleanStateMoved);

    // Left unflushed on purpose, so that SetModified is called while a change is still pending.
    document.renameRule(0, QStringLiteral("main"));
    document.SetModified(true);
    QVERIFY(document.isModified());
    QVERIFY(steps.isEmpty());
    QCOMPARE(moved.count(), 1);
    QCOMPARE(moved.last().at(0).toBool(), false);

    document.SetModified(false);
    QVERIFY(!document.isModified());
    QCOMPARE(moved.last().at(0).toBool(), true);
    // The change made before is still one step of its own, and it leaves the clean state.
    document.flushEdit();
    // The flush records the rename and sets the modified flag without another cleanStateMoved.
    QCOMPARE(steps.size(), 1);
    QVERIFY(document.isModified());

    document.setHistoryClean(true);
    QVERIFY(!document.isModified());
    document.setHistoryClean(false);
    QVERIFY(document.isModified());
    // The two signals came from SetModified(true) and SetModified(false). The two setHistoryClean
    // calls changed the flag but added none; a signal there would send the history its own report.
    QCOMPARE(moved.count(), 2);
}

QTEST_MAIN(TestDocumentEdit)
#include "tst_documentedit.moc"
