/*
 * Checks the property catalogue as a whole and the lookups built on it. The catalogue is a flat
 * list of text lines: an empty line at index 0, then category headers in brackets, each followed
 * by property lines of the form name|choices|description. Some tests walk the whole list to hold
 * these layout rules; others take a name through FindPropertyLine to an index, and from there to a
 * line, its choices or its category. Several expected values are line indices, so inserting or
 * moving a catalogue line can change more than one test.
 */
#include "core/catalogue/CatalogueTexts.h"
#include "core/catalogue/PropertyCatalogue.h"

#include <QMap>
#include <QSet>
#include <QTest>

// Qt Test runs the private slots in the order they are declared and feeds a slot from the one with
// the same name plus _data, so such a pair must be renamed together. The tests share no fields, so
// each can be run alone.
class TestPropertyCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void shape();
    void specialChoiceCounts();
    void specialChoicesComeLast();
    void everyTextShownIsMarked();
    void lineText_data();
    void lineText();
    void findPropertyLine_data();
    void findPropertyLine();
    void categoryHeaderIndex_data();
    void categoryHeaderIndex();
    void categoryOfLine();
    void categoryProperties();
    void whiteSpaceInTwoCategories();
    void choiceTests_data();
    void choiceTests();
};

void TestPropertyCatalogue::shape()
{
    const QStringList &lines = PropertyCatalogue::lines();
    // The 131 lines are 1 empty line, 13 headers and 117 properties. Adding a property means
    // raising this number, the property count below and the total in categoryProperties.
    QCOMPARE(lines.size(), 131);
    QCOMPARE(lines.first(), QString());

    int headers = 0;
    int properties = 0;
    QStringList headerNames;
    // Starts at 1 because the empty line at index 0 is neither a header nor a property and would
    // fail the property checks.
    for (int i = 1; i < lines.size(); ++i) {
        const QString &l = lines.at(i);
        if (l.startsWith(QLatin1Char('['))) {
            ++headers;
            QVERIFY2(l.endsWith(QLatin1Char(']')), qPrintable(l));
            // Drops both brackets: "[Fonts]" has 7 characters, so mid(1, 5) leaves "Fonts".
            headerNames << l.mid(1, l.size() - 2);
            continue;
        }
        ++properties;
        QVERIFY2(l.count(QLatin1Char('|')) >= 2, qPrintable(l)); // name, a choice, description
        const QString name = PropertyCatalogue::propertyName(l);
        // FindPropertyLine is case-sensitive, so a capitalised name in the catalogue would be
        // missed by a lower-case lookup.
        QCOMPARE(name, name.toLower());
        QVERIFY2(!name.isEmpty() && !name.contains(QLatin1Char(' ')), qPrintable(l));
        QVERIFY2(!PropertyCatalogue::description(l).isEmpty(), qPrintable(l));
        // Limits a line to printable ASCII, 0x20 to 0x7e, which also rules out tabs and line
        // breaks within it.
        for (QChar c : l)
            QVERIFY2(c.unicode() >= 0x20 && c.unicode() < 0x7f, qPrintable(l));
    }
    QCOMPARE(headers, 13);
    QCOMPARE(properties, 117);
    QVERIFY(lines.at(1) == QLatin1String("[Fonts]"));
    // Order counts as well as spelling. The same list is held against the headers met in the walk
    // and against categoryNames(), so the two sources must agree.
    const QStringList expected = {
        "Fonts", "Text Formatting", "Scrollbars", "Backgrounds", "Borders & Outlines",
        "Margins & Padding", "Lists", "Dimensions", "Layout & Positioning", "Tables",
        "Dynamic Content", "Generated Content", "Printing",
    };
    QCOMPARE(headerNames, expected);
    QCOMPARE(PropertyCatalogue::categoryNames(), expected);
}

// Tallies how often each special choice occurs in the whole catalogue. Comparing the maps fails on
// a wrong count, on a special choice without an entry here and on an entry that no line uses any
// more.
void TestPropertyCatalogue::specialChoiceCounts()
{
    QMap<QString, int> counts;
    for (const QString &l : PropertyCatalogue::lines()) {
        for (const QString &c : PropertyCatalogue::choices(l)) {
            if (PropertyCatalogue::SpecialChoice(c))
                ++counts[c];
        }
    }
    const QMap<QString, int> expected = {
        {"Number...", 26}, {"Color...", 14}, {"Value...", 13}, {"Other Width...", 7},
        {"Other Amount...", 3}, {"Other Height...", 2}, {"Other Spacing...", 2},
        {"Other Color...", 2}, {"Image...", 2}, {"URL...", 2}, {"Other Font...", 1},
        {"Other Size...", 1}, {"Other Alignment...", 1}, {"Other Position...", 1},
        {"Other Cursor...", 1}, {"Advanced Filter...", 1}, {"Other Filter...", 1},
    };
    QCOMPARE(counts, expected);
}

// The pickers fall back on the special choice at the end of a line when no plain choice fits, as
// "width: 120px" does with "Number...", so its place in the line matters.
void TestPropertyCatalogue::specialChoicesComeLast()
{
    for (const QString &l : PropertyCatalogue::lines()) {
        const QStringList choices = PropertyCatalogue::choices(l);
        for (int c = 0; c < choices.size(); ++c) {
            if (!PropertyCatalogue::SpecialChoice(choices.at(c)))
                continue;
            // The filter line has 7 choices, with "Advanced Filter..." at index 5 and "Other
            // Filter..." at index 6, so index 5, size - 2, is let through for this property alone.
            // The bar in "filter|" keeps longer names from matching.
            const bool filterPair = l.startsWith(QLatin1String("filter|")) && c == choices.size() - 2;
            QVERIFY2(c == choices.size() - 1 || filterPair, qPrintable(l));
        }
    }
}

// The translation template lists what the marks list: a text added to the catalogue and
// not marked would never be translated, a mark left over would be translated for nothing.
void TestPropertyCatalogue::everyTextShownIsMarked()
{
    // Gathers the texts that need a mark: category names, descriptions and special choices.
    // Property names and plain choices such as "bold" are CSS keywords and stay out, so marking
    // one that is not also a shown text would fail the comparison.
    QSet<QString> shown(PropertyCatalogue::categoryNames().cbegin(), PropertyCatalogue::categoryNames().cend());
    for (const QString &l : PropertyCatalogue::lines()) {
        // Headers can be skipped because their names are already in the set, without brackets.
        if (l.isEmpty() || l.startsWith(QLatin1Char('[')))
            continue;
        shown.insert(PropertyCatalogue::description(l));
        for (const QString &choice : PropertyCatalogue::choices(l)) {
            if (PropertyCatalogue::SpecialChoice(choice))
                shown.insert(choice);
        }
    }
    const QStringList marked = markedCatalogueTexts();
    // Compared as sets because order does not matter and one text can serve many lines, as
    // "Number..." does.
    QCOMPARE(QSet<QString>(marked.cbegin(), marked.cend()), shown);
}

// The rows hold whole lines, character for character, so any change to one of these texts in the
// catalogue has to be made here too.
void TestPropertyCatalogue::lineText_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("line");
    QTest::addRow("font-style") << "font-style" << "font-style|normal|italic|oblique|The style of the font.";
    QTest::addRow("font-weight keeps Normal=400")
        << "font-weight"
        << "font-weight|lighter|normal|bold|bolder|100|200|300|400|500|600|700|800|900|"
           "The weight of the font, where Normal=400, Bold=700.";
    QTest::addRow("text-shadow has no final stop")
        << "text-shadow"
        << "text-shadow|Value...|Specifies one or more comma-separated shadowing effects "
           "(color x-offset y-offset blur-radius)";
    QTest::addRow("filter with two special choices")
        << "filter"
        << "filter|fliph|flipv|gray|invert|xray|Advanced Filter...|Other Filter...|Applies a visual "
           "filter effect to the element. (Xray/Invert require IE4.0; others require IE5.5.)";
    QTest::addRow("bottom keeps its typo")
        << "bottom"
        << "bottom|auto|Number...|Sets the distance of an elements from the bottom of its parent element.";
    QTest::addRow("marks with a spaced choice")
        << "marks" << "marks|none|crop|cross|crop cross|Specifies the crop marks to appear on the printed page.";
    QTest::addRow("last line") << "orphans"
        << "orphans|Number...|Sets the minimum number of lines for the element left at the bottom of the page.";
}

void TestPropertyCatalogue::lineText()
{
    QFETCH(QString, name);
    QFETCH(QString, line);
    // Goes through the name lookup instead of a fixed index, so these rows still hold when lines
    // are moved.
    QCOMPARE(PropertyCatalogue::line(PropertyCatalogue::FindPropertyLine(name, 0)), line);
}

void TestPropertyCatalogue::findPropertyLine_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("expected");
    QTest::addRow("first property") << "font-family" << 0 << 2;
    QTest::addRow("from its own line") << "font-family" << 2 << 2;
    QTest::addRow("past its only line") << "font-family" << 3 << -1;
    QTest::addRow("prefix of a longer name is not a match") << "font-size" << 0 << 3;
    QTest::addRow("font is not font-family") << "font" << 0 << 10;
    QTest::addRow("case-sensitive") << "Color" << 0 << -1;
    QTest::addRow("unknown") << "colr" << 0 << -1;
    QTest::addRow("empty name") << "" << 0 << -1;
    QTest::addRow("negative start scans from the top") << "font-family" << -5 << 2;
    QTest::addRow("start past the end") << "orphans" << 500 << -1;
    // With 131 lines the last valid index is 130, and the scan has to include it.
    QTest::addRow("last line") << "orphans" << 0 << 130;
}

void TestPropertyCatalogue::findPropertyLine()
{
    QFETCH(QString, name);
    QFETCH(int, start);
    QFETCH(int, expected);
    QCOMPARE(PropertyCatalogue::FindPropertyLine(name, start), expected);
}

void TestPropertyCatalogue::categoryHeaderIndex_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<int>("expected");
    QTest::addRow("Fonts") << "Fonts" << 1;
    QTest::addRow("ignores case") << "tEXT formatting" << 11;
    // The expected index is looked up by the exact header text, so adding lines to earlier
    // categories does not disturb this row.
    QTest::addRow("ampersand") << "Borders & Outlines" << PropertyCatalogue::lines().indexOf("[Borders & Outlines]");
    QTest::addRow("unknown") << "Colours" << -1;
    QTest::addRow("empty") << "" << -1;
    QTest::addRow("brackets are not part of the name") << "[Fonts]" << -1;
}

void TestPropertyCatalogue::categoryHeaderIndex()
{
    QFETCH(QString, category);
    QFETCH(int, expected);
    QCOMPARE(PropertyCatalogue::CategoryHeaderIndex(category), expected);
}

void TestPropertyCatalogue::categoryOfLine()
{
    // Every property line belongs to the nearest header above it.
    QString current;
    const QStringList &lines = PropertyCatalogue::lines();
    for (int i = 1; i < lines.size(); ++i) {
        if (lines.at(i).startsWith(QLatin1Char('[')))
            current = lines.at(i).mid(1, lines.at(i).size() - 2);
        else
            QCOMPARE(PropertyCatalogue::CategoryOfLine(i), current);
    }
    QCOMPARE(PropertyCatalogue::CategoryOfLine(0), QString());
    QCOMPARE(PropertyCatalogue::CategoryOfLine(131), QString());
    QCOMPARE(PropertyCatalogue::CategoryOfLine(-1), QString());
}

void TestPropertyCatalogue::categoryProperties()
{
    const QStringList fonts = {"font-family", "font-size", "font-weight", "font-style", "font-variant",
                               "font-stretch", "font-size-adjust", "color", "font"};
    QCOMPARE(PropertyCatalogue::CategoryProperties(QStringLiteral("Fonts")), fonts);
    // The lower-case name shows that case is ignored here too. Properties are expected in
    // catalogue order.
    QCOMPARE(PropertyCatalogue::CategoryProperties(QStringLiteral("printing")),
             QStringList({"page", "size", "page-break-before", "page-break-after", "page-break-inside",
                          "marks", "widows", "orphans"}));
    QVERIFY(PropertyCatalogue::CategoryProperties(QStringLiteral("Nothing")).isEmpty());

    // Taken together, the categories must yield as many properties as there are property lines. A
    // name listed in two categories, such as white-space, counts twice.
    int total = 0;
    for (const QString &category : PropertyCatalogue::categoryNames())
        total += int(PropertyCatalogue::CategoryProperties(category).size());
    QCOMPARE(total, 117);
}

// The name white-space has two lines with different choices: keywords under Text Formatting and a
// number under Layout & Positioning. A lookup from the top reaches only the first, so code that
// wants the second has to start further down.
void TestPropertyCatalogue::whiteSpaceInTwoCategories()
{
    const int text = PropertyCatalogue::FindPropertyLine(QStringLiteral("white-space"), 0);
    QCOMPARE(PropertyCatalogue::CategoryOfLine(text), QStringLiteral("Text Formatting"));
    QCOMPARE(PropertyCatalogue::choices(PropertyCatalogue::line(text)),
             QStringList({"normal", "pre", "nowrap"}));

    // The start line is included in the search, so without the + 1 this call would return the
    // first line again.
    const int layout = PropertyCatalogue::FindPropertyLine(QStringLiteral("white-space"), text + 1);
    QVERIFY(layout > text);
    QCOMPARE(PropertyCatalogue::CategoryOfLine(layout), QStringLiteral("Layout & Positioning"));
    QCOMPARE(PropertyCatalogue::line(layout),
             QStringLiteral("white-space|Number...|Sets the spacing between elements."));
    QVERIFY(PropertyCatalogue::CategoryProperties(QStringLiteral("Layout & Positioning"))
                .contains(QStringLiteral("white-space")));
}

// In these rows each numeric choice is also special, but not the reverse: "Color..." and
// "Value..." are special without being numeric. Parentheses alone, as in "rect()", do not make a
// choice special.
void TestPropertyCatalogue::choiceTests_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<bool>("special");
    QTest::addColumn<bool>("numeric");
    QTest::addRow("plain") << "bold" << false << false;
    QTest::addRow("plain with parentheses") << "rect()" << false << false;
    QTest::addRow("Number") << "Number..." << true << true;
    QTest::addRow("Other Size") << "Other Size..." << true << true;
    QTest::addRow("Other Amount") << "Other Amount..." << true << true;
    QTest::addRow("Other Alignment") << "Other Alignment..." << true << true;
    QTest::addRow("Other Spacing") << "Other Spacing..." << true << true;
    QTest::addRow("Other Height") << "Other Height..." << true << true;
    QTest::addRow("Other Width") << "Other Width..." << true << true;
    QTest::addRow("Color") << "Color..." << true << false;
    QTest::addRow("Other Color") << "Other Color..." << true << false;
    QTest::addRow("Value") << "Value..." << true << false;
    QTest::addRow("Other Font") << "Other Font..." << true << false;
    QTest::addRow("Image") << "Image..." << true << false;
    QTest::addRow("Advanced Filter") << "Advanced Filter..." << true << false;
}

void TestPropertyCatalogue::choiceTests()
{
    QFETCH(QString, choice);
    QFETCH(bool, special);
    QFETCH(bool, numeric);
    QCOMPARE(PropertyCatalogue::SpecialChoice(choice), special);
    QCOMPARE(PropertyCatalogue::NumericChoiceGroup(choice), numeric);
}

// Supplies a main() with a QCoreApplication, so the tests run without a display. The moc file is
// included below because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestPropertyCatalogue)
#include "tst_propertycatalogue.moc"
