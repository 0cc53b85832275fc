/*
 * Checks, table by table, the functions that turn a special choice such as "Color..." into an
 * editor, a line into what that editor opens on, and an editor's result into text for the sheet.
 * Qt Test runs each _data slot before the slot of the same name, which then fetches one row at a
 * time by column name, so the names in both must agree. The tables follow two paths. The picker
 * path yields a prefix and a value, or nothing; the line path yields a whole replacement line with
 * its marker, or nothing. Just strings and enum values pass through here, and no dialog is opened.
 */
#include "core/editors/SpecialChoiceDispatch.h"

#include <QtTest>

// Lets ValueEditor travel in a QVariant, which is how addColumn<ValueEditor>() and QFETCH carry
// it. It has to stand at global scope, ahead of those uses.
Q_DECLARE_METATYPE(ValueEditor)

class TestSpecialChoiceDispatch : public QObject
{
    Q_OBJECT

private slots:
    void pickerEditor_data();
    void pickerEditor();
    void lineEditor_data();
    void lineEditor();
    void lineEditorChoice_data();
    void lineEditorChoice();
    void presets_data();
    void presets();
    void pickerWrites_data();
    void pickerWrites();
    void lineWrites_data();
    void lineWrites();
};

// Each row gives the choice, the property name and the dialog setting, then the editor expected
// and whether that editor first selects the current property's line.
void TestSpecialChoiceDispatch::pickerEditor_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("advanced");
    QTest::addColumn<ValueEditor>("editor");
    QTest::addColumn<bool>("selectsLine");

    QTest::addRow("number") << "Number..." << "margin" << true << ValueEditor::Number << true;
    QTest::addRow("other width") << "Other Width..." << "width" << true << ValueEditor::Number << true;
    // The property "x" says nothing about numbers, so the choice text alone has to lead to Number
    // here.
    QTest::addRow("substring of the numeric run") << "Size..." << "x" << true << ValueEditor::Number << true;
    QTest::addRow("colour, advanced") << "Color..." << "color" << true << ValueEditor::AdvancedColor << true;
    QTest::addRow("other colour, standard") << "Other Color..." << "color" << false
                                            << ValueEditor::StandardColor << true;
    QTest::addRow("font") << "Other Font..." << "font-family" << true << ValueEditor::FontFamily << true;
    QTest::addRow("image") << "Image..." << "background-image" << true << ValueEditor::ImageUrl << true;
    QTest::addRow("url") << "URL..." << "behavior" << true << ValueEditor::Url << true;
    // A cursor goes to Url, not ImageUrl. The line path treats the same choice differently: there
    // it is edited as text.
    QTest::addRow("cursor opens the url dialog") << "Other Cursor..." << "cursor" << true << ValueEditor::Url
                                                 << true;
    // "Value..." is settled by the property name: border-top and outline open the border editor,
    // while text-shadow falls through to plain text input.
    QTest::addRow("border value") << "Value..." << "border-top" << true << ValueEditor::Border << true;
    QTest::addRow("outline value") << "Value..." << "outline" << true << ValueEditor::Border << true;
    QTest::addRow("other value asks for text") << "Value..." << "text-shadow" << true
                                               << ValueEditor::TextInput << false;
    QTest::addRow("position asks for text") << "Other Position..." << "x" << true << ValueEditor::TextInput
                                            << false;
    QTest::addRow("other filter asks for text") << "Other Filter..." << "filter" << true
                                                << ValueEditor::TextInput << false;
    // Filter is a real dialog and still does not select the current property, so selectsLine
    // cannot be read as "opens a dialog".
    QTest::addRow("advanced filter") << "Advanced Filter..." << "filter" << true << ValueEditor::Filter << false;
    // An unknown choice is a normal input with a defined answer, None, which pickerAssignment
    // later turns into no assignment.
    QTest::addRow("unknown special choice") << "Other Thing..." << "x" << true << ValueEditor::None << false;
}

void TestSpecialChoiceDispatch::pickerEditor()
{
    QFETCH(QString, choice);
    QFETCH(QString, name);
    QFETCH(bool, advanced);
    QFETCH(ValueEditor, editor);
    QFETCH(bool, selectsLine);
    // The table keeps the setting as a bool and it becomes a ColorDialogKind here. The second
    // comparison works on the actual editor, and since QCOMPARE leaves the function on failure, it
    // is reached just when the editor was the expected one.
    const ValueEditor actual =
        pickerEditorFor(choice, name, advanced ? ColorDialogKind::Advanced : ColorDialogKind::Standard);
    QCOMPARE(actual, editor);
    QCOMPARE(pickerSelectsCurrentProperty(actual), selectsLine);
}

// There is no "advanced" column because lineEditorFor takes no dialog kind. A colour is
// StandardColor here whatever the setting, yet the dispatcher's tests expect the advanced dialog
// on the line path when the setting is on, so this value must not be read as the dialog that will
// open.
void TestSpecialChoiceDispatch::lineEditor_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("name");
    QTest::addColumn<ValueEditor>("editor");

    QTest::addRow("number") << "Other Spacing..." << "letter-spacing" << ValueEditor::Number;
    QTest::addRow("colour is always the standard dialog") << "Color..." << "color" << ValueEditor::StandardColor;
    QTest::addRow("font") << "Other Font..." << "font-family" << ValueEditor::FontFamily;
    QTest::addRow("image") << "Image..." << "list-style-image" << ValueEditor::ImageUrl;
    QTest::addRow("url") << "URL..." << "behavior" << ValueEditor::Url;
    // EditValueText means that no dialog is used and the line itself is edited. Cursor, font
    // shorthand, position and "Other Filter..." end here, where the picker path would open the URL
    // dialog or a text box.
    QTest::addRow("cursor edits text") << "Other Cursor..." << "cursor" << ValueEditor::EditValueText;
    QTest::addRow("border") << "Value..." << "border" << ValueEditor::Border;
    QTest::addRow("font shorthand edits text") << "Value..." << "font" << ValueEditor::EditValueText;
    QTest::addRow("position edits text") << "Other Position..." << "x" << ValueEditor::EditValueText;
    QTest::addRow("advanced filter") << "Advanced Filter..." << "filter" << ValueEditor::Filter;
    QTest::addRow("other filter edits text") << "Other Filter..." << "filter" << ValueEditor::EditValueText;
}

void TestSpecialChoiceDispatch::lineEditor()
{
    QFETCH(QString, choice);
    QFETCH(QString, name);
    QFETCH(ValueEditor, editor);
    QCOMPARE(lineEditorFor(choice, name), editor);
}

// A line and the choice selected in the value list go in; the property name, the choice to edit
// with and the marker come out. An empty choice still comes with the name filled in.
void TestSpecialChoiceDispatch::lineEditorChoice_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("selected"); // the choice selected in the value list
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("choice"); // empty: edited as text
    QTest::addColumn<QString>("marker");

    // The marker carries its leading space, so it can be put straight behind a value: "7" and "
    // !important" give "7 !important".
    const QString important = QStringLiteral(" !important");
    QTest::addRow("colour, name lower-cased") << "Color: red !important" << "" << "color" << "Color..." << important;
    QTest::addRow("not in the catalogue") << "-moz-opacity: 0.5" << "" << "-moz-opacity" << "" << "";
    QTest::addRow("font shorthand") << "font: bold 12px Arial" << "" << "font" << "Value..." << "";
    // The selected choice matters for a filter. The same line gives "Other Filter..." with nothing
    // selected and "Advanced Filter..." when that one is selected.
    QTest::addRow("filter") << "filter: glow(strength=5)" << "" << "filter" << "Other Filter..." << "";
    QTest::addRow("filter with the builder selected")
        << "filter: glow(strength=5)" << "Advanced Filter..." << "filter" << "Advanced Filter..." << "";
    // A custom property has no fixed type, so its value decides. Hex with or without alpha, rgb()
    // and a colour name in either case give "Color..."; a length, a var(), currentColor and a bare
    // triplet such as 13, 110, 253 give no choice.
    QTest::addRow("custom property colour") << "--bs-btn-bg: #0d6efd" << "" << "--bs-btn-bg" << "Color..." << "";
    QTest::addRow("custom property keeps its case")
        << "--Brand: rgb(13, 110, 253) !important" << "" << "--Brand" << "Color..." << important;
    QTest::addRow("custom property colour name") << "--x: Red" << "" << "--x" << "Color..." << "";
    QTest::addRow("custom property with alpha") << "--x: #0d6efd80" << "" << "--x" << "Color..." << "";
    QTest::addRow("custom property that is no colour") << "--bs-gap: 1rem" << "" << "--bs-gap" << "" << "";
    QTest::addRow("custom property holding a var()") << "--x: var(--y)" << "" << "--x" << "" << "";
    QTest::addRow("custom property holding currentColor") << "--x: currentColor" << "" << "--x" << "" << "";
    QTest::addRow("custom property triplet") << "--bs-link-color-rgb: 13, 110, 253" << "" << "--bs-link-color-rgb"
                                             << "" << "";
}

void TestSpecialChoiceDispatch::lineEditorChoice()
{
    QFETCH(QString, line);
    QFETCH(QString, selected);
    QFETCH(QString, name);
    QFETCH(QString, choice);
    QFETCH(QString, marker);
    // The leading :: is needed because the test slot of the same name hides the free function
    // inside this class. The parentheses around the braces keep their commas from splitting the
    // macro's arguments.
    QCOMPARE(::lineEditorChoice(line, selected), (LineEditorChoice{name, choice, marker}));
}

// The "kind" column picks the function under test; an empty preset means that the line holds
// nothing the editor could open on.
void TestSpecialChoiceDispatch::presets_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("preset");

    QTest::addRow("font list") << "font" << "font-family: Verdana, Arial" << "Verdana, Arial";
    QTest::addRow("font list without marker") << "font" << "Font-Family: Arial !important" << "Arial";
    QTest::addRow("font preset needs the name") << "font" << "font: bold 12px Arial" << "";
    QTest::addRow("url single quotes") << "url" << "background-image: url('img/a.gif')" << "img/a.gif";
    QTest::addRow("url double quotes") << "url" << "background-image: url(\"img/a.gif\")" << "img/a.gif";
    QTest::addRow("url bare") << "url" << "background-image: URL(img/a.gif)" << "img/a.gif";
    QTest::addRow("url without marker") << "url" << "background-image: url(a.gif) !important" << "a.gif";
    QTest::addRow("no url") << "url" << "background-image: none" << "";
    QTest::addRow("url with a quote inside double quotes")
        << "url" << "background-image: url(\"img/o'brien bg.png\")" << "img/o'brien bg.png";
    // With the C++ escapes removed the line reads url('a\'b\\c'). Undoing the CSS escapes then
    // gives a'b\c.
    QTest::addRow("url escapes undone") << "url" << "background-image: url('a\\'b\\\\c')" << "a'b\\c";
    QTest::addRow("url parentheses inside quotes") << "url" << "background-image: url('a(1).png')" << "a(1).png";
    // Just the marker behind the value may be cut. A search for the word anywhere in the line
    // would damage the address.
    QTest::addRow("url holding the marker's words")
        << "url" << "background-image: url('x!important.png') !important" << "x!important.png";
    QTest::addRow("border value") << "border" << "Border-Top: 1px solid red !important" << "1px solid red";
    QTest::addRow("no border line") << "border" << "" << "";
    // The filter preset keeps the "filter: " name, unlike the font, URL and border presets, which
    // return the bare value.
    QTest::addRow("filter line path keeps the whole line")
        << "filter-line" << "filter: glow(strength=5) !important" << "filter: glow(strength=5)";
    QTest::addRow("filter picker path takes the line as it is")
        << "filter-picker" << "filter: glow(strength=5)" << "filter: glow(strength=5)";
}

// Border rows are always read as border-top, so a new one has to use that property, in whatever
// case. A kind that is not listed runs the picker's filter preset.
void TestSpecialChoiceDispatch::presets()
{
    QFETCH(QString, kind);
    QFETCH(QString, line);
    QFETCH(QString, preset);
    QString actual;
    if (kind == QLatin1String("font"))
        actual = fontPreset(line);
    else if (kind == QLatin1String("url"))
        actual = urlPreset(line);
    else if (kind == QLatin1String("border"))
        actual = borderPreset(line, QStringLiteral("border-top"));
    else if (kind == QLatin1String("filter-line"))
        actual = filterPreset(line, EditPath::Line);
    else
        actual = filterPreset(line, EditPath::Picker);
    QCOMPARE(actual, preset);
}

// The prefix is the name with ": " behind it, kept apart from the value. Where writes is false,
// the last two columns are not compared.
void TestSpecialChoiceDispatch::pickerWrites_data()
{
    QTest::addColumn<ValueEditor>("editor");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("writes");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("value");

    QTest::addRow("number") << ValueEditor::Number << "margin" << "10px" << true << "margin: " << "10px";
    QTest::addRow("colour") << ValueEditor::AdvancedColor << "color" << "#00FF00" << true << "color: "
                            << "#00FF00";
    QTest::addRow("font") << ValueEditor::FontFamily << "font-family" << "Arial" << true << "font-family: "
                          << "Arial";
    QTest::addRow("empty font writes nothing") << ValueEditor::FontFamily << "font-family" << "" << false
                                               << "" << "";
    // The address is taken as typed: the spaces at both ends stay inside the quotes.
    QTest::addRow("image wrapped") << ValueEditor::ImageUrl << "list-style-image" << " pics/a b.gif " << true
                                   << "list-style-image: " << "url(' pics/a b.gif ')";
    QTest::addRow("empty image writes nothing") << ValueEditor::ImageUrl << "list-style-image" << "" << false
                                                << "" << "";
    // A single quote in the address switches the wrapping to double quotes, so the address needs
    // no escape.
    QTest::addRow("image with a quote") << ValueEditor::ImageUrl << "background-image" << "img/o'brien bg.png"
                                        << true << "background-image: " << "url(\"img/o'brien bg.png\")";
    QTest::addRow("text as typed") << ValueEditor::TextInput << "text-shadow" << "1px 1px #000" << true
                                   << "text-shadow: " << "1px 1px #000";
    QTest::addRow("empty text writes nothing") << ValueEditor::TextInput << "x" << "" << false << "" << "";
    // The name passed is "Filter", yet the prefix is the fixed lower-case "filter: ".
    QTest::addRow("filter always on the filter prefix")
        << ValueEditor::Filter << "Filter" << "glow(strength=5,color=#FF0000)" << true << "filter: "
        << "glow(strength=5,color=#FF0000)";
    QTest::addRow("border") << ValueEditor::Border << "border" << "thin solid #FFFFFF" << true << "border: "
                            << "thin solid #FFFFFF";
    QTest::addRow("no editor writes nothing") << ValueEditor::None << "x" << "y" << false << "" << "";
}

void TestSpecialChoiceDispatch::pickerWrites()
{
    QFETCH(ValueEditor, editor);
    QFETCH(QString, name);
    QFETCH(QString, result);
    QFETCH(bool, writes);
    QFETCH(QString, prefix);
    QFETCH(QString, value);
    const std::optional<PropertyAssignment> assignment = pickerAssignment(editor, name, result);
    // This comparison also guards the lines below: it leaves the function when an assignment was
    // expected and none came, so the optional is not read while empty.
    QCOMPARE(assignment.has_value(), writes);
    if (writes) {
        QCOMPARE(assignment->prefix, prefix);
        QCOMPARE(assignment->value, value);
    }
}

// The line column is the complete expected line; an empty one stands for no replacement.
void TestSpecialChoiceDispatch::lineWrites_data()
{
    QTest::addColumn<ValueEditor>("editor");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("marker");
    QTest::addColumn<QString>("line");

    const QString important = QStringLiteral(" !important");
    QTest::addRow("number keeps the marker") << ValueEditor::Number << "z-index" << "7" << important
                                             << "z-index: 7 !important";
    QTest::addRow("name lower-cased") << ValueEditor::StandardColor << "Color" << "#00FF00" << important
                                      << "color: #00FF00 !important";
    // On this path an empty address is a result and is written as url(''). An empty image address
    // on the picker path writes nothing.
    QTest::addRow("empty url still written") << ValueEditor::Url << "background-image" << "" << ""
                                             << "background-image: url('')";
    QTest::addRow("url") << ValueEditor::ImageUrl << "background-image" << "img/a.gif" << ""
                         << "background-image: url('img/a.gif')";
    QTest::addRow("empty font writes nothing") << ValueEditor::FontFamily << "font-family" << "" << "" << "";
    QTest::addRow("empty filter writes nothing") << ValueEditor::Filter << "filter" << "" << "" << "";
    QTest::addRow("filter") << ValueEditor::Filter << "filter" << "mask(color=#000000)" << important
                            << "filter: mask(color=#000000) !important";
    QTest::addRow("border") << ValueEditor::Border << "border" << "1px solid #000000" << ""
                            << "border: 1px solid #000000";
    // "Color" is lower-cased above, but "--Brand" is not: names of custom properties are
    // case-sensitive in CSS, so changing the case would name another property.
    QTest::addRow("custom property keeps its case") << ValueEditor::StandardColor << "--Brand" << "#ff0000"
                                                    << important << "--Brand: #ff0000 !important";
    QTest::addRow("url with a quote") << ValueEditor::Url << "behavior" << "o'brien.htc" << ""
                                      << "behavior: url(\"o'brien.htc\")";
}

void TestSpecialChoiceDispatch::lineWrites()
{
    QFETCH(ValueEditor, editor);
    QFETCH(QString, name);
    QFETCH(QString, result);
    QFETCH(QString, marker);
    QFETCH(QString, line);
    const std::optional<QString> replacement = lineReplacement(editor, name, result, marker);
    // value_or makes a missing replacement look like an empty line, so the second comparison is
    // needed to tell "nothing to write" from an empty text.
    QCOMPARE(replacement.value_or(QString()), line);
    QCOMPARE(replacement.has_value(), !line.isEmpty());
}

// Creates no application object, which is enough while the functions under test need neither
// widgets nor an event loop.
QTEST_APPLESS_MAIN(TestSpecialChoiceDispatch)
#include "tst_specialchoicedispatch.moc"
