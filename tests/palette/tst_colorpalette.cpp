// The sheet's colours: found in values only, grouped by value, sorted, and replaced
// everywhere in the notation each place used, as one step.
#include "core/color/ColorConversions.h"
#include "core/color/CssColor.h"
#include "core/palette/ColorPalette.h"
#include "core/palette/SheetIndexes.h"
#include "core/sheet/DocumentEdit.h"
#include "core/sheet/StyleDocument.h"
#include "core/sheet/StyleTextParser.h"
#include "SheetText.h"

#include <QTest>

#include <numeric>

namespace {

// Lets the tests name a colour by any spelling: "white" and "#fff" give the same key, but a
// different alpha gives another one. The spelling must parse, as the assertion is absent from
// release builds and the optional is used straight after it.
ColorKey keyOf(const QString &spelling)
{
    const std::optional<CssColor> color = parseCssColor(spelling);
    Q_ASSERT(color);
    return ColorKey::of(color->rgb, color->alpha);
}

// Joins the spellings of all entries in palette order. That order depends on the sorting, so a
// caller that only wants to know what was found sorts the list first.
QStringList allSpellings(const ColorPalette &palette)
{
    QStringList out;
    for (const PaletteEntry &entry : palette.entries())
        out << entry.spellings;
    return out;
}

} // namespace

class TestColorPalette : public QObject
{
    Q_OBJECT
private slots:
    void groupsSpellingsByValue_data();
    void groupsSpellingsByValue();
    void findsColoursInValuesOnly_data();
    void findsColoursInValuesOnly();
    void sortsByCountOrHue();
    void valueColorReadsWhatSheetsWrite_data();
    void valueColorReadsWhatSheetsWrite();
    void onePassGathersWhatEachDoes();
    void replaceKeepsEachNotation_data();
    void replaceKeepsEachNotation();
    void replaceIsOneStep();
};

void TestColorPalette::groupsSpellingsByValue_data()
{
    QTest::addColumn<QString>("css");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QStringList>("spellings");
    QTest::addColumn<QList<int>>("spellingCounts");
    QTest::addColumn<QList<int>>("rules");

    // "#fff" occurs twice and the other three once, so the counts are 2, 1, 1, 1 and the entry's
    // total is 5. Spellings are told apart by case and listed in order of first use.
    QTest::newRow("four spellings of white")
        << "a{color:#fff} b{background:#FFFFFF} c{color:white} d{border-color:rgb(255,255,255)} e{color:#fff}"
        << "#fff" << QStringList{"#fff", "#FFFFFF", "white", "rgb(255,255,255)"} << QList<int>{2, 1, 1, 1}
        << QList<int>{0, 1, 2, 3, 4};
    QTest::newRow("hsl() and hex")
        << "a{color:hsl(0, 100%, 50%); background:#f00}" << "red" << QStringList{"hsl(0, 100%, 50%)", "#f00"}
        << QList<int>{1, 1} << QList<int>{0};
    // "#0000ff80" has the rgb of blue but a lower alpha, so rule 0 is missing from the entry. An
    // alpha of 1 is the same as none, which brings rgba(0,0,255,1) in.
    QTest::newRow("a translucent colour is another colour")
        << "a{color:#0000ff80} b{color:blue; background: rgba(0,0,255,1)}" << "blue"
        << QStringList{"blue", "rgba(0,0,255,1)"} << QList<int>{1, 1} << QList<int>{1};
    // Both uses count, but they sit in one rule, so the count is 2 while the rule list holds just
    // 0.
    QTest::newRow("a rule is listed once")
        << "a{border:1px solid red; outline:red} b{color:black}" << "red" << QStringList{"red"} << QList<int>{2}
        << QList<int>{0};
    // The media block is a single rule of the sheet, index 1, whatever it contains. Its two
    // colours and the one in p make 3 uses in rules 0 and 1.
    QTest::newRow("inside a block kept whole")
        << "p{color:#123456} @media print { a { color: #123456 } b { color: #123456 } }" << "#123456"
        << QStringList{"#123456"} << QList<int>{3} << QList<int>{0, 1};
    QTest::newRow("in a var() fallback and a shorthand")
        << "a{color:var(--x, #abc); box-shadow: 0 0 2px #AABBCC}" << "#abc" << QStringList{"#abc", "#AABBCC"}
        << QList<int>{1, 1} << QList<int>{0};
    // The name "transparent" is black with zero alpha, so it shares a key with rgba(0,0,0,0).
    QTest::newRow("transparent and a zero alpha")
        << "a{background:transparent; color: rgba(0,0,0,0)}" << "transparent"
        << QStringList{"transparent", "rgba(0,0,0,0)"} << QList<int>{1, 1} << QList<int>{0};
    // Values given to custom properties count like any other, but the "white" inside the name
    // --bs-white does not.
    QTest::newRow("custom property definitions")
        << ":root{--bs-primary:#0d6efd; --bs-white:white} a{color:#0D6EFD}" << "#0d6efd"
        << QStringList{"#0d6efd", "#0D6EFD"} << QList<int>{1, 1} << QList<int>{0, 1};
}

void TestColorPalette::groupsSpellingsByValue()
{
    QFETCH(QString, css);
    QFETCH(QString, colour);
    QFETCH(QStringList, spellings);
    QFETCH(QList<int>, spellingCounts);
    QFETCH(QList<int>, rules);

    const ColorPalette palette = ColorPalette::build(ParseStyleText(css));
    const int index = palette.indexOf(keyOf(colour));
    // indexOf() gives a negative number for a colour that is not in the palette, which must be
    // caught before at().
    QVERIFY(index >= 0);
    const PaletteEntry &entry = palette.entries().at(index);
    QCOMPARE(entry.spellings, spellings);
    // The entry's numbers are copied into QList<int> so that both sides of the comparison have the
    // same type.
    QCOMPARE(QList<int>(entry.spellingCounts.begin(), entry.spellingCounts.end()), spellingCounts);
    // The total must agree with its parts: 2 + 1 + 1 + 1 gives 5 for the white row.
    QCOMPARE(entry.count, std::accumulate(spellingCounts.begin(), spellingCounts.end(), 0));
    QCOMPARE(QList<int>(entry.rules.begin(), entry.rules.end()), rules);
}

void TestColorPalette::findsColoursInValuesOnly_data()
{
    QTest::addColumn<QString>("css");
    QTest::addColumn<QStringList>("spellings");

    QTest::newRow("strings") << "a{content:\"#fff red\"; quotes:'white' 'black'}" << QStringList{};
    // Three ways of writing an address, bare, quoted and padded with spaces, are all skipped; the
    // colour after them is still found, so the scan resumes at the right place.
    QTest::newRow("addresses") << "a{background:url(#fff) url(\"white.png\") url( img/red.png ) #000}"
                               << QStringList{"#000"};
    QTest::newRow("comments") << "@media print { a { color: /* #fff white */ red } }" << QStringList{"red"};
    QTest::newRow("custom property names")
        << "a{--bg-white:#000; color:var(--bg-white); --red: 1px}" << QStringList{"#000"};
    // Selectors may look just like hex colours, at the top level as well as inside a block kept as
    // text. Only the declarations' values give blue and #000.
    QTest::newRow("selectors") << "#fff, a.red, #abc { color: blue } @media print { #def { color: #000 } }"
                               << QStringList{"blue", "#000"};
    // In these properties a colour word is a font, animation, area or property name, so the
    // property decides whether a word can be a colour.
    QTest::newRow("fonts, animations, grid areas")
        << "a{font-family:Tan, \"Red Hat\"; font: 12px Gold; animation-name:orange; grid-area:red; "
           "transition-property:color}"
        << QStringList{};
    QTest::newRow("keywords without a colour")
        << "a{color:currentColor; border-color:inherit; background:Canvas; outline-color:invert}" << QStringList{};
    // "add" consists of hex digits only, yet without the hash it is a plain word.
    QTest::newRow("a hex word without its hash") << "a{mix-blend-mode:add; border-style:dashed}" << QStringList{};
    QTest::newRow("numbers and units") << "a{margin:1e3px 12red; width:calc(100% - 2em)}" << QStringList{};
    // "#ffff0" has five digits and "#12" two, lengths that no hex colour has; "#gggggg" has the
    // right length but no hex digits.
    QTest::newRow("hashes that are no colour") << "a{color:#ffff0; background:#gggggg; border-color:#12}"
                                               << QStringList{};
    QTest::newRow("importance kept apart") << "a{color:red!important; background:BLUE !important}"
                                           << QStringList{"red", "BLUE"};
    // With var() among the arguments the colour's value is not known from the text, so neither
    // function is listed. The fallback "0 0 0" is three numbers and no colour by itself.
    QTest::newRow("a colour function with var() is no colour, its var() fallback is")
        << "a{color:rgba(var(--rgb), .5); background:rgb(var(--x, 0 0 0))}" << QStringList{};
    QTest::newRow("at-rule statements") << "@import url(red.css) screen; a{color:teal}" << QStringList{"teal"};
    QTest::newRow("a backslash ending a value") << "a{color: red \\\n}" << QStringList{"red"};
}

void TestColorPalette::findsColoursInValuesOnly()
{
    QFETCH(QString, css);
    QFETCH(QStringList, spellings);
    const ColorPalette palette = ColorPalette::build(ParseStyleText(css));
    QStringList found = allSpellings(palette);
    // Both lists are sorted because the palette orders its entries by use and value, not by place
    // in the text. Repeated spellings would still show up as extra items.
    found.sort();
    spellings.sort();
    QCOMPARE(found, spellings);
}

void TestColorPalette::sortsByCountOrHue()
{
    // Blue is used three times and white twice, once as a name and once as "#fff". Red, black and
    // #008000 are used once each, so they test the order among ties.
    const QString css = QStringLiteral("a{color:red; background:blue} b{color:blue; border-color:white} "
                                       "c{color:blue; outline-color:#fff} d{color:black; background:#008000}");
    ColorPalette palette = ColorPalette::build(ParseStyleText(css));
    // The palette is captured by reference, so the same lambda reads the new order after each
    // sort().
    const auto firstSpellings = [&palette] {
        QStringList out;
        for (const PaletteEntry &entry : palette.entries())
            out << entry.spellings.constFirst();
        return out;
    };
    // Ties keep a fixed order, by value.
    QCOMPARE(firstSpellings(), (QStringList{"blue", "white", "black", "red", "#008000"}));
    palette.sort(ColorPalette::Order::ByHue);
    // Colours without a hue come first, from dark to light; then red at 0 degrees, green at 120
    // and blue at 240.
    QCOMPARE(firstSpellings(), (QStringList{"black", "white", "red", "#008000", "blue"}));
    palette.sort(ColorPalette::Order::ByCount);
    QCOMPARE(firstSpellings().constFirst(), QStringLiteral("blue"));
}

void TestColorPalette::valueColorReadsWhatSheetsWrite_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("colour"); // "-" for none

    // Each digit of a short hex colour is doubled: 7, 0, 0 becomes 77, 00, 00.
    QTest::newRow("hex") << "#700" << "#770000";
    QTest::newRow("digits without the hash are a number") << "700" << "-";
    QTest::newRow("a word without the hash") << "add" << "-";
    QTest::newRow("a name, importance left out") << "Red !important" << "#FF0000";
    // Only the rgb part is compared, so the 50% alpha does not show in the expected text.
    QTest::newRow("a function") << "rgb(1 2 3 / 50%)" << "#010203";
    QTest::newRow("a keyword") << "currentColor" << "-";
    QTest::newRow("var()") << "var(--x)" << "-";
    // The whole value has to be one colour; two of them give none.
    QTest::newRow("two words") << "red blue" << "-";
}

void TestColorPalette::valueColorReadsWhatSheetsWrite()
{
    QFETCH(QString, value);
    QFETCH(QString, colour);
    const std::optional<CssColor> read = valueColor(value);
    // ColorToHex() returns upper-case digits without the hash, so it is added here. An empty
    // optional becomes "-", which no colour can produce.
    QCOMPARE(read ? QLatin1Char('#') + ColorToHex(read->rgb) : QStringLiteral("-"), colour);
}

void TestColorPalette::onePassGathersWhatEachDoes()
{
    // The sheet mixes definitions, var() uses with and without a fallback, a nested block and a
    // font name that is also a colour, so the two collectors meet the same text with different
    // interests.
    const StyleSheet sheet = ParseStyleText(QStringLiteral(
        ":root{--a:#fff; --b:var(--a, red)} p{color:var(--b); background:rgba(var(--rgb), .5) #FFF} "
        "@media print { a { color: white; border: 1px solid var(--c, hsl(0 0% 0%)) } } q{font-family:Tan}"));
    // Both palettes are built with the same order, since the loop below compares entry by entry at
    // equal indexes.
    const SheetIndexes both = SheetIndexes::build(sheet, ColorPalette::Order::ByHue);
    const ColorPalette palette = ColorPalette::build(sheet, ColorPalette::Order::ByHue);
    // The sizes are compared first because QCOMPARE leaves the function on failure, which keeps
    // at(i) within both lists.
    QCOMPARE(both.palette.size(), palette.size());
    for (int i = 0; i < palette.size(); ++i) {
        const PaletteEntry &a = both.palette.entries().at(i);
        const PaletteEntry &b = palette.entries().at(i);
        QCOMPARE(a.color.packed(), b.color.packed());
        QCOMPARE(a.spellings, b.spellings);
        QCOMPARE(a.spellingCounts, b.spellingCounts);
        QCOMPARE(a.rules, b.rules);
    }
    // The second half of the combined pass, the custom properties, is held against the index built
    // alone, down to the rules that define and use each one.
    const CustomPropertyIndex index = CustomPropertyIndex::build(sheet);
    QCOMPARE(both.customProperties.properties().size(), index.properties().size());
    for (int i = 0; i < index.properties().size(); ++i) {
        const CustomProperty &a = both.customProperties.properties().at(i);
        const CustomProperty &b = index.properties().at(i);
        QCOMPARE(a.name, b.name);
        QCOMPARE(a.values, b.values);
        QCOMPARE(a.definingRules, b.definingRules);
        QCOMPARE(a.uses, b.uses);
        QCOMPARE(a.usingRules, b.usingRules);
    }
}

void TestColorPalette::replaceKeepsEachNotation_data()
{
    QTest::addColumn<QString>("css");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("places");
    // Empty: each place keeps its notation; "hex" or "rgb": the settings' notation instead.
    QTest::addColumn<QString>("setting");

    // "#aabbcc" can be shortened, so the three-digit place becomes "#abc" and the six-digit one
    // keeps six digits and its upper case.
    QTest::newRow("hex keeps its length and case")
        << "a{color:#fff; background:#FFFFFF}" << "white" << "#aabbcc"
        << "a{color=#abc;background=#AABBCC}" << 2 << QString();
    // The digits 1 and 2 differ, so "#123456" has no short form and the place must take all six
    // digits.
    QTest::newRow("short hex grows when it must") << "a{color:#fff}" << "white" << "#123456"
                                                  << "a{color=#123456}" << 1 << QString();
    // "#ff0000" has the name red, and the capital of "White" carries over to "Red".
    QTest::newRow("a name stays a name when the colour has one")
        << "a{color:white} b{color:White}" << "#fff" << "#ff0000" << "a{color=red} b{color=Red}" << 2 << QString();
    QTest::newRow("a name becomes hex when the colour has none")
        << "a{color:white}" << "#fff" << "#123456" << "a{color=#123456}" << 1 << QString();
    // Commas, spaces and percentages stay as each place wrote them; only the numbers change. Red
    // is 255, 0, 0 in rgb, 100%, 0%, 0% in percentages, and 0, 100%, 50% in hsl.
    QTest::newRow("functions keep their form")
        << "a{color:rgb(255, 255, 255); background:hsl(0,0%,100%); border-color:rgb(100% 100% 100%)}"
        << "#fff" << "#ff0000"
        << "a{color=rgb(255, 0, 0);background=hsl(0,100%,50%);border-color=rgb(100% 0% 0%)}" << 3 << QString();
    QTest::newRow("importance and the rest of the value stay")
        << "a{border:1px solid #fff !important; box-shadow:0 0 1px #fff, inset 0 0 2px #000}" << "#fff"
        << "#0a58ca" << "a{border=1px solid #0a58ca !important;box-shadow=0 0 1px #0a58ca, inset 0 0 2px #000}" << 2 << QString();
    // The key includes alpha, so the half-transparent white is not a match and only one place
    // changes.
    QTest::newRow("another alpha is another colour")
        << "a{color:rgba(255,255,255,.5); background:#fff}" << "#fff" << "#000"
        << "a{color=rgba(255,255,255,.5);background=#000}" << 1 << QString();
    // An alpha of .5 and the hex pair 80 count as the same colour here: 0.5 × 255 is 127.5,
    // rounded to 128, which is 80 in hex. Both places match, and each keeps its way of writing
    // alpha.
    QTest::newRow("translucent colours keep their alpha form")
        << "a{color:rgba(255,255,255,.5); background:#ffffff80}" << "rgba(255,255,255,.5)"
        << "rgba(0,0,0,.5)" << "a{color=rgba(0,0,0,.5);background=#00000080}" << 2 << QString();
    // The selector "#fff" and the one in the comment are left alone, so of three occurrences one
    // is replaced.
    QTest::newRow("inside an item kept whole, and not in its selectors")
        << "@media print { #fff { color: #fff; /* #fff */ } }" << "#fff" << "#000"
        << "@media print { #fff { color: #000; /* #fff */ } }" << 1 << QString();
    QTest::newRow("nothing to replace") << "a{color:red}" << "#fff" << "#000" << "a{color=red}" << 0 << QString();
    // Under the setting a place's own form is ignored: the name, the function and the short hex
    // all become six upper-case digits.
    QTest::newRow("every place in hex when notations are not kept")
        << "a{color:white; background:rgb(255, 255, 255); border-color:#fff}" << "#fff" << "#ff0000"
        << "a{color=#FF0000;background=#FF0000;border-color=#FF0000}" << 3 << "hex";
    // The pairs 00, 80 and c0 are 0, 128 and 192.
    QTest::newRow("every place in rgb when notations are not kept")
        << "a{color:white; background:#fff}" << "#fff" << "#0080c0"
        << "a{color=rgb(0,128,192);background=rgb(0,128,192)}" << 2 << "rgb";
}

void TestColorPalette::replaceKeepsEachNotation()
{
    QFETCH(QString, css);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, expected);
    QFETCH(int, places);
    QFETCH(QString, setting);
    // An empty setting gives the default rule, which keeps each place's notation. Otherwise the
    // setting decides, with "rgb" choosing one form and any other text hex.
    const ColorNotationRule rule = setting.isEmpty()
        ? ColorNotationRule()
        : ColorNotationRule{ColorNotationUse::Setting,
                            setting == QLatin1String("rgb") ? FallbackNotation::Rgb : FallbackNotation::Hex};

    // Each row runs twice on a fresh document, without and with a current rule, since that rule
    // takes a different path through the edit. Both must give the same places and text.
    for (const bool current : {false, true}) {
        StyleDocument document;
        document.replaceSheet(ParseStyleText(css));
        // The current rule is edited through its lines.
        if (current)
            document.setCurrentRule(0);
        const std::optional<CssColor> target = parseCssColor(to);
        QVERIFY(target);
        QCOMPARE(replaceColor(document, keyOf(from), target->rgb, target->alpha, rule), places);
        // describe() writes a rule as name=value pairs, but a block kept as text appears unchanged
        // with its colons.
        QCOMPARE(describe(document.committedSheet()), expected);
        // When no place matches, the document must not be marked as changed.
        QCOMPARE(document.isModified(), places > 0);
    }
}

void TestColorPalette::replaceIsOneStep()
{
    StyleDocument document;
    const StyleSheet before = ParseStyleText(QStringLiteral(
        "a{color:#fff; background:white} b{color:red} c{border:1px solid #FFF} @media print { p { color: #fff } }"));
    document.replaceSheet(before);
    // Rule 2 contains one of the colours to be replaced, so the selection sits on a line that the
    // replacement rewrites.
    document.setCurrentRule(2);
    document.setSelectedLine(0);
    // Anything pending is committed before the recorder is connected, so that only the replacement
    // can add to steps.
    document.flushEdit();
    QList<DocumentEdit> steps;
    connect(&document, &StyleDocument::editRecorded, this, [&steps](const DocumentEdit &e) { steps << e; });

    // The four places are #fff and white in a, #FFF in c and the #fff inside the media block. With
    // no rule passed, each keeps its notation, giving #0f0, lime, #0F0 and #0f0.
    QCOMPARE(replaceColor(document, keyOf(QStringLiteral("#fff")), 0x00FF00, 1.0), 4);
    // Four places in three rules must still make one recorded edit, so that a single undo takes
    // them all back.
    QCOMPARE(steps.size(), 1);
    const DocumentEdit edit = steps.constFirst();
    QCOMPARE(edit.caption(), QStringLiteral("Replace Colour"));
    const QString after = describe(document.committedSheet());
    QCOMPARE(after, QStringLiteral("a{color=#0f0;background=lime} b{color=red} c{border=1px solid #0F0} "
                                   "@media print { p { color: #0f0 } }"));
    // Neither the current rule nor the selected line may move because of the replacement.
    QCOMPARE(document.currentRule(), 2);
    QCOMPARE(document.selectedLine(), 0);

    // Undo must bring back the exact spellings, such as "white" beside "#fff", which could not be
    // worked out from the new colour alone. Redo must then give the same text as the first run.
    edit.undo(document);
    QCOMPARE(describe(document.committedSheet()), describe(before));
    edit.redo(document);
    QCOMPARE(describe(document.committedSheet()), after);
}

// The palette and the document need no widgets, so these tests run on a core application without a
// display.
QTEST_GUILESS_MAIN(TestColorPalette)
#include "tst_colorpalette.moc"
