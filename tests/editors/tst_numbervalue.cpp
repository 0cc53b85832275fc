/*
 * Checks the number field's helpers, from splitting a text into number and unit, through presets,
 * typing, stepping and unit conversion, to composing the value again. Units travel as indexes into
 * UnitTable, with -1 for none, while composing and closing take the unit as the text shown in the
 * box. The rows write these indexes as plain numbers, so the order of the table is part of what is
 * tested. Numbers stay text throughout, which lets the rows pin down leading zeros and decimal
 * places.
 */
#include "core/editors/NumberField.h"
#include "core/editors/UnitTable.h"

#include <QtTest>

class TestNumberValue : public QObject
{
    Q_OBJECT

private slots:
    void unitTableShape();
    void composeNumberValue_data();
    void composeNumberValue();
    void splitNumberAndUnit_data();
    void splitNumberAndUnit();
    void presetAndShow_data();
    void presetAndShow();
    void unitOnClose_data();
    void unitOnClose();
    void partialInput_data();
    void partialInput();
    void stepping_data();
    void stepping();
    void conversion_data();
    void conversion();
};

void TestNumberValue::unitTableShape()
{
    // The nine older units keep their indexes; the newer ones follow.
    QCOMPARE(UnitTable.size(), size_t(15));
    // Index 8 is the last of the older units and 9 the first of the newer ones, so these checks
    // notice an entry inserted between them.
    QCOMPARE(unitCaption(8), QStringLiteral("Percent (%)"));
    QCOMPARE(QLatin1String(UnitTable[9].suffix), QLatin1String("rem"));
    QCOMPARE(QLatin1String(UnitTable[14].suffix), QLatin1String("ch"));
    // Must be a reference: the index below comes from the entry's address inside the table, which
    // a copy would not have.
    for (const UnitEntry &unit : UnitTable) {
        const QString caption = QLatin1String(unit.caption);
        QVERIFY2(caption.endsWith(QLatin1Char('(') + QLatin1String(unit.suffix) + QLatin1Char(')')),
                 unit.caption);
        // Looking up a caption must lead back to its own entry, which also means that no two
        // captions may be equal.
        QCOMPARE(unitIndexOfCaption(caption), int(&unit - UnitTable.data()));
    }
    // One step outside the table at either end gives an empty caption.
    QCOMPARE(unitCaption(-1), QString());
    QCOMPARE(unitCaption(15), QString());
}

void TestNumberValue::composeNumberValue_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("expected");

    QTest::addRow("points") << "12" << "Points (pt)" << "margin" << "12pt";
    // Only a lone zero in front of the point goes. "10.5" and "00.5" keep their digits, and a
    // plain "0" stays because nothing would be left.
    QTest::addRow("leading zero dropped") << "0.5" << "Ems (em)" << "margin" << ".5em";
    QTest::addRow("negative leading zero dropped") << "-0.25" << "Ems (em)" << "margin" << "-.25em";
    QTest::addRow("ten and a half keeps its digits") << "10.5" << "Pixels (px)" << "width" << "10.5px";
    QTest::addRow("zero alone stays") << "0" << "" << "margin" << "0";
    QTest::addRow("hundred stays") << "100" << "Percent (%)" << "width" << "100%";
    QTest::addRow("negative pixels") << "-3" << "Pixels (px)" << "margin" << "-3px";
    // A unit that is not a table caption is appended unchanged, so both a suffix and a free word
    // pass through.
    QTest::addRow("typed suffix used as is") << "5" << "px" << "margin" << "5px";
    QTest::addRow("typed word used as is") << "5" << "pixels" << "margin" << "5pixels";
    // The property decides here: the chosen unit is ignored for properties that take a bare
    // number.
    QTest::addRow("z-index is unitless") << "4" << "Inches (in)" << "z-index" << "4";
    QTest::addRow("counter properties are unitless") << "2" << "Points (pt)" << "counter-increment" << "2";
    QTest::addRow("widows") << "2" << "Points (pt)" << "widows" << "2";
    QTest::addRow("orphans") << "3" << "Points (pt)" << "orphans" << "3";
    QTest::addRow("double zero is not a lone zero") << "00.5" << "Ems (em)" << "margin" << "00.5em";
}

void TestNumberValue::composeNumberValue()
{
    QFETCH(QString, number);
    QFETCH(QString, unit);
    QFETCH(QString, property);
    QFETCH(QString, expected);
    QCOMPARE(ComposeNumberValue(number, unit, unitUseFor(property)), expected);
}

void TestNumberValue::splitNumberAndUnit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("unit");

    QTest::addRow("points") << "12pt" << "12" << 0;
    QTest::addRow("ems with decimals") << "1.5em" << "1.5" << 3;
    QTest::addRow("upper case unit") << "3PX" << "3" << 2;
    // Without a unit the whole text is returned as the number, even when it is a word.
    QTest::addRow("no unit") << "auto" << "auto" << -1;
    // The text doesn't start with a number, so a suffix is looked for anywhere in it. "in", index
    // 7, is cut out and the rest remains as the number.
    QTest::addRow("in found inside inherit") << "inherit" << "herit" << 7;
    QTest::addRow("percent") << " 50% " << "50" << 8;
    // A leading number takes the unit right after it, longest suffix first.
    QTest::addRow("unit right after the number") << "1em2pt" << "1" << 3;
    QTest::addRow("text after the unit is not the number") << "2pxpx" << "2" << 2;
    // "em" also occurs in this text, but the suffix is compared right after the number, where
    // "rem" stands. The same keeps "2vmin" from being read as inches.
    QTest::addRow("rem is not em") << "2rem" << "2" << 9;
    QTest::addRow("first word of a shorthand") << "10px solid" << "10" << 2;
    QTest::addRow("viewport width") << "50vw" << "50" << 10;
    QTest::addRow("viewport height") << "100VH" << "100" << 11;
    QTest::addRow("vmin is not in") << "2vmin" << "2" << 12;
    QTest::addRow("vmax") << "-3.5vmax" << "-3.5" << 13;
    QTest::addRow("characters") << "60ch" << "60" << 14;
    QTest::addRow("leading point") << ".5rem" << ".5" << 9;
    QTest::addRow("number without unit") << "3" << "3" << -1;
    // The number ends where its digits end; the unknown letter is dropped.
    QTest::addRow("unknown unit") << "3q" << "3" << -1;
    // Again there is no leading number. In table order "em", index 3, comes before "%", index 8,
    // and "rem", index 9, so "em" is cut out of "2rem" and leaves "2r".
    QTest::addRow("function falls back to the first suffix") << "calc(100% - 2rem)" << "calc(100% - 2r)" << 3;
}

void TestNumberValue::splitNumberAndUnit()
{
    QFETCH(QString, text);
    QFETCH(QString, number);
    QFETCH(int, unit);
    // The leading :: is needed because the test method of the same name hides the free function.
    const NumberAndUnit result = ::splitNumberAndUnit(text);
    QCOMPARE(result.number, number);
    QCOMPARE(result.unitIndex, unit);
}

// Two steps are tested together: numberPresetFor picks the text and the mode, then
// numberTextOnShow adjusts the text for display.
void TestNumberValue::presetAndShow_data()
{
    QTest::addColumn<QString>("preset");
    QTest::addColumn<bool>("decimal");
    QTest::addColumn<QString>("shown");

    QTest::addRow("whole number") << "12" << false << "12";
    QTest::addRow("decimal") << "1.5" << true << "1.5";
    QTest::addRow("leading point gets a zero") << ".5" << true << "0.5";
    QTest::addRow("word opens as zero") << "auto" << false << "0";
    QTest::addRow("empty opens as zero") << "" << false << "0";
    // Only a text that begins with the point gets a zero in front; here the sign comes first, so
    // it stays.
    QTest::addRow("negative decimal") << "-.5" << true << "-.5";
    // The mode follows the presence of a point, so it is Decimal although the text is no number
    // and opens as 0.
    QTest::addRow("two points open as zero") << "1.2.3" << true << "0";
    QTest::addRow("lone sign opens as zero") << "-" << false << "0";
    QTest::addRow("lone point gets its zero") << "." << true << "0.";
}

void TestNumberValue::presetAndShow()
{
    QFETCH(QString, preset);
    QFETCH(bool, decimal);
    QFETCH(QString, shown);
    const NumberPreset p = numberPresetFor(preset);
    QCOMPARE(p.mode == NumberMode::Decimal, decimal);
    QCOMPARE(numberTextOnShow(p.text), shown);
}

void TestNumberValue::unitOnClose_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("expected");

    // A missing unit is filled in only when the number, rounded to a whole one, is not 0.
    QTest::addRow("ten without unit gets points") << "10" << "" << "Points (pt)";
    QTest::addRow("blank unit counts as empty") << "10" << "  " << "Points (pt)";
    QTest::addRow("zero keeps empty unit") << "0" << "" << "";
    QTest::addRow("0.4 rounds to zero") << "0.4" << "" << "";
    // Halves go to the even neighbour, so 0.5 gives 0 and the unit stays empty, while 1.5 gives 2
    // and gets points.
    QTest::addRow("0.5 rounds half to even zero") << "0.5" << "" << "";
    QTest::addRow("1.5 rounds to two") << "1.5" << "" << "Points (pt)";
    QTest::addRow("-0.6 rounds to minus one") << "-0.6" << "" << "Points (pt)";
    QTest::addRow("chosen unit stays") << "10" << "Pixels (px)" << "Pixels (px)";
}

void TestNumberValue::unitOnClose()
{
    QFETCH(QString, number);
    QFETCH(QString, unit);
    QFETCH(QString, expected);
    QCOMPARE(unitTextOnClose(number, unit), expected);
}

void TestNumberValue::partialInput_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("integer");
    QTest::addColumn<bool>("decimal");

    // An empty field and a lone sign must pass, as they are stages on the way to typing a number.
    QTest::addRow("empty") << "" << true << true;
    QTest::addRow("sign") << "-" << true << true;
    QTest::addRow("digits") << "123" << true << true;
    // Integer mode accepts one point as well, so the mode does not keep the user from typing a
    // decimal.
    QTest::addRow("point typed into a whole number") << "1.5" << true << true;
    QTest::addRow("point typed last") << "1." << true << true;
    QTest::addRow("two points") << "1.5.2" << false << false;
    QTest::addRow("letter") << "1a" << false << false;
    QTest::addRow("sign inside") << "1-2" << false << false;
}

void TestNumberValue::partialInput()
{
    QFETCH(QString, text);
    QFETCH(bool, integer);
    QFETCH(bool, decimal);
    QCOMPARE(isPartialNumber(text, NumberMode::Integer), integer);
    QCOMPARE(isPartialNumber(text, NumberMode::Decimal), decimal);
}

void TestNumberValue::stepping_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("steps");
    QTest::addColumn<bool>("decimal");
    QTest::addColumn<QString>("expected");

    QTest::addRow("integer up") << "12" << 1 << false << "13";
    QTest::addRow("integer below zero") << "0" << -1 << false << "-1";
    QTest::addRow("no limits") << "99999999" << 1 << false << "100000000";
    // The result has as many decimal places as the text: 1.5 gives 2.5, and 0.25 minus 1 gives
    // -0.75.
    QTest::addRow("decimal keeps its places") << "1.5" << 1 << true << "2.5";
    QTest::addRow("decimal down through zero") << "0.25" << -1 << true << "-0.75";
    // An empty text counts as 0, so one step up gives 1.
    QTest::addRow("not a number steps from zero") << "" << 1 << false << "1";
    QTest::addRow("point typed in integer mode keeps its places") << "1.5" << 1 << false << "2.5";
    // A minus sign and 73 digits, far beyond what a 64-bit integer can hold. The text must come
    // back unchanged, not wrapped or rounded.
    const QString huge = QStringLiteral("-") + QString(73, QLatin1Char('1'));
    QTest::addRow("too big to step stays as typed") << huge << 1 << false << huge;
    // With 30 digits before the point, a double can't represent a change of 1, so this text stays
    // too.
    QTest::addRow("too big decimal stays as typed") << "123456789012345678901234567890.5" << -1 << true
                                                    << "123456789012345678901234567890.5";
}

void TestNumberValue::stepping()
{
    QFETCH(QString, text);
    QFETCH(int, steps);
    QFETCH(bool, decimal);
    QFETCH(QString, expected);
    QCOMPARE(stepNumberText(text, steps, decimal ? NumberMode::Decimal : NumberMode::Integer), expected);
}

void TestNumberValue::conversion_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    // The base is the number of pixels in one em or rem, and also what 100 percent stands for.
    QTest::addColumn<double>("base");
    QTest::addColumn<QString>("expected"); // empty: no conversion

    // 24 divided by the base 16 is 1.5. The indexes are 2 for px, 3 for em, 8 for percent and 9
    // for rem.
    QTest::addRow("24px to rem") << "24" << 2 << 9 << 16.0 << "1.5";
    QTest::addRow("1.5rem to px") << "1.5" << 9 << 2 << 16.0 << "24";
    QTest::addRow("px to em") << "10" << 2 << 3 << 16.0 << "0.625";
    // One em is 100 percent, so 1.25 becomes 125 whatever the base is.
    QTest::addRow("em to percent") << "1.25" << 3 << 8 << 16.0 << "125";
    // 150 percent of 20 pixels is 30.
    QTest::addRow("percent to px at base 20") << "150" << 8 << 2 << 20.0 << "30";
    QTest::addRow("rem to em is the same number") << "2" << 9 << 3 << 16.0 << "2";
    // 1 / 3 is cut to 0.3333, whereas results that come out even, such as 24, carry no trailing
    // zeros.
    QTest::addRow("thirds rounded to four places") << "1" << 2 << 9 << 3.0 << "0.3333";
    QTest::addRow("negative") << "-8" << 2 << 3 << 16.0 << "-0.5";
    // Points have no conversion in this function, and neither has -1, a number without unit.
    QTest::addRow("points do not convert") << "12" << 0 << 2 << 16.0 << "";
    QTest::addRow("no unit does not convert") << "12" << -1 << 2 << 16.0 << "";
    QTest::addRow("not a number") << "auto" << 2 << 9 << 16.0 << "";
}

void TestNumberValue::conversion()
{
    QFETCH(QString, number);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(double, base);
    QFETCH(QString, expected);
    // A missing result turns into an empty string here, which lets the rows state "no conversion"
    // as an expected text.
    QCOMPARE(convertNumberText(number, from, to, base).value_or(QString()), expected);
}

QTEST_APPLESS_MAIN(TestNumberValue)
#include "tst_numbervalue.moc"
