/*
 * Drives the selector commands on a bare StyleDocument, with no window: reordering rules, copying
 * a property line onto another rule, deleting, appending and renaming. Each case builds a Fixture,
 * chooses the current rule, calls one free function and then compares rule order, entries,
 * property lines and the modified flag. The current rule has to be set before the call, because
 * reordering, deleting and renaming take the rule to act on from the document, not from an
 * argument. Entries are compared as name=value and the editable property lines as name: value, so
 * the same data appears in two spellings.
 */
#include "core/commands/SelectorCommands.h"
#include "core/sheet/PropertyLineModel.h"
#include "core/sheet/RuleListModel.h"
#include "core/sheet/StyleDocument.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "SheetText.h"

using namespace SelectorCommands;

namespace {

// A document whose models are watched by the model tester for the whole test.
struct Fixture
{
    // Declared ahead of the testers because their initialisers ask it for its models; it is also
    // destroyed after them, so they never watch a dead model.
    StyleDocument document;
    QAbstractItemModelTester rules{document.ruleModel(), QAbstractItemModelTester::FailureReportingMode::QtTest};
    QAbstractItemModelTester lines{document.propertyModel(),
                                   QAbstractItemModelTester::FailureReportingMode::QtTest};

    // Gives each rule one entry whose value is the rule's own name, such as width=A for A. A
    // command that moved a name without its entries would then show up in the comparison.
    explicit Fixture(const QStringList &names)
    {
        StyleSheet sheet;
        for (const QString &n : names)
            sheet.rules << SelectorRule::makeRule(n, entries({QStringLiteral("width=") + n}));
        // Leaves the document unmodified and with no current rule, which the tests rely on as
        // their starting point.
        document.replaceSheet(sheet);
    }
};

} // namespace

class TestSelectorCommands : public QObject
{
    Q_OBJECT
private slots:
    void reorder_data();
    void reorder();
    void reorderKeepsUncommittedLines();
    void reorderWithoutSelection();
    void propertyDrop_data();
    void propertyDrop();
    void propertyDropOnSelectedRule();
    void propertyDropOnKeptWholeItem();
    void deleteMovesSelection_data();
    void deleteMovesSelection();
    void appendAndRename();
};

void TestSelectorCommands::reorder_data()
{
    QTest::addColumn<int>("dragged");
    QTest::addColumn<int>("target");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<bool>("modified");

    const QStringList abcd{"A", "B", "C", "D"};
    // The dragged rule lands directly behind the target: taking A out leaves B, C, D, and putting
    // it behind C gives B, C, A, D. The same rule holds for upward moves, where D onto B gives A,
    // B, D, C.
    QTest::addRow("A onto C") << 0 << 2 << QStringList{"B", "C", "A", "D"} << true;
    QTest::addRow("D onto B") << 3 << 1 << QStringList{"A", "B", "D", "C"} << true;
    // Dropping a rule on itself is refused outright, unlike the next two rows, where the drop is
    // carried out and counts as a change although the order comes out the same.
    QTest::addRow("C onto C changes nothing") << 2 << 2 << abcd << false;
    QTest::addRow("D onto C keeps order, still modified") << 3 << 2 << abcd << true;
    QTest::addRow("B onto A lands second, not first") << 1 << 0 << abcd << true;
    QTest::addRow("D onto A") << 3 << 0 << QStringList{"A", "D", "B", "C"} << true;
    QTest::addRow("A onto D") << 0 << 3 << QStringList{"B", "C", "D", "A"} << true;
    // A target of -1 stands for no rule under the drop.
    QTest::addRow("no target") << 1 << -1 << abcd << false;
}

void TestSelectorCommands::reorder()
{
    QFETCH(int, dragged);
    QFETCH(int, target);
    QFETCH(QStringList, order);
    QFETCH(bool, modified);

    Fixture f({"A", "B", "C", "D"});
    // Read before the drop, since afterwards the index may belong to another rule.
    const QString moved = f.document.rule(dragged).selector;
    f.document.setCurrentRule(dragged);
    // The return value and the modified flag must agree, so one column serves for both.
    QCOMPARE(dropSelectorOn(f.document, target), modified);
    QCOMPARE(selectors(f.document), order);
    QCOMPARE(f.document.isModified(), modified);
    // The dragged rule stays selected, with its own entries.
    QCOMPARE(f.document.rule(f.document.currentRule()).selector, moved);
    QCOMPARE(f.document.propertyLines(), QStringList{QStringLiteral("width: ") + moved});
    for (int i = 0; i < f.document.ruleCount(); ++i)
        QCOMPARE(entryTexts(f.document.rule(i)), QStringList{QStringLiteral("width=") + order.at(i)});
}

void TestSelectorCommands::reorderKeepsUncommittedLines()
{
    Fixture f({"A", "B", "C"});
    f.document.setCurrentRule(0);
    // This line is added through the property list, not through the rule's entries. The drop has
    // to carry it into the rule before moving it, or color=red would be lost or left at the old
    // index.
    f.document.appendPropertyLine(QStringLiteral("color: red"));
    QVERIFY(dropSelectorOn(f.document, 2));
    QCOMPARE(selectors(f.document), (QStringList{"B", "C", "A"}));
    QCOMPARE(f.document.currentRule(), 2);
    QCOMPARE(entryTexts(f.document.rule(2)), (QStringList{"width=A", "color=red"}));
    QCOMPARE(f.document.propertyLines(), (QStringList{"width: A", "color: red"}));
}

void TestSelectorCommands::reorderWithoutSelection()
{
    Fixture f({"A", "B"});
    // No rule was made current, so there is nothing to drag even though the target index is valid.
    QVERIFY(!dropSelectorOn(f.document, 1));
    QCOMPARE(selectors(f.document), (QStringList{"A", "B"}));
    QVERIFY(!f.document.isModified());
}

void TestSelectorCommands::propertyDrop_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("target");
    QTest::addColumn<QStringList>("result");

    // The line is split into name and value, the name is lowercased and the value keeps its case:
    // Color: Red becomes color=Red. It takes the place of color=blue, so margin=0 stays second.
    QTest::addRow("replaces the first entry of that name")
        << "Color: Red" << QStringList{"color=blue", "margin=0"} << QStringList{"color=Red", "margin=0"};
    // Only the dragged name is lowercased. The stored name Color does not equal color, so the new
    // entry is appended and both remain.
    QTest::addRow("name differing in case is not replaced")
        << "Color: Red" << QStringList{"Color=blue"} << QStringList{"Color=blue", "color=Red"};
    QTest::addRow("only the first of two is replaced")
        << "color: red" << QStringList{"color=blue", "color=green"} << QStringList{"color=red", "color=green"};
    QTest::addRow("appended when missing") << "margin: 0" << QStringList{"color=blue"}
                                           << QStringList{"color=blue", "margin=0"};
    QTest::addRow("onto an empty rule") << "margin: 0" << QStringList{} << QStringList{"margin=0"};
    QTest::addRow("importance travels") << "color: red !important" << QStringList{"color=blue"}
                                        << QStringList{"color=red !important"};
    // The split is at the first colon, so the second one, and the equals sign after it, stay in
    // the value.
    QTest::addRow("value keeps later colons")
        << "filter: progid:X.Alpha(opacity=50)" << QStringList{}
        << QStringList{"filter=progid:X.Alpha(opacity=50)"};
    // Without a colon the name is empty and the trimmed text becomes the value, hence =orphan. No
    // entry has an empty name, so it is appended.
    QTest::addRow("line without colon is all value") << "  orphan  " << QStringList{"a=1"}
                                                     << QStringList{"a=1", "=orphan"};
}

void TestSelectorCommands::propertyDrop()
{
    QFETCH(QString, line);
    QFETCH(QStringList, target);
    QFETCH(QStringList, result);

    Fixture f({"A", "B"});
    // Rule 1 is filled before rule 0 becomes current, so the property list shows the source rule
    // and not the target.
    f.document.setRuleEntries(1, entries(target));
    f.document.setCurrentRule(0);
    f.document.setPropertyLines({line});
    // The spy is created after the setup, so that any refresh caused by the setup stays out of the
    // count and the drop must account for exactly one.
    QSignalSpy refresh(&f.document, &StyleDocument::refreshPreviewRequested);
    QVERIFY(dropPropertyOn(f.document, line, 1));
    QCOMPARE(entryTexts(f.document.rule(1)), result);
    // A copy: the source keeps its line.
    QCOMPARE(f.document.propertyLines(), QStringList{line});
    QVERIFY(f.document.isModified());
    QCOMPARE(refresh.count(), 1);
}

void TestSelectorCommands::propertyDropOnSelectedRule()
{
    Fixture f({"A", "B"});
    f.document.setCurrentRule(0);
    const StyleSheet before = f.document.sheet();
    // Dropping on the rule that is already current discards the line: width stays A, not 9px. It
    // still returns true and marks the document modified, unlike a selector dropped on itself.
    QVERIFY(dropPropertyOn(f.document, QStringLiteral("width: 9px"), 0));
    QCOMPARE(f.document.sheet(), before);
    QCOMPARE(f.document.propertyLines(), QStringList{"width: A"});
    QVERIFY(f.document.isModified());
}

void TestSelectorCommands::propertyDropOnKeptWholeItem()
{
    Fixture f({"A"});
    // A verbatim item keeps its whole source text instead of a list of entries, so it has nowhere
    // to take a property and the drop must be refused. Inserting it does not mark the document
    // modified, which the last check depends on.
    f.document.insertRule(1, SelectorRule::makeVerbatim(RuleKind::AtBlock, QStringLiteral("@media print"),
                                                         QStringLiteral("@media print { P { color: red } }")));
    f.document.setCurrentRule(0);
    const StyleSheet before = f.document.sheet();
    QVERIFY(!dropPropertyOn(f.document, QStringLiteral("color: red"), 1));
    QCOMPARE(f.document.sheet(), before);
    QVERIFY(!f.document.isModified());
}

void TestSelectorCommands::deleteMovesSelection_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<QStringList>("remaining");
    QTest::addColumn<int>("current");
    // The selected index stays the same while the rules move up: removing index 1 from A, B, C
    // leaves C at index 1.
    QTest::addRow("second of three selects the third") << 1 << QStringList{"A", "C"} << 1;
    QTest::addRow("first selects the new first") << 0 << QStringList{"B", "C"} << 0;
    // Index 2 no longer exists after the deletion, and the selection is cleared instead of falling
    // back to B.
    QTest::addRow("last leaves nothing selected") << 2 << QStringList{"A", "B"} << -1;
}

void TestSelectorCommands::deleteMovesSelection()
{
    QFETCH(int, selected);
    QFETCH(QStringList, remaining);
    QFETCH(int, current);

    Fixture f({"A", "B", "C"});
    f.document.setCurrentRule(selected);
    QVERIFY(deleteCurrentSelector(f.document));
    QCOMPARE(selectors(f.document), remaining);
    QCOMPARE(f.document.currentRule(), current);
    QVERIFY(f.document.isModified());
    // With nothing selected there is no remaining name to look up, since at(-1) would be out of
    // range; the property list must be empty instead.
    if (current < 0)
        QVERIFY(f.document.propertyLines().isEmpty());
    else
        QCOMPARE(f.document.propertyLines(), QStringList{QStringLiteral("width: ") + remaining.at(current)});
}

void TestSelectorCommands::appendAndRename()
{
    Fixture f({"A"});
    // Without a current rule both commands refuse and leave the document unmodified.
    QVERIFY(!deleteCurrentSelector(f.document));
    QVERIFY(!renameCurrentSelector(f.document, QStringLiteral("X")));
    QVERIFY(!f.document.isModified());

    f.document.setCurrentRule(0);
    f.document.appendPropertyLine(QStringLiteral("color: red"));
    // A name made of blanks is accepted and stored untrimmed. The new rule becomes current, so the
    // line added just before must first be saved into rule 0.
    appendSelector(f.document, QStringLiteral("   "));
    QCOMPARE(selectors(f.document), (QStringList{"A", "   "}));
    QCOMPARE(f.document.currentRule(), 1);
    QVERIFY(f.document.propertyLines().isEmpty());
    QCOMPARE(entryTexts(f.document.rule(0)), (QStringList{"width=A", "color=red"}));
    QVERIFY(f.document.isModified());

    // In the C++ literal the backslash is doubled; the selector itself is my\:card, with the colon
    // escaped as CSS requires inside a name.
    QVERIFY(renameCurrentSelector(f.document, QStringLiteral("my\\:card")));
    QCOMPARE(selectors(f.document), (QStringList{"A", "my\\:card"}));
}

// Models and signals need no more than a core application, so the test runs without a display.
QTEST_GUILESS_MAIN(TestSelectorCommands)
#include "tst_selectorcommands.moc"
