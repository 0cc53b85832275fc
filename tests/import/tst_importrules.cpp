/*
 * Checks how imported style rules are merged into a sheet, from single entry lists up to a whole
 * document. The lowest tests compare mergeImportedEntries() with fixed tables and with
 * literalMerge(), a plain reference version fed the same random lists. Above them, rules go
 * through MergeImportedRule() and importRules() into a StyleDocument, whose rules, selection and
 * modified flag are then read back. The last test starts from text on both sides, so parsing,
 * filtering and merging run in sequence. Results are compared as short "name=value" strings.
 */
#include "core/import/ImportRules.h"
#include "core/sheet/PropertyLineModel.h"
#include "core/sheet/RuleListModel.h"
#include "core/sheet/StyleDocument.h"
#include "core/sheet/StyleTextParser.h"

#include <QAbstractItemModelTester>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

#include "SheetText.h"

namespace {

// The merge as described step by step: search the live list for every imported entry.
QList<PropertyEntry> literalMerge(QList<PropertyEntry> existing, const QList<PropertyEntry> &imported,
                                  DuplicateProperties duplicates)
{
    for (const PropertyEntry &entry : imported) {
        // The name is lower-cased once here and that form is also what gets stored, so an imported
        // "Color" ends up as "color" whether it is appended or replaces an entry.
        const QString n = entry.name().toLower();
        const QString v = entry.value();
        int found = -1;
        // The scan runs again for each imported entry because the list may have grown or shrunk
        // since the last one. It stops at the first match, so a later duplicate stays untouched.
        for (int i = 0; i < existing.size(); ++i) {
            if (existing.at(i).name().toLower() == n) {
                found = i;
                break;
            }
        }
        // A missing name is appended even with an empty value; an empty value removes something
        // only when there is a match and the mode is Replace. Under Keep a match changes nothing.
        if (found < 0)
            existing.append(PropertyEntry::fromNameValue(n, v));
        else if (duplicates == DuplicateProperties::Replace && v.isEmpty())
            existing.removeAt(found);
        else if (duplicates == DuplicateProperties::Replace)
            existing[found] = PropertyEntry::fromNameValue(n, v);
    }
    return existing;
}

QList<PropertyEntry> randomEntries(QRandomGenerator &random, int count)
{
    // Ignoring case there are only four different names, so lists of up to seven entries often
    // hold duplicates, which is where a faster merge could go wrong. The empty value brings in
    // removals.
    static const QStringList names{"color", "Color", "COLOR", "margin", "padding", "Margin", "width"};
    static const QStringList values{"", "red", "0", "1px", "auto"};
    QList<PropertyEntry> list;
    for (int i = 0; i < count; ++i)
        list << PropertyEntry::fromNameValue(names.at(random.bounded(int(names.size()))),
                                             values.at(random.bounded(int(values.size()))));
    return list;
}

} // namespace

// Lets the enum be stored in a QVariant, which the typed test columns and QFETCH rely on. The
// macro must stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(DuplicateProperties)

class TestImportRules : public QObject
{
    Q_OBJECT
private slots:
    void merge_data();
    void merge();
    void mergeMatchesLiteralVersion();
    void mergeImportedRuleFindsSelectorIgnoringCase();
    void importRulesAppendsMergesAndReselects();
    void importRulesWithoutSelection();
    void importableRulesSkipEmptyAndKeptWhole();
    void parseImportRules_data();
    void parseImportRules();
    void importFromText_data();
    void importFromText();
};

void TestImportRules::merge_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QStringList>("imported");
    QTest::addColumn<DuplicateProperties>("duplicates");
    QTest::addColumn<QStringList>("result");

    // The imported name differs in case from the sheet's, so both rows below also prove that
    // matching ignores case: "Color" meets "color", while "padding" is new and goes to the end.
    const QStringList sheetP{"color=blue", "margin=0"};
    const QStringList importedP{"Color=red", "padding=2px"};
    QTest::addRow("keep") << sheetP << importedP << DuplicateProperties::Keep
                          << QStringList{"color=blue", "margin=0", "padding=2px"};
    QTest::addRow("replace") << sheetP << importedP << DuplicateProperties::Replace
                             << QStringList{"color=red", "margin=0", "padding=2px"};
    QTest::addRow("replace lower-cases the name")
        << QStringList{"Color=blue"} << QStringList{"COLOR=red"} << DuplicateProperties::Replace
        << QStringList{"color=red"};
    QTest::addRow("empty value removes the entry")
        << QStringList{"color=blue", "margin=0"} << QStringList{"color="} << DuplicateProperties::Replace
        << QStringList{"margin=0"};
    QTest::addRow("empty value kept under keep")
        << QStringList{"color=blue"} << QStringList{"color="} << DuplicateProperties::Keep
        << QStringList{"color=blue"};
    QTest::addRow("empty value appended when missing")
        << QStringList{} << QStringList{"Color="} << DuplicateProperties::Replace << QStringList{"color="};
    // Only index 0 matches the search, so blue becomes red and the second colour, green, is left
    // as it was.
    QTest::addRow("only the first of two is replaced")
        << QStringList{"color=blue", "color=green"} << QStringList{"color=red"} << DuplicateProperties::Replace
        << QStringList{"color=red", "color=green"};
    // The first import removes blue, which leaves green as the first match; the second import then
    // turns green into red. A merge that looked up positions once, before starting, would miss
    // this.
    QTest::addRow("removal uncovers the second of two")
        << QStringList{"color=blue", "color=green"} << QStringList{"color=", "color=red"}
        << DuplicateProperties::Replace << QStringList{"color=red"};
    // width=1 is appended to the empty list, and width=2 must then find that new entry and replace
    // it instead of adding a second one.
    QTest::addRow("appended entry is found again")
        << QStringList{} << QStringList{"width=1", "width=2"} << DuplicateProperties::Replace
        << QStringList{"width=2"};
    // The same input under Keep: the entry appended a moment ago already counts as existing, so
    // width=2 is dropped.
    QTest::addRow("appended entry kept under keep")
        << QStringList{} << QStringList{"width=1", "width=2"} << DuplicateProperties::Keep
        << QStringList{"width=1"};
}

void TestImportRules::merge()
{
    QFETCH(QStringList, existing);
    QFETCH(QStringList, imported);
    QFETCH(DuplicateProperties, duplicates);
    QFETCH(QStringList, result);
    QCOMPARE(entryTexts(mergeImportedEntries(entries(existing), entries(imported), duplicates)), result);
}

void TestImportRules::mergeMatchesLiteralVersion()
{
    // The fixed seed gives the same lists on each run, so a failure can be repeated.
    QRandomGenerator random(20261215);
    for (int round = 0; round < 2000; ++round) {
        // bounded(8) yields 0 to 7, so empty lists on either side are covered as well.
        const QList<PropertyEntry> existing = randomEntries(random, random.bounded(8));
        const QList<PropertyEntry> imported = randomEntries(random, random.bounded(8));
        for (DuplicateProperties d : {DuplicateProperties::Keep, DuplicateProperties::Replace}) {
            const QStringList fast = entryTexts(mergeImportedEntries(existing, imported, d));
            const QStringList slow = entryTexts(literalMerge(existing, imported, d));
            // QCOMPARE would show only the two results. Testing first lets the inputs be printed
            // before the comparison fails and leaves the function.
            if (fast != slow) {
                qWarning() << "existing" << entryTexts(existing) << "imported" << entryTexts(imported);
                QCOMPARE(fast, slow);
            }
        }
    }
}

void TestImportRules::mergeImportedRuleFindsSelectorIgnoringCase()
{
    StyleDocument document;
    StyleSheet sheet;
    // Two rules differ only in the case of their selector. The import asks for "P", which spells
    // like the second, but the first match ignoring case is the one that must change.
    sheet.rules << SelectorRule::makeRule(QStringLiteral("p"), entries({"color=blue", "margin=0"}))
                << SelectorRule::makeRule(QStringLiteral("P"), entries({"color=black"}));
    document.replaceSheet(sheet);

    QVERIFY(!MergeImportedRule(document, QStringLiteral("P"), entries({"Color=red", "padding=2px"}),
                               DuplicateProperties::Keep));
    QCOMPARE(entryTexts(document.rule(0).entries), (QStringList{"color=blue", "margin=0", "padding=2px"}));
    QCOMPARE(entryTexts(document.rule(1).entries), QStringList{"color=black"});
    // True means that no rule has the selector. The rule count below is still 2, so this call does
    // not add the rule; that is left to the caller.
    QVERIFY(MergeImportedRule(document, QStringLiteral("H2"), entries({"font-size=14pt"}),
                              DuplicateProperties::Keep));
    QCOMPARE(document.ruleCount(), 2);
}

void TestImportRules::importRulesAppendsMergesAndReselects()
{
    StyleDocument document;
    // The testers are attached before the sheet is loaded, so they check the models' signals and
    // indexes through every later change, including the import itself.
    QAbstractItemModelTester rulesTester(document.ruleModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester linesTester(document.propertyModel(),
                                         QAbstractItemModelTester::FailureReportingMode::QtTest);
    StyleSheet sheet;
    sheet.rules << SelectorRule::makeRule(QStringLiteral("A"), entries({"width=1"}))
                << SelectorRule::makeRule(QStringLiteral("P"), entries({"color=blue"}));
    document.replaceSheet(sheet);
    // The rule must be current before the line is appended, since the line goes to the current
    // rule, here P.
    document.setCurrentRule(1);
    // An edit not yet committed must reach the merge.
    document.appendPropertyLine(QStringLiteral("margin: 0"));

    // DIV has no match and is appended at index 2. "p" merges into P at index 1. "div" then finds
    // the DIV just added, so its colour turns green and border is appended, which makes three
    // rules in the end, not four.
    const QList<SelectorRule> chosen{
        SelectorRule::makeRule(QStringLiteral("DIV"), entries({"color=red"})),
        SelectorRule::makeRule(QStringLiteral("p"), entries({"Margin=5px", "padding=1px"})),
        SelectorRule::makeRule(QStringLiteral("div"), entries({"color=green", "border=0"})),
    };
    // Created after the setup, so it counts only what the import causes: one preview refresh for
    // three imported rules.
    QSignalSpy refresh(&document, &StyleDocument::refreshPreviewRequested);
    importRules(document, chosen, DuplicateProperties::Replace);

    QCOMPARE(document.ruleCount(), 3);
    QCOMPARE(document.rule(2).selector, QStringLiteral("DIV"));
    QCOMPARE(entryTexts(document.rule(2).entries), (QStringList{"color=green", "border=0"}));
    QCOMPARE(entryTexts(document.rule(1).entries), (QStringList{"color=blue", "margin=5px", "padding=1px"}));
    // The import leaves the same rule selected, and the property lines must show its merged
    // entries, not the ones from before.
    QCOMPARE(document.currentRule(), 1);
    QCOMPARE(document.propertyLines(), (QStringList{"color: blue", "margin: 5px", "padding: 1px"}));
    QVERIFY(document.isModified());
    QCOMPARE(refresh.count(), 1);
}

void TestImportRules::importRulesWithoutSelection()
{
    StyleDocument document;
    importRules(document, {SelectorRule::makeRule(QStringLiteral("H2"), entries({"font-size=14pt"}))},
                DuplicateProperties::Keep);
    QCOMPARE(document.ruleCount(), 1);
    QCOMPARE(entryTexts(document.rule(0).entries), QStringList{"font-size=14pt"});
    // With nothing selected beforehand, the import must not select the rule it adds.
    QCOMPARE(document.currentRule(), -1);
    QVERIFY(document.isModified());
}

void TestImportRules::importableRulesSkipEmptyAndKeptWhole()
{
    StyleSheet parsed;
    // One rule of each sort: with entries, without entries, a block kept as text and a statement
    // kept as text. Only the first can be merged entry by entry, so only P is offered.
    parsed.rules << SelectorRule::makeRule(QStringLiteral("P"), entries({"color=red"}))
                 << SelectorRule::makeRule(QStringLiteral("H1"))
                 << SelectorRule::makeVerbatim(RuleKind::AtBlock, QStringLiteral("@media print"),
                                               QStringLiteral("@media print { P { color: red } }"))
                 << SelectorRule::makeVerbatim(RuleKind::Statement, QStringLiteral("@charset \"x\";"),
                                               QStringLiteral("@charset \"x\";"));
    const QList<SelectorRule> offered = importableRules(parsed);
    QCOMPARE(offered.size(), 1);
    QCOMPARE(offered.first().selector, QStringLiteral("P"));
}

void TestImportRules::parseImportRules_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("offered"); // selector + ":" + entries joined by ";"

    QTest::addRow("rule without entries is not offered")
        << "P { color: red }\r\nH1 { }" << QStringList{"P:color=red"};
    QTest::addRow("empty value is listed") << "P { color: }" << QStringList{"P:color="};
    // The two DIV rules stay separate here; joining them is the work of the merge, not of the
    // parser.
    QTest::addRow("same selector twice") << "DIV { a: 1 } DIV { b: 2 }" << QStringList{"DIV:a=1", "DIV:b=2"};
    QTest::addRow("at-rule blocks and statements are not offered")
        << "@charset \"utf-8\";\n@media print { P { color: red } }\nH2 { font-size: 14pt }"
        << QStringList{"H2:font-size=14pt"};
    QTest::addRow("comments and markup go") << "<style><!-- /* x */ P {color: red} --></style>"
                                           << QStringList{"P:color=red"};
    QTest::addRow("nothing importable") << "just text" << QStringList{};
    // Three braces open and only one closes, so the rule never ends and nothing is offered.
    QTest::addRow("unbalanced braces end") << "P { color: red; { { }" << QStringList{};
    // The explicit length of 14 takes in the literal's 13 characters and its terminating NUL;
    // QChar(0) adds another. P, which is complete before the odd characters, is still offered,
    // while H1 after them is not.
    QTest::addRow("binary and NUL") << QString::fromLatin1("P { a: 1 }\x01\xff{", 14) + QChar(0) + "H1 { b: 2 }"
                                    << QStringList{"P:a=1"};
}

void TestImportRules::parseImportRules()
{
    QFETCH(QString, text);
    QFETCH(QStringList, offered);
    QStringList got;
    for (const SelectorRule &rule : ParseImportRules(text))
        got << rule.selector + QLatin1Char(':') + entryTexts(rule.entries).join(QLatin1Char(';'));
    QCOMPARE(got, offered);
}

void TestImportRules::importFromText_data()
{
    QTest::addColumn<QString>("sheetText");
    QTest::addColumn<QString>("importText");
    QTest::addColumn<DuplicateProperties>("duplicates");
    QTest::addColumn<QStringList>("result"); // every rule: selector + ":" + entries

    // The sheet writes "p" and the import "P". The merged rule keeps the sheet's spelling, hence
    // the "p:" in the expected results.
    const QString sheetP = QStringLiteral("p { color: blue; margin: 0 }");
    const QString importP = QStringLiteral("P { Color: red; padding: 2px }");
    QTest::addRow("keep") << sheetP << importP << DuplicateProperties::Keep
                          << QStringList{"p:color=blue;margin=0;padding=2px"};
    QTest::addRow("replace") << sheetP << importP << DuplicateProperties::Replace
                             << QStringList{"p:color=red;margin=0;padding=2px"};
    QTest::addRow("new selector is appended")
        << sheetP << "H2 { font-size: 14pt }" << DuplicateProperties::Keep
        << QStringList{"p:color=blue;margin=0", "H2:font-size=14pt"};
    // Removing the last entry leaves an empty rule behind; the rule itself is not deleted, so the
    // result is "P:" with nothing after the colon.
    QTest::addRow("empty value removes under replace")
        << "P { color: blue }" << "P { color: }" << DuplicateProperties::Replace << QStringList{"P:"};
    // Under Keep the first DIV is appended with red. The second finds it, so green is dropped and
    // only border is added.
    QTest::addRow("two DIV rules: the second merges into the first")
        << sheetP << "DIV { color: red } DIV { color: green; border: 0 }" << DuplicateProperties::Keep
        << QStringList{"p:color=blue;margin=0", "DIV:color=red;border=0"};
}

void TestImportRules::importFromText()
{
    QFETCH(QString, sheetText);
    QFETCH(QString, importText);
    QFETCH(DuplicateProperties, duplicates);
    QFETCH(QStringList, result);

    StyleDocument document;
    document.replaceSheet(ParseStyleText(sheetText));
    // A current rule is set so that the final check can show that appending rules does not move
    // the selection.
    document.setCurrentRule(0);
    importRules(document, ParseImportRules(importText), duplicates);
    QStringList got;
    for (int i = 0; i < document.ruleCount(); ++i)
        got << document.rule(i).selector + QLatin1Char(':') + entryTexts(document.rule(i).entries).join(QLatin1Char(';'));
    QCOMPARE(got, result);
    QCOMPARE(document.currentRule(), 0);
}

// Nothing here needs a widget, so a core application is enough and the tests run without a
// display.
QTEST_GUILESS_MAIN(TestImportRules)
#include "tst_importrules.moc"
