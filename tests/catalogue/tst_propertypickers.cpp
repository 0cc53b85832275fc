/*
 * Checks how the category, property and value pickers follow a list of CSS property lines.
 * choicesFor turns a category and a property into a catalogue line with its choices and
 * description; SelectCurrentProperty takes those choices and says which property line and which
 * choice to select. BoxClick goes the other way, from the text of a line to positions in the
 * category and property lists, and pickersForLine delivers both kinds of result for one clicked
 * line. The expected texts come from the real catalogue, so editing it can change rows here.
 */
#include "core/catalogue/PropertyCatalogue.h"
#include "core/catalogue/PropertyPickers.h"

#include <QTest>

using Action = PropertyPickers::CurrentSelection::LineAction;

// The functions under test take their whole input as arguments and return a result object, so no
// widget has to be created.
class TestPropertyPickers : public QObject
{
    Q_OBJECT

private slots:
    void choicesFor_data();
    void choicesFor();
    void selectCurrentProperty_data();
    void selectCurrentProperty();
    void nothingToMatch_data();
    void nothingToMatch();
    void boxClick_data();
    void boxClick();
    void pickersForLine_data();
    void pickersForLine();
    void panelWidths_data();
    void panelWidths();
};

// The search starts at the category's header, which is why one name can give different results:
// white-space yields "Number..." under Layout & Positioning and three keywords under Text
// Formatting.
void TestPropertyPickers::choicesFor_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QStringList>("choices");
    // Expected descriptions begin with a space that is not in the catalogue: the line ends in
    // "|Sets the spacing between elements." and choicesFor puts the space in front.
    QTest::addColumn<QString>("description");
    QTest::addRow("reset shows font-family")
        << "Fonts" << "font-family"
        << QStringList{"Cursive", "Fantasy", "Monospace", "Sans-serif", "Serif", "Other Font..."}
        << " One or more font faces or generic names separated by commas.";
    QTest::addRow("white-space under layout")
        << "Layout & Positioning" << "white-space" << QStringList{"Number..."}
        << " Sets the spacing between elements.";
    QTest::addRow("white-space under text formatting")
        << "Text Formatting" << "white-space" << QStringList{"normal", "pre", "nowrap"}
        << " Specifies how white space within the element is to be treated.";
    // The search runs past the category's own lines to the end of the catalogue.
    QTest::addRow("search does not stop at the next header")
        << "Fonts" << "orphans" << QStringList{"Number..."}
        << " Sets the minimum number of lines for the element left at the bottom of the page.";
    // A failed lookup leaves the description fully empty, without the leading space.
    QTest::addRow("unknown category") << "Colours" << "color" << QStringList() << QString();
    // The search only runs forwards, so the color line under Fonts is out of reach from the
    // Printing header.
    QTest::addRow("property above the category") << "Printing" << "color" << QStringList() << QString();
}

void TestPropertyPickers::choicesFor()
{
    QFETCH(QString, category);
    QFETCH(QString, property);
    QFETCH(QStringList, choices);
    QFETCH(QString, description);
    const PropertyPickers::PropertyChoices result = PropertyPickers::choicesFor(category, property);
    QCOMPARE(result.choices, choices);
    QCOMPARE(result.descriptionText, description);
    // Ties the two signs of success together: a line index of 0 or more must come with choices,
    // and a negative one without.
    QCOMPARE(result.line >= 0, !choices.isEmpty());
}

// The rows pin down two steps. First the property's line is found by name, then a choice is picked
// for it: a plain choice that fits wins, otherwise a special choice is taken, and if the property
// has none the choice stays negative.
void TestPropertyPickers::selectCurrentProperty_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("property");
    // Stored as int, a type the test table can hold without registering the enum.
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("choice"); // empty: the value list's selection is left alone

    const QStringList sheet = {"margin: 0", "font-weight: bolder", "width: 120px"};
    // Both "bold" and "bolder" fit this line. "bolder" comes later in the catalogue, so a later
    // match has to replace an earlier one; stopping at the first would give "bold".
    QTest::addRow("last match wins: bolder over bold")
        << sheet << "Fonts" << "font-weight" << int(Action::Select) << 1 << "bolder";
    QTest::addRow("bold alone")
        << QStringList{"font-weight: bold"} << "Fonts" << "font-weight" << int(Action::Select) << 0 << "bold";
    // The catalogue offers "Serif" but the line says "serif". Choices are compared with case, so
    // nothing fits and the special choice is taken.
    QTest::addRow("capitalised choices never match: Other Font")
        << QStringList{"font-family: serif"} << "Fonts" << "font-family" << int(Action::Select) << 0
        << "Other Font...";
    QTest::addRow("number falls to the special choice")
        << sheet << "Dimensions" << "width" << int(Action::Select) << 2 << "Number...";
    QTest::addRow("plain choice auto")
        << QStringList{"width: auto"} << "Dimensions" << "width" << int(Action::Select) << 0 << "auto";
    // Only the property name ignores case. If it did not, "Color" would not be found and the
    // result would be Deselect with line -1.
    QTest::addRow("line start compared in lower case")
        << QStringList{"Color: red"} << "Fonts" << "color" << int(Action::Select) << 0 << "Color...";
    QTest::addRow("first line of the name is used")
        << QStringList{"color: red", "color: blue"} << "Fonts" << "color" << int(Action::Select) << 0
        << "Color...";
    // Deselect is for a list that has lines but none for this property. An empty list gives Keep
    // instead, as nothingToMatch checks.
    QTest::addRow("no line of that property removes the selection")
        << sheet << "Fonts" << "color" << int(Action::Deselect) << -1 << QString();
    // text-align has no special choice to fall back on, so the line is still selected while the
    // choice stays negative.
    QTest::addRow("plain choices only and no match leaves the value list alone")
        << QStringList{"text-align: middle"} << "Text Formatting" << "text-align" << int(Action::Select) << 0
        << QString();
    // With two special choices, taking the last one is not enough for filter. Glow and the
    // gradient transform must reach "Advanced Filter..." at index 5, and the Alpha transform
    // "Other Filter..." at index 6.
    QTest::addRow("glow is an advanced filter")
        << QStringList{"filter: glow(strength=5,color=#FF0000)"} << "Dynamic Content" << "filter"
        << int(Action::Select) << 0 << "Advanced Filter...";
    QTest::addRow("gradient transform is an advanced filter")
        << QStringList{"filter: progid:DXImageTransform.Microsoft.gradient(startColorstr=#FF0000)"}
        << "Dynamic Content" << "filter" << int(Action::Select) << 0 << "Advanced Filter...";
    QTest::addRow("other transforms are other filters")
        << QStringList{"filter: progid:DXImageTransform.Microsoft.Alpha(opacity=50)"} << "Dynamic Content"
        << "filter" << int(Action::Select) << 0 << "Other Filter...";
    // A plain choice that fits still goes before both special ones.
    QTest::addRow("gray is a plain choice")
        << QStringList{"filter: gray"} << "Dynamic Content" << "filter" << int(Action::Select) << 0 << "gray";
    // "filter: " is looked for as written, so a capitalised name gets the last choice.
    QTest::addRow("capitalised filter line takes the last choice")
        << QStringList{"Filter: glow(strength=5)"} << "Dynamic Content" << "filter" << int(Action::Select) << 0
        << "Other Filter...";
    QTest::addRow("white-space pre")
        << QStringList{"white-space: pre"} << "Text Formatting" << "white-space" << int(Action::Select) << 0
        << "pre";
}

void TestPropertyPickers::selectCurrentProperty()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, category);
    QFETCH(QString, property);
    QFETCH(int, action);
    QFETCH(int, line);
    QFETCH(QString, choice);

    // The returned choice is an index into this very list, so the text must be read back from the
    // same list.
    const QStringList choices = PropertyPickers::choicesFor(category, property).choices;
    // Guards the row itself: a mistyped category or property would give no choices and quietly
    // test the Keep case instead.
    QVERIFY(!choices.isEmpty());
    const PropertyPickers::CurrentSelection s = PropertyPickers::SelectCurrentProperty(lines, choices, property);
    QCOMPARE(int(s.lineAction), action);
    QCOMPARE(s.propertyLine, line);
    // A negative index means no choice and is turned into the empty text used in the table,
    // because at() must not be given an index outside the list.
    QCOMPARE(s.choice < 0 ? QString() : choices.at(s.choice), choice);
}

// Each row leaves out one of the three inputs. Any of these gaps must give Keep, so that the
// current selection is not disturbed.
void TestPropertyPickers::nothingToMatch_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<QString>("property");
    QTest::addRow("no property lines") << QStringList() << QStringList{"Color..."} << "color";
    QTest::addRow("no choices") << QStringList{"color: red"} << QStringList() << "color";
    QTest::addRow("no property picked") << QStringList{"color: red"} << QStringList{"Color..."} << "";
}

void TestPropertyPickers::nothingToMatch()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, choices);
    QFETCH(QString, property);
    const PropertyPickers::CurrentSelection s = PropertyPickers::SelectCurrentProperty(lines, choices, property);
    QCOMPARE(s.lineAction, Action::Keep);
    QCOMPARE(s.choice, -1);
}

// The name is the text before the colon and is looked up from the top of the catalogue. A
// white-space line therefore lands in Text Formatting, although Layout & Positioning lists the
// name too.
void TestPropertyPickers::boxClick_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("property");
    QTest::addRow("lookup from the top finds text formatting")
        << "white-space: pre" << true << "Text Formatting" << "white-space";
    // The text before the colon is "  Font-Weight ", which becomes "font-weight" before the
    // case-sensitive lookup.
    QTest::addRow("name trimmed and lower-cased") << "  Font-Weight : bold" << true << "Fonts" << "font-weight";
    QTest::addRow("colour in fonts") << "color: blue" << true << "Fonts" << "color";
    QTest::addRow("not in the catalogue") << "-moz-opacity: 0.5" << false << QString() << QString();
    // Without a colon there is no name to look up, even though the line starts with a known one.
    QTest::addRow("no colon") << "color red" << false << QString() << QString();
}

void TestPropertyPickers::boxClick()
{
    QFETCH(QString, line);
    QFETCH(bool, found);
    QFETCH(QString, category);
    QFETCH(QString, property);
    const PropertyPickers::LineTarget t = PropertyPickers::BoxClick(line);
    QCOMPARE(t.found, found);
    if (!found)
        return;
    // value() gives an empty string for an index out of range, so a wrong index shows up as a
    // failed comparison and not as an assertion.
    QCOMPARE(PropertyCatalogue::categoryNames().value(t.categoryIndex), category);
    QCOMPARE(PropertyCatalogue::CategoryProperties(category).value(t.propertyIndex), property);
    QCOMPARE(t.propertyName, property);
}

// An empty category marks a row where nothing is to be found; for those rows only the found flag
// is compared.
void TestPropertyPickers::pickersForLine_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("clicked");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("property");
    QTest::addColumn<int>("selectedLine");
    QTest::addColumn<QString>("choice");
    QTest::addRow("white-space pre")
        << QStringList{"margin: 0", "white-space: pre"} << 1 << "Text Formatting" << "white-space" << 1 << "pre";
    // SelectCurrentProperty moves the selection to the first line of the name.
    QTest::addRow("second colour line selects the first")
        << QStringList{"color: red", "color: blue"} << 1 << "Fonts" << "color" << 0 << "Color...";
    QTest::addRow("filter line")
        << QStringList{"filter: glow(strength=5,color=#FF0000)"} << 0 << "Dynamic Content" << "filter" << 0
        << "Advanced Filter...";
    QTest::addRow("unknown property") << QStringList{"-moz-opacity: 0.5"} << 0 << QString() << QString() << -1
                                      << QString();
    // A clicked index of -1 means no line and must come back as not found, although the list holds
    // a line that would match.
    QTest::addRow("no line clicked") << QStringList{"color: red"} << -1 << QString() << QString() << -1 << QString();
}

void TestPropertyPickers::pickersForLine()
{
    QFETCH(QStringList, lines);
    QFETCH(int, clicked);
    QFETCH(QString, category);
    QFETCH(QString, property);
    QFETCH(int, selectedLine);
    QFETCH(QString, choice);
    const PropertyPickers::PickerState state = PropertyPickers::pickersForLine(lines, clicked);
    QCOMPARE(state.found, !category.isEmpty());
    if (!state.found)
        return;
    QCOMPARE(PropertyCatalogue::categoryNames().value(state.categoryIndex), category);
    QCOMPARE(PropertyCatalogue::CategoryProperties(category).value(state.propertyIndex), property);
    QCOMPARE(state.selection.propertyLine, selectedLine);
    // If no choice was made the index is negative, and value() then gives an empty string.
    QCOMPARE(state.values.choices.value(state.selection.choice), choice);
}

// Each side list gets a third of the panel, rounded down, and the value list takes what is left,
// so the widths add up to the panel: 302 gives 100, 100 and 302 - 200 = 102.
void TestPropertyPickers::panelWidths_data()
{
    QTest::addColumn<int>("panel");
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("values");
    QTest::addRow("580") << 580 << 193 << 194;
    QTest::addRow("divisible") << 600 << 200 << 200;
    QTest::addRow("remainder two") << 302 << 100 << 102;
    QTest::addRow("zero") << 0 << 0 << 0;
}

void TestPropertyPickers::panelWidths()
{
    QFETCH(int, panel);
    QFETCH(int, side);
    QFETCH(int, values);
    const PropertyPickers::Widths w = PropertyPickers::Panel2Resize(panel);
    QCOMPARE(w.categories, side);
    QCOMPARE(w.properties, side);
    QCOMPARE(w.values, values);
}

// As the pickers are tested without widgets, a main() with a QCoreApplication is enough. The moc
// file below belongs to the class defined above.
QTEST_GUILESS_MAIN(TestPropertyPickers)
#include "tst_propertypickers.moc"
