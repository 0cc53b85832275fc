/*
 * Checks that CSS colour words are read into a colour, an alpha and a notation style, that a
 * changed colour is written back in that style, and that two contrast measures give known figures.
 * The style ties reading to writing: parseCssColor returns it, and the writing functions use it to
 * repeat details such as letter case, spacing and percent signs. The contrast tests take colours
 * as six-digit hex, and the last one also goes through the HSL conversions to look for a readable
 * luminosity. Each test reads its rows from the partner function with the _data suffix.
 */
#include "core/color/ColorConversions.h"
#include "core/color/Contrast.h"
#include "core/color/CssColor.h"

#include <QtTest>

// Colours as sheets write them, and how readable one is on another.
class TestCssColor : public QObject
{
    Q_OBJECT

private slots:
    void reading_data();
    void reading();
    void writing_data();
    void writing();
    void roundTripKeepsNotation_data();
    void roundTripKeepsNotation();
    void wcagRatio_data();
    void wcagRatio();
    void apca_data();
    void apca();
    void fixReachesNearestAa_data();
    void fixReachesNearestAa();
};

// Alpha cells are written as 1.0 and not 1, because a streamed value must match the type of its
// column. In rows with an empty hex the alpha is only a filler that the test does not compare.
void TestCssColor::reading_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("hex"); // empty: not a colour
    QTest::addColumn<double>("alpha");

    QTest::addRow("#rgb") << "#abc" << "AABBCC" << 1.0;
    // Each short digit is doubled, alpha included: 8 becomes 88 in hex, which is 136 of 255.
    QTest::addRow("#rgba") << "#f008" << "FF0000" << 136 / 255.0;
    QTest::addRow("#rrggbb") << "#0080c0" << "0080C0" << 1.0;
    QTest::addRow("#rrggbbaa") << "#0080C040" << "0080C0" << 64 / 255.0;
    QTest::addRow("six digits without hash") << "0080C0" << "0080C0" << 1.0;
    QTest::addRow("four digits need the hash") << "f008" << "" << 1.0;
    QTest::addRow("rgb commas") << "rgb(0, 128, 192)" << "0080C0" << 1.0;
    QTest::addRow("rgba commas") << "rgba(0, 0, 0, .5)" << "000000" << 0.5;
    QTest::addRow("rgb percentages") << "rgb(50%, 0%, 100%)" << "8000FF" << 1.0;
    QTest::addRow("rgb space syntax with alpha") << "rgb(0 128 192 / 25%)" << "0080C0" << 0.25;
    QTest::addRow("rgba space syntax") << "RGBA(255 0 0 / 0.3)" << "FF0000" << 0.3;
    QTest::addRow("hsl commas") << "hsl(120, 100%, 50%)" << "00FF00" << 1.0;
    QTest::addRow("hsla") << "hsla(240, 100%, 50%, 0.5)" << "0000FF" << 0.5;
    // CSS hue is in degrees and the other parts are percentages, unlike the 239 and 240 scales of
    // Hsl. Lightness 0.4 with saturation 0.5 gives a highest channel of 0.6 and a lowest of 0.2,
    // so blue is 153 (99), red 51 (33) and green, halfway, 102 (66).
    QTest::addRow("hsl space syntax") << "hsl(210 50% 40% / .5)" << "336699" << 0.5;
    QTest::addRow("hsl turn") << "hsl(0.5turn 100% 50%)" << "00FFFF" << 1.0;
    QTest::addRow("hsl grey") << "hsl(0, 0%, 50%)" << "808080" << 1.0;
    QTest::addRow("hwb") << "hwb(0 0% 0%)" << "FF0000" << 1.0;
    QTest::addRow("hwb tinted") << "hwb(120 20% 20% / 1)" << "33CC33" << 1.0;
    // Whiteness and blackness add up to more than 100%, so they are scaled to their sum: 60 / 120
    // = 0.5 gives 127.5, rounded to 128, which is 80 in hex.
    QTest::addRow("hwb all grey") << "hwb(0 60% 60%)" << "808080" << 1.0;
    QTest::addRow("name") << "YellowGreen" << "9ACD32" << 1.0;
    QTest::addRow("transparent") << "transparent" << "000000" << 0.0;
    // Such a word must count as a colour although it has no fixed value of its own; black at full
    // alpha is what the parser reports for it.
    QTest::addRow("currentColor is known") << "currentColor" << "000000" << 1.0;
    QTest::addRow("system colour is known") << "ButtonFace" << "F0F0F0" << 1.0;
    QTest::addRow("var") << "var(--bs-body-color)" << "" << 1.0;
    QTest::addRow("calc") << "calc(1px + 2px)" << "" << 1.0;
    QTest::addRow("too few arguments") << "rgb(1 2)" << "" << 1.0;
    QTest::addRow("unknown word") << "reddish" << "" << 1.0;
}

void TestCssColor::reading()
{
    QFETCH(QString, word);
    QFETCH(QString, hex);
    QFETCH(double, alpha);
    const std::optional<CssColor> color = parseCssColor(word);
    // A missing colour is compared as an empty string, so one comparison covers both "not a
    // colour" and "wrong colour".
    QCOMPARE(color ? ColorToHex(color->rgb) : QString(), hex);
    if (color)
        QCOMPARE(color->alpha, alpha);
}

void TestCssColor::writing_data()
{
    QTest::addColumn<QString>("original"); // empty: the value had no colour
    QTest::addColumn<QString>("newHex");
    QTest::addColumn<double>("alpha");
    QTest::addColumn<bool>("rgbSetting");
    QTest::addColumn<bool>("keepNotation");
    QTest::addColumn<QString>("written");

    QTest::addRow("no colour, hex setting") << "" << "0080C0" << 1.0 << false << true << "#0080C0";
    QTest::addRow("no colour, rgb setting") << "" << "0080C0" << 1.0 << true << true << "rgb(0,128,192)";
    QTest::addRow("no colour with alpha, hex") << "" << "0080C0" << 0.5 << false << true << "#0080C080";
    QTest::addRow("no colour with alpha, rgb") << "" << "0080C0" << 0.5 << true << true << "rgba(0,128,192,0.5)";
    QTest::addRow("hex stays hex under rgb setting") << "#123456" << "0080C0" << 1.0 << true << true << "#0080C0";
    QTest::addRow("lower-case hex stays lower") << "#abcdef" << "0080C0" << 1.0 << false << true << "#0080c0";
    QTest::addRow("short hex stays short") << "#abc" << "FF0000" << 1.0 << false << true << "#f00";
    // The three-digit form works only if both digits of each pair are equal. FF0000 shortens to
    // f00, but 80 and C0 do not, so the six-digit form is used while the lower case is kept.
    QTest::addRow("short hex grows when it must") << "#abc" << "0080C0" << 1.0 << false << true << "#0080c0";
    QTest::addRow("hex gains alpha") << "#ABCDEF" << "0080C0" << 0.25 << false << true << "#0080C040";
    QTest::addRow("#rgba keeps its alpha digit") << "#f008" << "00FF00" << 136 / 255.0 << false << true << "#0f08";
    QTest::addRow("rgb under hex setting") << "rgb(1, 2, 3)" << "0080C0" << 1.0 << false << true << "rgb(0, 128, 192)";
    QTest::addRow("rgb gains alpha as rgba") << "rgb(1,2,3)" << "0080C0" << 0.5 << false << true << "rgba(0,128,192,0.5)";
    QTest::addRow("rgba keeps leading point style") << "rgba(0, 0, 0, .5)" << "FFFFFF" << 0.5 << false
                                                    << true << "rgba(255, 255, 255, .5)";
    // Percentages are written as whole numbers: 128 / 255 is 50.2%, written as 50%.
    QTest::addRow("rgb percentages") << "rgb(0%, 0%, 0%)" << "FF8000" << 1.0 << false << true << "rgb(100%, 50%, 0%)";
    QTest::addRow("space syntax keeps percent alpha") << "rgb(0 0 0 / 50%)" << "0080C0" << 0.75 << false
                                                      << true << "rgb(0 128 192 / 75%)";
    QTest::addRow("hsl") << "hsl(0, 0%, 0%)" << "00FF00" << 1.0 << true << true << "hsl(120, 100%, 50%)";
    QTest::addRow("hsl gains alpha as hsla") << "HSL(0,0%,0%)" << "0000FF" << 0.5 << false << true << "HSLA(240,100%,50%,0.5)";
    QTest::addRow("hwb") << "hwb(0 0% 0%)" << "33CC33" << 1.0 << false << true << "hwb(120 20% 20%)";
    QTest::addRow("name to name") << "red" << "00FF00" << 1.0 << false << true << "lime";
    QTest::addRow("capitalised name") << "Red" << "000080" << 1.0 << false << true << "Navy";
    QTest::addRow("name without a name falls back") << "red" << "123456" << 1.0 << true << true << "rgb(18,52,86)";
    // A colour name has no place for alpha, so even an exact match for red has to leave the name
    // notation, and the fallback setting decides the form.
    QTest::addRow("name with alpha falls back") << "red" << "FF0000" << 0.5 << false << true << "#FF000080";
    QTest::addRow("transparent given a colour") << "transparent" << "FF0000" << 1.0 << false << true << "red";
    QTest::addRow("rgb in hex when notation is not kept") << "rgb(1, 2, 3)" << "0080C0" << 1.0 << false << false
                                                          << "#0080C0";
    QTest::addRow("hex in rgb when notation is not kept") << "#abc" << "0080C0" << 1.0 << true << false
                                                          << "rgb(0,128,192)";
    QTest::addRow("name in hex when notation is not kept") << "red" << "00FF00" << 1.0 << false << false << "#00FF00";
    QTest::addRow("alpha stays when notation is not kept") << "rgba(0, 0, 0, .5)" << "FFFFFF" << 0.5 << false
                                                           << false << "#FFFFFF80";
    QTest::addRow("currentColor falls back") << "currentColor" << "FF0000" << 1.0 << false << true << "#FF0000";
}

void TestCssColor::writing()
{
    QFETCH(QString, original);
    QFETCH(QString, newHex);
    QFETCH(double, alpha);
    QFETCH(bool, rgbSetting);
    QFETCH(bool, keepNotation);
    QFETCH(QString, written);
    // Stays empty when the original cell is empty, which tells the writer that there was no
    // earlier colour whose notation it could follow.
    std::optional<CssColorStyle> style;
    if (!original.isEmpty()) {
        const std::optional<CssColor> read = parseCssColor(original);
        // Stops the row here if the original cannot be read; the next line dereferences the
        // result.
        QVERIFY(read);
        style = read->style;
    }
    const ColorNotationRule rule{keepNotation ? ColorNotationUse::KeepEach : ColorNotationUse::Setting,
                                 rgbSetting ? FallbackNotation::Rgb : FallbackNotation::Hex};
    QCOMPARE(writeChangedColor(*HexToColor(newHex), alpha, style, rule), written);
}

// The words are chosen so that rounding does not alter them. For example, 50% is read as 128, and
// 128 / 255 = 50.2% is written as 50% again. Words with other fractions need not survive the trip.
void TestCssColor::roundTripKeepsNotation_data()
{
    QTest::addColumn<QString>("word");
    for (const char *word : {"#abc", "#AABBCC", "#f008", "#0080c040", "rgb(0, 128, 192)", "rgb(0,128,192)",
                             "rgba(0, 0, 0, .5)", "rgba(0,0,0,0.5)", "rgb(0 128 192 / 25%)", "rgb(100%, 50%, 0%)",
                             "hsl(120, 100%, 50%)", "hsla(240,100%,50%,0.5)", "hsl(210 50% 40% / .5)",
                             "hwb(120 20% 20%)", "red", "AliceBlue", "transparent"})
        QTest::newRow(word) << QString::fromLatin1(word);
}

void TestCssColor::roundTripKeepsNotation()
{
    QFETCH(QString, word);
    const std::optional<CssColor> read = parseCssColor(word);
    QVERIFY(read);
    // With Rgb as the fallback, a hex word or a colour name whose style got lost would come out as
    // rgb text and fail the comparison.
    QCOMPARE(writeCssColor(read->rgb, read->alpha, read->style, FallbackNotation::Rgb), word);
}

void TestCssColor::wcagRatio_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QString>("marks"); // AA, AAA normal; AA, AAA large

    // Figures from the WCAG 2 formula: (L1 + 0.05) / (L2 + 0.05).
    QTest::addRow("black on white") << "000000" << "FFFFFF" << 21.0 << "1111";
    QTest::addRow("same colours") << "777777" << "777777" << 1.0 << "0000";
    QTest::addRow("#777 just fails AA") << "777777" << "FFFFFF" << 4.48 << "0010";
    // Normal text needs 4.5 for AA and 7 for AAA, large text 3 and 4.5. A ratio of 4.54 therefore
    // passes all but AAA for normal text, while 4.48 in the row above passes only AA for large
    // text.
    QTest::addRow("#767676 just passes AA") << "767676" << "FFFFFF" << 4.54 << "1011";
    QTest::addRow("red on white") << "FF0000" << "FFFFFF" << 4.0 << "0010";
    QTest::addRow("blue on white") << "0000FF" << "FFFFFF" << 8.59 << "1111";
    QTest::addRow("order does not matter") << "FFFFFF" << "0000FF" << 8.59 << "1111";
    QTest::addRow("#595959 reaches AAA") << "595959" << "FFFFFF" << 7.0 << "1111";
}

void TestCssColor::wcagRatio()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(double, ratio);
    QFETCH(QString, marks);
    const double r = Contrast::wcagRatio(*HexToColor(a), *HexToColor(b));
    QVERIFY2(std::fabs(r - ratio) < 0.01, qPrintable(QString::number(r)));
    // The marks are taken from the computed ratio, not from the rounded figure in the table, so
    // colours close to a limit are judged by their real value.
    const Contrast::WcagMarks m = Contrast::wcagMarks(r);
    const QString got = QString::number(m.aaNormal) + QString::number(m.aaaNormal) + QString::number(m.aaLarge)
        + QString::number(m.aaaLarge);
    QCOMPARE(got, marks);
}

// The sign carries the polarity: positive for dark text on a light background, negative for light
// on dark. Swapping the two colours also changes the size, 106.04 against -107.88, so unlike the
// WCAG ratio the argument order matters.
void TestCssColor::apca_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("background");
    QTest::addColumn<double>("lc");

    // Reference values published with APCA-W3 0.0.98G-4g.
    QTest::addRow("black on white") << "000000" << "FFFFFF" << 106.04067;
    QTest::addRow("white on black") << "FFFFFF" << "000000" << -107.88473;
    QTest::addRow("#888 on white") << "888888" << "FFFFFF" << 63.05647;
    QTest::addRow("white on #888") << "FFFFFF" << "888888" << -68.54146;
    QTest::addRow("black on #aaa") << "000000" << "AAAAAA" << 58.14626;
    QTest::addRow("#aaa on black") << "AAAAAA" << "000000" << -56.24113;
    QTest::addRow("#123 on #def") << "112233" << "DDEEFF" << 91.66831;
    QTest::addRow("#def on #123") << "DDEEFF" << "112233" << -93.06770;
    QTest::addRow("#123 on #444") << "112233" << "444444" << 8.32326;
    QTest::addRow("#444 on #123") << "444444" << "112233" << -7.52688;
    QTest::addRow("same colours") << "808080" << "808080" << 0.0;
}

void TestCssColor::apca()
{
    QFETCH(QString, text);
    QFETCH(QString, background);
    QFETCH(double, lc);
    const double got = Contrast::apcaLc(*HexToColor(text), *HexToColor(background));
    // An absolute tolerance also works for the row that expects exactly 0, where a relative one
    // would have no room.
    QVERIFY2(std::fabs(got - lc) < 0.001, qPrintable(QString::number(got, 'f', 5)));
}

void TestCssColor::fixReachesNearestAa_data()
{
    QTest::addColumn<QString>("color");
    QTest::addColumn<QString>("against");

    QTest::addRow("light grey on white") << "AAAAAA" << "FFFFFF";
    QTest::addRow("red on white") << "FF0000" << "FFFFFF";
    QTest::addRow("dark blue on black") << "000080" << "000000";
    QTest::addRow("already passing") << "000000" << "FFFFFF";
    // Only darkening can succeed here. Against 808080 even white reaches just about 3.95, while
    // black reaches about 5.3, so a search that tried only lighter values would find nothing.
    QTest::addRow("grey on middle grey") << "777777" << "808080";
}

void TestCssColor::fixReachesNearestAa()
{
    QFETCH(QString, color);
    QFETCH(QString, against);
    const Color c = *HexToColor(color);
    const Color bg = *HexToColor(against);
    const Hsl hsl = RgbToHsl(redOf(c), greenOf(c), blueOf(c));
    const int lum = Contrast::fixedLum(hsl.hue, hsl.sat, hsl.lum, bg);
    // Measures the colour as it comes back from HSL, which is what a user of the fixed luminosity
    // would get. HslToRgb takes luminosity before saturation, while fixedLum above takes it after.
    const auto ratioAt = [&](int l) { return Contrast::wcagRatio(HslToRgb(hsl.hue, l, hsl.sat), bg); };
    QVERIFY(ratioAt(lum) >= Contrast::AaNormal);
    // No luminosity closer to the colour's own passes.
    for (int l = 0; l <= 240; ++l) {
        // Only strictly closer levels are checked, so an equally distant passing level on the
        // other side is allowed. If the colour's own luminosity already passes, it is at distance
        // 0, and the check then holds only when fixedLum returns that luminosity unchanged.
        if (std::abs(l - hsl.lum) < std::abs(lum - hsl.lum))
            QVERIFY2(ratioAt(l) < Contrast::AaNormal, qPrintable(QString::number(l)));
    }
}

QTEST_APPLESS_MAIN(TestCssColor)
#include "tst_csscolor.moc"
