/*
 * Runs a CSS value matcher against tables of values and checks the three-way answer: accepted,
 * rejected, or left unchecked. Most tests come in pairs: a slot ending in _data fills a table,
 * then Qt Test calls the slot of the same name once per row, which hands the row to one shared
 * comparison. That comparison reads a row's target as a property name or as raw grammar text.
 * At-rule descriptors need an extra key and so have their own table, while the lookup tables and
 * hostile input are tested directly, without rows.
 */
#include "core/css/Importance.h"
#include "core/grammar/CssGrammar.h"
#include "core/grammar/CssGrammarData.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTest>

// Table cells pass through Qt's meta-type system, so the enum is registered for use in addColumn
// and QFETCH.
Q_DECLARE_METATYPE(MatchResult)

namespace {

// These carry the type MatchResult, which is what the "expected" column is declared with; Qt Test
// checks each cell's type as it is streamed into a row.
const MatchResult Accepted = MatchResult::Accepted;
const MatchResult Rejected = MatchResult::Rejected;
const MatchResult Unchecked = MatchResult::Unchecked;

} // namespace

// Qt Test finds tests through the meta-object, running private slots as tests. The helpers sit in
// the plain private section so that they aren't run as tests themselves.
class TestCssGrammar : public QObject
{
    Q_OBJECT

private:
    // One matcher serves every row of every test, so an answer must not depend on what was matched
    // before it.
    CssMatcher m_matcher;

    // Must run before the first addRow of a table, and the order here is the order in which each
    // row streams its cells.
    void addColumns()
    {
        QTest::addColumn<QString>("target"); // a property, or else a syntax
        QTest::addColumn<QString>("value");
        QTest::addColumn<MatchResult>("expected");
    }
    // Tells the two kinds of target apart by lookup: "width" is a known property and goes to
    // matchProperty, while "a && b" is not and is matched as grammar text. A misspelt property
    // name in a row is therefore not reported as such but tried as a syntax.
    void check()
    {
        QFETCH(QString, target);
        QFETCH(QString, value);
        QFETCH(MatchResult, expected);
        const bool isSyntax = !CssGrammar::instance().knowsProperty(target);
        const MatchResult result = isSyntax ? m_matcher.matchSyntax(target, value)
                                            : m_matcher.matchProperty(target, value);
        // On a mismatch QCOMPARE returns from this helper only, not from the slot that called it,
        // so callers do nothing after check().
        QCOMPARE(result, expected);
    }

private slots:
    // Bare words such as a and b are keywords in the grammar text, so each row isolates one
    // combining rule without relying on any real property.
    void combinators_data()
    {
        addColumns();
        QTest::addRow("juxtaposition in order") << "a b" << "a b" << Accepted;
        QTest::addRow("juxtaposition out of order") << "a b" << "b a" << Rejected;
        QTest::addRow("all, any order") << "a && b" << "b a" << Accepted;
        QTest::addRow("all, one missing") << "a && b" << "a" << Rejected;
        QTest::addRow("any, one") << "a || b || c" << "c" << Accepted;
        QTest::addRow("any, two in any order") << "a || b || c" << "c a" << Accepted;
        QTest::addRow("any, none") << "a || b" << "" << Rejected;
        // Each option of || may be used once at most, so the second a is left over and the match
        // fails.
        QTest::addRow("any, repeated") << "a || b" << "a a" << Rejected;
        QTest::addRow("one of") << "a | b | <length>" << "2px" << Accepted;
        QTest::addRow("one of, not listed") << "a | b" << "c" << Rejected;
        QTest::addRow("keyword in any letter case") << "a | b" << "B" << Accepted;
        QTest::addRow("brackets group") << "[ a | b ] c" << "b c" << Accepted;
        // Reads as [ a b ] && c, which lets c come first. If && bound tighter, the syntax would be
        // a [ b && c ] and "c a b" would fail for not starting with a.
        QTest::addRow("juxtaposition binds tighter than &&") << "a b && c" << "c a b" << Accepted;
        QTest::addRow("&& binds tighter than ||") << "a && b || c" << "c b a" << Accepted;
        QTest::addRow("function") << "f( <integer> , <integer> )" << "f(1, 2)" << Accepted;
        QTest::addRow("function name differs") << "f( <integer> )" << "g(1)" << Rejected;
        QTest::addRow("literal slash") << "<number> / <number>" << "16 / 9" << Accepted;
        // A comma goes away together with the optional part next to it: with b absent, "f(a)"
        // needs none. The next row shows that between two parts that are both present it stays
        // mandatory.
        QTest::addRow("optional part then comma left out") << "f( a , b? )" << "f(a)" << Accepted;
        QTest::addRow("comma needed in the middle") << "f( a , b )" << "f(a b)" << Rejected;
        // Quotes make the bracket a character to be found in the value; unquoted it would open a
        // group.
        QTest::addRow("quoted literal bracket") << "'[' <custom-ident>* ']'" << "[a b]" << Accepted;
    }
    void combinators() { check(); }

    // Covers repetition counts at, below and above their limits. The last row joins 200 a's, which
    // the nested stars can divide among themselves in a vast number of ways, to a final b that no
    // way can match. Trying them all would end in a rejection, but the expected answer is
    // Unchecked because the search gives up first.
    void multipliers_data()
    {
        addColumns();
        QTest::addRow("* none") << "a* b" << "b" << Accepted;
        QTest::addRow("* many") << "a*" << "a a a a" << Accepted;
        QTest::addRow("+ none") << "a+" << "" << Rejected;
        QTest::addRow("+ two") << "a+" << "a a" << Accepted;
        QTest::addRow("? one") << "a? b" << "a b" << Accepted;
        // The optional a takes one word at most, so the second a stands where b is required.
        QTest::addRow("? two") << "a? b" << "a a b" << Rejected;
        QTest::addRow("{2,3} below") << "a{2,3}" << "a" << Rejected;
        QTest::addRow("{2,3} within") << "a{2,3}" << "a a a" << Accepted;
        QTest::addRow("{2,3} above") << "a{2,3}" << "a a a a" << Rejected;
        QTest::addRow("{2} exact") << "a{2}" << "a a" << Accepted;
        QTest::addRow("{2,} open") << "a{2,}" << "a a a a a" << Accepted;
        QTest::addRow("# list") << "<integer>#" << "1, 2,3" << Accepted;
        QTest::addRow("# without commas") << "<integer>#" << "1 2" << Rejected;
        QTest::addRow("# trailing comma") << "<integer>#" << "1," << Rejected;
        // With # the count applies to list items and not to commas: "1, 2" is two items.
        QTest::addRow("#{2} counted") << "<integer>#{2}" << "1, 2" << Accepted;
        QTest::addRow("#{2} too many") << "<integer>#{2}" << "1, 2, 3" << Rejected;
        // Both parts may be absent on their own, so without the ! an empty value would match; the
        // ! demands that the group yields something.
        QTest::addRow("! group not empty") << "[ a? b? ]!" << "" << Rejected;
        QTest::addRow("! group with one") << "[ a? b? ]!" << "b" << Accepted;
        QTest::addRow("range lower bound") << "<number [0,1]>" << "-0.5" << Rejected;
        QTest::addRow("range upper bound") << "<number [0,1]>" << "1" << Accepted;
        // The unit is right for width, so only the lower bound can refuse this value, and it has
        // to survive the step from the property to the type it refers to.
        QTest::addRow("range through a type") << "width" << "-5px" << Rejected;
        // The value has 20001 items. Accepted, rather than Unchecked, shows that a long but plain
        // list stays within the matcher's bound on work.
        QTest::addRow("long list stays linear") << "<length>#" << QString("1px,").repeated(20000) + "1px"
                                                << Accepted;
        // Work past the matcher's bound is left unchecked rather than spent.
        QTest::addRow("nested optional groups")
            << "[ a? [ a? [ a? [ a? ]* ]* ]* ]*" << QString("a ").repeated(200) + "b" << Unchecked;
    }
    void multipliers() { check(); }

    void basicTypes_data()
    {
        addColumns();
        // One row per unit makes a failure name the unit at fault. The %1 is replaced by the unit,
        // so "px" gives the value "1.5px".
        for (const char *unit : {"px", "em", "rem", "ex", "rex", "cap", "rcap", "ch", "rch", "ic", "ric", "lh",
                                 "rlh", "vw", "svw", "lvw", "dvw", "vh", "svh", "lvh", "dvh", "vi", "svi", "lvi",
                                 "dvi", "vb", "svb", "lvb", "dvb", "vmin", "svmin", "lvmin", "dvmin", "vmax",
                                 "svmax", "lvmax", "dvmax", "cqw", "cqh", "cqi", "cqb", "cqmin", "cqmax", "cm",
                                 "mm", "Q", "in", "pt", "pc"})
            QTest::addRow("length unit %s", unit) << "<length>" << QStringLiteral("1.5%1").arg(unit) << Accepted;
        // Zero is the one length that may go without a unit; the next row shows 12 being refused.
        QTest::addRow("unitless zero length") << "<length>" << "0" << Accepted;
        QTest::addRow("unitless length") << "<length>" << "12" << Rejected;
        QTest::addRow("unknown unit") << "<length>" << "10pp" << Rejected;
        QTest::addRow("percentage") << "<percentage>" << "50%" << Accepted;
        QTest::addRow("number with exponent") << "<number>" << "1e3" << Accepted;
        QTest::addRow("integer") << "<integer>" << "-3" << Accepted;
        QTest::addRow("integer, not decimal") << "<integer>" << "1.5" << Rejected;
        QTest::addRow("angle") << "<angle>" << "0.25turn" << Accepted;
        QTest::addRow("time") << "<time>" << "150ms" << Accepted;
        QTest::addRow("time needs its unit") << "<time>" << "150" << Rejected;
        QTest::addRow("resolution") << "<resolution>" << "2dppx" << Accepted;
        QTest::addRow("flex") << "<flex>" << "1fr" << Accepted;
        // After C++ unescaping the value is 'a \' b': the backslash keeps the inner quote from
        // ending the string.
        QTest::addRow("string") << "<string>" << "'a \\' b'" << Accepted;
        // The semicolon and comma belong to the address. Splitting an unquoted url at either would
        // break data URLs.
        QTest::addRow("unquoted url") << "<url>" << "url(data:image/png;base64,AAA=)" << Accepted;
        QTest::addRow("quoted url") << "<url>" << "url( \"a b.png\" )" << Accepted;
        QTest::addRow("ident") << "<ident>" << "anything" << Accepted;
        // The word is reserved in CSS, so it is refused here although it has the shape of an
        // identifier.
        QTest::addRow("custom-ident, not default") << "<custom-ident>" << "default" << Rejected;
        QTest::addRow("dashed-ident") << "<dashed-ident>" << "--brand" << Accepted;
        QTest::addRow("dashed-ident needs dashes") << "<dashed-ident>" << "brand" << Rejected;
    }
    void basicTypes() { check(); }

    void colours_data()
    {
        addColumns();
        // All rows are matched against the color property. Hex colours need 3, 4, 6 or 8 digits,
        // so five fail, and "fff" without its hash is just an unknown word. In the comma form of
        // rgb() the three channels must be all numbers or all percentages, which is why "rgb(10%,
        // 20, 30)" is refused.
        const struct
        {
            const char *value;
            MatchResult result;
        } rows[] = {
            {"#fff", Accepted}, {"#ffff", Accepted}, {"#0d6efd", Accepted}, {"#0d6efd80", Accepted},
            {"#fffff", Rejected}, {"#ggg", Rejected}, {"rebeccapurple", Accepted}, {"transparent", Accepted},
            {"currentColor", Accepted}, {"ButtonText", Accepted}, {"rgba(0, 0, 0, .5)", Accepted},
            {"rgb(10%, 20%, 30%)", Accepted}, {"rgb(1 2 3 / 50%)", Accepted}, {"rgb(1,2)", Rejected},
            {"rgb(10%, 20, 30)", Rejected}, {"hsl(120deg 50% 50%)", Accepted},
            {"hsla(120, 50%, 50%, .3)", Accepted}, {"hwb(120 10% 20%)", Accepted},
            {"lab(50% 40 59.5)", Accepted}, {"lch(52% 40 120)", Accepted}, {"oklab(0.5 0.1 -0.1)", Accepted},
            {"oklch(70% 0.1 200)", Accepted}, {"color(display-p3 1 0 0)", Accepted},
            {"color-mix(in srgb, red 50%, blue)", Accepted}, {"light-dark(white, black)", Accepted},
            {"bleu", Rejected}, {"fff", Rejected},
        };
        // The value also serves as the row name. It goes through "%s" because addRow takes a
        // printf format, and values such as "rgb(10%, 20%, 30%)" contain percent signs.
        for (const auto &row : rows)
            QTest::addRow("%s", row.value) << "color" << row.value << row.result;
    }
    void colours() { check(); }

    void imagesAndFunctions_data()
    {
        addColumns();
        // Commas occur at two levels here: those inside rgba() must not be taken for separators
        // between the gradient's stops.
        QTest::addRow("linear gradient") << "background-image"
                                         << "linear-gradient(180deg, rgba(255,255,255,.15), #fff 50%)" << Accepted;
        QTest::addRow("radial gradient") << "background-image" << "radial-gradient(circle at top, red, blue)"
                                         << Accepted;
        QTest::addRow("conic gradient") << "background-image" << "conic-gradient(from 90deg, red, blue)" << Accepted;
        // Each colour has two positions, so "red 0 10px" is one stop and not a stop followed by a
        // stray length.
        QTest::addRow("repeating gradient") << "background-image"
                                            << "repeating-linear-gradient(45deg, red 0 10px, blue 10px 20px)"
                                            << Accepted;
        QTest::addRow("layers") << "background-image" << "url(a.png), none" << Accepted;
        // The slash ties the size to the position before it: center is the position and cover the
        // size.
        QTest::addRow("background shorthand") << "background" << "#fff url(x.png) no-repeat center / cover"
                                              << Accepted;
        QTest::addRow("transform list") << "transform" << "translate(-50%, -50%) rotate(45deg)" << Accepted;
        QTest::addRow("transition list") << "transition"
                                         << "color .15s ease-in-out,background-color .15s ease-in-out" << Accepted;
        QTest::addRow("grid repeat") << "grid-template-columns" << "repeat(auto-fill, minmax(200px, 1fr))"
                                     << Accepted;
        // Both spellings of rect() are valid, so this row and the next differ only in their
        // commas.
        QTest::addRow("rect with commas") << "clip" << "rect(0, 0, 0, 0)" << Accepted;
        QTest::addRow("rect without commas") << "clip" << "rect(0 0 0 0)" << Accepted;
        QTest::addRow("font shorthand") << "font" << "12px/1.5 \"Helvetica Neue\", Arial, sans-serif" << Accepted;
    }
    void imagesAndFunctions() { check(); }

    void mathFunctions_data()
    {
        addColumns();
        QTest::addRow("calc") << "width" << "calc(100% - 2rem)" << Accepted;
        QTest::addRow("nested") << "width" << "calc((100% - 2rem) / 3 * 2)" << Accepted;
        QTest::addRow("min max clamp") << "font-size" << "clamp(1rem, min(2vw, 3rem), max(1em, 10px))" << Accepted;
        // The sine is a plain number, 0.5, and multiplying it by 1turn gives an angle, which is
        // what rotate takes.
        QTest::addRow("trigonometry") << "rotate" << "calc(sin(30deg) * 1turn)" << Accepted;
        QTest::addRow("in a number") << "line-height" << "calc(1 + 0.5)" << Accepted;
        // Without a space after it, the minus is read as the sign of -2rem, leaving two values
        // side by side with no operator between them.
        QTest::addRow("operator without spaces") << "width" << "calc(100% -2rem)" << Rejected;
        QTest::addRow("trailing operator") << "width" << "calc(1px +)" << Rejected;
        QTest::addRow("empty") << "width" << "calc()" << Rejected;
    }
    void mathFunctions() { check(); }

    // What the standard's grammar cannot judge is left unchecked, never called wrong.
    void wideKeywordsAndVariables_data()
    {
        addColumns();
        // The syntax of border-spacing is "<length>{1,2}" and lists no keyword, so these words are
        // accepted apart from it, in any letter case.
        for (const char *k : {"initial", "inherit", "unset", "revert", "revert-layer", "INHERIT"})
            QTest::addRow("%s", k) << "border-spacing" << k << Accepted;
        // Such a keyword is valid only as the whole value.
        QTest::addRow("wide keyword among others") << "margin" << "0 inherit" << Rejected;
        QTest::addRow("var") << "width" << "var(--w)" << Unchecked;
        // The stray word doesn't lead to a rejection: once a var() is present, the final value
        // can't be known from the text.
        QTest::addRow("var inside") << "margin" << "0 calc(var(--gap) * -1) bogus" << Unchecked;
        QTest::addRow("env") << "padding-top" << "env(safe-area-inset-top, 20px)" << Unchecked;
        QTest::addRow("attr") << "width" << "attr(data-w px)" << Unchecked;
        QTest::addRow("vendor keyword") << "display" << "-webkit-box" << Unchecked;
        QTest::addRow("vendor function") << "background-image"
                                         << "-webkit-gradient(linear, left top, left bottom, from(#fff))" << Unchecked;
        QTest::addRow("Internet Explorer filter") << "filter"
                                                  << "progid:DXImageTransform.Microsoft.Alpha(Opacity=50)" << Unchecked;
        QTest::addRow("Internet Explorer alpha") << "filter" << "alpha(opacity=50)" << Unchecked;
        // A leading vendor prefix alone doesn't make a value Unchecked. This one fits as a font
        // family name, and a successful match takes precedence.
        QTest::addRow("vendor word in an accepted value") << "font-family" << "-apple-system, sans-serif" << Accepted;
        // The marker is stripped before matching, here with a space after the exclamation mark and
        // in capitals, leaving "0 auto".
        QTest::addRow("important removed first") << "margin" << withoutImportant(u"0 auto ! IMPORTANT").toString()
                                                 << Accepted;
    }
    void wideKeywordsAndVariables() { check(); }

    // The counterpart of the unchecked cases: mistakes that must be reported and not excused as
    // unknown.
    void trueErrors_data()
    {
        addColumns();
        QTest::addRow("misspelt keyword") << "display" << "blok" << Rejected;
        QTest::addRow("misspelt style") << "border" << "1px soild red" << Rejected;
        QTest::addRow("wrong unit") << "transition-duration" << "200px" << Rejected;
        QTest::addRow("unit missing") << "margin-left" << "10" << Rejected;
        QTest::addRow("too many values") << "padding" << "1px 2px 3px 4px 5px" << Rejected;
        QTest::addRow("too many for border-spacing") << "border-spacing" << "1px 2px 3px" << Rejected;
        QTest::addRow("value count short") << "aspect-ratio" << "16 /" << Rejected;
        QTest::addRow("unbalanced function") << "width" << "calc(100% - 2px" << Rejected;
        // Balance outranks the leniency for variables: "var(--w)" is Unchecked, yet with its
        // parenthesis missing the value is wrong whatever the variable holds.
        QTest::addRow("unbalanced with var") << "width" << "var(--a" << Rejected;
        QTest::addRow("stray closing parenthesis") << "width" << "10px)" << Rejected;
        QTest::addRow("unclosed string") << "content" << "\"abc" << Rejected;
        QTest::addRow("negative where not allowed") << "padding" << "-1px" << Rejected;
    }
    void trueErrors() { check(); }

    // Queries the lookup tables without the matcher. The first check that fails ends the slot, so
    // later ones are not reached.
    void dataTables()
    {
        const CssGrammar &g = CssGrammar::instance();
        QVERIFY(g.knowsProperty(u"border-spacing"));
        // Compares the stored text exactly, so a change of wording in the data fails here even if
        // the meaning stays the same.
        QCOMPARE(g.propertySyntax(u"border-spacing"), QStringLiteral("<length>{1,2}"));
        QVERIFY(g.knowsDescriptor(u"font-face", u"src"));
        QVERIFY(g.knowsAtRule(u"media"));
        QVERIFY(g.knowsAtRule(u"-webkit-keyframes"));
        QVERIFY(!g.knowsAtRule(u"medai"));
        QVERIFY(g.knowsPseudo(u":hover"));
        QVERIFY(g.knowsPseudo(u"::before"));
        // A functional pseudo-class is looked up with its opening parenthesis as part of the name.
        QVERIFY(g.knowsPseudo(u":nth-child("));
        // Only the prefix is compared, which lets the data move to another version without
        // touching this test.
        QVERIFY(QByteArray(CssGrammarData::dataVersion).startsWith("mdn-data "));
    }

    // Descriptors are looked up by at-rule and name together, so this table has four columns and
    // can't use addColumns() or check().
    void descriptors_data()
    {
        QTest::addColumn<QString>("atRule");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<MatchResult>("expected");
        QTest::addRow("font source") << "font-face" << "src"
                                     << "url(a.woff2) format(\"woff2\"), url(a.woff) format(\"woff\")" << Accepted;
        QTest::addRow("unicode range") << "font-face" << "unicode-range" << "U+0000-00FF, U+0131, U+4??"
                                       << Accepted;
        QTest::addRow("font display") << "font-face" << "font-display" << "swap" << Accepted;
        QTest::addRow("font display misspelt") << "font-face" << "font-display" << "swop" << Rejected;
        // The prefixed at-rule accepts the same descriptor value as plain font-face does.
        QTest::addRow("vendor-prefixed at-rule") << "-webkit-font-face" << "font-display" << "swap" << Accepted;
    }
    void descriptors()
    {
        QFETCH(QString, atRule);
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(MatchResult, expected);
        QCOMPARE(m_matcher.matchDescriptor(atRule, name, value), expected);
    }

    void badInputEnds()
    {
        // Each ends in an answer; none crashes or hangs.
        const QString megabyte = QString(QStringLiteral("1px ")).repeated(256 * 1024);
        // The text is 1,048,576 characters long and holds 262,144 lengths, where margin takes four
        // at most. A definite Rejected is expected, not Unchecked.
        QCOMPARE(m_matcher.matchProperty(u"margin", megabyte), Rejected);
        QCOMPARE(m_matcher.matchProperty(u"font-family", QString(QStringLiteral("a, ")).repeated(20000) + "b"),
                 Accepted);
        // Ten thousand balanced pairs. Code that recursed once per level without a limit could
        // exhaust the stack, so the expected answer is Unchecked.
        const QString nested = QString(10000, QLatin1Char('(')) + QString(10000, QLatin1Char(')'));
        QCOMPARE(m_matcher.matchProperty(u"width", "calc" + nested), Unchecked);
        // The same depth with nothing closed is Rejected: missing parentheses are an error however
        // deep the nesting.
        QCOMPARE(m_matcher.matchProperty(u"width", "calc" + QString(10000, QLatin1Char('('))), Rejected);
        // The fixed seed gives the same noise on every run, so a failure can be reproduced.
        QRandomGenerator rng(7);
        // Odd rounds draw ASCII characters, which are more likely to form tokens; even rounds draw
        // any UTF-16 unit, including null characters and unpaired surrogates. The length runs from
        // 0 to 399, so an empty value can occur.
        for (int round = 0; round < 200; ++round) {
            QString noise;
            const int length = int(rng.bounded(400));
            for (int k = 0; k < length; ++k)
                noise.append(QChar(char16_t(rng.bounded(round % 2 ? 0x80 : 0x10000))));
            // The answers are ignored because noise has no expected result; what counts is that
            // each call returns.
            for (const char16_t *property : {u"background", u"grid-template-areas", u"font", u"transition"})
                m_matcher.matchProperty(QStringView(property), noise);
        }
    }
};

// Supplies main() with a core application and no GUI, so the tests run without a display. The
// generated moc source is included after it because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestCssGrammar)
#include "tst_cssgrammar.moc"
