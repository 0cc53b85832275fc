/*
 * Checks how filter text turns into FilterSettings and back into text. Most rows send a text
 * through readFilter and composeFilter and compare the outcome, which pins down limits, defaults
 * and spacing together; the reading rows compare the settings themselves, including the fields of
 * tabs the text does not name. A default FilterSettings holds the start values of all tabs, and
 * kind selects the one that composeFilter writes. The same number serves as tab index and as
 * FilterKind, so the two orders must agree.
 */
#include "core/editors/FilterValue.h"

#include <QtTest>

using EditorColor::pack;

// Qt Test finds this overload through the argument's type and prints its text when a comparison
// fails. The caller releases the string with delete[], which is why it comes from qstrdup. Only
// the active tab is composed, so settings that differ in another tab's field print alike.
char *toString(const FilterSettings &s)
{
    return qstrdup(qPrintable(QStringLiteral("tab %1: ").arg(int(s.kind)) + composeFilter(s)));
}

class TestFilterValue : public QObject
{
    Q_OBJECT

private slots:
    void tabsShape();
    void startValues();
    void roundTrip_data();
    void roundTrip();
    void reading_data();
    void reading();
    void everyTabComposes_data();
    void everyTabComposes();
};

void TestFilterValue::tabsShape()
{
    QCOMPARE(FilterTabs.size(), size_t(9));
    QCOMPARE(QLatin1String(FilterTabs[0].caption), QLatin1String("Shadow"));
    QCOMPARE(QLatin1String(FilterTabs[8].caption), QLatin1String("Gradient Fill"));
    QCOMPARE(filterDirections().size(), 8);
    // The direction fields hold an index into filterDirections, not an angle.
    QCOMPARE(filterDirections().at(FilterSettings().shadowDirection), QStringLiteral("225"));
    QCOMPARE(filterDirections().at(FilterSettings().motionDirection), QStringLiteral("270"));
}

void TestFilterValue::startValues()
{
    // Empty text leaves the start values, and their kind is the shadow tab.
    QCOMPARE(composeFilter(readFilter(QString())),
             QStringLiteral("shadow(direction=225,color=#FFFFFF,strength=1)"));
    QCOMPARE(readFilter(QStringLiteral("filter: gray")), FilterSettings());
}

// Texts that the dialog writes back exactly as it read them.
void TestFilterValue::roundTrip_data()
{
    // The two columns differ where reading normalises the text: blanks go, colours become upper
    // case, numbers are held within limits.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::addRow("shadow") << "shadow(direction=45,color=#102030,strength=7)"
                            << "shadow(direction=45,color=#102030,strength=7)";
    QTest::addRow("glow from a whole line") << "filter: glow(strength=5,color=#FF0000)"
                                            << "glow(strength=5,color=#FF0000)";
    QTest::addRow("opacity spaces dropped") << "filter: alpha(opacity=50, finishopacity=0, style=1)"
                                            << "alpha(opacity=50,finishopacity=0,style=1)";
    // Unlike the other filters, this one is written with a blank after each comma.
    QTest::addRow("gradient exactly")
        << "filter: progid:DXImageTransform.Microsoft.Gradient(gradienttype=0, startcolorstr=#0000FF, endcolorstr=#000000)"
        << "progid:DXImageTransform.Microsoft.Gradient(gradienttype=0, startcolorstr=#0000FF, endcolorstr=#000000)";
    // The lower limit of the offset is 0, so -2 is raised to it.
    QTest::addRow("drop shadow offset kept within limits")
        << "filter: dropshadow(offx=3,offy=-2,color=#404040,positive=1)"
        << "dropshadow(offx=3,offy=0,color=#404040,positive=1)";
    // 30 is not one of the eight directions, so the index becomes -1 and the value is written
    // empty.
    QTest::addRow("blur with an unlisted direction")
        << "filter: blur(direction=30,strength=4,add=0)" << "blur(direction=,strength=4,add=0)";
    QTest::addRow("wave") << "filter: wave(freq=2,strength=3,phase=10,lightstrength=20,add=1)"
                          << "wave(freq=2,strength=3,phase=10,lightstrength=20,add=1)";
    // A missing number does not take the start value 5: it reads as 0 and is then raised to 1. A
    // missing colour, in contrast, keeps its start value.
    QTest::addRow("missing strength reads as zero, then the lower limit")
        << "filter: glow(color=#FF0000)" << "glow(strength=1,color=#FF0000)";
    QTest::addRow("chroma") << "FILTER: Chroma(Color=#00ff00)" << "chroma(color=#00FF00)";
    QTest::addRow("mask colour name read") << "filter: mask(color=red)" << "mask(color=#FF0000)";
    QTest::addRow("mask unknown colour keeps black") << "filter: mask(color=nope)" << "mask(color=#000000)";
    // The text has a parenthesis, so its parameters are read although the name is unknown. The
    // direction becomes 90, and the missing strength goes from 0 up to 1.
    QTest::addRow("unknown kind opens shadow with its parameters")
        << "filter: foo(direction=90)" << "shadow(direction=90,color=#FFFFFF,strength=1)";
    // The start direction 225 is not used here; 0 is itself a listed direction.
    QTest::addRow("a missing direction reads as 0")
        << "filter: shadow(strength=3)" << "shadow(direction=0,color=#FFFFFF,strength=3)";
    QTest::addRow("strength above the limit")
        << "filter: shadow(direction=0,strength=999)" << "shadow(direction=0,color=#FFFFFF,strength=255)";
    // Text that is present but no number gives the default 5, where an absent or empty value gives
    // 0.
    QTest::addRow("not a number uses the default")
        << "filter: blur(direction=90,strength=abc,add=1)" << "blur(direction=90,strength=5,add=1)";
    QTest::addRow("only the first filter is read")
        << "filter: glow(strength=3,color=#00FF00) blur(direction=90)" << "glow(strength=3,color=#00FF00)";
    // The style is not held to the nearest valid one, as the opacity is; it turns into -1, no
    // selection, and is written that way.
    QTest::addRow("opacity style out of range selects nothing")
        << "filter: alpha(opacity=10,finishopacity=20,style=7)" << "alpha(opacity=10,finishopacity=20,style=-1)";
    QTest::addRow("opacity above 100") << "filter: alpha(opacity=150)"
                                       << "alpha(opacity=100,finishopacity=0,style=0)";
    // The start value of the type is 1, so the 0 comes from the missing parameter. The missing end
    // colour stays at its start value, black.
    QTest::addRow("gradient type missing reads as zero")
        << "filter: progid:DXImageTransform.Microsoft.Gradient(startcolorstr=#FF0000)"
        << "progid:DXImageTransform.Microsoft.Gradient(gradienttype=0, startcolorstr=#FF0000, endcolorstr=#000000)";
    QTest::addRow("spaces around the equals sign")
        << "filter: glow(strength = 9, color = #0000FF)" << "glow(strength=9,color=#0000FF)";
    // Both empty values override start values, which are 5 for offx and 1 for positive.
    QTest::addRow("empty value reads as zero")
        << "filter: dropshadow(offx=,offy=4,positive=)" << "dropshadow(offx=0,offy=4,color=#404040,positive=0)";
    QTest::addRow("colour with trailing text keeps its six digits")
        << "filter: chroma(color=#123456xyz)" << "chroma(color=#123456)";
}

void TestFilterValue::roundTrip()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(composeFilter(readFilter(text)), expected);
}

void TestFilterValue::reading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<FilterSettings>("expected");

    // Each expected value begins as a default object and changes only fields of its own tab, so a
    // reader that touched another tab would fail the comparison.
    FilterSettings glow;
    glow.kind = FilterKind::Glow;
    glow.glowStrength = 5;
    glow.glowColor = pack(255, 0, 0);
    QTest::addRow("glow") << "filter: glow(strength=5,color=#FF0000)" << glow;

    FilterSettings opacity;
    opacity.kind = FilterKind::Opacity;
    opacity.opacityStart = 50;
    // The end opacity is not set here because the 0 in the text equals its start value.
    opacity.opacityStyle = 1;
    QTest::addRow("opacity") << "alpha(opacity=50, finishopacity=0, style=1)" << opacity;

    FilterSettings blur;
    blur.kind = FilterKind::MotionBlur;
    // -1 marks a direction that is not in the list.
    blur.motionDirection = -1;
    blur.motionStrength = 4;
    blur.motionCombine = false;
    QTest::addRow("blur, other tabs keep start values")
        << "filter: blur(direction=30,strength=4,add=0)" << blur;

    FilterSettings gradient;
    gradient.kind = FilterKind::GradientFill;
    // Differs from the start value 1, so the row shows that the type was really read.
    gradient.gradientDirection = 0;
    gradient.gradientStart = pack(0, 0, 255);
    gradient.gradientEnd = pack(0, 0, 0);
    QTest::addRow("gradient")
        << "filter: progid:DXImageTransform.Microsoft.Gradient(gradienttype=0, startcolorstr=#0000FF, endcolorstr=#000000)"
        << gradient;

    QTest::addRow("no parenthesis reads nothing") << "filter: gray" << FilterSettings();
    // The bytes become U+0001, U+0002 and U+00FF; with no parenthesis among them the start values
    // stay.
    QTest::addRow("binary noise reads nothing") << QString::fromLatin1("\x01\x02\xff") << FilterSettings();
}

void TestFilterValue::reading()
{
    QFETCH(QString, text);
    QFETCH(FilterSettings, expected);
    QCOMPARE(readFilter(text), expected);
}

void TestFilterValue::everyTabComposes_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("expected");

    // Must stand in the order of FilterTabs and FilterKind, since the loop index picks the
    // caption, the kind and the text. Index 4, for example, is the glow tab in all three.
    const QString starts[] = {
        "shadow(direction=225,color=#FFFFFF,strength=1)",
        "dropshadow(offx=5,offy=5,color=#404040,positive=1)",
        "blur(direction=270,strength=5,add=1)",
        "alpha(opacity=0,finishopacity=0,style=0)",
        "glow(strength=5,color=#FF0000)",
        "wave(freq=0,strength=1,phase=0,lightstrength=0,add=1)",
        "chroma(color=#0000FF)",
        "mask(color=#000000)",
        "progid:DXImageTransform.Microsoft.Gradient(gradienttype=1, startcolorstr=#0000FF, endcolorstr=#000000)",
    };
    // The caption is passed as an argument because addRow treats its first parameter as a printf
    // format.
    for (int i = 0; i < 9; ++i)
        QTest::addRow("%s", FilterTabs[size_t(i)].caption) << i << starts[i];
}

// Switching to a tab and pressing OK gives that tab's filter from its start values.
void TestFilterValue::everyTabComposes()
{
    QFETCH(int, kind);
    QFETCH(QString, expected);
    FilterSettings s;
    s.kind = FilterKind(kind);
    QCOMPARE(composeFilter(s), expected);
    // The start text must also survive a second pass: reading it and composing again may change
    // nothing.
    QCOMPARE(composeFilter(readFilter(expected)), expected);
}

QTEST_APPLESS_MAIN(TestFilterValue)
#include "tst_filtervalue.moc"
