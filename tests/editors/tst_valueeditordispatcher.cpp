/*
 * Drives ValueEditorDispatcher through its real modal dialogs and checks what would be written to
 * the sheet. A dispatch call blocks while its dialog is open, so each test first hands whenModal a
 * callback that reads and answers the dialog, and then calls DispatchPickerChoice or
 * DispatchLineEditor. The picker path returns a prefix and value or nothing; the line path returns
 * an outcome and, when replaced, the whole line. Window supplies the current line and the settings
 * through readers the dispatcher calls back, and ThemedSheet adds the resolving of var() against a
 * parsed sheet.
 */
#include "TestSupport.h"

#include "app/color/TColorForm.h"
#include "app/editors/ColorChooser.h"
#include "app/editors/SwatchButton.h"
#include "app/editors/NumberSpinBox.h"
#include "app/editors/TBorderDlg.h"
#include "app/editors/TFilterDlg.h"
#include "app/editors/TFontDlg.h"
#include "app/editors/TNumDlg.h"
#include "app/editors/TURLDlg.h"
#include "app/editors/ValueEditorDispatcher.h"
#include "core/palette/ResolvedValues.h"
#include "core/settings/SettingsStore.h"
#include "core/sheet/StyleDocument.h"
#include "core/sheet/StyleTextParser.h"

#include "core/color/ColorConversions.h"
#include "core/color/Contrast.h"

#include <QColorDialog>
#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

using TestSupport::whenModal;

// The main window's side of the dispatch: the selected line and the settings.
struct Window
{
    // Passed to the dispatcher as the widget its dialogs belong to; it is never shown.
    QWidget widget;
    // Lives as long as the Window, while a new dispatcher is made for each call, so both share
    // this chooser from one dispatch to the next.
    ColorChooser colors;
    // No value means that there is no current line, which is different from an empty one.
    std::optional<QString> line;
    bool rgb = false;
    bool keepNotation = true;
    bool advanced = false;
    // Counts the calls of selectCurrentProperty, so that a test can tell whether a choice asked
    // for the current property's line at all.
    int selectCalls = 0;

    // Builds a new dispatcher on the shared chooser. The readers capture this and look at the
    // fields when they are called, so a test may change a field at any time before the dialog
    // opens, but the Window must stay in place while a dispatcher or the chooser can still call
    // them. The call also installs the advanced setting in the chooser, and that outlasts the
    // dispatcher returned.
    ValueEditorDispatcher dispatcher()
    {
        colors.setAdvancedSetting([this] { return advanced; });
        ValueEditorDispatcher::Environment env;
        env.rgbColorNotation = [this] { return rgb; };
        env.keepColorNotation = [this] { return keepNotation; };
        env.documentFileName = [] { return QStringLiteral("Untitled.css"); };
        env.selectCurrentProperty = [this] {
            ++selectCalls;
            return line;
        };
        // Gives the same line as selectCurrentProperty but without counting, which is how
        // filterPaths can see that the filter editor reads the line without selecting anything.
        env.selectedLine = [this] { return line; };
        return ValueEditorDispatcher(&widget, &colors, env);
    }
};

// Queues the answer to the next number dialog. What the dialog opened on is stored in seen as
// "number|unit", so an untouched dialog without a unit reads "0|".
static void answerNumber(const QString &number, const QString &unit, QString *seen = nullptr)
{
    // The capture is by value because the callback runs after this function has returned. The
    // pointer seen is copied too, so what it points to must live until the dispatch is over.
    whenModal(qApp, [=](QWidget *modal) {
        auto *dialog = qobject_cast<TNumDlg *>(modal);
        QVERIFY(dialog);
        if (seen)
            *seen = dialog->m_numberField->text() + QLatin1Char('|') + dialog->m_unitBox->currentText();
        dialog->m_numberField->setText(number);
        dialog->m_unitBox->setEditText(unit);
        // OK is clicked rather than calling accept(), so the dialog's own handling of the button
        // is part of the test.
        dialog->okButton()->click();
    });
}

// Queues the answer to the standard colour dialog. The opening colour is read before the new one
// is set, since both are the dialog's current colour.
static void answerColor(const QColor &color, QColor *seen = nullptr)
{
    whenModal(qApp, [=](QWidget *modal) {
        auto *dialog = qobject_cast<QColorDialog *>(modal);
        QVERIFY(dialog);
        if (seen)
            *seen = dialog->currentColor();
        dialog->setCurrentColor(color);
        dialog->accept();
    });
}

// The counterpart of answerColor for the advanced dialog. Here seen is written without a check, so
// it must not be null. The cast also proves which dialog came up: with the standard one, QVERIFY
// would fail.
static void answerAdvanced(Color color, Color *seen)
{
    whenModal(qApp, [=](QWidget *modal) {
        auto *form = qobject_cast<TColorForm *>(modal);
        QVERIFY(form);
        *seen = form->SelectedColor();
        form->SelectColor(color);
        form->accept();
    });
}

class TestValueEditorDispatcher : public QObject
{
    Q_OBJECT

private slots:
    void pickerNumberAppends();
    void pickerNumberUnitless_data();
    void pickerNumberUnitless();
    void lineNumberKeepsMarker();
    void colorNotation_data();
    void colorNotation();
    void pickerColorDropsMarkerLineKeepsIt();
    void colorWithoutLineKeepsLastColor();
    void advancedColorDialog();
    void settingsComeThroughTheReaders();
    void borderColorButtonFollowsSetting();
    void textInputBox();
    void cancelWritesNothing();
    void lineEditAsText_data();
    void lineEditAsText();
    void urlPaths();
    void filterPaths();
    void borderPaths();
    void fontPaths();
    void okWithoutChangeWritesNothing_data();
    void okWithoutChangeWritesNothing();
    void contrastPartnerReachesTheDialog();
    void colorLines_data();
    void colorLines();
    void borderFromResolvedValue();
};

// A sheet whose custom properties a theme defines twice, its third rule current, and
// what the editors open on read from it as the main window reads it.
struct ThemedSheet
{
    StyleDocument document;
    // Must stay declared after document: members are initialised in order of declaration, and this
    // one is built from the document.
    ResolvedValues resolved{document};

    ThemedSheet()
    {
        document.replaceSheet(ParseStyleText(QStringLiteral(
            ":root, [data-bs-theme=light] { --bs-body-color: #212529; --bs-link-color-rgb: 13, 110, 253;"
            " --bs-border-width: 1px }"
            " [data-bs-theme=dark] { --bs-body-color: #dee2e6; --bs-link-color-rgb: 110, 168, 254 }"
            " a { color: red }")));
        // Rules count from zero, so 2 is the "a" rule. It defines no custom property itself, so
        // each var() has to be resolved from the other rules.
        document.setCurrentRule(2);
    }

    // Unlike Window's own dispatcher, this one sets resolveLine and forces the standard colour
    // dialog, whatever w.advanced says. The readers hold references to both w and this sheet, so
    // both must outlive the dispatch.
    ValueEditorDispatcher dispatcher(Window &w)
    {
        w.colors.setAdvancedSetting([] { return false; });
        ValueEditorDispatcher::Environment env;
        env.rgbColorNotation = [] { return false; };
        env.selectCurrentProperty = [&w] { return w.line; };
        env.resolveLine = [this](const QString &line) { return resolved.resolveForEditing(line); };
        return ValueEditorDispatcher(&w.widget, &w.colors, env);
    }
};

// With no current line the dialog opens on 0 and no unit. The unit's caption "Pixels (px)" is
// reduced to "px" in the value, and the current property is asked for exactly once.
void TestValueEditorDispatcher::pickerNumberAppends()
{
    Window w;
    QString seen;
    answerNumber(QStringLiteral("10"), QStringLiteral("Pixels (px)"), &seen);
    const auto result = w.dispatcher().DispatchPickerChoice(QStringLiteral("Number..."), QStringLiteral("margin"));
    QCOMPARE(seen, QStringLiteral("0|"));
    QCOMPARE(w.selectCalls, 1);
    QVERIFY(result);
    QCOMPARE(*result, (PropertyAssignment{QStringLiteral("margin: "), QStringLiteral("10px")}));
}

// All rows answer with the unit "Points (pt)". It is dropped for z-index and counter-increment,
// which take plain numbers, and kept for width, where 5 becomes 5pt.
void TestValueEditorDispatcher::pickerNumberUnitless_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("value");
    QTest::addRow("z-index") << "z-index" << "5" << "5";
    QTest::addRow("counter-increment") << "counter-increment" << "2" << "2";
    QTest::addRow("width") << "width" << "5" << "5pt";
}

void TestValueEditorDispatcher::pickerNumberUnitless()
{
    QFETCH(QString, name);
    QFETCH(QString, number);
    QFETCH(QString, value);
    Window w;
    answerNumber(number, QStringLiteral("Points (pt)"));
    // The choice is "Other Width..." for all rows, so the different results can come just from the
    // property name.
    const auto result = w.dispatcher().DispatchPickerChoice(QStringLiteral("Other Width..."), name);
    QVERIFY(result);
    QCOMPARE(result->value, value);
}

// The marker is handed over separately from the line. The dialog opens on 3 without it, and it is
// put back behind the new number: "z-index: 7 !important".
void TestValueEditorDispatcher::lineNumberKeepsMarker()
{
    Window w;
    QString seen;
    answerNumber(QStringLiteral("7"), QString(), &seen);
    const auto edit = w.dispatcher().DispatchLineEditor(QStringLiteral("Number..."),
                                                        QStringLiteral("z-index: 3 !important"),
                                                        QStringLiteral("z-index"), QStringLiteral(" !important"));
    QCOMPARE(seen, QStringLiteral("3|"));
    QCOMPARE(edit.outcome, ValueEditorDispatcher::LineOutcome::Replaced);
    QCOMPARE(edit.line, QStringLiteral("z-index: 7 !important"));
}

// Red is chosen in every row. Without a line the rgb setting decides between #FF0000 and
// rgb(255,0,0). With a line and keep set, the line's own notation wins over the setting; with keep
// off, the setting decides again.
void TestValueEditorDispatcher::colorNotation_data()
{
    QTest::addColumn<QString>("line"); // the current line, or empty for none
    QTest::addColumn<bool>("rgb");
    QTest::addColumn<bool>("keep");
    QTest::addColumn<QString>("value");
    QTest::addRow("hex") << "" << false << true << "#FF0000";
    QTest::addRow("rgb") << "" << true << true << "rgb(255,0,0)";
    // Keeping the notation includes its spacing: the line has blanks after the commas and so has
    // the result, while the setting alone writes rgb(255,0,0).
    QTest::addRow("rgb value keeps its notation") << "color: rgb(0, 0, 0)" << false << true << "rgb(255, 0, 0)";
    QTest::addRow("rgb value in hex when notation is not kept") << "color: rgb(0, 0, 0)" << false << false
                                                                << "#FF0000";
    QTest::addRow("name in rgb when notation is not kept") << "color: navy" << true << false << "rgb(255,0,0)";
}

void TestValueEditorDispatcher::colorNotation()
{
    QFETCH(QString, line);
    QFETCH(bool, rgb);
    QFETCH(bool, keep);
    QFETCH(QString, value);
    Window w;
    // An empty column has to become "no line" rather than an empty line, so w.line is left unset.
    if (!line.isEmpty())
        w.line = line;
    w.rgb = rgb;
    w.keepNotation = keep;
    answerColor(Qt::red);
    const auto result = w.dispatcher().DispatchPickerChoice(QStringLiteral("Color..."), QStringLiteral("color"));
    QVERIFY(result);
    QCOMPARE(result->value, value);
}

// The same kind of line goes through both paths. The opening colour is red each time, so the
// marker does not disturb the reading. Because red is a name, pure green is written as a name as
// well, lime, instead of #00FF00.
void TestValueEditorDispatcher::pickerColorDropsMarkerLineKeepsIt()
{
    Window w;
    w.line = QStringLiteral("color: red !important");
    QColor seen;
    answerColor(QColor(0, 255, 0), &seen);
    // The picker path leaves the marker to the line it writes into; the name stays a name.
    const auto picked = w.dispatcher().DispatchPickerChoice(QStringLiteral("Color..."), QStringLiteral("color"));
    QCOMPARE(seen, QColor(Qt::red));
    QCOMPARE(*picked, (PropertyAssignment{QStringLiteral("color: "), QStringLiteral("lime")}));

    // The entry path writes the name lower-cased and opens the dialog the setting asks for.
    w.advanced = true;
    Color advancedSeen = 0;
    answerAdvanced(rgbColor(0, 255, 0), &advancedSeen);
    // The name is passed as "Color" and comes back lower-cased, with the marker appended after the
    // new value.
    const auto edit = w.dispatcher().DispatchLineEditor(QStringLiteral("Color..."),
                                                        QStringLiteral("Color: red !important"),
                                                        QStringLiteral("Color"), QStringLiteral(" !important"));
    // ColorToHex gives the six digits without a leading #, which is why the expected texts here
    // have none.
    QCOMPARE(ColorToHex(advancedSeen), QStringLiteral("FF0000"));
    QCOMPARE(edit.line, QStringLiteral("color: lime !important"));
}

// The first dispatch opens with #123456 as the current line and picks #654321. The second has no
// line and must open on #654321: the colour that was chosen is remembered, not the one in the
// line. As each call makes a new dispatcher, the memory has to outlast it.
void TestValueEditorDispatcher::colorWithoutLineKeepsLastColor()
{
    Window w;
    w.line = QStringLiteral("color: #123456");
    answerColor(QColor(0x65, 0x43, 0x21));
    QVERIFY(w.dispatcher().DispatchPickerChoice(QStringLiteral("Color..."), QStringLiteral("color")));

    w.line.reset();
    QColor seen;
    answerColor(Qt::blue, &seen);
    QVERIFY(w.dispatcher().DispatchPickerChoice(QStringLiteral("Other Color..."), QStringLiteral("color")));
    QCOMPARE(seen, QColor(0x65, 0x43, 0x21));
}

// Navy is read whatever its case and opens the form on 000080. The line holds a name and notation
// is kept, but 0,128,192 has no CSS colour name, so the result falls back to the rgb setting and
// reads rgb(0,128,192).
void TestValueEditorDispatcher::advancedColorDialog()
{
    Window w;
    w.advanced = true;
    w.rgb = true;
    w.line = QStringLiteral("background-color: Navy");
    Color seen = 0;
    answerAdvanced(rgbColor(0, 128, 192), &seen);
    const auto result =
        w.dispatcher().DispatchPickerChoice(QStringLiteral("Color..."), QStringLiteral("background-color"));
    QCOMPARE(ColorToHex(seen), QStringLiteral("000080"));
    QCOMPARE(result->value, QStringLiteral("rgb(0,128,192)"));

    // Without a current line the advanced dialog opens as it was left.
    w.line.reset();
    whenModal(qApp, [](QWidget *modal) { static_cast<QDialog *>(modal)->reject(); });
    QVERIFY(!w.dispatcher().DispatchPickerChoice(QStringLiteral("Color..."), QStringLiteral("color")));
}

// Here the readers are bound to a Settings object instead of the Window. Just the rgb reader is
// set in the environment, so the test also requires that a colour dispatch works while the others
// are left empty.
void TestValueEditorDispatcher::settingsComeThroughTheReaders()
{
    Settings settings;
    settings.RgbColorNotation = true;
    settings.AdvancedColorDialog = false;
    QWidget parent;
    ColorChooser colors;
    colors.setAdvancedSetting([&settings] { return settings.AdvancedColorDialog; });
    QCOMPARE(colors.configuredKind(), ColorDialogKind::Standard);
    ValueEditorDispatcher::Environment environment;
    environment.rgbColorNotation = [&settings] { return settings.RgbColorNotation; };
    ValueEditorDispatcher dispatcher(&parent, &colors, environment);
    answerColor(QColor(1, 2, 3));
    const auto result = dispatcher.DispatchPickerChoice(QStringLiteral("Color..."), QStringLiteral("color"));
    QVERIFY(result);
    QCOMPARE(result->value, QStringLiteral("rgb(1,2,3)"));
}

// Clicks the colour button twice with the setting changed in between. The second dialog opens on
// the blue chosen in the first, so the button itself carries the colour from one click to the
// next. In the end just the colour part of "1px solid #FF0000" has changed.
void TestValueEditorDispatcher::borderColorButtonFollowsSetting()
{
    ColorChooser colors;
    bool advanced = true;
    colors.setAdvancedSetting([&advanced] { return advanced; });
    // The dialog keeps using the chooser at each click, so the chooser is declared first and is
    // destroyed after the dialog.
    TBorderDlg dialog(nullptr, &colors);
    dialog.preset(QStringLiteral("border"), QStringLiteral("1px solid #FF0000"));

    Color seen = 0;
    answerAdvanced(rgbColor(0, 0, 255), &seen);
    dialog.Col->click();
    QCOMPARE(ColorToHex(seen), QStringLiteral("FF0000"));
    QCOMPARE(ColorToHex(dialog.Col->color()), QStringLiteral("0000FF"));

    // The setting is read at every click.
    advanced = false;
    QColor standardSeen;
    answerColor(QColor(0, 255, 0), &standardSeen);
    dialog.Col->click();
    QCOMPARE(standardSeen, QColor(Qt::blue));
    QCOMPARE(composeBorderValue(dialog.fields()), QStringLiteral("1px solid #00FF00"));
}

void TestValueEditorDispatcher::textInputBox()
{
    Window w;
    QString caption, prompt, initial;
    // Capturing by reference is sound here because the dispatch below runs the callback while this
    // function is still active.
    whenModal(qApp, [&](QWidget *modal) {
        auto *box = qobject_cast<QInputDialog *>(modal);
        QVERIFY(box);
        caption = box->windowTitle();
        prompt = box->labelText();
        initial = box->textValue();
        box->setTextValue(QStringLiteral("1px 1px #000"));
        box->accept();
    });
    const auto result = w.dispatcher().DispatchPickerChoice(QStringLiteral("Value..."), QStringLiteral("text-shadow"));
    QCOMPARE(caption, QStringLiteral("Property Value"));
    QCOMPARE(prompt, QStringLiteral("Enter a value for this property:"));
    QCOMPARE(initial, QString());
    // Choices answered by the text box do not ask for the current property, and so the box starts
    // out empty.
    QCOMPARE(w.selectCalls, 0);
    QCOMPARE(*result, (PropertyAssignment{QStringLiteral("text-shadow: "), QStringLiteral("1px 1px #000")}));

    // OK on an empty box counts as no result, just as a cancelled dialog does.
    whenModal(qApp, [](QWidget *modal) { static_cast<QDialog *>(modal)->accept(); });
    QVERIFY(!w.dispatcher().DispatchPickerChoice(QStringLiteral("Other Position..."), QStringLiteral("x")));
}

// Cancelling shows up differently on the two paths: the picker returns no assignment, the line
// editor returns the outcome Unchanged.
void TestValueEditorDispatcher::cancelWritesNothing()
{
    Window w;
    w.line = QStringLiteral("margin: 4px");
    whenModal(qApp, [](QWidget *modal) { static_cast<QDialog *>(modal)->reject(); });
    QVERIFY(!w.dispatcher().DispatchPickerChoice(QStringLiteral("Number..."), QStringLiteral("margin")));
    whenModal(qApp, [](QWidget *modal) { static_cast<QDialog *>(modal)->reject(); });
    const auto edit = w.dispatcher().DispatchLineEditor(QStringLiteral("Number..."), *w.line,
                                                        QStringLiteral("margin"), QString());
    QCOMPARE(edit.outcome, ValueEditorDispatcher::LineOutcome::Unchanged);
    // No answer is queued for this call. An unknown choice has to return at once, because a dialog
    // opened here would wait with nobody to close it.
    QVERIFY(!w.dispatcher().DispatchPickerChoice(QStringLiteral("Unknown..."), QStringLiteral("margin")));
}

// Rows for which the dispatcher must hand the line back to be edited in place. The test queues no
// answer, since no dialog may open.
void TestValueEditorDispatcher::lineEditAsText_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("line");
    QTest::addRow("font shorthand") << "Value..." << "font: bold 12px Arial";
    QTest::addRow("cursor") << "Other Cursor..." << "cursor: url('hand.cur')";
    QTest::addRow("other filter") << "Other Filter..." << "filter: gray";
}

void TestValueEditorDispatcher::lineEditAsText()
{
    QFETCH(QString, choice);
    QFETCH(QString, line);
    Window w;
    // The name is what stands before the first colon; colons further on belong to the value.
    const QString name = line.left(line.indexOf(QLatin1Char(':')));
    const auto edit = w.dispatcher().DispatchLineEditor(choice, line, name, QString());
    QCOMPARE(edit.outcome, ValueEditorDispatcher::LineOutcome::EditAsText);
}

// Runs the URL dialog through both paths. The caption follows the choice: "Image..." shows "Image
// URL", while "URL..." and "Other Cursor..." show "File URL".
void TestValueEditorDispatcher::urlPaths()
{
    Window w;
    QString seen, caption;
    auto answerUrl = [&](const QString &typed) {
        // The typed text is captured by value because it is a parameter of answerUrl, which has
        // returned before the callback runs. The locals of the test outlive the dispatch and can
        // be captured by reference.
        whenModal(qApp, [&, typed](QWidget *modal) {
            auto *dialog = qobject_cast<TURLDlg *>(modal);
            QVERIFY(dialog);
            seen = dialog->m_addressField->text();
            caption = dialog->windowTitle();
            dialog->m_addressField->setText(typed);
            dialog->okButton()->click();
        });
    };

    // The line has double quotes, but a changed address is written anew in single quotes, followed
    // by the marker.
    w.line = QStringLiteral("background-image: url(\"img/a.gif\") !important");
    answerUrl(QStringLiteral("img/b.gif"));
    auto edit = w.dispatcher().DispatchLineEditor(QStringLiteral("Image..."), *w.line,
                                                  QStringLiteral("background-image"), QStringLiteral(" !important"));
    QCOMPARE(seen, QStringLiteral("img/a.gif"));
    QCOMPARE(caption, QStringLiteral("Image URL"));
    QCOMPARE(edit.line, QStringLiteral("background-image: url('img/b.gif') !important"));

    answerUrl(QString());
    // The line is still the background-image one while the name is behavior. The replacement is
    // built from the name passed in, and an empty address becomes url('').
    edit = w.dispatcher().DispatchLineEditor(QStringLiteral("URL..."), *w.line, QStringLiteral("behavior"), QString());
    QCOMPARE(caption, QStringLiteral("File URL"));
    QCOMPARE(edit.line, QStringLiteral("behavior: url('')"));

    // The picker path writes nothing for an empty address, and never the marker.
    answerUrl(QString());
    QVERIFY(!w.dispatcher().DispatchPickerChoice(QStringLiteral("Image..."), QStringLiteral("list-style-image")));
    // The current line belongs to background-image, not to cursor. The dialog still opens on
    // img/a.gif, so the URL preset does not depend on which property the line holds.
    answerUrl(QStringLiteral("hand.cur"));
    const auto picked = w.dispatcher().DispatchPickerChoice(QStringLiteral("Other Cursor..."), QStringLiteral("cursor"));
    QCOMPARE(seen, QStringLiteral("img/a.gif"));
    QCOMPARE(caption, QStringLiteral("File URL"));
    QCOMPARE(picked->value, QStringLiteral("url('hand.cur')"));
}

// Both paths open the filter dialog on the glow filter and raise its strength from 5 to 6. The
// picker result carries no marker and uses the lower-case prefix although the name passed is
// "Filter"; the line path puts the marker back.
void TestValueEditorDispatcher::filterPaths()
{
    Window w;
    w.line = QStringLiteral("filter: glow(strength=5,color=#FF0000) !important");
    int tab = -1;
    whenModal(qApp, [&](QWidget *modal) {
        auto *dialog = qobject_cast<TFilterDlg *>(modal);
        QVERIFY(dialog);
        tab = dialog->m_filterPages->currentIndex();
        dialog->SpinGlow->setValue(6);
        dialog->okButton()->click();
    });
    const auto picked = w.dispatcher().DispatchPickerChoice(QStringLiteral("Advanced Filter..."), QStringLiteral("Filter"));
    // The page index is compared with the enum value, so the order of the dialog's pages has to
    // match the order of FilterKind.
    QCOMPARE(tab, int(FilterKind::Glow));
    QCOMPARE(w.selectCalls, 0);
    QCOMPARE(*picked, (PropertyAssignment{QStringLiteral("filter: "), QStringLiteral("glow(strength=6,color=#FF0000)")}));

    whenModal(qApp, [](QWidget *modal) {
        auto *dialog = static_cast<TFilterDlg *>(modal);
        dialog->SpinGlow->setValue(6);
        dialog->okButton()->click();
    });
    const auto edit = w.dispatcher().DispatchLineEditor(QStringLiteral("Advanced Filter..."), *w.line,
                                                        QStringLiteral("filter"), QStringLiteral(" !important"));
    QCOMPARE(edit.line, QStringLiteral("filter: glow(strength=6,color=#FF0000) !important"));

    // With another property's line selected the picker writes the filter it opened on.
    w.line = QStringLiteral("margin: 0");
    // OK without a change writes nothing when the line already holds that filter. Here the margin
    // line holds none, so what the dialog shows, its shadow filter, counts as new and is written.
    whenModal(qApp, [](QWidget *modal) { static_cast<TFilterDlg *>(modal)->okButton()->click(); });
    const auto fresh = w.dispatcher().DispatchPickerChoice(QStringLiteral("Advanced Filter..."), QStringLiteral("filter"));
    QCOMPARE(fresh->value, QStringLiteral("shadow(direction=225,color=#FFFFFF,strength=1)"));
}

// Changing the style must leave the other parts as they were written: #F00 stays in its short form
// while dashed becomes dotted. The picker drops the marker and the line path keeps it.
void TestValueEditorDispatcher::borderPaths()
{
    Window w;
    w.line = QStringLiteral("border-top: 1px dashed #F00 !important");
    // Captures nothing, so the same callback can be queued for both paths.
    const auto dotted = [](QWidget *modal) {
        auto *dialog = static_cast<TBorderDlg *>(modal);
        dialog->cbStyle->setCurrentText(QStringLiteral("dotted"));
        dialog->okButton()->click();
    };
    whenModal(qApp, dotted);
    const auto picked = w.dispatcher().DispatchPickerChoice(QStringLiteral("Value..."), QStringLiteral("border-top"));
    QCOMPARE(*picked, (PropertyAssignment{QStringLiteral("border-top: "), QStringLiteral("1px dotted #F00")}));

    whenModal(qApp, dotted);
    const auto edit = w.dispatcher().DispatchLineEditor(QStringLiteral("Value..."), *w.line,
                                                        QStringLiteral("border-top"), QStringLiteral(" !important"));
    QCOMPARE(edit.line, QStringLiteral("border-top: 1px dotted #F00 !important"));

    // Not kept, a changed colour is written in hex digits whatever the colour setting says.
    w.keepNotation = false;
    w.rgb = true;
    whenModal(qApp, [](QWidget *modal) {
        auto *dialog = static_cast<TBorderDlg *>(modal);
        dialog->Col->setColor(rgbColor(0, 255, 0));
        dialog->okButton()->click();
    });
    // The line was never written back to w.line, so this starts from dashed and #F00 again. Just
    // the colour is changed, and it comes out as #00FF00 even though w.rgb is set.
    const auto recoloured = w.dispatcher().DispatchLineEditor(QStringLiteral("Value..."), *w.line,
                                                              QStringLiteral("border-top"), QStringLiteral(" !important"));
    QCOMPARE(recoloured.line, QStringLiteral("border-top: 1px dashed #00FF00 !important"));
}

// The dialog opens on Verdana without the marker. An emptied font list writes nothing, so a
// font-family line cannot end up with an empty value.
void TestValueEditorDispatcher::fontPaths()
{
    Window w;
    w.line = QStringLiteral("font-family: Verdana !important");
    QString seen;
    whenModal(qApp, [&](QWidget *modal) {
        auto *dialog = static_cast<TFontDlg *>(modal);
        seen = dialog->m_fontListField->text();
        dialog->m_fontListField->clear();
        dialog->okButton()->click();
    });
    QVERIFY(!w.dispatcher().DispatchPickerChoice(QStringLiteral("Other Font..."), QStringLiteral("font-family")));
    QCOMPARE(seen, QStringLiteral("Verdana"));

    whenModal(qApp, [](QWidget *modal) {
        auto *dialog = static_cast<TFontDlg *>(modal);
        dialog->m_fontListField->setText(QStringLiteral("Verdana, serif"));
        dialog->okButton()->click();
    });
    const auto edit = w.dispatcher().DispatchLineEditor(QStringLiteral("Other Font..."), *w.line,
                                                        QStringLiteral("font-family"), QStringLiteral(" !important"));
    QCOMPARE(edit.line, QStringLiteral("font-family: Verdana, serif !important"));
}

// Values whose spelling a dialog might not give back exactly. An address, for example, is
// rewritten in single quotes as soon as it is edited, and calc(100% - 2rem) is no plain number
// with a unit. OK without a change has to leave all of them alone.
void TestValueEditorDispatcher::okWithoutChangeWritesNothing_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("advanced");

    QTest::addRow("rgba, standard dialog") << "Color..." << "color: rgba(0, 0, 0, .5)" << false;
    QTest::addRow("rgba, advanced dialog") << "Color..." << "color: rgba(0, 0, 0, .5)" << true;
    QTest::addRow("var, standard dialog") << "Color..." << "color: var(--bs-body-color)" << false;
    QTest::addRow("var, advanced dialog") << "Color..." << "color: var(--bs-body-color)" << true;
    QTest::addRow("name") << "Color..." << "color: Red" << true;
    QTest::addRow("calc") << "Number..." << "width: calc(100% - 2rem)" << false;
    QTest::addRow("number without unit") << "Number..." << "width: 10" << false;
    QTest::addRow("rem") << "Other Size..." << "font-size: 2rem" << false;
    QTest::addRow("border with a variable") << "Value..." << "border: 1px solid var(--c)" << false;
    QTest::addRow("font variable") << "Other Font..." << "font-family: var(--f)" << false;
    QTest::addRow("address in double quotes") << "Image..." << "background-image: url(\"a.png\")" << false;
    QTest::addRow("filter") << "Advanced Filter..." << "filter: alpha(opacity=50, finishopacity=0, style=1)" << false;
}

void TestValueEditorDispatcher::okWithoutChangeWritesNothing()
{
    QFETCH(QString, choice);
    QFETCH(QString, line);
    QFETCH(bool, advanced);
    Window w;
    w.advanced = advanced;
    w.line = line;
    // Takes the part before the first colon as the property name.
    const QString name = line.section(QLatin1Char(':'), 0, 0);
    // Accepts whichever dialog comes up without touching a field, so a reported change could come
    // just from the editor's own reading and writing of the value.
    const auto okUntouched = [](QWidget *modal) { static_cast<QDialog *>(modal)->accept(); };
    whenModal(qApp, okUntouched);
    QVERIFY(!w.dispatcher().DispatchPickerChoice(choice, name));
    whenModal(qApp, okUntouched);
    const auto edit = w.dispatcher().DispatchLineEditor(choice, line, name, QString());
    QCOMPARE(edit.outcome, ValueEditorDispatcher::LineOutcome::Unchanged);
}

// Checks that the colour returned by contrastAgainst reaches the advanced form and that the form's
// correction ends up in the written value. A second dispatcher is needed because Window's own
// environment does not set that reader.
void TestValueEditorDispatcher::contrastPartnerReachesTheDialog()
{
    Window w;
    w.advanced = true;
    w.line = QStringLiteral("background-color: #FFFFFF");
    w.dispatcher(); // wires the dialog setting
    Color against = 0;
    whenModal(qApp, [&](QWidget *modal) {
        auto *form = static_cast<TColorForm *>(modal);
        against = form->contrastAgainst();
        // #666666 on #333333 has a contrast of only about 2.2 to 1, so FixContrast has real work
        // to do before the form is accepted.
        form->SelectColor(rgbColor(0x66, 0x66, 0x66));
        form->FixContrast();
        form->accept();
    });
    ValueEditorDispatcher::Environment env;
    env.selectCurrentProperty = [&] { return w.line; };
    env.contrastAgainst = [](const QString &name) -> std::optional<quint32> {
        // The rule's text colour, the partner of its background.
        return name.startsWith(QLatin1String("background")) ? std::optional<quint32>(rgbColor(0x33, 0x33, 0x33))
                                                            : std::nullopt;
    };
    ValueEditorDispatcher withPartner(&w.widget, &w.colors, env);
    const auto result = withPartner.DispatchPickerChoice(QStringLiteral("Color..."), QStringLiteral("background-color"));
    QCOMPARE(ColorToHex(against), QStringLiteral("333333"));
    // Fixed to the nearest grey that meets AA against #333 and written in the value's hex.
    QVERIFY(result);
    // mid(1) removes the leading #. The result is dereferenced at once, so the value has to be in
    // hex, as the #FFFFFF in the line makes it.
    const Color fixed = *HexToColor(result->value.mid(1));
    QVERIFY(Contrast::wcagRatio(fixed, rgbColor(0x33, 0x33, 0x33)) >= Contrast::AaNormal);
    // The upper bound is what shows that the correction stops close to the limit. White would also
    // pass the check above, with about 12.6 to 1, but not this one.
    QVERIFY(Contrast::wcagRatio(fixed, rgbColor(0x33, 0x33, 0x33)) < 4.7);
}

// Red is chosen in each row. The rows show which colour the dialog opens on and how much of the
// old spelling survives in the new line.
void TestValueEditorDispatcher::colorLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("name"); // as the entry path passes it
    QTest::addColumn<QString>("marker");
    QTest::addColumn<QString>("seen"); // the colour the dialog opened on
    QTest::addColumn<QString>("written"); // after choosing red

    // Both themes define --bs-body-color. The expected #212529 comes from the rule that includes
    // :root, not from the dark one with #dee2e6. A bare var() has no notation to keep, so the
    // result is plain hex.
    QTest::addRow("var() of a theme opens on the root's colour")
        << "color: var(--bs-body-color)" << "color" << "" << "#212529" << "color: #FF0000";
    // The triplet 13, 110, 253 is #0d6efd. The three channels replace the var() inside rgba(), and
    // the alpha keeps its spelling, .5.
    QTest::addRow("var() inside rgba()") << "color: rgba(var(--bs-link-color-rgb), .5)" << "color" << ""
                                         << "#0d6efd" << "color: rgba(255, 0, 0, .5)";
    QTest::addRow("a var() nothing resolves opens on white") << "color: var(--nowhere)" << "color" << ""
                                                             << "#ffffff" << "color: #FF0000";
    // The line's digits are lower-case, and so are those written: #ff0000, where the rows with a
    // replaced var() give #FF0000.
    QTest::addRow("custom property: hex stays hex") << "--bs-btn-bg: #0d6efd" << "--bs-btn-bg" << "" << "#0d6efd"
                                                    << "--bs-btn-bg: #ff0000";
    QTest::addRow("custom property: rgb() stays rgb(), name keeps its case")
        << "--Brand: rgb(13, 110, 253) !important" << "--Brand" << " !important" << "#0d6efd"
        << "--Brand: rgb(255, 0, 0) !important";
    QTest::addRow("custom property: a name stays a name") << "--x: blue" << "--x" << "" << "#0000ff" << "--x: red";
}

void TestValueEditorDispatcher::colorLines()
{
    QFETCH(QString, line);
    QFETCH(QString, name);
    QFETCH(QString, marker);
    QFETCH(QString, seen);
    QFETCH(QString, written);
    ThemedSheet sheet;
    Window w;
    w.line = line;
    QColor opened;
    // Red, the alpha left as the dialog showed it.
    const auto answerRed = [&opened] {
        whenModal(qApp, [&opened](QWidget *modal) {
            auto *dialog = qobject_cast<QColorDialog *>(modal);
            QVERIFY(dialog);
            opened = dialog->currentColor();
            QColor red(Qt::red);
            red.setAlpha(opened.alpha());
            dialog->setCurrentColor(red);
            dialog->accept();
        });
    };
    answerRed();
    const auto edit = sheet.dispatcher(w).DispatchLineEditor(QStringLiteral("Color..."), line, name, marker);
    // QColor::name() gives lower-case #rrggbb and leaves out the alpha, which is why the "seen"
    // column is written that way and shows no trace of .5.
    QCOMPARE(opened.name(), seen);
    QCOMPARE(edit.outcome, ValueEditorDispatcher::LineOutcome::Replaced);
    QCOMPARE(edit.line, written);

    // The picker path opens on the same colour.
    if (!name.startsWith(QLatin1String("--"))) {
        answerRed();
        QVERIFY(sheet.dispatcher(w).DispatchPickerChoice(QStringLiteral("Color..."), name));
        QCOMPARE(opened.name(), seen);
    }
}

// The width is given as var(--bs-border-width), which the sheet defines as 1px, so the dialog
// shows 1 and pixels instead of the var() text. Changing it to 2 replaces the var() with 2px.
void TestValueEditorDispatcher::borderFromResolvedValue()
{
    ThemedSheet sheet;
    Window w;
    w.line = QStringLiteral("border-top: var(--bs-border-width) solid");
    QString shown;
    whenModal(qApp, [&](QWidget *modal) {
        auto *dialog = static_cast<TBorderDlg *>(modal);
        shown = dialog->m_exactWidthField->text() + QLatin1Char('|') + dialog->cbType->currentText();
        // The line names no colour, and the button has to show that rather than a default.
        // Otherwise a colour could be added to the result, which must be just "2px solid".
        QVERIFY(!dialog->Col->hasColor());
        dialog->m_exactWidthField->setText(QStringLiteral("2"));
        dialog->okButton()->click();
    });
    const auto edit = sheet.dispatcher(w).DispatchLineEditor(QStringLiteral("Value..."), *w.line,
                                                            QStringLiteral("border-top"), QString());
    QCOMPARE(shown, QStringLiteral("1|Pixels (px)"));
    QCOMPARE(edit.line, QStringLiteral("border-top: 2px solid"));
}

// The dialogs are real widgets with modal event loops, so this test needs the application object
// that QTEST_MAIN creates.
QTEST_MAIN(TestValueEditorDispatcher)
#include "tst_valueeditordispatcher.moc"
