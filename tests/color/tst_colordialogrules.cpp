/*
 * Checks the arithmetic and text rules behind a colour dialog without opening one. The tests call
 * plain functions with fixed inputs: limits for typed numbers, marker positions in the colour
 * matrix and on the luminosity bar, the colours of both pictures, and the shaping of hint text. No
 * state is shared, so the tests do not depend on their order. Hue, saturation and luminosity use a
 * scale of 240 steps, not degrees or percent.
 */
#include "core/color/ColorConversions.h"
#include "core/color/ColorDialogRules.h"

#include <QtTest>

using namespace ColorDialogRules;

class TestColorDialogRules : public QObject
{
    Q_OBJECT

private slots:
    void fieldNumber_data();
    void fieldNumber();
    void limitRgbField_data();
    void limitRgbField();
    void limitScaleField_data();
    void limitScaleField();
    void withoutLeadingZero_data();
    void withoutLeadingZero();
    void locatorPlace_data();
    void locatorPlace();
    void pointerTopAndLumAreInverses();
    void pointerTop_data();
    void pointerTop();
    void barLevels();
    void webSafeText_data();
    void webSafeText();
    void matrixPicture();
    void transientHint_data();
    void transientHint();
};

void TestColorDialogRules::fieldNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("number");
    // The text counts as a number only as a whole: "1a" gives 0 rather than 1, and a minus sign
    // also leads to 0.
    QTest::addRow("plain") << QStringLiteral("128") << 128;
    QTest::addRow("empty") << QString() << 0;
    QTest::addRow("letters") << QStringLiteral("1a") << 0;
    QTest::addRow("negative") << QStringLiteral("-5") << 0;
    QTest::addRow("leading zero") << QStringLiteral("007") << 7;
}

void TestColorDialogRules::fieldNumber()
{
    QFETCH(QString, text);
    QFETCH(int, number);
    // The namespace is spelled out because the slot of the same name hides the function inside the
    // class, in spite of the using directive.
    QCOMPARE(ColorDialogRules::fieldNumber(text), number);
}

void TestColorDialogRules::limitRgbField_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("limited");
    QTest::addRow("300 reads 255") << QStringLiteral("300") << QStringLiteral("255");
    QTest::addRow("256 reads 255") << QStringLiteral("256") << QStringLiteral("255");
    QTest::addRow("255 stays") << QStringLiteral("255") << QStringLiteral("255");
    // Cutting to three characters comes before the limit: 1234 becomes 123, whereas limiting first
    // would give 255. In the next row 9999 is cut to 999 and then limited to 255.
    QTest::addRow("four characters cut") << QStringLiteral("1234") << QStringLiteral("123");
    QTest::addRow("cut then limited") << QStringLiteral("9999") << QStringLiteral("255");
    // Text is rewritten only when it is too long or too large, so letters and leading zeros stay
    // as typed.
    QTest::addRow("text stays") << QStringLiteral("ab") << QStringLiteral("ab");
    QTest::addRow("leading zero stays") << QStringLiteral("030") << QStringLiteral("030");
}

void TestColorDialogRules::limitRgbField()
{
    QFETCH(QString, text);
    QFETCH(QString, limited);
    QCOMPARE(ColorDialogRules::limitRgbField(text), limited);
}

void TestColorDialogRules::limitScaleField_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("max");
    QTest::addColumn<QString>("limited");
    QTest::addRow("sat 241") << QStringLiteral("241") << 240 << QStringLiteral("240");
    QTest::addRow("sat 240 stays") << QStringLiteral("240") << 240 << QStringLiteral("240");
    // The limit is a parameter because hue ends one step earlier than saturation: on a circle of
    // 240 steps, 240 would be the same hue as 0.
    QTest::addRow("hue 240") << QStringLiteral("240") << 239 << QStringLiteral("239");
    QTest::addRow("empty stays") << QString() << 240 << QString();
}

void TestColorDialogRules::limitScaleField()
{
    QFETCH(QString, text);
    QFETCH(int, max);
    QFETCH(QString, limited);
    QCOMPARE(ColorDialogRules::limitScaleField(text, max), limited);
}

void TestColorDialogRules::withoutLeadingZero_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    QTest::addRow("single zero stays") << QStringLiteral("0") << QStringLiteral("0");
    QTest::addRow("00 to 0") << QStringLiteral("00") << QStringLiteral("0");
    QTest::addRow("07 to 7") << QStringLiteral("07") << QStringLiteral("7");
    // One call removes at most one zero, so 007 needs two calls to become 7. The last remaining
    // digit is never removed.
    QTest::addRow("only the first zero") << QStringLiteral("007") << QStringLiteral("07");
    QTest::addRow("no zero") << QStringLiteral("70") << QStringLiteral("70");
}

void TestColorDialogRules::withoutLeadingZero()
{
    QFETCH(QString, text);
    QFETCH(QString, result);
    QCOMPARE(ColorDialogRules::withoutLeadingZero(text), result);
}

void TestColorDialogRules::locatorPlace_data()
{
    QTest::addColumn<int>("hue");
    QTest::addColumn<int>("sat");
    QTest::addColumn<QPoint>("topLeft");
    // The expected values fit an offset of -10 from the marked point. Saturation counts from the
    // bottom: 240 gives 187 - 187 - 10 = -10, and 0 gives 187 - 0 - 10 = 177.
    QTest::addRow("red") << 0 << 240 << QPoint(-10, -10);
    QTest::addRow("grey") << 160 << 0 << QPoint(107, 177);
    // 24 * 175 / 240 is exactly 17.5, 120 * 187 / 240 exactly 93.5.
    QTest::addRow("halves go to even") << 24 << 120 << QPoint(8, 83);
    QTest::addRow("hue 239") << 239 << 240 << QPoint(164, -10);
}

void TestColorDialogRules::locatorPlace()
{
    QFETCH(int, hue);
    QFETCH(int, sat);
    QFETCH(QPoint, topLeft);
    QCOMPARE(QPoint(locatorLeft(hue), locatorTop(sat)), topLeft);
}

void TestColorDialogRules::pointerTopAndLumAreInverses()
{
    // A pointer position turned into a luminosity and back must not move, or the pointer would
    // jump after being placed. The opposite round trip cannot hold for all values, since 241
    // luminosities share 188 positions.
    for (int top = PointerTopMin; top <= PointerTopMax; ++top)
        QCOMPARE(ColorDialogRules::pointerTop(lumAtPointerTop(top)), top);
}

void TestColorDialogRules::pointerTop_data()
{
    QTest::addColumn<int>("lum");
    QTest::addColumn<int>("top");
    // 120 * 187 / 240 is 93.5, rounded to 94. The position is measured from the top, where white
    // is, so it becomes 187 - 94 = 93.
    QTest::addRow("middle: 93.5 rounds to 94") << 120 << 93;
    QTest::addRow("white") << 240 << 0;
    QTest::addRow("black") << 0 << 187;
}

void TestColorDialogRules::pointerTop()
{
    QFETCH(int, lum);
    QFETCH(int, top);
    QCOMPARE(ColorDialogRules::pointerTop(lum), top);
}

void TestColorDialogRules::barLevels()
{
    QCOMPARE(barLum(0), 0);
    QCOMPARE(barLum(1), 1);
    // 185 * 240 / 187 is about 237.4. The same formula would give only 238.7 for 186, but the last
    // level is expected to reach the full 240.
    QCOMPARE(barLum(185), 237);
    QCOMPARE(barLum(186), 240);
    // Neighbouring levels must differ, so no step of the bar repeats the one before it.
    for (int n = 1; n < 187; ++n)
        QVERIFY(barLum(n) > barLum(n - 1));
}

void TestColorDialogRules::webSafeText_data()
{
    QTest::addColumn<QString>("red");
    QTest::addColumn<QString>("green");
    QTest::addColumn<QString>("blue");
    QTest::addColumn<bool>("safe");
    QTest::addRow("red") << QStringLiteral("255") << QStringLiteral("0") << QStringLiteral("0") << true;
    QTest::addRow("all levels") << QStringLiteral("51") << QStringLiteral("102") << QStringLiteral("153") << true;
    // The check compares text, not numbers: 51 is a valid level, but the same value typed as 051
    // is not accepted.
    QTest::addRow("051 is text, not a level") << QStringLiteral("051") << QStringLiteral("0")
                                              << QStringLiteral("0") << false;
    QTest::addRow("off level") << QStringLiteral("204") << QStringLiteral("205") << QStringLiteral("0") << false;
    // An empty field is rejected here, although fieldNumber reads it as 0, which is a valid level.
    QTest::addRow("empty") << QString() << QStringLiteral("0") << QStringLiteral("0") << false;
}

void TestColorDialogRules::webSafeText()
{
    QFETCH(QString, red);
    QFETCH(QString, green);
    QFETCH(QString, blue);
    QFETCH(bool, safe);
    QCOMPARE(isWebSafeText(red, green, blue), safe);
}

void TestColorDialogRules::matrixPicture()
{
    QCOMPARE(ColorToHex(matrixColor(0, 0)), QStringLiteral("FF0000"));
    // Hue runs red, yellow, green, cyan, blue, magenta from left to right.
    const auto hueAt = [](int x) {
        // The matrix gives only a finished colour, so the hue has to be worked back from its
        // channels.
        const Color c = matrixColor(x, 0);
        return RgbToHsl(redOf(c), greenOf(c), blueOf(c)).hue;
    };
    // With 175 steps across, 29 * 240 / 175 is about 39.8, close to yellow at 40. The tolerance of
    // 1 absorbs rounding, also that of the colour channels.
    QVERIFY(std::abs(hueAt(29) - 40) <= 1);
    QVERIFY(std::abs(hueAt(58) - 80) <= 1);
    QVERIFY(std::abs(hueAt(117) - 160) <= 1);
    // Saturation falls to grey at the bottom, at middle luminosity everywhere.
    const Color bottom = matrixColor(100, 186);
    // The last row is not quite grey: one step above zero, 240 / 187, is about 1.3, so a small
    // remainder is allowed.
    QVERIFY(RgbToHsl(redOf(bottom), greenOf(bottom), blueOf(bottom)).sat <= 2);
    for (int x = 0; x < MatrixWidth; x += 7) {
        for (int y = 0; y < MatrixHeight; y += 11) {
            const Color c = matrixColor(x, y);
            QVERIFY(std::abs(RgbToHsl(redOf(c), greenOf(c), blueOf(c)).lum - 120) <= 1);
        }
    }
    // Coordinates outside the picture are moved to the nearest edge: -5 becomes column 0 and 500
    // becomes row 186.
    QCOMPARE(matrixColor(-5, 500), matrixColor(0, 186));
}

void TestColorDialogRules::transientHint_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<QStringList>("lines");
    QTest::addRow("one line stays whole") << QStringLiteral("Shows the color currently selected.")
                                          << QStringLiteral("Shows the color currently selected.") << 1
                                          << QStringList{QStringLiteral("Shows the color currently selected.")};
    // Text with a return in it gets another at the end, which adds an empty last line: two visible
    // lines are counted as three.
    QTest::addRow("several lines get a closing return")
        << QStringLiteral("ab\rcd") << QStringLiteral("ab\rcd\r") << 3
        << QStringList{QStringLiteral("ab"), QStringLiteral("cd"), QString()};
    // Only the carriage return separates lines. The line feed stays in the shown text but is
    // removed from the separate lines, leaving an empty second one.
    QTest::addRow("line feeds are not lines")
        << QStringLiteral("ab\r\n\rcd") << QStringLiteral("ab\r\n\rcd\r") << 4
        << QStringList{QStringLiteral("ab"), QString(), QStringLiteral("cd"), QString()};
    // Two such lines and a return make 301 characters. Cut to 200, they leave 150, the return and
    // 49 more, with no closing return, so two lines are counted.
    const QString longLine = QString(150, QLatin1Char('x'));
    QTest::addRow("cut to 200 characters")
        << longLine + QLatin1Char('\r') + longLine << (longLine + QLatin1Char('\r') + longLine).left(200) << 2
        << QStringList{longLine, QString(49, QLatin1Char('x'))};
    // The limit of 200 applies only to text with several lines; 300 characters without a return
    // pass whole.
    QTest::addRow("one long line is not cut") << QString(300, QLatin1Char('y')) << QString(300, QLatin1Char('y'))
                                              << 1 << QStringList{QString(300, QLatin1Char('y'))};
}

void TestColorDialogRules::transientHint()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(int, lineCount);
    QFETCH(QStringList, lines);
    const TransientHintText hint = shapeTransientHint(text);
    QCOMPARE(hint.text, shown);
    QCOMPARE(hint.lineCount, lineCount);
    QCOMPARE(hint.lines, lines);
}

// No application object is created, since the functions tested only compute with numbers and
// strings.
QTEST_APPLESS_MAIN(TestColorDialogRules)
#include "tst_colordialogrules.moc"
