/*
 * Runs the style sheet validator under two sets of rules, the original ones and today's, and
 * compares its findings as text. Table rows give a selector or a name=value entry with the
 * findings expected; the test builds a one-rule sheet from it, validates it and turns each finding
 * into one line, so kind, rule index, selector, property, value, message and order are all
 * compared. Other tests cover several rules at once, edits to a document's current rule, number
 * parsing, sorting, extreme input and a sample file.
 */
#include "core/sheet/StyleDocument.h"
#include "core/sheet/StyleReader.h"
#include "core/sheet/StyleSheet.h"
#include "core/validation/CSSValidate.h"

#include <QLocale>
#include <QRandomGenerator>
#include <QTest>

#include <algorithm>

#include "SheetText.h"

namespace {

// The original rules, as the existing cases describe them.
ValidationFindings runOriginal(const StyleSheet &sheet)
{
    return RunValidation(sheet, ValidationRules::Original);
}

// Takes the document itself, not a copy of its sheet, so that edits to the current rule count; see
// currentRuleEditsAreSeen.
ValidationFindings runOriginal(StyleDocument &document)
{
    return RunValidation(document, ValidationRules::Original);
}

QString kindLetter(FindingKind k)
{
    return findingKindName(k).left(1);
}

// Flattens a finding to one line, for example "#0 [P.Note] color <fff>" followed by the message,
// with the kind's letter in front. An unset field shows as nothing in its place, so a finding that
// fills in a field expected to be empty fails the comparison.
QString describe(const TError &e)
{
    // The four texts go in with a single arg call, which fills all its places in one pass. Chained
    // calls would search the inserted CSS again, and a value holding a percent sign before a digit
    // would be taken for a place marker.
    return QStringLiteral("%1 #%2 [%3] %4 <%5> %6")
        .arg(kindLetter(e.Kind))
        .arg(e.SelectorIndex)
        .arg(e.SelectorText, e.PropertyName, e.ValueText, e.Message);
}

QStringList describeAll(const ValidationFindings &findings)
{
    QStringList out;
    for (const TError &e : findings)
        out << describe(e);
    return out;
}

// Goes through describe as well, so expected and actual lines share one format and a change there
// touches both sides. The index comes second here but fourth in TError, whose members are filled
// by position.
QString finding(FindingKind kind, int index, const QString &selector, const QString &property,
                const QString &value, const QString &message)
{
    return describe(TError{selector, property, value, index, message, kind});
}

// Index 0 fits the table tests, where the rule under test is the sheet's first and sole rule;
// tests with more rules call finding and give the index.
QString error(const QString &sel, const QString &prop, const QString &value, const QString &message)
{
    return finding(FindingKind::Error, 0, sel, prop, value, message);
}

QString advice(const QString &sel, const QString &prop, const QString &value, const QString &message)
{
    return finding(FindingKind::Advice, 0, sel, prop, value, message);
}

QString query(const QString &sel, const QString &prop, const QString &value, const QString &message)
{
    return finding(FindingKind::Query, 0, sel, prop, value, message);
}

const QString kMissingUnit =
    QStringLiteral("Non-zero numeric values must specify a unit of measurement such as \"pt\" or \"%\"");
const QString kQuotes = QStringLiteral(
    "Values other than URLs, user-defined strings and font names containing spaces should not use quotation marks");
const QString kUnmatched = QStringLiteral("Value contains unmatched quotation marks");
const QString kBadColor = QStringLiteral("Invalid CSS color name or hexadecimal color value");
const QString kNoHash = QStringLiteral("Hex color values must be prefixed with #");
const QString kColorQuotes = QStringLiteral("Values must not include quotation marks");
const QString kUrl = QStringLiteral("Properties containing URLs must be formatted as \"url(myfile.htm)\"");

} // namespace

class TestCssValidate : public QObject
{
    Q_OBJECT

private slots:
    void selectors_data();
    void selectors();
    void entries_data();
    void entries();
    void reportOrder();
    void keptWholeItemsAreSkipped();
    void currentRuleEditsAreSeen();
    void isNumber_data();
    void isNumber();
    void isNumberIgnoresLocale();
    void sortMatchesComparison_data();
    void sortMatchesComparison();
    void hostileInput();
    void todaysRules_data();
    void todaysRules();
    void rulesInsideItemsKeptWhole();
    void frameworkSampleHasNoErrors();
};

// Fixes how the selector check reads a selector: it looks at what follows the first dot and what
// follows a hash. A digit right after either is an error, and a pseudo-class word between a tag's
// dot and the end of the selector draws a query.
void TestCssValidate::selectors_data()
{
    QTest::addColumn<QString>("selector");
    QTest::addColumn<QStringList>("expected");

    const QString classDigit = QStringLiteral("Class names must not begin with a digit");
    const QString idDigit = QStringLiteral("ID names must not begin with a digit");
    QTest::addRow("class starting with a digit") << ".5col" << QStringList{error(".5col", {}, {}, classDigit)};
    QTest::addRow("tag and class starting with a digit")
        << "p.5col" << QStringList{error("p.5col", {}, {}, classDigit)};
    QTest::addRow("id starting with a digit") << "#1box" << QStringList{error("#1box", {}, {}, idDigit)};
    QTest::addRow("tag and id starting with a digit")
        << "div#1box" << QStringList{error("div#1box", {}, {}, idDigit)};
    // Both checks run, and the class finding comes before the ID finding; neither names a property
    // or value, so sorting keeps them in the order found.
    QTest::addRow("class and id both wrong")
        << "p.5#1" << QStringList{error("p.5#1", {}, {}, classDigit), error("p.5#1", {}, {}, idDigit)};
    // With no tag before the dot, .hover is an ordinary class name; the same word after a tag, as
    // in A.Hover, draws the query.
    QTest::addRow("dot first is a class, not a pseudo class") << ".hover" << QStringList();
    QTest::addRow("dot meant as colon")
        << "A.Hover"
        << QStringList{query("A.Hover", {}, {},
                             "If \"hover\" is intended to be a pseudo class, replace the preceding dot with a "
                             "colon (:)")};
    QTest::addRow("visited")
        << "a.visited"
        << QStringList{query("a.visited", {}, {},
                             "If \"visited\" is intended to be a pseudo class, replace the preceding dot with "
                             "a colon (:)")};
    QTest::addRow("rest must be the whole word") << "a.link.x" << QStringList();
    // The text after the first dot is "note.5", which starts with a letter; the digit after the
    // second dot is not looked at.
    QTest::addRow("only the first dot counts") << "p.note.5" << QStringList();
    QTest::addRow("dot at the end") << "p." << QStringList();
    QTest::addRow("hash at the end") << "p#" << QStringList();
    QTest::addRow("plain tag") << "H1" << QStringList();
    QTest::addRow("digit later in a class") << ".col5" << QStringList();
}

void TestCssValidate::selectors()
{
    QFETCH(QString, selector);
    QFETCH(QStringList, expected);
    QCOMPARE(describeAll(runOriginal(sheetOf({ruleText(selector + " {}")}))), expected);
}

void TestCssValidate::entries_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("expected");
    const QString s = QStringLiteral("P.Note");
    const QString low = QStringLiteral("p.note"); // catalogue findings carry the selector lower-cased

    // unlisted names and empty values
    QTest::addRow("unlisted name with a bare number")
        << "colr=5"
        << QStringList{query(s, "colr", {}, "Property name \"colr\" is not recognized"),
                       error(s, "colr", "5", kMissingUnit)};
    QTest::addRow("unlisted name lower-cased") << "-Moz-Opacity=0.5"
        << QStringList{query(s, "-moz-opacity", {}, "Property name \"-moz-opacity\" is not recognized")};
    // The importance marker comes off before the value is tested, so nothing is left and the entry
    // counts as empty.
    QTest::addRow("importance only is no value")
        << "color=!important" << QStringList{error(s, "color", {}, "Property \"color\" has no value")};
    QTest::addRow("empty value") << "color=" << QStringList{error(s, "color", {}, "Property \"color\" has no value")};
    QTest::addRow("unlisted and empty")
        << "colr=" << QStringList{query(s, "colr", {}, "Property name \"colr\" is not recognized"),
                                 error(s, "colr", {}, "Property \"colr\" has no value")};
    QTest::addRow("importance marker removed") << "color=red !important" << QStringList();

    // colours
    QTest::addRow("colour name in any case") << "color=Red" << QStringList();
    // A hex colour is told by its length: 4 or 7 characters with the hash, 3 or 6 when the hash is
    // missing. A value of another length that is no colour name gets the general message, as the
    // rows below show.
    QTest::addRow("short hex") << "color=#FFF" << QStringList();
    QTest::addRow("long hex") << "color=#00ff7F" << QStringList();
    // At length 4 a hash is not insisted on, so ffff passes as #fff would.
    QTest::addRow("hex digits without hash pass at length 4") << "color=ffff" << QStringList();
    QTest::addRow("bad hex character")
        << "color=#fg0" << QStringList{error(s, "color", "#fg0", "Invalid character \"g\" in color value")};
    QTest::addRow("bad character as written")
        << "color=#FFFFFG" << QStringList{error(s, "color", "#FFFFFG", "Invalid character \"G\" in color value")};
    // Four letters and no known name, so the value is checked as hex; l is the first character
    // that is no hex digit and is the one named in the message.
    QTest::addRow("name of four letters is checked as hex")
        << "color=bleu" << QStringList{error(s, "color", "bleu", "Invalid character \"l\" in color value")};
    QTest::addRow("hex without hash") << "color=fff" << QStringList{error(s, "color", "fff", kNoHash)};
    QTest::addRow("five characters") << "color=#ff00" << QStringList{error(s, "color", "#ff00", kBadColor)};
    QTest::addRow("catalogue keyword transparent is no colour error")
        << "background-color=transparent" << QStringList();
    QTest::addRow("catalogue keyword invert is no colour error") << "outline-color=invert" << QStringList();
    QTest::addRow("six letters want a hash")
        << "color=ababab" << QStringList{error(s, "color", "ababab", kNoHash)};
    QTest::addRow("extended colour names are colours") << "color=Orange" << QStringList();
    QTest::addRow("extended name in a border") << "border=1px solid lightseagreen" << QStringList();
    // The quotes are part of the text compared, so 'red' is no colour name and its five characters
    // are no hex length either; the quotation marks then draw a second finding.
    QTest::addRow("quoted colour")
        << "color='red'"
        << QStringList{error(s, "color", "'red'", kBadColor), error(s, "color", "'red'", kColorQuotes)};
    QTest::addRow("any name holding color") << "scrollbar-face-color=navy" << QStringList();

    // rgb
    QTest::addRow("upper-case RGB is not rgb")
        << "color=RGB(1,2,3)" << QStringList{error(s, "color", "RGB(1,2,3)", kBadColor)};
    QTest::addRow("mixed percentages")
        << "color=rgb(10%, 20, 30)"
        << QStringList{error(s, "color", "rgb(10%, 20, 30)", "Cannot mix percentage and absolute color values")};
    QTest::addRow("all percentages") << "color=rgb(10%,20%,30%)" << QStringList();
    QTest::addRow("two values")
        << "color=rgb(1,2)"
        << QStringList{error(s, "color", "rgb(1,2)", "RGB() must specify three color values separated by commas")};
    // One value sets off three tests: a percentage beside a plain number, two values where three
    // are needed, and quotation marks. None stops the others, and the findings come in that order.
    QTest::addRow("rgb tests are independent")
        << "color=rgb('1%',2)"
        << QStringList{error(s, "color", "rgb('1%',2)", "Cannot mix percentage and absolute color values"),
                       error(s, "color", "rgb('1%',2)",
                             "RGB() must specify three color values separated by commas"),
                       error(s, "color", "rgb('1%',2)", kColorQuotes)};

    // units
    QTest::addRow("number without unit") << "margin-left=10" << QStringList{error(s, "margin-left", "10", kMissingUnit)};
    QTest::addRow("line-height without unit")
        << "line-height=2" << QStringList{error(s, "line-height", "2", kMissingUnit)};
    QTest::addRow("unit check after importance")
        << "margin-left=10 ! important" << QStringList{error(s, "margin-left", "10", kMissingUnit)};
    QTest::addRow("z-index takes a bare number") << "z-index=10" << QStringList();
    QTest::addRow("font-weight takes a bare number") << "font-weight=700" << QStringList();
    QTest::addRow("counters take a bare number") << "counter-reset=2" << QStringList();
    QTest::addRow("negative number") << "margin-left=-5" << QStringList();
    QTest::addRow("zero") << "margin-left=0" << QStringList();
    // Larger than 2,147,483,647, so reading it as a 32-bit integer would fail and the missing unit
    // would go unreported.
    QTest::addRow("integer beyond 32 bits")
        << "margin-left=99999999999" << QStringList{error(s, "margin-left", "99999999999", kMissingUnit)};
    // Comes from the catalogue check, so the selector is expected in lower case.
    QTest::addRow("z-index needs an integer")
        << "z-index=auto"
        << QStringList{error(low, "z-index", "auto",
                             "The \"z-index\" property requires a numeric value with no measurement unit")};
    QTest::addRow("counter-increment needs an integer")
        << "counter-increment=1.5"
        << QStringList{error(low, "counter-increment", "1.5",
                             "The \"counter-increment\" property requires a numeric value with no measurement "
                             "unit")};

    // font families
    QTest::addRow("spaces want quotes")
        << "font-family=Times New Roman, serif"
        << QStringList{advice(s, "font-family", "Times New Roman, serif",
                              "Font family names containing spaces should be quoted (eg. 'Times New Roman')")};
    QTest::addRow("quoted single word")
        << "font-family='Arial'"
        << QStringList{advice(s, "font-family", "'Arial'",
                              "Font family names should not be quoted unless they contain spaces")};
    QTest::addRow("sans serif")
        << "font-family=Sans Serif"
        << QStringList{error(s, "font-family", "Sans Serif",
                             "The generic font-family name \"Sans Serif\" is incorrect and should be replaced "
                             "with \"Sans-Serif\"")};
    QTest::addRow("well quoted") << "font-family=\"Times New Roman\", Arial" << QStringList();
    // Arial passes, Times New Roman needs quotes and is reported, and checking stops there, so the
    // needless quotes round Courier go unmentioned.
    QTest::addRow("one finding at most")
        << "font-family=Arial, Times New Roman, 'Courier'"
        << QStringList{advice(s, "font-family", "Arial, Times New Roman, 'Courier'",
                              "Font family names containing spaces should be quoted (eg. 'Times New Roman')")};
    QTest::addRow("unmatched quote in a family")
        << "font-family=\"Times New Roman, serif"
        << QStringList{error(s, "font-family", "\"Times New Roman, serif", kUnmatched)};

    // quotation marks
    QTest::addRow("quoted content") << "content=\"x\"" << QStringList{error(s, "content", "\"x\"", kQuotes)};
    QTest::addRow("quotes inside url") << "background-image=url(\"a b.gif\")" << QStringList();
    // The value has two single quotes, an even count, and one double quote, an odd count. The two
    // kinds are counted apart, so there is one unmatched finding beside the general one.
    QTest::addRow("one odd count")
        << "quotes='\"'" << QStringList{error(s, "quotes", "'\"'", kQuotes), error(s, "quotes", "'\"'", kUnmatched)};
    // One double and one single quote are both odd counts, and each gives its own finding with the
    // same text.
    QTest::addRow("two odd counts")
        << "content=\"it's"
        << QStringList{error(s, "content", "\"it's", kQuotes), error(s, "content", "\"it's", kUnmatched),
                       error(s, "content", "\"it's", kUnmatched)};
    // The catalogue sees left without its quotes and accepts it, so the quotation marks are the
    // one thing reported.
    QTest::addRow("quotes stripped before the catalogue")
        << "text-align='left'" << QStringList{error(s, "text-align", "'left'", kQuotes)};

    // border shorthands
    QTest::addRow("good border") << "border=1px solid red" << QStringList();
    // The message has no space before "for" under the original rules, whereas today's rules are
    // expected to put one there; keep the two texts apart.
    QTest::addRow("misspelt style")
        << "border=1px soild red"
        << QStringList{error(s, "border", "1px soild red", "Value \"soild\"for style is unrecognized")};
    QTest::addRow("unknown width")
        << "border=wide solid red"
        << QStringList{error(s, "border", "wide solid red", "Value \"wide\" for width is unrecognized")};
    QTest::addRow("colour word checked alone")
        << "outline=thin dotted #ff00" << QStringList{error(s, "outline", "#ff00", kBadColor)};
    QTest::addRow("rgb colour word") << "border-top=THICK Dashed rgb(1,2,3)" << QStringList();
    QTest::addRow("rgb colour word with two values")
        << "border-left=2px inset rgb(1,2)"
        << QStringList{error(s, "border-left", "rgb(1,2)",
                             "RGB() must specify three color values separated by commas")};
    // The shorthand check runs when splitting at spaces gives exactly three words; with two or
    // with more the value is left alone.
    QTest::addRow("two words are no shorthand") << "border=1px solid" << QStringList();
    QTest::addRow("more words are no shorthand") << "border=1px solid rgb(0, 0, 0)" << QStringList();
    // Two spaces in a row make "1px", an empty word and "red": three words, the middle one an
    // unknown style.
    QTest::addRow("double space makes an empty style")
        << "border=1px  red"
        << QStringList{error(s, "border", "1px  red", "Value \"\"for style is unrecognized")};
    QTest::addRow("all three wrong")
        << "border-bottom=x y z"
        << QStringList{error(s, "border-bottom", "x y z", "Value \"y\"for style is unrecognized"),
                       error(s, "border-bottom", "z", kBadColor),
                       error(s, "border-bottom", "x y z", "Value \"x\" for width is unrecognized")};

    // catalogue values
    QTest::addRow("value outside the choices")
        << "text-align=middle"
        << QStringList{advice(low, "text-align", "middle",
                              "The value \"middle\" is not recognized for the \"text-align\" property")};
    QTest::addRow("choice in another case") << "display=Block" << QStringList();
    QTest::addRow("value as written in the message")
        << "position=Absolut"
        << QStringList{advice(low, "position", "Absolut",
                              "The value \"Absolut\" is not recognized for the \"position\" property")};
    QTest::addRow("capitalised choice never matches but Value... accepts")
        << "font=Serif" << QStringList();
    QTest::addRow("numeric with spaced unit") << "width=10 px" << QStringList();
    QTest::addRow("numeric with unit") << "margin-top=1.5em" << QStringList();
    QTest::addRow("bad unit")
        << "width=10pp" << QStringList{error(low, "width", "10pp", "Invalid value for numeric property \"width\"")};
    // Removing one unit leaves the other in the text, so the remainder is still no number.
    QTest::addRow("only the first unit is removed")
        << "margin-top=12pt 10px"
        << QStringList{error(low, "margin-top", "12pt 10px", "Invalid value for numeric property \"margin-top\"")};
    // The unit "in" is cut from inherit, leaving "herit", which is not a number.
    QTest::addRow("inherit loses its in")
        << "width=inherit" << QStringList{error(low, "width", "inherit", "Invalid value for numeric property \"width\"")};
    QTest::addRow("plain choice before the special one") << "width=auto" << QStringList();
    QTest::addRow("other size keyword") << "font-size=12pt" << QStringList();
    QTest::addRow("percent") << "font-size=120%" << QStringList();
    QTest::addRow("image without url")
        << "background-image=pic.gif" << QStringList{error(low, "background-image", "pic.gif", kUrl)};
    QTest::addRow("cursor file") << "cursor=my.cur" << QStringList{error(low, "cursor", "my.cur", kUrl)};
    QTest::addRow("cursor keyword") << "cursor=pointer" << QStringList();
    QTest::addRow("url with spaces") << "behavior=URL ( x.htc )" << QStringList();
    QTest::addRow("url without closing parenthesis")
        << "include-source=url(x.htm" << QStringList{error(low, "include-source", "url(x.htm", kUrl)};
    QTest::addRow("colour choice accepts anything it got past") << "border-color=#123456" << QStringList();
    QTest::addRow("position choice") << "background-position=10px 20px" << QStringList();
    QTest::addRow("filter") << "filter=alpha(opacity=50)" << QStringList();
    QTest::addRow("no catalogue check for margin") << "margin=auto auto" << QStringList();
    QTest::addRow("text formatting white-space wins")
        << "white-space=1em"
        << QStringList{advice(low, "white-space", "1em",
                              "The value \"1em\" is not recognized for the \"white-space\" property")};
}

void TestCssValidate::entries()
{
    QFETCH(QString, entry);
    QFETCH(QStringList, expected);
    QCOMPARE(describeAll(runOriginal(sheetOf({ruleText("P.Note {" + entry + "}")}))), expected);
}

// Checks the sort over several rules. Findings go by rule index; within a rule those without a
// property come first, then those with a property but no value, then the rest in the order found.
// So in rule 2 the empty width, written last, comes before bleu. Rule 0 is clean and does not
// appear.
void TestCssValidate::reportOrder()
{
    const StyleSheet sheet = sheetOf({
        ruleText("h1 {color=red}"),
        ruleText(".1a {colr=5; color=bleu}"),
        ruleText("p {color=red; color=bleu; width=}"),
    });
    const QStringList expected = {
        finding(FindingKind::Error, 1, ".1a", {}, {}, "Class names must not begin with a digit"),
        finding(FindingKind::Query, 1, ".1a", "colr", {}, "Property name \"colr\" is not recognized"),
        finding(FindingKind::Error, 1, ".1a", "colr", "5", kMissingUnit),
        finding(FindingKind::Error, 1, ".1a", "color", "bleu", "Invalid character \"l\" in color value"),
        finding(FindingKind::Error, 2, "p", "width", {}, "Property \"width\" has no value"),
        finding(FindingKind::Error, 2, "p", "color", "bleu", "Invalid character \"l\" in color value"),
    };
    QCOMPARE(describeAll(runOriginal(sheet)), expected);
}

// Items kept whole are not looked into by the original rules, though ".5css" and ".5b" would
// otherwise read as class names starting with a digit. They still take up an index: the import is
// 0 and the inserted block 1, so the rule .5a is reported as 2.
void TestCssValidate::keptWholeItemsAreSkipped()
{
    StyleSheet sheet = sheetOf({ruleText("@import url(x.5css);"), ruleText(".5a {colr=1}")});
    sheet.rules.insert(1, SelectorRule::makeVerbatim(RuleKind::AtBlock, "@media print",
                                                     "@media print { .5b { color: bleu } }"));
    const QStringList expected = {
        finding(FindingKind::Error, 2, ".5a", {}, {}, "Class names must not begin with a digit"),
        finding(FindingKind::Query, 2, ".5a", "colr", {}, "Property name \"colr\" is not recognized"),
        finding(FindingKind::Error, 2, ".5a", "colr", "1", kMissingUnit),
    };
    QCOMPARE(describeAll(runOriginal(sheet)), expected);
}

// The line is appended through the document after rule 1 is made current, and validation must see
// it without any step in between.
void TestCssValidate::currentRuleEditsAreSeen()
{
    StyleDocument document;
    document.replaceSheet(sheetOf({ruleText("h1 {color=red}"), ruleText("p {color=red}")}));
    document.setCurrentRule(1);
    document.appendPropertyLine(QStringLiteral("color: bleu"));
    const QStringList expected = {
        finding(FindingKind::Error, 1, "p", "color", "bleu", "Invalid character \"l\" in color value"),
    };
    QCOMPARE(describeAll(runOriginal(document)), expected);
}

void TestCssValidate::isNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("number");
    QTest::addRow("integer") << "12" << true;
    QTest::addRow("signed") << "-12" << true;
    QTest::addRow("plus") << "+3" << true;
    QTest::addRow("decimal") << "1.5" << true;
    QTest::addRow("leading dot") << ".5" << true;
    QTest::addRow("trailing dot") << "5." << true;
    QTest::addRow("exponent") << "1.5E-3" << true;
    QTest::addRow("empty") << "" << false;
    QTest::addRow("sign alone") << "-" << false;
    QTest::addRow("dot alone") << "." << false;
    QTest::addRow("comma separator") << "1,5" << false;
    QTest::addRow("exponent without digits") << "1e" << false;
    QTest::addRow("exponent alone") << "e5" << false;
    QTest::addRow("infinity") << "inf" << false;
    QTest::addRow("not a number") << "nan" << false;
    QTest::addRow("inner space") << "1 0" << false;
    QTest::addRow("two dots") << "1.2.3" << false;
}

void TestCssValidate::isNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, number);
    QCOMPARE(OriginalRules::IsNumber(text), number);
}

// Sets a default locale whose decimal sign is a comma; parsing that followed it would take "1,5"
// for a number and misread "1.5".
void TestCssValidate::isNumberIgnoresLocale()
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const bool point = OriginalRules::IsNumber(QStringLiteral("1.5"));
    const bool comma = OriginalRules::IsNumber(QStringLiteral("1,5"));
    const ValidationFindings findings = runOriginal(sheetOf({ruleText("p {margin-top=1.5em}")}));
    // Restored before any check, since a failing QVERIFY returns at once and would leave the
    // German default to the tests after this one.
    QLocale::setDefault(saved);
    QVERIFY(point);
    QVERIFY(!comma);
    QVERIFY(findings.isEmpty());
}

// With at most 59 findings, 20 indexes give many findings the same rule and a million give hardly
// any, so ties and wide gaps are both tried.
void TestCssValidate::sortMatchesComparison_data()
{
    QTest::addColumn<int>("spread");
    QTest::addRow("dense indexes") << 20;
    QTest::addRow("sparse indexes") << 1000000;
}

// sortFindings must give the same result as a stable sort by CompareFindings, including the order
// of equal findings. The fixed seed keeps the 50 rounds repeatable, and the count runs from 0 to
// 59, so an empty list is allowed too.
void TestCssValidate::sortMatchesComparison()
{
    QFETCH(int, spread);
    QRandomGenerator rng(42);
    for (int round = 0; round < 50; ++round) {
        ValidationFindings findings;
        const int count = int(rng.bounded(60));
        for (int k = 0; k < count; ++k) {
            TError e;
            e.SelectorIndex = int(rng.bounded(spread));
            e.PropertyName = rng.bounded(2) ? QStringLiteral("p") : QString();
            e.ValueText = rng.bounded(2) ? QStringLiteral("v") : QString();
            e.Message = QString::number(k); // tells equal keys apart, so stability shows
            findings << e;
        }
        ValidationFindings expected = findings;
        std::stable_sort(expected.begin(), expected.end(), CompareFindings);
        sortFindings(findings);
        QCOMPARE(describeAll(findings), describeAll(expected));
    }
}

// Feeds the validator text that no proper sheet holds and asks for little: it must come to an end,
// report something and give each finding a message. What is reported is left open.
void TestCssValidate::hostileInput()
{
    // Holds each code unit from 0 to 0x2FF, among them control characters, quotes, braces and the
    // zero character, and serves as selector, property name, value and block text.
    QString binary;
    for (int c = 0; c < 0x300; ++c)
        binary.append(QChar(char16_t(c)));
    binary.append(QChar(0xD800)); // a lone surrogate, as broken UTF-16 decodes to
    StyleSheet sheet;
    SelectorRule rule = SelectorRule::makeRule(binary);
    for (const QString &name : {QStringLiteral("color"), QStringLiteral("border"), QStringLiteral("font-family"),
                                QStringLiteral("cursor"), QStringLiteral("width"), binary}) {
        rule.entries.append(PropertyEntry::fromNameValue(name, binary));
        rule.entries.append(PropertyEntry::fromNameValue(name, QString(3, QChar(0))));
    }
    rule.entries.append(PropertyEntry(QString()));
    // A value of 1 MB, and parentheses and blocks nested 10,000 deep.
    const QString megabyte = QString(QStringLiteral("1px ")).repeated(262144);
    // 262,144 repeats of four characters make 1,048,576, enough for a check with quadratic cost to
    // show as a stalled run.
    rule.entries.append(PropertyEntry::fromNameValue(QStringLiteral("margin"), megabyte));
    rule.entries.append(PropertyEntry::fromNameValue(QStringLiteral("width"), "calc" + QString(10000, QLatin1Char('('))));
    sheet.rules.append(rule);
    sheet.rules.append(SelectorRule::makeRule(QStringLiteral(".")));
    // None of the 10,000 blocks is closed. Code that calls itself for each level could run out of
    // stack here, and a search for the closing brace finds none.
    const QString deepBlocks = "@media x {" + QString(QStringLiteral("a{b:c;")).repeated(10000);
    const QString deepParentheses = "@supports (" + QString(10000, QLatin1Char('(')) + " { a { b: c } }";
    for (const QString &text : {QString(10000, QLatin1Char('{')), deepBlocks, deepParentheses, binary})
        sheet.rules.append(SelectorRule::makeVerbatim(RuleKind::AtBlock, QStringLiteral("@x"), text));
    // Both sets run over the same sheet; the original rules skip the blocks kept whole, so it is
    // today's rules that have to cope with the deep ones.
    for (const ValidationRules rules : {ValidationRules::Original, ValidationRules::Today}) {
        const ValidationFindings findings = RunValidation(sheet, rules);
        QVERIFY(!findings.isEmpty());
        for (const TError &e : findings)
            QVERIFY(!e.Message.isEmpty());
    }
}

// Rows for today's rules, mainly in three groups: accepted values, values explained by a message
// of the original rules, and values explained by quoting the expected syntax. Among the accepted,
// --x is a custom property and may hold nearly anything, and margin=var(--gap) bogus passes
// because a value with var() can't be checked until the variable is replaced.
void TestCssValidate::todaysRules_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("expected");
    const QString sel = QStringLiteral("P.Note");
    const QString low = QStringLiteral("p.note");

    // What today's CSS accepts gets nothing, whatever the original rules said of it.
    for (const char *accepted :
         {"--bs-blue=#0d6efd", "--x=anything { at all }", "color=rgba(0, 0, 0, .5)", "width=calc(100% - 2rem)",
          "margin=var(--gap) bogus", "padding=0.5rem", "line-height=1", "opacity=1", "z-index=auto", "content=\"\"",
          "display=flex", "border-radius=.375rem", "flex=1 1 auto", "transform=translate(-50%, -50%)",
          "transition=color .15s ease-in-out", "gap=1rem", "color=inherit", "color=ButtonText", "font-size=2rem",
          "background-color=transparent", "font-family=Times New Roman, serif", "quotes='\"' '\"'",
          "-webkit-appearance=none", "-moz-user-select=none", "-webkit-transition=opacity .3s", "margin=0 auto !important", "border=1px solid rgb(0, 0, 0)"})
        QTest::addRow("accepted: %s", accepted) << accepted << QStringList();

    // Rejected, and explained by an original message.
    QTest::addRow("hex without #") << "color=fff" << QStringList{error(sel, "color", "fff", kNoHash)};
    QTest::addRow("border style, with its space")
        << "border=1px soild red"
        << QStringList{error(sel, "border", "1px soild red", "Value \"soild\" for style is unrecognized")};
    QTest::addRow("missing unit") << "margin-left=10" << QStringList{error(sel, "margin-left", "10", kMissingUnit)};
    QTest::addRow("wrong unit")
        << "letter-spacing=10pp"
        << QStringList{error(sel, "letter-spacing", "10pp",
                             "The value \"10pp\" does not match the syntax of \"letter-spacing\": normal | <length>.")};
    // Unlike the original rules, which also report the bare 5, today's rules stop once the name is
    // unknown: there is no syntax to hold the value against.
    QTest::addRow("unknown name, value unexamined")
        << "colr=5" << QStringList{query(sel, "colr", {}, "Property name \"colr\" is not recognized")};
    QTest::addRow("empty value") << "color=!important"
                                 << QStringList{error(sel, "color", {}, "Property \"color\" has no value")};

    // Rejected with no original message: the expected syntax.
    QTest::addRow("syntax named")
        << "border-spacing=12px solid"
        << QStringList{error(sel, "border-spacing", "12px solid",
                             "The value \"12px solid\" does not match the syntax of \"border-spacing\": "
                             "<length>{1,2}.")};
    // The original rules give advice on values outside the catalogue's choices; today's rules
    // report an error with the syntax instead.
    QTest::addRow("the catalogue's verdict gives way to the syntax")
        << "float=lefft"
        << QStringList{error(sel, "float", "lefft",
                             "The value \"lefft\" does not match the syntax of \"float\": left | right | none | "
                             "inline-start | inline-end.")};
    QTest::addRow("unbalanced function")
        << "transform=rotate(45deg"
        << QStringList{error(sel, "transform", "rotate(45deg",
                             "The value \"rotate(45deg\" does not match the syntax of \"transform\": none | "
                             "<transform-list>.")};
    QTest::addRow("too many values")
        << "border-spacing=1px 2px 3px"
        << QStringList{error(sel, "border-spacing", "1px 2px 3px",
                             "The value \"1px 2px 3px\" does not match the syntax of \"border-spacing\": "
                             "<length>{1,2}.")};
    // The prefixed name is checked by the syntax of transform. The finding keeps the name as
    // written, while the message names the standard property.
    QTest::addRow("prefixed name of a standard property")
        << "-webkit-transform=rotate(1turm)"
        << QStringList{error(sel, "-webkit-transform", "rotate(1turm)",
                             "The value \"rotate(1turm)\" does not match the syntax of \"transform\": none | "
                             "<transform-list>.")};
    // A prefixed name without a known standard counterpart gets its own wording, and its value is
    // not examined.
    QTest::addRow("vendor-specific name")
        << "-moz-foo=1"
        << QStringList{query(sel, "-moz-foo", {}, "Property name \"-moz-foo\" is a vendor-specific property")};
}

void TestCssValidate::todaysRules()
{
    QFETCH(QString, entry);
    QFETCH(QStringList, expected);
    // No rule set is passed: today's rules are what RunValidation applies by default.
    QCOMPARE(describeAll(RunValidation(sheetOf({ruleText("P.Note {" + entry + "}")}))), expected);
}

// Under today's rules, blocks kept as text are read and the rules nested in them checked. Findings
// carry the index of the outer item, so two rules inside one media block both report 2, and the
// selector field gives the path to the nested rule.
void TestCssValidate::rulesInsideItemsKeptWhole()
{
    // Only :hovr and ::befor may be reported from the selector list. The #1 and .5 stand inside
    // attribute strings, p:before is an accepted single-colon form, and the vendor element and the
    // :nth-child argument pass.
    StyleSheet sheet = sheetOf({ruleText("@charset \"utf-8\";"),
                                ruleText("a[href=\"#1\"], .x[data-v='.5'], a:hovr::befor, p:before, ::-webkit-scrollbar, "
                                         "li:nth-child(2n of .x) {color=red}")});
    const auto kept = [](const QString &text) {
        return SelectorRule::makeVerbatim(RuleKind::AtBlock, verbatimCaption(RuleKind::AtBlock, text), text);
    };
    // The items get indexes 2 to 7 in this order, which the expected findings rely on. @foo is
    // reported but its content is not looked into, and the page block, last in the list, draws
    // nothing.
    sheet.rules << kept("@media (min-width: 576.98px) {\n  .a { color: bleu }\n"
                        "  @supports (display: grid) { /* x */ .5b { float: lefft; margin: 0 } }\n}")
                << kept(".card { color: red; &:hover { colr: blue; } }")
                << SelectorRule::makeRule("@font-face", {PropertyEntry("font-display=swop"),
                                                         PropertyEntry("src=url(a.woff2) format(\"woff2\")")})
                << kept("@foo bar { .x { color: bleu } }")
                << kept("@-webkit-keyframes spin { from { transform: none } to { transform: rotate(1turm) } }")
                << kept("@page :first { margin: 1in; @top-left { content: \"x\" } }");
    const QString inSupports = QStringLiteral("@media (min-width: 576.98px) { @supports (display: grid) { .5b } }");
    // Read back from the sheet, so that the expectation follows the selector as it was stored.
    const QString pseudo = sheet.rules.at(1).selector;
    // Within index 2 the class error on .5b comes before the bleu of .a, though .a is written
    // first, because findings without a property sort ahead of the others.
    const QStringList expected = {
        finding(FindingKind::Query, 1, pseudo, {}, {}, "The pseudo-class \":hovr\" is not recognized"),
        finding(FindingKind::Query, 1, pseudo, {}, {}, "The pseudo-element \"::befor\" is not recognized"),
        finding(FindingKind::Error, 2, inSupports, {}, {}, "Class names must not begin with a digit"),
        finding(FindingKind::Error, 2, "@media (min-width: 576.98px) { .a }", "color", "bleu",
                "Invalid character \"l\" in color value"),
        finding(FindingKind::Error, 2, inSupports, "float", "lefft",
                "The value \"lefft\" does not match the syntax of \"float\": left | right | none | inline-start | "
                "inline-end."),
        finding(FindingKind::Query, 3, ".card { &:hover }", "colr", {}, "Property name \"colr\" is not recognized"),
        finding(FindingKind::Error, 4, "@font-face", "font-display", "swop",
                "The value \"swop\" does not match the syntax of \"font-display\": auto | block | swap | fallback | "
                "optional."),
        finding(FindingKind::Query, 5, "@foo bar", {}, {}, "The at-rule \"@foo\" is not recognized"),
        finding(FindingKind::Error, 6, "@-webkit-keyframes spin { to }", "transform", "rotate(1turm)",
                "The value \"rotate(1turm)\" does not match the syntax of \"transform\": none | <transform-list>."),
    };
    QCOMPARE(describeAll(RunValidation(sheet)), expected);
}

// Custom properties, calc(), var(), modern colours, @media, @supports, nesting and IE hacks,
// as framework sheets write them: the original rules cry wolf, today's do not.
void TestCssValidate::frameworkSampleHasNoErrors()
{
    const SheetReadResult read = readSheetFile(QStringLiteral(VELMARA_TEST_DATA "/reader/frameworks-sample.css"));
    QCOMPARE(read.status, SheetReadResult::Status::Ok);
    // Keeps errors alone: queries and advice on the sample do not fail the test.
    const auto errors = [](const ValidationFindings &findings) {
        QStringList out;
        for (const TError &e : findings) {
            if (e.Kind == FindingKind::Error)
                out << describe(e);
        }
        return out;
    };
    QCOMPARE(errors(RunValidation(read.sheet)), QStringList());
    // More than five rather than an exact number: enough to show that the sample holds what the
    // two rule sets judge differently.
    QVERIFY(errors(runOriginal(read.sheet)).size() > 5);
}

QTEST_GUILESS_MAIN(TestCssValidate)
#include "tst_cssvalidate.moc"
