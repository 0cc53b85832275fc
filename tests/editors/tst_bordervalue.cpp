/*
 * Checks how a CSS border value is split into width, style and colour, how those parts are written
 * out again, and how an edit is merged into the original text. readBorderValue() takes the text
 * and, optionally, what it resolves to, and its shown part is what the dialog displays.
 * composeBorderValue() writes a value from its parts in a fixed order and notation.
 * composeBorderEdit() instead starts from the reading and changes only the words whose part
 * differs. The tables therefore expect normalised text in the first case and the user's own words
 * in the second.
 */
#include "core/editors/BorderValue.h"

#include <QtTest>

using EditorColor::pack;

// QCOMPARE finds this overload by its argument type and prints the result when two values differ.
// Qt Test frees the returned buffer with delete[], hence qstrdup() and not a pointer into the
// local string. A width of 3 pixels alone prints as {exact 3 [Pixels (px)], -, -}.
char *toString(const BorderValue &v)
{
    QString width = QStringLiteral("-");
    if (v.width && v.width->kind == BorderWidthKind::Preset)
        width = QStringLiteral("preset ") + v.width->preset;
    else if (v.width)
        width = QStringLiteral("exact %1%2 [%3]")
                    .arg(v.width->number,
                         v.width->numberMode == NumberMode::Decimal ? QStringLiteral("(decimal)") : QString(),
                         v.width->unit);
    // All three strings go into a single arg() call, which substitutes them in one pass, so a
    // percent sign in the width text is not taken for a placeholder.
    const QString text = QStringLiteral("{%1, %2, %3}")
                             .arg(width, v.style.value_or(QStringLiteral("-")),
                                  v.color ? EditorColor::toHex(*v.color) : QStringLiteral("-"));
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
    // Only the letter after the first dash is raised. The next row has nothing after the dash, so
    // there is no letter to raise and the name must come back whole.
    QTest::addRow("only the first dash") << "a-b-c" << "A-B-c";
    QTest::addRow("trailing dash") << "x-" << "X-";
}

void TestBorderValue::caption()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QCOMPARE(borderDialogCaption(name), caption);
}

static BorderWidth exactWidth(const QString &number, NumberMode mode, const QString &unit)
{
    BorderWidth w;
    w.kind = BorderWidthKind::Exact;
    w.number = number;
    w.numberMode = mode;
    w.unit = unit;
    return w;
}

// The kind is not set here: the helper relies on a new BorderWidth being a preset already.
// Changing that default would break every preset row.
static BorderWidth presetWidth(const QString &preset)
{
    BorderWidth w;
    w.preset = preset;
    return w;
}

// No style is not the same as the style none, which is a word of its own in the value. The empty
// optional keeps the two apart.
static const std::optional<QString> NoStyle;
// An optional, so that no colour cannot be confused with black.
static const std::optional<quint32> NoColor;

static BorderValue exact(const QString &number, NumberMode mode, const QString &unit,
                         const std::optional<QString> &style, std::optional<quint32> color)
{
    return BorderValue{exactWidth(number, mode, unit), style, color};
}

static BorderValue preset(const QString &width, const std::optional<QString> &style, std::optional<quint32> color)
{
    return BorderValue{presetWidth(width), style, color};
}

static BorderValue noWidth(const std::optional<QString> &style, std::optional<quint32> color)
{
    return BorderValue{std::nullopt, style, color};
}

void TestBorderValue::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("resolved"); // "-" for none
    QTest::addColumn<BorderValue>("expected");
    QTest::addColumn<QString>("composed");

    // An empty text yields the default value, which already holds a thin width and a solid style
    // but no colour.
    QTest::addRow("empty: a thin solid border in the text colour")
        << "" << "-" << BorderValue() << "thin solid";
    QTest::addRow("exact pixels, dashed, red")
        << "1px dashed #FF0000" << "-" << exact("1", NumberMode::Integer, "Pixels (px)", "dashed", pack(255, 0, 0))
        << "1px dashed #FF0000";
    QTest::addRow("preset with rgb colour")
        << "medium double rgb(0,0,255)" << "-" << preset("medium", "double", pack(0, 0, 255))
        << "medium double #0000FF";
    // Each digit of the short form is doubled: aa is 170, bb 187 and cc 204. The number keeps its
    // zero for display and loses it when composed, giving .5em.
    QTest::addRow("decimal ems and short hex")
        << "0.5em groove #abc" << "-"
        << exact("0.5", NumberMode::Decimal, "Ems (em)", "groove", pack(170, 187, 204)) << ".5em groove #AABBCC";
    QTest::addRow("leading point gets a zero")
        << ".25in inset #000" << "-" << exact("0.25", NumberMode::Decimal, "Inches (in)", "inset", pack(0, 0, 0))
        << ".25in inset #000000";
    QTest::addRow("width alone: no style, no colour") << "thick" << "-" << preset("thick", NoStyle, NoColor)
                                                      << "thick";
    QTest::addRow("preset in capitals") << "THIN Dotted" << "-" << preset("thin", "dotted", NoColor)
                                        << "thin dotted";
    // The word wavy is no border style, so it is passed over and the colour behind it is still
    // found. Composing drops it, since it has no part to be kept in.
    QTest::addRow("unknown style is not shown, colour name read")
        << "2px wavy red" << "-" << exact("2", NumberMode::Integer, "Pixels (px)", NoStyle, pack(255, 0, 0))
        << "2px #FF0000";
    QTest::addRow("colour name in any case")
        << "1px solid Navy" << "-" << exact("1", NumberMode::Integer, "Pixels (px)", "solid", pack(0, 0, 128))
        << "1px solid #000080";
    QTest::addRow("unread colour is not shown")
        << "1px solid var(--c)" << "-" << exact("1", NumberMode::Integer, "Pixels (px)", "solid", NoColor)
        << "1px solid";
    // A bare number is read as pixels, so the composed text has a unit the original lacked.
    QTest::addRow("number without unit gets pixels")
        << "3" << "-" << exact("3", NumberMode::Integer, "Pixels (px)", NoStyle, NoColor) << "3px";
    QTest::addRow("runs of blanks separate words")
        << "1px  dotted\t#000000" << "-" << exact("1", NumberMode::Integer, "Pixels (px)", "dotted", pack(0, 0, 0))
        << "1px dotted #000000";
    QTest::addRow("a word width is not shown") << "auto none" << "-" << noWidth("none", NoColor) << "none";
    QTest::addRow("further words ignored")
        << "1pt outset #010203 junk" << "-"
        << exact("1", NumberMode::Integer, "Points (pt)", "outset", pack(1, 2, 3)) << "1pt outset #010203";
    // The value shown carries no alpha, so it is gone after composing. Keeping it is the task of
    // composeBorderEdit().
    QTest::addRow("rem width and rgba colour")
        << "2rem dashed rgba(0,0,255,.5)" << "-"
        << exact("2", NumberMode::Integer, "Root Ems (rem)", "dashed", pack(0, 0, 255)) << "2rem dashed #0000FF";
    // Blanks inside the parentheses do not split the words; otherwise rgb(0 would be read as a
    // word by itself.
    QTest::addRow("colour function with spaces is one word")
        << "1px solid rgb(0 0 255 / 50%)" << "-"
        << exact("1", NumberMode::Integer, "Pixels (px)", "solid", pack(0, 0, 255)) << "1px solid #0000FF";
    QTest::addRow("percent width")
        << "10% ridge" << "-" << exact("10", NumberMode::Integer, "Percent (%)", "ridge", NoColor) << "10% ridge";
    // Parts are recognised by their form and not by position, but composing always writes width,
    // style, colour.
    QTest::addRow("any order") << "red dotted 2px" << "-"
                               << exact("2", NumberMode::Integer, "Pixels (px)", "dotted", pack(255, 0, 0))
                               << "2px dotted #FF0000";
    QTest::addRow("style alone") << "none" << "-" << noWidth("none", NoColor) << "none";
    QTest::addRow("var() width") << "var(--bs-border-width) solid" << "-" << noWidth("solid", NoColor) << "solid";
    QTest::addRow("currentColor has no colour to show")
        << "1px solid currentColor" << "-" << exact("1", NumberMode::Integer, "Pixels (px)", "solid", NoColor)
        << "1px solid";
    QTest::addRow("hidden is a style the dialog does not offer")
        << "1px hidden red" << "-" << exact("1", NumberMode::Integer, "Pixels (px)", NoStyle, pack(255, 0, 0))
        << "1px #FF0000";
    // The first width wins, and the second is not tried as a style or a colour.
    QTest::addRow("a second width stays a word")
        << "1px 2px" << "-" << exact("1", NumberMode::Integer, "Pixels (px)", NoStyle, NoColor) << "1px";
    QTest::addRow("calc() is no width to show") << "calc(1px + 1px) solid" << "-" << noWidth("solid", NoColor)
                                                << "solid";
    // The resolved text supplies the parts the var() words cannot: 1px for the width and #dee2e6
    // for the colour. Composing writes those, not the variables.
    QTest::addRow("var() shown as it resolves")
        << "var(--bs-border-width) solid var(--bs-border-color)" << "1px solid #dee2e6"
        << exact("1", NumberMode::Integer, "Pixels (px)", "solid", pack(0xde, 0xe2, 0xe6)) << "1px solid #DEE2E6";
    // One word here stands for three resolved ones, so no part can be tied to a word of its own.
    // All parts stay empty, and the composed text is empty as well.
    QTest::addRow("a var() of several words is not shown")
        << "var(--b)" << "1px solid red" << noWidth(NoStyle, NoColor) << "";
    // Two words resolve to two words, and each is then sorted by its form, so the second one
    // supplies the width.
    QTest::addRow("resolved words take their parts in any order")
        << "var(--a) var(--b)" << "solid 2px" << exact("2", NumberMode::Integer, "Pixels (px)", "solid", NoColor)
        << "2px solid";
}

void TestBorderValue::parse()
{
    QFETCH(QString, text);
    QFETCH(QString, resolved);
    QFETCH(BorderValue, expected);
    QFETCH(QString, composed);
    // The dash in the table means no resolved text at all, which is passed as nullopt and not as
    // an empty string.
    const BorderValue value =
        readBorderValue(text, resolved == QLatin1String("-") ? std::nullopt : std::optional<QString>(resolved)).shown;
    QCOMPARE(value, expected);
    QCOMPARE(composeBorderValue(value), composed);
    // parseBorderValue() takes the text alone, so it can agree only in rows that have no resolved
    // text.
    if (resolved == QLatin1String("-"))
        QCOMPARE(parseBorderValue(text), expected);
}

void TestBorderValue::compose_data()
{
    QTest::addColumn<BorderValue>("value");
    QTest::addColumn<QString>("expected");

    const quint32 white = EditorColor::White;
    // The unit is normally a caption whose bracketed part is the suffix, as in Ems (em). Text
    // without brackets, typed by the user, is written as it stands.
    QTest::addRow("typed unit used as suffix")
        << exact("4", NumberMode::Integer, "px", "solid", white) << "4px solid #FFFFFF";
    QTest::addRow("no unit") << exact("4", NumberMode::Integer, "", "solid", white) << "4 solid #FFFFFF";
    // The zero before the point is dropped behind a minus sign too: -0.5 becomes -.5em.
    QTest::addRow("negative decimal")
        << exact("-0.5", NumberMode::Decimal, "Ems (em)", "none", white) << "-.5em none #FFFFFF";
    QTest::addRow("parts not set are left out") << noWidth(NoStyle, white) << "#FFFFFF";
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
    QTest::addColumn<QString>("resolved"); // "-" for none
    QTest::addColumn<QString>("width");    // "number|unit caption" typed, a preset chosen, or empty
    QTest::addColumn<QString>("style");    // chosen, or empty
    QTest::addColumn<QString>("color");    // chosen RRGGBB, or empty
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("keepNotation");
    QTest::addColumn<QString>("expected");

    // With no part changed, the original comes back to the letter, including the word !x that fits
    // no part.
    QTest::addRow("untouched keeps every word") << "1px solid var(--c) !x" << "-" << "" << "" << "" << false << true
                                               << "1px solid var(--c) !x";
    QTest::addRow("untouched keeps the blanks") << "1px  solid" << "-" << "" << "" << "" << false << true << "1px  solid";
    QTest::addRow("style alone keeps the unread colour") << "1px solid var(--c)" << "-" << "" << "dotted" << ""
                                                         << true << true << "1px dotted var(--c)";
    // Only the first word is exchanged. The unread style word stays in its place, and the
    // untouched colour keeps its short hex form.
    QTest::addRow("width alone keeps the style word") << "0.5em wavy #abc" << "-" << "2|Root Ems (rem)" << "" << ""
                                                      << true << true << "2rem wavy #abc";
    // The new colour takes over the function, its spacing and the alpha of .5; just the three
    // channels change.
    QTest::addRow("colour keeps its notation and alpha") << "1px solid rgba(0, 0, 0, .5)" << "-" << "" << ""
                                                         << "FF0000" << true << true << "1px solid rgba(255, 0, 0, .5)";
    QTest::addRow("colour name stays a name") << "thin solid red" << "-" << "" << "" << "0000FF" << true << true
                                              << "thin solid blue";
    // Keeping the notation must not mean keeping zero alpha here, or the chosen colour would stay
    // invisible.
    QTest::addRow("a colour for transparent is seen") << "1px solid transparent" << "-" << "" << "" << "FF0000"
                                                      << true << true << "1px solid red";
    QTest::addRow("a style the value lacked follows its words, no colour invented")
        << "thick" << "-" << "" << "dashed" << "" << true << true << "thick dashed";
    QTest::addRow("unread colour replaced in hex") << "1px solid var(--c)" << "-" << "" << "" << "00FF00" << true << true
                                                   << "1px solid #00FF00";
    QTest::addRow("width of a var() border: no colour invented")
        << "var(--bs-border-width) solid" << "-" << "2|Pixels (px)" << "" << "" << true << true << "2px solid";
    QTest::addRow("width of a resolved var() border")
        << "var(--bs-border-width) solid" << "1px solid" << "2|Pixels (px)" << "" << "" << true << true << "2px solid";
    // The chosen 1 pixel equals the resolved width, so nothing counts as changed and the variable
    // is not replaced by its current value.
    QTest::addRow("the resolved width chosen again keeps the var()")
        << "var(--bs-border-width) solid" << "1px solid" << "1|Pixels (px)" << "" << "" << false << true
        << "var(--bs-border-width) solid";
    // The new colour follows the resolved #dee2e6 and is written in lower case. Without a resolved
    // colour, as with #00FF00 above, there is no notation to follow and capitals are used.
    QTest::addRow("a resolved colour changed in its notation")
        << "1px solid var(--c)" << "1px solid #dee2e6" << "" << "" << "FF0000" << true << true << "1px solid #ff0000";
    QTest::addRow("a colour the value lacked is added") << "1px solid" << "-" << "" << "" << "00FF00" << true << true
                                                        << "1px solid #00FF00";
    // A part the value lacked goes to the end. The words already there are not rearranged into the
    // usual order.
    QTest::addRow("a width the value lacked is added") << "solid red" << "-" << "medium" << "" << "" << true << true
                                                       << "solid red medium";
    QTest::addRow("any order keeps its order") << "red dotted 2px" << "-" << "" << "dashed" << "" << true << true
                                               << "red dashed 2px";
    // An empty original is the exception to returning the text untouched: nothing counts as
    // changed, yet the result is the thin solid the dialog shows.
    QTest::addRow("a new value is what the dialog shows") << "" << "-" << "" << "" << "" << false << true << "thin solid";
    QTest::addRow("a new value with a colour") << "" << "-" << "" << "" << "FF0000" << true << true
                                               << "thin solid #FF0000";
    QTest::addRow("a second width stays") << "1px 2px" << "-" << "" << "none" << "" << true << true << "1px 2px none";
    QTest::addRow("colour in hex when notation is not kept") << "thin solid red" << "-" << "" << "" << "0000FF"
                                                             << true << false << "thin solid #0000FF";
    // Alpha .5 of 255 is 127.5, rounded to 128 or hex 80, which gives the last two digits of
    // #FF000080.
    QTest::addRow("alpha stays when notation is not kept") << "1px solid rgba(0, 0, 0, .5)" << "-" << "" << ""
                                                           << "FF0000" << true << false << "1px solid #FF000080";
    // The setting applies to a colour that was changed. Here only the style was, so rgb(0,0,0)
    // keeps its form.
    QTest::addRow("unchanged colour keeps its word when notation is not kept")
        << "1px solid rgb(0,0,0)" << "-" << "" << "dotted" << "" << true << false << "1px dotted rgb(0,0,0)";
}

void TestBorderValue::edit()
{
    QFETCH(QString, original);
    QFETCH(QString, resolved);
    QFETCH(QString, width);
    QFETCH(QString, style);
    QFETCH(QString, color);
    QFETCH(bool, changed);
    QFETCH(bool, keepNotation);
    QFETCH(QString, expected);
    const BorderReading read =
        readBorderValue(original, resolved == QLatin1String("-") ? std::nullopt : std::optional<QString>(resolved));
    // The edit starts from what was shown, as in the dialog, so parts the row leaves empty compare
    // equal and count as untouched.
    BorderValue now = read.shown;
    // The bar separates number and unit: 2|Root Ems (rem) gives the number 2 and that caption.
    // Text without a bar is taken as a preset name.
    if (width.contains(QLatin1Char('|')))
        now.width = exactWidth(width.section(QLatin1Char('|'), 0, 0), NumberMode::Integer,
                               width.section(QLatin1Char('|'), 1));
    else if (!width.isEmpty())
        now.width = presetWidth(width);
    if (!style.isEmpty())
        now.style = style;
    // The column holds RRGGBB digits. They are parsed as base 16 and then converted, because the
    // parsed number is not assumed to be the packed colour itself.
    if (!color.isEmpty())
        now.color = colorFromRrggbb(color.toUInt(nullptr, 16));
    // The change is judged by comparing the parts shown, not the texts. A row can therefore report
    // no change and still compose to something other than the original.
    QCOMPARE(borderValueChanged(read.shown, now), changed);
    QCOMPARE(composeBorderEdit(read, now, keepNotation ? ColorNotationUse::KeepEach : ColorNotationUse::Setting),
             expected);
}

// No application object is created, as the tested functions work on plain values and need no event
// loop.
QTEST_APPLESS_MAIN(TestBorderValue)
#include "tst_bordervalue.moc"
