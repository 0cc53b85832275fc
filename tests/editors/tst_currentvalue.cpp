/*
 * Checks the functions that read a colour, a number with its unit or a contrasting colour out of
 * CSS declaration lines, and the one that writes a colour back as text. Apart from the colour name
 * test, the tests are table driven: a slot ending in _data fills rows of input and expected
 * result, and the slot of the same name without that ending runs once per row. Colours travel as
 * packed quint32 values and are compared as hex text. An unreadable colour is expected as white,
 * but an unreadable contrast partner as no value at all.
 */
#include "core/editors/CurrentValue.h"
#include "core/editors/EditorColor.h"

#include <QtTest>

using EditorColor::pack;

// Qt Test finds a table by the name of its test, so a test and its _data slot must be renamed
// together.
class TestCurrentValue : public QObject
{
    Q_OBJECT

private slots:
    void currentColor_data();
    void currentColor();
    void everyColorNameReads();
    void currentNumber_data();
    void currentNumber();
    void colorText_data();
    void colorText();
    void contrastPartner_data();
    void contrastPartner();
};

void TestCurrentValue::currentColor_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<quint32>("color");

    QTest::addRow("short hex doubles its digits") << "color: #abc" << pack(170, 187, 204);
    QTest::addRow("hex without hash") << "color: 0080C0" << pack(0, 128, 192);
    QTest::addRow("hex with marker") << "color: #FF0000 !important" << pack(255, 0, 0);
    QTest::addRow("percentages round half to even") << "color: rgb(50%, 0%, 100%)" << pack(128, 0, 255);
    // Both components fall on a half and pin the rounding: 10% of 255 is 25.5 and goes up to 26,
    // 30% is 76.5 and goes down to 76. Rounding halves up would give 77.
    QTest::addRow("ten and thirty percent") << "color: rgb(10%,30%,0%)" << pack(26, 76, 0);
    QTest::addRow("decimal triplet") << "color: RGB(1, 2, 3)" << pack(1, 2, 3);
    QTest::addRow("component clamps high") << "color: rgb(300,0,0)" << pack(255, 0, 0);
    QTest::addRow("component clamps low") << "color: rgb(-1,0,0)" << pack(0, 0, 0);
    QTest::addRow("unreadable component gives white") << "color: rgb(x,0,0)" << EditorColor::White;
    QTest::addRow("unreadable percent gives white") << "color: rgb(x%,9,9)" << EditorColor::White;
    QTest::addRow("two fields give white") << "color: rgb(1,2)" << EditorColor::White;
    // The fourth field is accepted and then dropped, so the result is the same as for rgb(1,2,3).
    QTest::addRow("fourth field is alpha") << "color: rgb(1,2,3,4)" << pack(1, 2, 3);
    QTest::addRow("five fields give white") << "color: rgb(1,2,3,4,5)" << EditorColor::White;
    QTest::addRow("rgba with alpha") << "color: rgba(0, 0, 0, .5)" << pack(0, 0, 0);
    QTest::addRow("space syntax") << "color: rgb(10 20 30 / 50%)" << pack(10, 20, 30);
    QTest::addRow("hsl") << "color: hsl(120, 100%, 50%)" << pack(0, 255, 0);
    // Each digit doubles, giving FF, 00, 00 and 88. The last pair is alpha and does not reach the
    // result.
    QTest::addRow("four hex digits") << "color: #f008" << pack(255, 0, 0);
    QTest::addRow("eight hex digits") << "color: #0000FF80" << pack(0, 0, 255);
    QTest::addRow("variable gives white") << "color: var(--bs-body-color)" << EditorColor::White;
    QTest::addRow("colour name red") << "color: red" << pack(255, 0, 0);
    QTest::addRow("colour name any case") << "color: YellowGreen" << pack(0x9A, 0xCD, 0x32);
    QTest::addRow("colour name with marker") << "color: red !important" << pack(255, 0, 0);
    QTest::addRow("transparent is black without alpha") << "color: transparent" << pack(0, 0, 0);
    QTest::addRow("empty value is white") << "color:" << EditorColor::White;
    // The rows above read 3, 4, 6 and 8 digits. Seven fits none of these lengths.
    QTest::addRow("seven digits are white") << "color: #1234567" << EditorColor::White;
    QTest::addRow("no colon reads the whole line") << "#00ff00" << pack(0, 255, 0);
    // What CSS does not read is read as before: every "#" taken out, or every blank.
    QTest::addRow("doubled hash") << "color: ##FF0000" << pack(255, 0, 0);
    QTest::addRow("hash inside the digits") << "color: #FF#00#00 !important" << pack(255, 0, 0);
    QTest::addRow("doubled hash before three digits") << "color: ##abc" << pack(170, 187, 204);
    QTest::addRow("blank before the parenthesis") << "color: rgb (1,2,3)" << pack(1, 2, 3);
    QTest::addRow("blanks everywhere, any case, marker") << "color: RGB ( 10% , 20% , 30% ) !important"
                                                        << pack(26, 51, 76);
    QTest::addRow("blank inside hex digits is white") << "color: # abc" << EditorColor::White;
    QTest::addRow("blanks do not join a name") << "color: dark red" << EditorColor::White;
    // The explicit length keeps the zero character in the string; without it the text would end
    // there and the row would not test it.
    QTest::addRow("binary noise is white") << QString::fromLatin1("color: \x01\xff\x00", 11)
                                           << EditorColor::White;
}

void TestCurrentValue::currentColor()
{
    QFETCH(QString, line);
    QFETCH(quint32, color);
    // Comparing hex text instead of the packed numbers makes a failure message show the colour
    // itself.
    QCOMPARE(EditorColor::toHex(GetCurrentColor(line)), EditorColor::toHex(color));
}

void TestCurrentValue::everyColorNameReads()
{
    const char *const samples[][2] = {{"AliceBlue", "F0F8FF"}, {"burlywood", "DEB887"},
                                      {"DEEPSKYBLUE", "00BFFF"}, {"LightGray", "D3D3D3"},
                                      {"cyan", "00FFFF"},        {"Fuchsia", "FF00FF"}};
    for (const auto &sample : samples) {
        // Reset for each sample, so a colour left from the one before cannot make a failed read
        // look right.
        quint32 color = 0;
        QVERIFY2(EditorColor::fromName(QLatin1String(sample[0]), &color), sample[0]);
        QCOMPARE(EditorColor::toHex(color), QLatin1String(sample[1]));
    }
    quint32 color = 0;
    // LightGray above is read, but the spelling with an e is expected to be refused.
    QVERIFY(!EditorColor::fromName(QStringLiteral("grey"), &color));
}

void TestCurrentValue::currentNumber_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("unit");

    QTest::addRow("points") << "margin: 12pt" << "12" << 0;
    QTest::addRow("ems") << "margin: 1.5em" << "1.5" << 3;
    QTest::addRow("word") << "width: auto" << "auto" << -1;
    // The unit is searched for inside the word: "in" is found at the start of "inherit" and cut
    // out, which leaves "herit" and the index for inches.
    QTest::addRow("in inside inherit") << "width: inherit" << "herit" << 7;
    QTest::addRow("marker taken out") << "z-index: 3 !important" << "3" << -1;
    QTest::addRow("empty value") << "margin: " << "0" << -1;
    QTest::addRow("leading point") << "margin: .5em" << ".5" << 3;
    // "rem" also ends in "em", so this row fails if the shorter unit is matched first and gives 3
    // instead of 9.
    QTest::addRow("root ems") << "font-size: 2rem !important" << "2" << 9;
    QTest::addRow("blank before pixels") << "margin: 10 px" << "10" << 2;
    QTest::addRow("blank before points, marker taken out") << "font-size: 12 pt !important" << "12" << 0;
    QTest::addRow("blank before root ems") << "font-size: 2 rem" << "2" << 9;
    // The unit of the last value is removed and the rest is kept whole, so the number can still
    // hold several values.
    QTest::addRow("unit further on is taken out") << "margin: 0 0 5px" << "0 0 5" << 2;
    QTest::addRow("number with a word and no unit") << "width: 10 auto" << "10" << -1;
}

void TestCurrentValue::currentNumber()
{
    QFETCH(QString, line);
    QFETCH(QString, number);
    QFETCH(int, unit);
    const NumberAndUnit result = GetCurrentNumber(line);
    QCOMPARE(result.number, number);
    QCOMPARE(result.unitIndex, unit);
}

void TestCurrentValue::colorText_data()
{
    QTest::addColumn<quint32>("color");
    QTest::addColumn<bool>("rgb");
    QTest::addColumn<QString>("expected");

    // The same colour is written both ways in the first two rows: 128 is 80 in hex and 192 is C0.
    QTest::addRow("hex") << pack(0, 128, 192) << false << "#0080C0";
    QTest::addRow("triplet") << pack(0, 128, 192) << true << "rgb(0,128,192)";
    QTest::addRow("red hex") << pack(255, 0, 0) << false << "#FF0000";
    QTest::addRow("red triplet") << pack(255, 0, 0) << true << "rgb(255,0,0)";
}

void TestCurrentValue::colorText()
{
    QFETCH(quint32, color);
    QFETCH(bool, rgb);
    QFETCH(QString, expected);
    QCOMPARE(composeColorText(color, rgb ? ColorNotation::Rgb : ColorNotation::Hex), expected);
}

void TestCurrentValue::contrastPartner_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("partner"); // hex, or empty for none

    // The space syntax is used on purpose, so the partner search is seen to go through the full
    // colour reader.
    const QStringList rule = {QStringLiteral("color: #333"), QStringLiteral("background-color: rgb(255 255 0)")};
    QTest::addRow("text against background") << rule << "color" << "FFFF00";
    QTest::addRow("background against text") << rule << "background-color" << "333333";
    QTest::addRow("border against background") << rule << "border-color" << "FFFF00";
    QTest::addRow("background shorthand holding a colour")
        << QStringList{QStringLiteral("Background: navy !important")} << "color" << "000080";
    // White would be a misleading partner here, so the result has to be empty although reading
    // this colour alone gives white.
    QTest::addRow("unreadable background is none") << QStringList{QStringLiteral("background-color: var(--bg)")}
                                                   << "color" << "";
    QTest::addRow("rule without one") << QStringList{QStringLiteral("margin: 0")} << "color" << "";
}

void TestCurrentValue::contrastPartner()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, name);
    QFETCH(QString, partner);
    // The leading colons are needed: inside the class the plain name means this test slot, which
    // hides the free function.
    const std::optional<quint32> found = ::contrastPartner(lines, name);
    QCOMPARE(found ? EditorColor::toHex(*found) : QString(), partner);
}

// No application object is created, since these tests use no widgets or event loop.
QTEST_APPLESS_MAIN(TestCurrentValue)
#include "tst_currentvalue.moc"
