// Find and Replace over a sheet without a window: what a pattern matches, where Find
// Next goes, what Replace writes, and that Replace All is one step of the history.
#include "core/search/SearchPattern.h"
#include "core/search/SheetReplace.h"
#include "core/search/SheetSearch.h"
#include "core/sheet/StyleDocument.h"
#include "core/sheet/StyleTextParser.h"
#include "core/sheet/StyleWriter.h"

#include <QTest>

Q_DECLARE_METATYPE(SearchOptions)

namespace {

const char *const SampleText =
    ".btn { color: #0d6efd; border: 1px solid #0D6EFD !important; }\n"
    ".btn-primary { background-color: #0d6efd; color: white; }\n"
    "@media print { .btn { color: #0d6efd } }\n"
    "#0d6efd-note { content: 'blue'; }\n"
    ".darkred { color: darkred; outline-color: red; }\n";

// Turns letters into options: c for case, w for whole words, x for a regular expression. The
// letters are independent, so "xw" sets two, and an empty text means a plain search that ignores
// case.
SearchOptions opts(const QString &flags)
{
    SearchOptions options;
    options.setFlag(SearchOption::MatchCase, flags.contains(QLatin1Char('c')));
    options.setFlag(SearchOption::WholeWord, flags.contains(QLatin1Char('w')));
    options.setFlag(SearchOption::RegularExpression, flags.contains(QLatin1Char('x')));
    return options;
}

QString describe(const QList<SearchHit> &hits)
{
    // Indexed by the number of the hit's part, so the order here must follow the enumeration. A
    // part added there without a name here would read past the end of the array.
    static const char *const parts[] = {"selector", "name", "value", "text"};
    QStringList out;
    for (const SearchHit &hit : hits)
        out << QStringLiteral("%1.%2 %3 %4+%5")
                   .arg(hit.place.rule)
                   .arg(hit.place.line)
                   .arg(QLatin1String(parts[int(hit.part)]))
                   .arg(hit.start)
                   .arg(hit.length);
    return out.join(QStringLiteral(", "));
}

// Both sides of a comparison go through this one layout, so differences in spacing between the
// sheets do not count. Rules without entries are kept, so losing one would show.
QString sheetText(const StyleSheet &sheet)
{
    return writeStyleSheetText(sheet, Layout::SingleLine, EmptyRules::Keep);
}

} // namespace

// The tests climb from a pattern on one string, through searching a parsed sheet, to replacing.
// Replacing has two stages: a plan is worked out from a sheet without touching it, then apply()
// writes the plan into a document and answers with the number of replacements.
class TestSheetSearch : public QObject
{
    Q_OBJECT
private slots:
    void patternMatches_data();
    void patternMatches();
    void invalidExpressionIsReported();
    void findAllAddressesRuleAndLine();
    void findNext_data();
    void findNext();
    void replaceInValue_data();
    void replaceInValue();
    void replaceAllIsOneStep_data();
    void replaceAllIsOneStep();
    void replaceAtOnePlace();
    void replaceAllSeesTheCurrentRulesLines();
};

// A start of -1 with length 0 stands for no match.
void TestSheetSearch::patternMatches_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("flags"); // c: match case, w: whole word, x: regular expression
    QTest::addColumn<QString>("subject");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addRow("plain ignores case") << "#0D6EFD" << "" << "1px #0d6efd" << 4 << 7;
    QTest::addRow("match case misses") << "#0D6EFD" << "c" << "1px #0d6efd" << -1 << 0;
    QTest::addRow("match case hits") << "Red" << "c" << "red Red" << 4 << 3;
    // The "red" at 4 inside "darkred" has a letter before it and is passed over; the search must
    // go on to the one at 8 instead of giving up.
    QTest::addRow("whole word skips inside a word") << "red" << "w" << "darkred red" << 8 << 3;
    // A hyphen counts as part of the word, unlike in the \b of regular expressions. CSS names such
    // as background-color depend on this.
    QTest::addRow("hyphen joins a word") << "red" << "w" << "red-ish" << -1 << 0;
    QTest::addRow("punctuation ends a word") << "red" << "w" << "rgb(red)" << 4 << 3;
    QTest::addRow("regular expression") << "#[0-9a-f]{6}" << "x" << "x #0D6EFD" << 2 << 7;
    QTest::addRow("regular expression with case") << "#[0-9a-f]{6}" << "cx" << "#0D6EFD #0d6efd" << 8 << 7;
    // In "a12px" both "12px" and the shorter "2px" follow a word character, so neither counts. The
    // first whole word is "3px" at 6.
    QTest::addRow("regular expression, whole word") << "\\d+px" << "xw" << "a12px 3px" << 6 << 3;
    // The expression matches nothing at 0 and at 1. Such empty matches are passed over until the
    // two characters at 2.
    QTest::addRow("empty matches are skipped") << "x*" << "x" << "abxxc" << 2 << 2;
    QTest::addRow("only empty matches") << "x*" << "x" << "abc" << -1 << 0;
    QTest::addRow("regex special characters are plain without x") << "a.b" << "" << "axb a.b" << 4 << 3;
    QTest::addRow("empty pattern finds nothing") << "" << "" << "abc" << -1 << 0;
}

void TestSheetSearch::patternMatches()
{
    QFETCH(QString, pattern);
    QFETCH(QString, flags);
    QFETCH(QString, subject);
    QFETCH(int, start);
    QFETCH(int, length);
    const SearchPattern p(pattern, opts(flags));
    // The empty pattern is valid too; it simply finds nothing.
    QVERIFY(p.isValid());
    const SearchPattern::Match m = p.match(subject);
    QCOMPARE(int(m.start), start);
    QCOMPARE(int(m.length), length);
}

void TestSheetSearch::invalidExpressionIsReported()
{
    // The open bracket makes a group that never closes.
    const SearchPattern p(QStringLiteral("(#0d6efd"), opts(QStringLiteral("x")));
    QVERIFY(!p.isValid());
    QVERIFY(!p.errorString().isEmpty());
    // The same text is fine as plain text.
    QVERIFY(SearchPattern(QStringLiteral("(#0d6efd"), opts(QString())).isValid());

    StyleDocument document;
    document.replaceSheet(ParseStyleText(QString::fromLatin1(SampleText)));
    const StyleSheet before = document.committedSheet();
    // The subject is the pattern's own text, which a plain search would find. An invalid
    // expression must not fall back to plain text.
    QVERIFY(!p.matches(QStringLiteral("(#0d6efd")));
    QVERIFY(SheetSearch::findAll(before, p).isEmpty());
    QVERIFY(!SheetSearch::findNext(before, p, {}, SearchDirection::Forward));
    QCOMPARE(SheetSearch::countPlaces(before, p), 0);
    // Planning and applying must both accept an invalid pattern: the plan comes out with nothing
    // to do, and applying it reports 0 and leaves the document unmodified.
    const ReplacePlan plan = SheetReplace::planReplaceAll(before, p, QStringLiteral("x"), ReplaceScope::ValuesAndSelectors);
    QCOMPARE(SheetReplace::apply(document, plan, QStringLiteral("Replace All")), 0);
    QCOMPARE(document.committedSheet(), before);
    QVERIFY(!document.isModified());
}

void TestSheetSearch::findAllAddressesRuleAndLine()
{
    const StyleSheet sheet = ParseStyleText(QString::fromLatin1(SampleText));
    const SearchPattern p(QStringLiteral("#0d6efd"), opts(QString()));
    QCOMPARE(describe(SheetSearch::findAll(sheet, p)),
             QStringLiteral("0.0 value 0+7, 0.1 value 10+7, 1.0 value 0+7, 2.-1 text 29+7, 3.-1 selector 0+7"));
    // A place is a rule and a line, whatever the number of matches in it. Here each place holds
    // one match, so places and hits are both five.
    QCOMPARE(SheetSearch::countPlaces(sheet, p), 5);
    // Names are searched as well as values, each apart from the other.
    const SearchPattern color(QStringLiteral("color"), opts(QStringLiteral("w")));
    QCOMPARE(describe(SheetSearch::findAll(sheet, color)),
             QStringLiteral("0.0 name 0+5, 1.1 name 0+5, 2.-1 text 22+5, 4.0 name 0+5"));
    // The ": " between a name and its value is not searched; an item kept whole is text.
    QCOMPARE(describe(SheetSearch::findAll(sheet, SearchPattern(QStringLiteral("color: #"), opts(QString())))),
             QStringLiteral("2.-1 text 22+8"));
}

void TestSheetSearch::findNext_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("fromRule");
    QTest::addColumn<int>("fromLine");
    QTest::addColumn<bool>("backward");
    QTest::addColumn<int>("rule"); // -1: none
    QTest::addColumn<int>("line");
    QTest::addRow("from nowhere, the first place") << "#0d6efd" << -1 << -1 << false << 0 << 0;
    // The starting place matches as well but is not the answer; the search begins after it.
    QTest::addRow("next line of the same rule") << "#0d6efd" << 0 << 0 << false << 0 << 1;
    QTest::addRow("next rule") << "#0d6efd" << 0 << 1 << false << 1 << 0;
    QTest::addRow("item kept whole is one place") << "#0d6efd" << 1 << 0 << false << 2 << -1;
    QTest::addRow("selector") << "#0d6efd" << 2 << -1 << false << 3 << -1;
    QTest::addRow("wraps round the end") << "#0d6efd" << 3 << -1 << false << 0 << 0;
    QTest::addRow("previous") << "#0d6efd" << 1 << 0 << true << 0 << 1;
    QTest::addRow("previous wraps round the start") << "#0d6efd" << 0 << 0 << true << 3 << -1;
    QTest::addRow("from nowhere backward, the last place") << "#0d6efd" << -1 << -1 << true << 3 << -1;
    QTest::addRow("wraps to the selector of the same rule") << "darkred" << 4 << 0 << false << 4 << -1;
    // The starting place is tried last, so a single match is found again instead of being reported
    // as missing.
    QTest::addRow("the only place is found again") << "white" << 1 << 1 << false << 1 << 1;
    QTest::addRow("selector of the rule before its lines") << "darkred" << 3 << 0 << false << 4 << -1;
    QTest::addRow("a line past the end counts as the last") << "white" << 1 << 99 << true << 1 << 1;
    QTest::addRow("nothing matches") << "purple" << 0 << 0 << false << -1 << -1;
}

void TestSheetSearch::findNext()
{
    QFETCH(QString, pattern);
    QFETCH(int, fromRule);
    QFETCH(int, fromLine);
    QFETCH(bool, backward);
    QFETCH(int, rule);
    QFETCH(int, line);
    const StyleSheet sheet = ParseStyleText(QString::fromLatin1(SampleText));
    const auto found = SheetSearch::findNext(sheet, SearchPattern(pattern, opts(QString())), {fromRule, fromLine},
                                             backward ? SearchDirection::Backward : SearchDirection::Forward);
    // The row expects no place, so the test has to end here: there is nothing in the result to
    // read the rule and line from.
    if (rule < 0) {
        QVERIFY(!found);
        return;
    }
    QVERIFY(found);
    QCOMPARE(found->rule, rule);
    QCOMPARE(found->line, line);
}

// The count is of matches, so one value can add more than one.
void TestSheetSearch::replaceInValue_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("flags");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("count");
    QTest::addRow("every match") << "#0d6efd #0D6EFD" << "#0d6efd" << "" << "#1a5fb4" << "#1a5fb4 #1a5fb4" << 2;
    QTest::addRow("match case") << "#0d6efd #0D6EFD" << "#0d6efd" << "c" << "#1a5fb4" << "#1a5fb4 #0D6EFD" << 1;
    QTest::addRow("whole word") << "darkred red" << "red" << "w" << "blue" << "darkred blue" << 1;
    QTest::addRow("importance kept") << "red !important" << "red" << "" << "blue" << "blue !important" << 1;
    // The space after the exclamation mark and the capitals must come through unchanged, so the
    // marker may not be rewritten in a standard form.
    QTest::addRow("importance kept in its own spelling")
        << "red! IMPORTANT" << "red" << "" << "blue" << "blue! IMPORTANT" << 1;
    // On the full text ".*" would take the marker along with "red". It has to be in the result all
    // the same.
    QTest::addRow("expression reaching into the marker")
        << "1px solid red !important" << "red.*" << "x" << "blue" << "1px solid blue !important" << 1;
    QTest::addRow("the marker itself is not replaced") << "red !important" << "important" << "" << "x"
                                                       << "red !important" << 0;
    // Here the match takes everything to the end, "extra" included. The marker is put back after
    // the replacement, so the value does not lose its importance.
    QTest::addRow("marker in the middle stays important")
        << "red !important extra" << "red.*" << "x" << "blue" << "blue !important" << 1;
    // In a regular expression \1 stands for the first group: "10px" gives "10em" and "2px" gives
    // "2em".
    QTest::addRow("groups") << "10px 2px" << "(\\d+)px" << "x" << "\\1em" << "10em 2em" << 2;
    // Without the regular expression option a backslash in the replacement is an ordinary
    // character.
    QTest::addRow("backslash in a plain replacement") << "a" << "a" << "" << "\\1" << "\\1" << 1;
    QTest::addRow("no match leaves the value") << "blue" << "red" << "" << "x" << "blue" << 0;
}

void TestSheetSearch::replaceInValue()
{
    QFETCH(QString, value);
    QFETCH(QString, pattern);
    QFETCH(QString, flags);
    QFETCH(QString, replacement);
    QFETCH(QString, expected);
    QFETCH(int, count);
    int n = 0;
    // The call adds its matches to n, so n starts at 0 and can be checked only after this
    // comparison has run.
    QCOMPARE(SheetReplace::replaceInValue(value, SearchPattern(pattern, opts(flags)), replacement, n), expected);
    QCOMPARE(n, count);
}

void TestSheetSearch::replaceAllIsOneStep_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("flags");
    QTest::addColumn<bool>("selectors");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("expected");
    // Of the five places holding the colour three are changed. The @media item is never touched,
    // and in rule 3 the colour is in the selector, which this row does not ask for.
    QTest::addRow("values only, items kept whole untouched")
        << "#0d6efd" << "" << false << "#1a5fb4" << 3
        << ".btn { color: #1a5fb4; border: 1px solid #1a5fb4 !important; }\n"
           ".btn-primary { background-color: #1a5fb4; color: white; }\n"
           "@media print { .btn { color: #0d6efd } }\n"
           "#0d6efd-note { content: 'blue'; }\n"
           ".darkred { color: darkred; outline-color: red; }\n";
    // Two matches, in the selectors of rules 0 and 1. The .btn inside the @media item stays, even
    // with selectors included.
    QTest::addRow("selectors when asked")
        << "btn" << "" << true << "button" << 2
        << ".button { color: #0d6efd; border: 1px solid #0D6EFD !important; }\n"
           ".button-primary { background-color: #0d6efd; color: white; }\n"
           "@media print { .btn { color: #0d6efd } }\n"
           "#0d6efd-note { content: 'blue'; }\n"
           ".darkred { color: darkred; outline-color: red; }\n";
    QTest::addRow("regular expression, whole word")
        << "(dark)?red" << "xw" << true << "green" << 3
        << ".btn { color: #0d6efd; border: 1px solid #0D6EFD !important; }\n"
           ".btn-primary { background-color: #0d6efd; color: white; }\n"
           "@media print { .btn { color: #0d6efd } }\n"
           "#0d6efd-note { content: 'blue'; }\n"
           ".green { color: green; outline-color: green; }\n";
}

void TestSheetSearch::replaceAllIsOneStep()
{
    QFETCH(QString, pattern);
    QFETCH(QString, flags);
    QFETCH(bool, selectors);
    QFETCH(QString, replacement);
    QFETCH(int, count);
    QFETCH(QString, expected);

    StyleDocument document;
    document.replaceSheet(ParseStyleText(QString::fromLatin1(SampleText)));
    // Loading the sample is not an edit to be undone, so the history starts after it.
    document.startFreshHistory();
    document.setCurrentRule(0);
    document.setSelectedLine(1);
    const StyleSheet before = document.committedSheet();
    QList<DocumentEdit> steps;
    // Undo and Redo are run on the recorded edit itself further down, so the test collects what
    // the document announces.
    connect(&document, &StyleDocument::editRecorded, this, [&steps](const DocumentEdit &e) { steps << e; });

    const ReplacePlan plan = SheetReplace::planReplaceAll(
        before, SearchPattern(pattern, opts(flags)), replacement,
        selectors ? ReplaceScope::ValuesAndSelectors : ReplaceScope::Values);
    QCOMPARE(SheetReplace::apply(document, plan, QStringLiteral("Replace All")), count);
    QCOMPARE(sheetText(document.committedSheet()), sheetText(ParseStyleText(expected)));
    QVERIFY(document.isModified());
    // The selection stays where the user was.
    QCOMPARE(document.currentRule(), 0);
    QCOMPARE(document.selectedLine(), 1);

    // The first data row changes three values in two rules, yet just one edit may be recorded.
    QCOMPARE(steps.size(), 1);
    const DocumentEdit edit = steps.at(0);
    QCOMPARE(edit.caption(), QStringLiteral("Replace All"));
    const StyleSheet after = document.committedSheet();
    // Whole sheets are compared, so a rule that Undo or Redo missed would show.
    edit.undo(document);
    QCOMPARE(document.committedSheet(), before);
    QCOMPARE(document.currentRule(), 0);
    edit.redo(document);
    QCOMPARE(document.committedSheet(), after);
}

void TestSheetSearch::replaceAtOnePlace()
{
    const StyleSheet sheet = ParseStyleText(QString::fromLatin1(SampleText));
    const SearchPattern p(QStringLiteral("#0d6efd"), opts(QString()));
    ReplacePlan plan = SheetReplace::planReplaceAt(sheet, p, QStringLiteral("navy"), {0, 1}, ReplaceScope::Values);
    QCOMPARE(plan.count, 1);
    QCOMPARE(plan.rules.size(), 1);
    QCOMPARE(plan.rules.at(0).entries.at(0).text(), QStringLiteral("color=#0d6efd"));
    QCOMPARE(plan.rules.at(0).entries.at(1).text(), QStringLiteral("border=1px solid navy !important"));
    // A selector changes only when asked; an item kept whole never.
    QCOMPARE(SheetReplace::planReplaceAt(sheet, p, QStringLiteral("x"), {3, -1}, ReplaceScope::Values).count, 0);
    plan = SheetReplace::planReplaceAt(sheet, p, QStringLiteral("x"), {3, -1}, ReplaceScope::ValuesAndSelectors);
    // Only the matched part of the selector goes; "-note" is kept.
    QCOMPARE(plan.rules.at(0).selector, QStringLiteral("x-note"));
    QCOMPARE(SheetReplace::planReplaceAt(sheet, p, QStringLiteral("x"), {2, -1}, ReplaceScope::ValuesAndSelectors).count, 0);
    // A selector is never emptied.
    QCOMPARE(SheetReplace::planReplaceAt(sheet, SearchPattern(QStringLiteral(".btn"), opts(QString())), QString(),
                                         {0, -1}, ReplaceScope::ValuesAndSelectors)
                 .count,
             0);
    // Places out of range change nothing.
    QCOMPARE(SheetReplace::planReplaceAt(sheet, p, QStringLiteral("x"), {9, 0}, ReplaceScope::Values).count, 0);
    QCOMPARE(SheetReplace::planReplaceAt(sheet, p, QStringLiteral("x"), {0, 9}, ReplaceScope::Values).count, 0);
}

void TestSheetSearch::replaceAllSeesTheCurrentRulesLines()
{
    StyleDocument document;
    document.replaceSheet(ParseStyleText(QString::fromLatin1(SampleText)));
    document.setCurrentRule(1);
    // Edited in the property list and not yet committed.
    document.setPropertyLine(1, QStringLiteral("color: #0d6efd"));
    document.SetModified(true);
    // The committed sheet has to include the pending line. The sample has three such values and
    // the edited line, formerly "white", makes the fourth.
    const ReplacePlan plan = SheetReplace::planReplaceAll(
        document.committedSheet(), SearchPattern(QStringLiteral("#0d6efd"), opts(QString())), QStringLiteral("teal"),
        ReplaceScope::Values);
    QCOMPARE(SheetReplace::apply(document, plan, QStringLiteral("Replace All")), 4);
    // The lines of the current rule must show the new values too, not just the sheet.
    QCOMPARE(document.propertyLines(), (QStringList{"background-color: teal", "color: teal"}));
}

// Runs with a QCoreApplication and needs no display, as no test here uses a widget.
QTEST_GUILESS_MAIN(TestSheetSearch)
#include "tst_sheetsearch.moc"
