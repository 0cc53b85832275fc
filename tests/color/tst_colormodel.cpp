/*
 * Checks colour conversions, web-safe rounding and the fixed colour tables against known values
 * and, for HSL and web-safe levels, also against a slower plain calculation. Many tests come in
 * pairs: Qt Test runs the function with the _data suffix first to fill a table, then calls its
 * partner once per row, which reads the row through QFETCH. The helpers in the unnamed namespace
 * keep results as unrounded doubles, so a sweep can tell a real mismatch from a value that lies on
 * a rounding half. The system colour resolver is the one piece of shared state set here, and the
 * last test clears it again.
 */
#include "core/color/ColorConversions.h"
#include "core/color/ColorTables.h"

#include <QSet>
#include <QtTest>

#include <cmath>

// Lets an Hsl travel through a QVariant, which is how addColumn and QFETCH carry a whole colour as
// one table cell.
Q_DECLARE_METATYPE(Hsl)

namespace QTest {
// QCOMPARE calls this specialisation to print both sides when two Hsl values differ. Qt Test takes
// over the returned text and frees it with delete[], so it has to come from qstrdup and not point
// into a temporary. The order printed is hue, saturation, luminosity.
template<>
char *toString(const Hsl &hsl)
{
    return qstrdup(QStringLiteral("(%1, %2, %3)").arg(hsl.hue).arg(hsl.sat).arg(hsl.lum).toUtf8());
}
} // namespace QTest

namespace {

// Gives the channels in decimal as red, green, blue, the same form as the rgb column of
// hslToRgb_data, so that a failure shows all three channels at once.
QString triplet(Color c)
{
    return QStringLiteral("%1,%2,%3").arg(redOf(c)).arg(greenOf(c)).arg(blueOf(c));
}

// The conversions written the plain floating-point way; the exact versions must
// agree with them except where the floating value lies on a half.
struct Literal
{
    // Already on the target scale (0 to 255 for a channel, 240ths for HSL) but not yet rounded. A
    // hue held here may be negative.
    double value;
    // Subtracting the floor leaves a fraction from 0 up to 1 for negative values too: -0.5 has
    // floor -1 and fraction 0.5. The tolerance absorbs floating-point error, since a true half may
    // be computed slightly above or below and then round either way.
    bool nearHalf() const
    {
        const double frac = value - std::floor(value);
        return std::abs(frac - 0.5) < 1e-7;
    }
    // nearbyint follows the current rounding mode, by default half to even. The sweeps ignore this
    // result when nearHalf() is true, so the tie rule does not affect them.
    int rounded() const { return int(std::nearbyint(value)); }
};

// Computes one channel from its position t on the hue circle: it rises from p to q over the first
// sixth, stays at q up to one half, falls back to p by two thirds and stays there. For hue 160 at
// full saturation and half luminosity, red has t = 160/239 + 1/3 - 1, about 0.0028, which gives
// 0.0167 * 255 = 4.27. That is the 4 in the "hue 160 is not pure blue" row.
double literalChannel(double p, double q, double t)
{
    // One step of wrapping is enough, because the caller passes a hue from 0 to 1 shifted by at
    // most a third.
    if (t < 0)
        t += 1;
    else if (t > 1)
        t -= 1;
    if (6 * t < 1)
        return p + (q - p) * 6 * t;
    if (2 * t < 1)
        return q;
    if (3 * t < 2)
        return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
}

// Takes luminosity before saturation, as HslToRgb does, while the fields of Hsl run hue, sat, lum.
// All three are plain ints, so swapped arguments compile without complaint.
std::array<Literal, 3> literalHslToRgb(int hue, int lum, int sat)
{
    // Hue is divided by 239 and not 240, so 239 becomes exactly 1 and lands on the same red as hue
    // 0. The other two scales include 240 as their full value.
    const double h = hue / 239.0, s = sat / 240.0, l = lum / 240.0;
    if (s == 0)
        return {{{l * 255}, {l * 255}, {l * 255}}};
    // q is the highest channel and p the lowest, with l halfway between. For l = 0.75 and s = 1
    // the second form gives q = 1 and p = 0.5, so the lower channels are 127.5 and round to 128,
    // as in the "light red" row.
    const double q = l <= 0.5 ? l * (1 + s) : l + s - l * s;
    const double p = 2 * l - q;
    return {{{literalChannel(p, q, h + 1.0 / 3) * 255},
             {literalChannel(p, q, h) * 255},
             {literalChannel(p, q, h - 1.0 / 3) * 255}}};
}

std::array<Literal, 3> literalRgbToHsl(int red, int green, int blue)
{
    const double r = red / 255.0, g = green / 255.0, b = blue / 255.0;
    const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
    const double l = (mx + mn) / 2;
    // Without a spread between the channels d would be 0 and the divisions below undefined. Grey
    // takes the fixed hue 160 and saturation 0.
    if (mx == mn)
        return {{{160}, {0}, {l * 240}}};
    const double d = mx - mn;
    // The divisor changes at half luminosity so that s stays within 0 to 1. For 255,200,200 the
    // spread is 55/255 and 2 - mx - mn is also 55/255, so saturation is the full 240.
    const double s = l < 0.5 ? d / (mx + mn) : d / (2 - mx - mn);
    // Hue in sixths of the circle. These are separate ifs, so on a tie the later channel replaces
    // the earlier: magenta first gets -1 from the red test, then 5 from the blue one, and 5 * 40 =
    // 200.
    double h6 = 0;
    if (r == mx)
        h6 = (g - b) / d;
    if (g == mx)
        h6 = (b - r) / d + 2;
    if (b == mx)
        h6 = (r - g) / d + 4;
    return {{{h6 * 40}, {s * 240}, {l * 240}}};
}

} // namespace

class TestColorModel : public QObject
{
    Q_OBJECT

private slots:
    void roundHalfEven_data();
    void roundHalfEven();
    void colorToHex_data();
    void colorToHex();
    void hexToColor_data();
    void hexToColor();
    void hexToRgbTriplet_data();
    void hexToRgbTriplet();
    void rgbToHsl_data();
    void rgbToHsl();
    void hslToRgb_data();
    void hslToRgb();
    void hslConversionsMatchPlainArithmeticOffHalves();
    void rgbToHslStaysOnScales();
    void nearestWebSafeLevel_data();
    void nearestWebSafeLevel();
    void nearestWebSafeLevelMatchesLiteralSearch();
    void nearestWebSafeColor();
    void basicColorTable();
    void webSafePalette();
    void colorNameTableShape();
    void findByHex_data();
    void findByHex();
    void completion_data();
    void completion();
    void findByNameAndColorFromName_data();
    void findByNameAndColorFromName();
    void systemColorsResolve();
};

// The negative rows matter because C++ integer division truncates towards zero: -251 / 12 is -20
// with remainder -11, yet the nearest integer is -21. The cells are cast to qint64 because a
// streamed value must have exactly the type of its column.
void TestColorModel::roundHalfEven_data()
{
    QTest::addColumn<qint64>("num");
    QTest::addColumn<qint64>("den");
    QTest::addColumn<qint64>("expected");
    QTest::addRow("2.5 gives 2") << qint64(5) << qint64(2) << qint64(2);
    QTest::addRow("3.5 gives 4") << qint64(7) << qint64(2) << qint64(4);
    QTest::addRow("93.5 gives 94") << qint64(187) << qint64(2) << qint64(94);
    QTest::addRow("-0.5 gives 0") << qint64(-1) << qint64(2) << qint64(0);
    QTest::addRow("-1.5 gives -2") << qint64(-3) << qint64(2) << qint64(-2);
    QTest::addRow("-0.4 gives 0") << qint64(-2) << qint64(5) << qint64(0);
    QTest::addRow("-20.92 gives -21") << qint64(-251) << qint64(12) << qint64(-21);
    QTest::addRow("2.6 gives 3") << qint64(13) << qint64(5) << qint64(3);
}

void TestColorModel::roundHalfEven()
{
    QFETCH(qint64, num);
    QFETCH(qint64, den);
    QFETCH(qint64, expected);
    // The leading :: is required. Inside this class the plain name finds the test slot itself,
    // which takes no arguments.
    QCOMPARE(::roundHalfEven(num, den), expected);
}

void TestColorModel::colorToHex_data()
{
    QTest::addColumn<Color>("color");
    QTest::addColumn<QString>("hex");
    QTest::addRow("orange") << rgbColor(255, 128, 0) << QStringLiteral("FF8000");
    QTest::addRow("black") << rgbColor(0, 0, 0) << QStringLiteral("000000");
    QTest::addRow("white") << rgbColor(255, 255, 255) << QStringLiteral("FFFFFF");
    // Pins the byte layout: red is the lowest byte and blue the third. 0x00AB0C01 therefore reads
    // as red 01, green 0C, blue AB.
    QTest::addRow("blue in the third byte") << Color(0x00AB0C01) << QStringLiteral("010CAB");
}

void TestColorModel::colorToHex()
{
    QFETCH(Color, color);
    QFETCH(QString, hex);
    QCOMPARE(ColorToHex(color), hex);
}

// Two kinds of error text are expected. Text that is too short is quoted whole, while a bad digit
// is quoted alone and in upper case, so 00000x reports 'X'.
void TestColorModel::hexToColor_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<Color>("color");
    QTest::addColumn<QString>("error");
    QTest::addRow("lower case") << QStringLiteral("ff8000") << true << rgbColor(255, 128, 0) << QString();
    QTest::addRow("seventh character ignored") << QStringLiteral("FF80001") << true
                                               << rgbColor(255, 128, 0) << QString();
    QTest::addRow("mixed case") << QStringLiteral("aBcDeF") << true << rgbColor(0xAB, 0xCD, 0xEF)
                                << QString();
    QTest::addRow("too short") << QStringLiteral("FF80") << false << Color(0)
                               << QStringLiteral("'FF80' is not a valid integer value");
    QTest::addRow("empty") << QString() << false << Color(0)
                           << QStringLiteral("'' is not a valid integer value");
    QTest::addRow("not hex") << QStringLiteral("GG0000") << false << Color(0)
                             << QStringLiteral("'G' is not a valid integer value");
    QTest::addRow("bad sixth") << QStringLiteral("00000x") << false << Color(0)
                               << QStringLiteral("'X' is not a valid integer value");
    QTest::addRow("space") << QStringLiteral(" FF800") << false << Color(0)
                           << QStringLiteral("' ' is not a valid integer value");
    // The ligature is a single character whose upper-case form is the two letters FF. Upper-casing
    // the whole text before checking digits would turn this into FF800000 and accept it, so the
    // row demands a refusal that quotes the ligature unchanged.
    QTest::addRow("ligature that upper-cases to FF") << QStringLiteral("\uFB00800000") << false
                                                    << Color(0)
                                                    << QStringLiteral("'\uFB00' is not a valid integer value");
    // This text has the full six characters, so the length rule does not catch it. The digit check
    // has to, and the message must carry the NUL through instead of ending at it.
    QTest::addRow("NUL") << QString(QChar(0)) + QStringLiteral("00000") << false << Color(0)
                         << QString(QStringLiteral("'") + QChar(0)
                                    + QStringLiteral("' is not a valid integer value"));
}

void TestColorModel::hexToColor()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(Color, color);
    QFETCH(QString, error);
    QString message;
    const std::optional<Color> result = HexToColor(text, &message);
    QCOMPARE(result.has_value(), ok);
    // The colour cell means nothing in a failing row and the error cell nothing in a passing one,
    // so only the relevant half is compared.
    if (ok)
        QCOMPARE(*result, color);
    else
        QCOMPARE(message, error);
}

// Unlike HexToColor, short text is accepted here and filled with zeros on the right: ABC becomes
// ABC000, which is AB = 171, C0 = 192 and 00 = 0. An empty triplet cell marks a row that must
// fail.
void TestColorModel::hexToRgbTriplet_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("triplet");
    QTest::addRow("full") << QStringLiteral("FF8000") << QStringLiteral("255,128,0");
    QTest::addRow("short text padded with zeros") << QStringLiteral("ABC") << QStringLiteral("171,192,0");
    QTest::addRow("lower case") << QStringLiteral("abc") << QStringLiteral("171,192,0");
    QTest::addRow("empty is black") << QString() << QStringLiteral("0,0,0");
    QTest::addRow("long text cut") << QStringLiteral("0102039") << QStringLiteral("1,2,3");
    QTest::addRow("bad digit fails") << QStringLiteral("XYZ") << QString();
}

void TestColorModel::hexToRgbTriplet()
{
    QFETCH(QString, text);
    QFETCH(QString, triplet);
    QString message;
    const std::optional<QString> result = HexToRgbTriplet(text, &message);
    if (triplet.isEmpty()) {
        QVERIFY(!result);
        QCOMPARE(message, QStringLiteral("'X' is not a valid integer value"));
    } else {
        // triplet is not empty in this branch, so a missing result turns into an empty string and
        // fails the comparison instead of being dereferenced.
        QCOMPARE(result.value_or(QString()), triplet);
    }
}

void TestColorModel::rgbToHsl_data()
{
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("blue");
    QTest::addColumn<Hsl>("hsl");
    QTest::addRow("red") << 255 << 0 << 0 << Hsl{0, 240, 120};
    QTest::addRow("green") << 0 << 255 << 0 << Hsl{80, 240, 120};
    QTest::addRow("blue") << 0 << 0 << 255 << Hsl{160, 240, 120};
    QTest::addRow("magenta: blue test replaces red") << 255 << 0 << 255 << Hsl{200, 240, 120};
    // The red branch gives 40 * (0 - 128) / 255, about -20.08. That rounds to -20, and adding 240
    // gives 220.
    QTest::addRow("negative hue wraps") << 255 << 0 << 128 << Hsl{220, 240, 120};
    QTest::addRow("teal: dark, saturation over the sum") << 0 << 128 << 128 << Hsl{120, 240, 60};
    QTest::addRow("grey") << 128 << 128 << 128 << Hsl{160, 0, 120};
    QTest::addRow("white") << 255 << 255 << 255 << Hsl{160, 0, 240};
    QTest::addRow("black") << 0 << 0 << 0 << Hsl{160, 0, 0};
    // 240 * 2 / 192 is exactly 2.5.
    QTest::addRow("saturation half goes to even") << 97 << 95 << 95 << Hsl{0, 2, 90};
    // 40 * 1 / 80 is exactly 0.5 and -0.5.
    QTest::addRow("hue half goes to even") << 100 << 21 << 20 << Hsl{0, 160, 56};
    // Here 40 * (20 - 21) / 80 is -0.5, which must round to 0 before the sign is looked at. Adding
    // 240 first would give 239.5, which rounds to 240, one past the end of the hue scale.
    QTest::addRow("negative hue half") << 100 << 20 << 21 << Hsl{0, 160, 56};
    QTest::addRow("light colour uses 2 - max - min") << 255 << 200 << 200 << Hsl{0, 240, 214};
}

void TestColorModel::rgbToHsl()
{
    QFETCH(int, red);
    QFETCH(int, green);
    QFETCH(int, blue);
    QFETCH(Hsl, hsl);
    QCOMPARE(RgbToHsl(red, green, blue), hsl);
}

// The columns run hue, lum, sat to match the arguments of HslToRgb, not the field order of Hsl
// used in rgbToHsl_data. The grey rows with luminosity 120 give 120 * 255 / 240 = 127.5, which
// goes to the even 128 whatever the hue.
void TestColorModel::hslToRgb_data()
{
    QTest::addColumn<int>("hue");
    QTest::addColumn<int>("lum");
    QTest::addColumn<int>("sat");
    QTest::addColumn<QString>("rgb");
    QTest::addRow("hue 0") << 0 << 120 << 240 << QStringLiteral("255,0,0");
    QTest::addRow("hue 239 equals hue 0") << 239 << 120 << 240 << QStringLiteral("255,0,0");
    QTest::addRow("hue 160 is not pure blue") << 160 << 120 << 240 << QStringLiteral("4,0,255");
    QTest::addRow("hue 80") << 80 << 120 << 240 << QStringLiteral("0,255,2");
    QTest::addRow("hue 40") << 40 << 120 << 240 << QStringLiteral("254,255,0");
    QTest::addRow("grey at hue 0") << 0 << 120 << 0 << QStringLiteral("128,128,128");
    QTest::addRow("grey at hue 100") << 100 << 120 << 0 << QStringLiteral("128,128,128");
    QTest::addRow("grey at hue 239") << 239 << 120 << 0 << QStringLiteral("128,128,128");
    // 8 * 255 / 240 is exactly 8.5.
    QTest::addRow("grey half goes to even") << 0 << 8 << 0 << QStringLiteral("8,8,8");
    QTest::addRow("white") << 0 << 240 << 240 << QStringLiteral("255,255,255");
    QTest::addRow("black") << 0 << 0 << 240 << QStringLiteral("0,0,0");
    QTest::addRow("light red uses L + S - LS") << 0 << 180 << 240 << QStringLiteral("255,128,128");
    // With luminosity 240 the plain formula has l = 1, so q = 1 + s - s = 1 and p = 1 whatever the
    // saturation, and the result is white. The row shows that oversized input still yields an
    // ordinary colour.
    QTest::addRow("out of range stays a colour") << 999 << 240 << 999 << QStringLiteral("255,255,255");
}

void TestColorModel::hslToRgb()
{
    QFETCH(int, hue);
    QFETCH(int, lum);
    QFETCH(int, sat);
    QFETCH(QString, rgb);
    const Color c = HslToRgb(hue, lum, sat);
    QCOMPARE(triplet(c), rgb);
    // Oversized input must not spill into the bits that mark a system colour, or later reads would
    // go through the resolver.
    QVERIFY(!isSystemColor(c));
}

// Sweeps a grid in both directions and accepts a difference only where the plain value lies on a
// half, since those cases depend on floating-point error. The exact halves are pinned by the rows
// of rgbToHsl_data and hslToRgb_data. QFAIL leaves the function, so the first mismatch is the one
// reported.
void TestColorModel::hslConversionsMatchPlainArithmeticOffHalves()
{
    for (int hue = 0; hue <= 239; ++hue) {
        for (int lum = 0; lum <= 240; lum += 3) {
            for (int sat = 0; sat <= 240; sat += 7) {
                const Color exact = HslToRgb(hue, lum, sat);
                const auto literal = literalHslToRgb(hue, lum, sat);
                const int parts[3] = {redOf(exact), greenOf(exact), blueOf(exact)};
                for (int i = 0; i < 3; ++i) {
                    if (!literal[i].nearHalf() && literal[i].rounded() != parts[i])
                        QFAIL(qPrintable(QStringLiteral("HslToRgb(%1, %2, %3)").arg(hue).arg(lum).arg(sat)));
                }
            }
        }
    }
    for (int r = 0; r <= 255; r += 5) {
        for (int g = 0; g <= 255; g += 3) {
            for (int b = 0; b <= 255; b += 7) {
                const Hsl exact = RgbToHsl(r, g, b);
                const auto literal = literalRgbToHsl(r, g, b);
                int hue = literal[0].rounded();
                // The wrap comes after rounding, because a value such as -0.16 has to become 0.
                // Wrapped first it would be 239.84 and round to 240, which is not a valid hue.
                if (hue < 0)
                    hue += 240;
                const bool hueOk = literal[0].nearHalf() || hue == exact.hue;
                const bool satOk = literal[1].nearHalf() || literal[1].rounded() == exact.sat;
                const bool lumOk = literal[2].nearHalf() || literal[2].rounded() == exact.lum;
                if (!hueOk || !satOk || !lumOk)
                    QFAIL(qPrintable(QStringLiteral("RgbToHsl(%1, %2, %3)").arg(r).arg(g).arg(b)));
            }
        }
    }
}

// Hue ends at 239 while saturation and luminosity may reach 240. Blue moves in single steps so
// that reds with a tiny negative hue, such as 255,0,1, are covered.
void TestColorModel::rgbToHslStaysOnScales()
{
    for (int r = 0; r <= 255; r += 3) {
        for (int g = 0; g <= 255; g += 5) {
            for (int b = 0; b <= 255; b += 1) {
                const Hsl hsl = RgbToHsl(r, g, b);
                if (hsl.hue < 0 || hsl.hue > 239 || hsl.sat < 0 || hsl.sat > 240 || hsl.lum < 0
                    || hsl.lum > 240)
                    QFAIL(qPrintable(QStringLiteral("RgbToHsl(%1, %2, %3)").arg(r).arg(g).arg(b)));
            }
        }
    }
}

// The levels are multiples of 51, so the boundaries fall midway between them. 25 is 25 away from 0
// and 26 from 51, so it goes down; 26 has the distances reversed and goes up.
void TestColorModel::nearestWebSafeLevel_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("level");
    QTest::addRow("25 down") << 25 << 0;
    QTest::addRow("26 up") << 26 << 51;
    QTest::addRow("127 down") << 127 << 102;
    QTest::addRow("128 up") << 128 << 153;
    QTest::addRow("230 up") << 230 << 255;
    QTest::addRow("level stays") << 204 << 204;
    QTest::addRow("0") << 0 << 0;
    QTest::addRow("255") << 255 << 255;
}

void TestColorModel::nearestWebSafeLevel()
{
    QFETCH(int, value);
    QFETCH(int, level);
    QCOMPARE(NearestWebSafeLevel(value), level);
}

void TestColorModel::nearestWebSafeLevelMatchesLiteralSearch()
{
    for (int v = 0; v <= 255; ++v) {
        int best = 0;
        for (int level = 0; level <= 255; level += 51) {
            // The strict comparison would keep the lower level on a tie, but none can occur: 51 is
            // odd, so no integer is equally far from two neighbouring levels.
            if (std::abs(level - v) < std::abs(best - v))
                best = level;
        }
        QCOMPARE(NearestWebSafeLevel(v), best);
    }
}

void TestColorModel::nearestWebSafeColor()
{
    // Each channel is rounded separately: 0x12 = 18 goes to 0, 0x34 = 52 to 51 (33 in hex) and
    // 0x56 = 86 to 102 (66 in hex).
    QCOMPARE(ColorToHex(NearestWebSafeColor(0x12, 0x34, 0x56)), QStringLiteral("003366"));
    QCOMPARE(ColorToHex(NearestWebSafeColor(255, 128, 25)), QStringLiteral("FF9900"));
}

void TestColorModel::basicColorTable()
{
    const auto &table = BasicColorTable();
    QCOMPARE(int(table.size()), 48);
    QCOMPARE(ColorToHex(table[0]), QStringLiteral("FF8080"));
    QCOMPARE(ColorToHex(table[8]), QStringLiteral("FF0000"));
    // Indices are written as row * 8 + column, the table being six rows of eight.
    QCOMPARE(ColorToHex(table[1 * 8 + 5]), QStringLiteral("0080C0"));
    QCOMPARE(ColorToHex(table[3 * 8 + 7]), QStringLiteral("8000FF"));
    QCOMPARE(ColorToHex(table[4 * 8 + 6]), QStringLiteral("400040"));
    QCOMPARE(ColorToHex(table[5 * 8 + 6]), QStringLiteral("400040"));
    QCOMPARE(ColorToHex(table[47]), QStringLiteral("FFFFFF"));
    QSet<Color> distinct(table.begin(), table.end());
    // One fewer than the table size, because 400040 stands at both index 38 and index 46. Removing
    // that duplicate would change the table's positions.
    QCOMPARE(distinct.size(), 47);
}

void TestColorModel::webSafePalette()
{
    const auto &palette = WebSafePalette();
    QCOMPARE(int(palette.size()), 216);
    const QStringList firstRow = {
        QStringLiteral("000000"), QStringLiteral("000033"), QStringLiteral("000066"),
        QStringLiteral("000099"), QStringLiteral("0000CC"), QStringLiteral("0000FF"),
        QStringLiteral("003300")};
    for (int c = 0; c < firstRow.size(); ++c)
        QCOMPARE(ColorToHex(palette[c]), firstRow[c]);
    QCOMPARE(ColorToHex(palette[17]), QStringLiteral("0066FF"));
    QCOMPARE(ColorToHex(palette[18]), QStringLiteral("009900"));
    QCOMPARE(ColorToHex(palette[35]), QStringLiteral("00FFFF"));
    // Blue changes fastest, green every 6 entries and red every 36. Index 198 is 5 * 36 + 3 * 6 +
    // 0, which gives the levels FF, 99 and 00.
    QCOMPARE(ColorToHex(palette[11 * 18]), QStringLiteral("FF9900"));
    QCOMPARE(ColorToHex(palette[215]), QStringLiteral("FFFFFF"));
    QSet<Color> distinct;
    for (Color c : palette) {
        // A palette colour must be its own nearest web-safe colour. Together with the count of 216
        // distinct entries, this means that all 6 * 6 * 6 combinations of levels are present.
        QCOMPARE(NearestWebSafeColor(redOf(c), greenOf(c), blueOf(c)), c);
        distinct.insert(c);
    }
    QCOMPARE(distinct.size(), 216);
}

void TestColorModel::colorNameTableShape()
{
    const auto &table = ColorNameTable();
    QCOMPARE(int(table.size()), 140);
    QCOMPARE(colorNameLine(0), QStringLiteral("AliceBlue|F0F8FF"));
    QCOMPARE(colorNameLine(139), QStringLiteral("YellowGreen|9ACD32"));
    // A QMap iterates in key order, so 00FFFF comes before FF00FF and the list of shared codes
    // below has a fixed order. A hash would not guarantee that.
    QMap<QString, QStringList> byHex;
    for (int i = 0; i < 140; ++i) {
        const QString name = colorNameAt(i);
        QVERIFY2(!name.contains(QStringLiteral("grey"), Qt::CaseInsensitive), qPrintable(name));
        QVERIFY(HexToColor(colorNameHexAt(i)).has_value());
        // findColorNameByHex compares text exactly, so a lower-case code in the table would never
        // be found from upper-case input.
        QCOMPARE(colorNameHexAt(i), colorNameHexAt(i).toUpper());
        byHex[colorNameHexAt(i)].append(name);
        if (i > 0) {
            const QString before = colorNameAt(i - 1);
            // The one permitted break in alphabetical order: LightGreen stands directly before
            // LightGray. Completion and hex lookup return the earliest match, so sorting the table
            // afresh could change what they answer.
            const bool swapped = before == QStringLiteral("LightGreen") && name == QStringLiteral("LightGray");
            QVERIFY2(swapped || before.compare(name, Qt::CaseInsensitive) < 0, qPrintable(name));
        }
    }
    QCOMPARE(findColorName(QStringLiteral("LightGreen")) + 1, findColorName(QStringLiteral("LightGray")));
    QStringList shared;
    for (auto it = byHex.cbegin(); it != byHex.cend(); ++it) {
        if (it.value().size() > 1)
            shared.append(it.value().join(QLatin1Char('=')));
    }
    QCOMPARE(shared, QStringList({QStringLiteral("Aqua=Cyan"), QStringLiteral("Fuchsia=Magenta")}));
    QCOMPARE(colorNameHexAt(findColorName(QStringLiteral("Burlywood"))), QStringLiteral("DEB887"));
}

void TestColorModel::findByHex_data()
{
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QString>("name");
    QTest::addRow("white") << QStringLiteral("FFFFFF") << QStringLiteral("White");
    QTest::addRow("deep sky blue") << QStringLiteral("00BFFF") << QStringLiteral("DeepSkyBlue");
    QTest::addRow("none") << QStringLiteral("123456") << QString();
    QTest::addRow("Aqua before Cyan") << QStringLiteral("00FFFF") << QStringLiteral("Aqua");
    QTest::addRow("Fuchsia before Magenta") << QStringLiteral("FF00FF") << QStringLiteral("Fuchsia");
    QTest::addRow("exact compare: lower case misses") << QStringLiteral("ffffff") << QString();
}

void TestColorModel::findByHex()
{
    QFETCH(QString, hex);
    QFETCH(QString, name);
    const int index = findColorNameByHex(hex);
    // A negative index means no match. It is turned into an empty string before colorNameAt is
    // called, so an empty name cell stands for "not found".
    QCOMPARE(index >= 0 ? colorNameAt(index) : QString(), name);
}

// The expected name is the first in table order that starts with the prefix, whatever its case.
// That is why gol gives Gold and not Goldenrod, and why an empty prefix, which every name starts
// with, gives entry 0.
void TestColorModel::completion_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("name");
    QTest::addRow("lightg") << QStringLiteral("lightg") << QStringLiteral("LightGoldenrodYellow");
    QTest::addRow("Dark") << QStringLiteral("Dark") << QStringLiteral("DarkBlue");
    QTest::addRow("g") << QStringLiteral("g") << QStringLiteral("Gainsboro");
    QTest::addRow("gol") << QStringLiteral("gol") << QStringLiteral("Gold");
    QTest::addRow("empty proposes the first") << QString() << QStringLiteral("AliceBlue");
    QTest::addRow("no name") << QStringLiteral("xyz") << QString();
    QTest::addRow("whole name") << QStringLiteral("GOLDENROD") << QStringLiteral("Goldenrod");
}

void TestColorModel::completion()
{
    QFETCH(QString, prefix);
    QFETCH(QString, name);
    const int index = completeColorName(prefix);
    QCOMPARE(index >= 0 ? colorNameAt(index) : QString(), name);
}

// Lookup ignores case but needs the whole name. Gol and the empty string, which both complete to a
// name in completion_data, must find nothing here.
void TestColorModel::findByNameAndColorFromName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("hex");
    QTest::addRow("exact") << QStringLiteral("AliceBlue") << QStringLiteral("F0F8FF");
    QTest::addRow("lower") << QStringLiteral("yellowgreen") << QStringLiteral("9ACD32");
    QTest::addRow("upper") << QStringLiteral("CYAN") << QStringLiteral("00FFFF");
    QTest::addRow("grey spelling unknown") << QStringLiteral("grey") << QString();
    QTest::addRow("prefix is not a name") << QStringLiteral("Gol") << QString();
    QTest::addRow("empty") << QString() << QString();
}

void TestColorModel::findByNameAndColorFromName()
{
    QFETCH(QString, name);
    QFETCH(QString, hex);
    // A marker value that is checked again after a failed lookup, to prove that colorFromName
    // leaves the caller's colour alone when it returns false.
    Color color = 0x123456;
    const bool found = colorFromName(name, &color);
    QCOMPARE(found, !hex.isEmpty());
    if (found) {
        QCOMPARE(ColorToHex(color), hex);
        QCOMPARE(colorNameAt(findColorName(name)).toLower(), name.toLower());
    } else {
        QCOMPARE(color, Color(0x123456));
        QCOMPARE(findColorName(name), -1);
    }
}

void TestColorModel::systemColorsResolve()
{
    const Color buttonFace = 0xFF00000F;
    // With no resolver set, the low three bytes are read as a plain colour: red 0F, green 00, blue
    // 00. This check has to come before the resolver is installed.
    QCOMPARE(ColorToHex(buttonFace), QStringLiteral("0F0000"));
    setSystemColorResolver([](Color) { return rgbColor(0xF0, 0xF0, 0xF0); });
    QCOMPARE(ColorToHex(buttonFace), QStringLiteral("F0F0F0"));
    QCOMPARE(ColorToHex(rgbColor(1, 2, 3)), QStringLiteral("010203"));
    // The resolver outlives this function, so it is cleared to put back the state that the first
    // check relied on.
    setSystemColorResolver(nullptr);
}

// Runs the slots without creating an application object. The moc include that follows is needed
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_APPLESS_MAIN(TestColorModel)
#include "tst_colormodel.moc"
