/*
 * Exercises StyleDocument as a list of rules plus a working copy of the current rule's property
 * lines. A test replaces the sheet, selects a current rule to load its lines, edits them and
 * compares the result. After an edit sheet() still shows the old lines, while committedSheet()
 * shows the edited ones, so the choice between the two matters in every check. Where an item model
 * tester is attached, it verifies the model's own signals and indexes while the document changes.
 */
#include "core/sheet/PropertyLineModel.h"
#include "core/sheet/RuleListModel.h"
#include "core/sheet/StyleDocument.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include "SheetText.h"

class TestStyleDocument : public QObject
{
    Q_OBJECT

private slots:
    void displayLineConversion_data();
    void displayLineConversion();
    void duplicateNamesSurviveSelectionRoundTrip();
    void setPropertyValue_data();
    void setPropertyValue();
    void findTagNamespace_data();
    void findTagNamespace();
    void moveRuleKeepsCurrent_data();
    void moveRuleKeepsCurrent();
    void removingCurrentRuleDropsItsLines();
    void verbatimItemsKeepTheirText();
    void committedSheetSeesUncommittedLines();
};

void TestStyleDocument::displayLineConversion_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("line");
    QTest::addRow("plain") << "font-size=11pt" << "font-size: 11pt";
    // Only the first separator is converted in each direction. The later = in opacity=50 and the
    // colon after progid belong to the value and must come through unchanged.
    QTest::addRow("value with = and :")
        << "filter=progid:DXImageTransform.Microsoft.Alpha(opacity=50)"
        << "filter: progid:DXImageTransform.Microsoft.Alpha(opacity=50)";
    // The blank after the colon stays even without a value. The next row has no separator, so the
    // two entries remain distinct in both forms.
    QTest::addRow("empty value") << "color=" << "color: ";
    QTest::addRow("no separator at all") << "color" << "color";
}

void TestStyleDocument::displayLineConversion()
{
    QFETCH(QString, entry);
    QFETCH(QString, line);
    QCOMPARE(PropertyEntry(entry).displayLine(), line);
    // The way back must restore the exact entry, or showing a rule and storing it again would
    // alter the sheet.
    QCOMPARE(PropertyEntry::fromDisplayLine(line).text(), entry);
}

void TestStyleDocument::duplicateNamesSurviveSelectionRoundTrip()
{
    StyleDocument doc;
    // The testers are attached before the sheet is loaded, so the model changes made by the
    // replacement are checked too. They report failures by themselves.
    QAbstractItemModelTester rulesTester(doc.ruleModel());
    QAbstractItemModelTester linesTester(doc.propertyModel());
    doc.replaceSheet(sheetOf({{QStringLiteral("P"), {QStringLiteral("color=red"), QStringLiteral("color=blue")}},
                              {QStringLiteral("H1"), {}}}));
    doc.setCurrentRule(0);
    QCOMPARE(doc.propertyLines(), QStringList({QStringLiteral("color: red"), QStringLiteral("color: blue")}));
    doc.setCurrentRule(1);
    QVERIFY(doc.propertyLines().isEmpty());
    // Going from rule 0 to 1 and back stores and reloads the lines. If they were keyed by property
    // name, one of the two color lines would be lost.
    doc.setCurrentRule(0);
    QCOMPARE(entryTexts(doc.rule(0)), QStringList({QStringLiteral("color=red"), QStringLiteral("color=blue")}));
    QCOMPARE(doc.propertyModel()->rowCount(), 2);
}

void TestStyleDocument::setPropertyValue_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("selected");

    // The line is lower-cased for the comparison, so Color: blue matches color: and is replaced as
    // a whole. The result takes its spelling from the prefix.
    QTest::addRow("lower-cased start matches")
        << QStringList{"Color: blue", "margin: 0"} << "color: " << "#FF0000"
        << QStringList{"color: #FF0000", "margin: 0"} << 0;
    QTest::addRow("appended when missing")
        << QStringList{"margin: 0"} << "color: " << "#FF0000"
        << QStringList{"margin: 0", "color: #FF0000"} << 1;
    // Only the line is lower-cased, not the prefix, so a prefix with a capital equals no line and
    // a second line is appended. Callers have to pass prefixes in lower case.
    QTest::addRow("capitalised prefix never matches")
        << QStringList{"Color: blue"} << "Color: " << "red"
        << QStringList{"Color: blue", "Color: red"} << 1;
    QTest::addRow("first of two matches")
        << QStringList{"a: 1", "color: x", "color: y"} << "color: " << "z"
        << QStringList{"a: 1", "color: z", "color: y"} << 1;
}

void TestStyleDocument::setPropertyValue()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, prefix);
    QFETCH(QString, value);
    QFETCH(QStringList, expected);
    QFETCH(int, selected);

    StyleDocument doc;
    QAbstractItemModelTester tester(doc.propertyModel());
    doc.replaceSheet(sheetOf({{QStringLiteral("P"), {}}}));
    doc.setCurrentRule(0);
    doc.setPropertyLines(lines);
    QSignalSpy refresh(&doc, &StyleDocument::refreshPreviewRequested);
    // Loading lines must not count as an edit. The flag checked further down is then set by
    // SetPropertyValue() alone.
    QVERIFY(!doc.isModified());

    // The return value is the index of the line replaced or appended, and that line also becomes
    // the selected one.
    QCOMPARE(doc.SetPropertyValue(prefix, value), selected);
    QCOMPARE(doc.propertyLines(), expected);
    QCOMPARE(doc.selectedLine(), selected);
    QVERIFY(doc.isModified());
    QCOMPARE(refresh.count(), 1);
}

void TestStyleDocument::findTagNamespace_data()
{
    QTest::addColumn<QStringList>("selectors");
    QTest::addColumn<QString>("ns");
    // In the selector the colon is escaped with a backslash, and the namespace is the part before
    // it. H1:hover in the next row has a plain colon, which starts a pseudo-class and gives no
    // namespace.
    QTest::addRow("first namespaced tag wins")
        << QStringList{"P", "my\\:widget", "your\\:thing"} << "my";
    QTest::addRow("none") << QStringList{"P", "H1:hover"} << "";
}

void TestStyleDocument::findTagNamespace()
{
    QFETCH(QStringList, selectors);
    QFETCH(QString, ns);
    StyleDocument doc;
    StyleSheet sheet;
    for (const QString &s : selectors)
        sheet.rules << SelectorRule::makeRule(s);
    doc.replaceSheet(sheet);
    QCOMPARE(doc.FindTagNamespace(), ns);
}

void TestStyleDocument::moveRuleKeepsCurrent_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("order");
    QTest::addColumn<int>("currentAfter");
    // The target is the index after the move: A is taken out of A B C D and ends at index 2,
    // giving B C A D.
    QTest::addRow("move current down") << 0 << 2 << 0 << "B C A D" << 2;
    // D passes over the current rule B, which shifts from index 1 to 2. In the next row A leaves
    // from above C, so C shifts from 2 to 1.
    QTest::addRow("move other over current") << 3 << 0 << 1 << "D A B C" << 2;
    QTest::addRow("move other below current") << 0 << 3 << 2 << "B C D A" << 1;
    QTest::addRow("no move") << 1 << 1 << 1 << "A B C D" << 1;
}

void TestStyleDocument::moveRuleKeepsCurrent()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, current);
    QFETCH(QString, order);
    QFETCH(int, currentAfter);

    StyleDocument doc;
    QAbstractItemModelTester tester(doc.ruleModel());
    doc.replaceSheet(sheetOf({{"A", {}}, {"B", {}}, {"C", {}}, {"D", {}}}));
    doc.setCurrentRule(current);
    const QString currentName = doc.rule(current).selector;
    // This line is still in the working copy when the rule moves. It would end up in the wrong
    // rule if the current index were not adjusted with the move.
    doc.appendPropertyLine(QStringLiteral("color: red"));
    doc.moveRule(from, to);
    QCOMPARE(selectors(doc).join(QLatin1Char(' ')), order);
    QCOMPARE(doc.currentRule(), currentAfter);
    QCOMPARE(doc.rule(currentAfter).selector, currentName);
    // The working copy still belongs to the moved current rule.
    QCOMPARE(entryTexts(doc.committedSheet().rules.at(currentAfter)), QStringList{"color=red"});
}

void TestStyleDocument::removingCurrentRuleDropsItsLines()
{
    StyleDocument doc;
    QAbstractItemModelTester rules(doc.ruleModel());
    QAbstractItemModelTester lines(doc.propertyModel());
    doc.replaceSheet(sheetOf({{"A", {"a=1"}}, {"B", {"b=2"}}}));
    doc.setCurrentRule(0);
    doc.removeRule(0);
    // The selection is cleared and does not pass to B, although B now has index 0.
    QCOMPARE(doc.currentRule(), -1);
    QVERIFY(doc.propertyLines().isEmpty());
    // Had the dropped lines of A been written back to index 0, they would have overwritten those
    // of B.
    QCOMPARE(entryTexts(doc.rule(0)), QStringList{"b=2"});
    // Lines cannot be added without a current rule.
    doc.appendPropertyLine(QStringLiteral("x: 1"));
    QVERIFY(doc.propertyLines().isEmpty());
}

void TestStyleDocument::verbatimItemsKeepTheirText()
{
    StyleDocument doc;
    StyleSheet sheet;
    const QString media = QStringLiteral("@media print {\n  P { color: red; }\n}");
    sheet.rules << SelectorRule::makeVerbatim(RuleKind::AtBlock, verbatimCaption(RuleKind::AtBlock, media), media);
    doc.replaceSheet(sheet);
    QCOMPARE(doc.rule(0).selector, QStringLiteral("@media print"));
    // Selecting and deselecting loads and stores property lines. An at-block has none, and its
    // text must not be rebuilt from an empty list.
    doc.setCurrentRule(0);
    doc.setCurrentRule(-1);
    QCOMPARE(doc.rule(0).verbatim, media);
    // The caption is derived anew from the text before the first brace. The colon inside
    // min-width: 40em does not cut it short.
    doc.setVerbatimText(0, QStringLiteral("@media screen and (min-width: 40em) { A { color: blue } }"));
    QCOMPARE(doc.rule(0).selector, QStringLiteral("@media screen and (min-width: 40em)"));
}

void TestStyleDocument::committedSheetSeesUncommittedLines()
{
    StyleDocument doc;
    doc.replaceSheet(sheetOf({{"P", {"color=red"}}}));
    doc.setCurrentRule(0);
    // The edit is not followed by a change of the current rule, so it exists in the working copy
    // alone.
    doc.setPropertyLine(0, QStringLiteral("color: blue"));
    QCOMPARE(entryTexts(doc.sheet().rules.at(0)), QStringList{"color=red"});
    QCOMPARE(entryTexts(doc.committedSheet().rules.at(0)), QStringList{"color=blue"});
}

QTEST_GUILESS_MAIN(TestStyleDocument)
#include "tst_styledocument.moc"
