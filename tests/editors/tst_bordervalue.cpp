#include "editors/BorderValue.h"

#include <QtTest>

using EditorColor::pack;

char *toString(const BorderValue &v)
{
    const QString text = QStringLiteral("{%1 %2 %3%4 [%5] %6 %7}")
                             .arg(v.widthKind == BorderWidthKind::Preset ? QStringLiteral("preset")
                                                                         : QStringLiteral("exact"))
                             .arg(v.preset, v.number)
                             .arg(v.numberMode == NumberMode::Decimal ? QStringLiteral("(decimal)")
                                                                      : QString())
                             .arg(v.unit, v.style, EditorColor::toHex(v.color));
    return qstrdup(qPrintable(text));
}

class TestBorderValue : public QObject
{
    Q_OBJECT

private slots:
    void caption_data();
    void caption();
    void parse_data();
    void parse();
    void compose_data();
    void compose();
    void edit_data();
    void edit();
};

void TestBorderValue::caption_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addRow("plain") << "border" << "Border";
    QTest::addRow("after the dash") << "border-top" << "Border-Top";
    QTest::addRow("outline") << "outline" << "Outline";
    QTest::addRow("only the first dash") << "a-b-c" << "A-B-c";
    QTest::addRow("trailing dash") << "x-" << "X-";
}

void TestBorderValue::caption()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QCOMPARE(borderDialogCaption(name), caption);
}

static BorderValue exact(const QString &number, NumberMode mode, const QString &unit,
                         const QString &style, quint32 color)
{
    BorderValue v;
    v.widthKind = BorderWidthKind::Exact;
    v.number = number;
    v.numberMode = mode;
    v.unit = unit;
    v.style = style;
    v.color = color;
    return v;
}

static BorderValue preset(const QString &width, const QString &style, quint32 color)
{
    BorderValue v;
    v.preset = width;
    v.style = style;
    v.color = color;
    return v;
}

void TestBorderValue::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<BorderValue>("expected");
    QTest::addColumn<QString>("composed");

    const quint32 white = EditorColor::White;
    QTest::addRow("empty keeps the defaults") << "" << BorderValue() << "thin solid #FFFFFF";
    QTest::addRow("exact pixels, dashed, red")
        << "1px dashed #FF0000" << exact("1", NumberMode::Integer, "Pixels (px)", "dashed", pack(255, 0, 0))
        << "1px dashed #FF0000";
    QTest::addRow("preset with rgb colour")
        << "medium double rgb(0,0,255)" << preset("medium", "double", pack(0, 0, 255))
        << "medium double #0000FF";
    QTest::addRow("decimal ems and short hex")
        << "0.5em groove #abc" << exact("0.5", NumberMode::Decimal, "Ems (em)", "groove", pack(170, 187, 204))
        << ".5em groove #AABBCC";
    QTest::addRow("leading point gets a zero")
        << ".25in inset #000" << exact("0.25", NumberMode::Decimal, "Inches (in)", "inset", pack(0, 0, 0))
        << ".25in inset #000000";
    QTest::addRow("width alone") << "thick" << preset("thick", "solid", white) << "thick solid #FFFFFF";
    QTest::addRow("preset in capitals") << "THIN Dotted" << preset("thin", "dotted", white)
                                        << "thin dotted #FFFFFF";
    QTest::addRow("unknown style falls back to solid, colour name read")
        << "2px wavy red" << exact("2", NumberMode::Integer, "Pixels (px)", "solid", pack(255, 0, 0))
        << "2px solid #FF0000";
    QTest::addRow("colour name in any case")
        << "1px solid Navy" << exact("1", NumberMode::Integer, "Pixels (px)", "solid", pack(0, 0, 128))
        << "1px solid #000080";
    QTest::addRow("unknown colour word is white")
        << "1px solid var(--c)" << exact("1", NumberMode::Integer, "Pixels (px)", "solid", white)
        << "1px solid #FFFFFF";
    QTest::addRow("number without unit gets pixels")
        << "3" << exact("3", NumberMode::Integer, "Pixels (px)", "solid", white) << "3px solid #FFFFFF";
    QTest::addRow("two spaces leave an empty style")
        << "1px  dotted #000000" << exact("1", NumberMode::Integer, "Pixels (px)", "solid", white)
        << "1px solid #FFFFFF";
    QTest::addRow("a word width opens as zero")
        << "auto none" << exact("0", NumberMode::Integer, "Pixels (px)", "none", white)
        << "0px none #FFFFFF";
    QTest::addRow("further words ignored")
        << "1pt outset #010203 junk" << exact("1", NumberMode::Integer, "Points (pt)", "outset", pack(1, 2, 3))
        << "1pt outset #010203";
    QTest::addRow("rem width and rgba colour")
        << "2rem dashed rgba(0,0,255,.5)" << exact("2", NumberMode::Integer, "Root Ems (rem)", "dashed", pack(0, 0, 255))
        << "2rem dashed #0000FF";
    QTest::addRow("colour function with spaces is one word")
        << "1px solid rgb(0 0 255 / 50%)" << exact("1", NumberMode::Integer, "Pixels (px)", "solid", pack(0, 0, 255))
        << "1px solid #0000FF";
    QTest::addRow("percent width")
        << "10% ridge" << exact("10", NumberMode::Integer, "Percent (%)", "ridge", white)
        << "10% ridge #FFFFFF";
}

void TestBorderValue::parse()
{
    QFETCH(QString, text);
    QFETCH(BorderValue, expected);
    QFETCH(QString, composed);
    const BorderValue value = parseBorderValue(text);
    QCOMPARE(value, expected);
    QCOMPARE(composeBorderValue(value), composed);
}

void TestBorderValue::compose_data()
{
    QTest::addColumn<BorderValue>("value");
    QTest::addColumn<QString>("expected");

    const quint32 white = EditorColor::White;
    QTest::addRow("typed unit used as suffix")
        << exact("4", NumberMode::Integer, "px", "solid", white) << "4px solid #FFFFFF";
    QTest::addRow("no unit") << exact("4", NumberMode::Integer, "", "solid", white) << "4 solid #FFFFFF";
    QTest::addRow("negative decimal")
        << exact("-0.5", NumberMode::Decimal, "Ems (em)", "none", white) << "-.5em none #FFFFFF";
}

void TestBorderValue::compose()
{
    QFETCH(BorderValue, value);
    QFETCH(QString, expected);
    QCOMPARE(composeBorderValue(value), expected);
}

void TestBorderValue::edit_data()
{
    QTest::addColumn<QString>("original");
    QTest::addColumn<QString>("width");  // "number unit caption" typed, or empty
    QTest::addColumn<QString>("style");  // chosen, or empty
    QTest::addColumn<QString>("color");  // chosen RRGGBB, or empty
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("keepNotation");
    QTest::addColumn<QString>("expected");

    QTest::addRow("untouched keeps every word") << "1px solid var(--c) !x" << "" << "" << "" << false
                                               << true << "1px solid var(--c) !x";
    QTest::addRow("style alone keeps the unread colour") << "1px solid var(--c)" << "" << "dotted" << "" << true
                                                         << true << "1px dotted var(--c)";
    QTest::addRow("width alone keeps the style word") << "0.5em wavy #abc" << "2|Root Ems (rem)" << "" << "" << true
                                                      << true << "2rem wavy #abc";
    QTest::addRow("colour keeps its notation and alpha") << "1px solid rgba(0, 0, 0, .5)" << "" << "" << "FF0000"
                                                         << true << true << "1px solid rgba(255, 0, 0, .5)";
    QTest::addRow("colour name stays a name") << "thin solid red" << "" << "" << "0000FF" << true
                                              << true << "thin solid blue";
    QTest::addRow("missing parts are composed") << "thick" << "" << "dashed" << "" << true
                                                << true << "thick dashed #FFFFFF";
    QTest::addRow("unread colour replaced in hex") << "1px solid var(--c)" << "" << "" << "00FF00" << true
                                                   << true << "1px solid #00FF00";
    QTest::addRow("colour in hex when notation is not kept") << "thin solid red" << "" << "" << "0000FF" << true
                                                             << false << "thin solid #0000FF";
    QTest::addRow("alpha stays when notation is not kept") << "1px solid rgba(0, 0, 0, .5)" << "" << "" << "FF0000"
                                                           << true << false << "1px solid #FF000080";
    QTest::addRow("unchanged colour keeps its word when notation is not kept")
        << "1px solid rgb(0,0,0)" << "" << "dotted" << "" << true << false << "1px dotted rgb(0,0,0)";
}

void TestBorderValue::edit()
{
    QFETCH(QString, original);
    QFETCH(QString, width);
    QFETCH(QString, style);
    QFETCH(QString, color);
    QFETCH(bool, changed);
    QFETCH(bool, keepNotation);
    QFETCH(QString, expected);
    const BorderValue read = parseBorderValue(original);
    BorderValue now = read;
    if (!width.isEmpty()) {
        now.widthKind = BorderWidthKind::Exact;
        now.number = width.section(QLatin1Char('|'), 0, 0);
        now.unit = width.section(QLatin1Char('|'), 1);
    }
    if (!style.isEmpty())
        now.style = style;
    if (!color.isEmpty())
        now.color = colorFromRrggbb(color.toUInt(nullptr, 16));
    QCOMPARE(borderValueChanged(read, now), changed);
    QCOMPARE(composeBorderEdit(original, read, now,
                               keepNotation ? ColorNotationUse::KeepEach : ColorNotationUse::Setting),
             expected);
}

QTEST_APPLESS_MAIN(TestBorderValue)
#include "tst_bordervalue.moc"
