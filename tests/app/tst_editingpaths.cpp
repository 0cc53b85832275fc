// Values reaching a rule through the real main window: a choice double-clicked in the
// value list, or a property line opened in its editor, each answered in the dialog
// that opens as a user would.
#include "app/app/PropertyListView.h"
#include "app/app/TCSSWin.h"
#include "app/app/UndoHistory.h"
#include "app/color/TColorForm.h"
#include "app/commands/TCSSPropDlg.h"
#include "app/editors/NumberSpinBox.h"
#include "app/editors/SwatchButton.h"
#include "app/editors/TBorderDlg.h"
#include "app/editors/TFilterDlg.h"
#include "app/editors/TFontDlg.h"
#include "app/editors/TNumDlg.h"
#include "app/editors/TURLDlg.h"
#include "app/help/HelpWindow.h"
#include "app/options/OptionsController.h"
#include "core/settings/SettingsStore.h"
#include "core/sheet/PropertyLineModel.h"
#include "core/sheet/RuleListModel.h"
#include "core/sheet/StyleDocument.h"
#include "core/sheet/StyleTextParser.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QUndoStack>
#include <QTemporaryDir>
#include <QTranslator>
#include <QTest>

#include "TestSupport.h"
#include "WindowFixture.h"
#include <QTimer>

#include <functional>
#include <string_view>
#include <memory>

namespace {

// Ok enters the row's value and then presses OK, OkUnchanged presses OK on the dialog as it
// opened, and Cancel rejects it.
enum class Answer { Ok, Cancel, OkUnchanged };

// What the dialog showed when it opened: its class and its preset.
struct Seen
{
    QString className;
    QString preset;
    // The number of dialogs met so far. A dialog that is asked about a second time does not raise
    // it, so a count of 1 means that no other dialog followed.
    int count = 0;
};

// Puts the fields a dialog opened with into one string, joined by bars, so that a row can state
// them in a single column. A number dialog holding 3 and no unit gives "3|". A dialog of another
// kind gives a null string.
QString presetOf(QWidget *dialog)
{
    if (auto *d = qobject_cast<TNumDlg *>(dialog))
        return d->m_numberField->text() + QLatin1Char('|') + d->m_unitBox->currentText();
    // name() gives lower-case digits and leaves out the alpha. Capitals make the result comparable
    // with that of TColorForm, so rows can write "#FF0000" for either dialog.
    if (auto *d = qobject_cast<QColorDialog *>(dialog))
        return d->currentColor().name().toUpper();
    if (auto *d = qobject_cast<TColorForm *>(dialog))
        return QLatin1Char('#') + d->currentHex();
    if (auto *d = qobject_cast<TBorderDlg *>(dialog)) {
        // The width stands either in the exact field with its unit or in the preset list, and the
        // checked option tells which one counts. The line "border: 0.5em groove #abc" gives
        // "Border|0.5 Ems (em)|groove".
        const QString width = d->m_exactWidthOption->isChecked()
                                  ? d->m_exactWidthField->text() + QLatin1Char(' ') + d->cbType->currentText()
                                  : d->cbPreset->currentText();
        return d->windowTitle() + QLatin1Char('|') + width + QLatin1Char('|') + d->cbStyle->currentText();
    }
    if (auto *d = qobject_cast<TURLDlg *>(dialog))
        return d->m_addressField->text();
    if (auto *d = qobject_cast<TFontDlg *>(dialog))
        return d->m_fontListField->text();
    if (auto *d = qobject_cast<TFilterDlg *>(dialog))
        return d->m_filterPages->tabText(d->m_filterPages->currentIndex());
    if (auto *d = qobject_cast<QInputDialog *>(dialog))
        return d->windowTitle() + QLatin1Char('|') + d->labelText() + QLatin1Char('|') + d->textValue();
    return QString();
}

// Clicks the visible OK button, so that whatever the dialog does on a click also happens here. A
// dialog without such a button is accepted directly.
void pressOk(QDialog *dialog)
{
    const QList<QPushButton *> buttons = dialog->findChildren<QPushButton *>();
    for (QPushButton *b : buttons) {
        if (b->isVisible() && b->text().remove(QLatin1Char('&')) == QLatin1String("OK")) {
            b->click();
            return;
        }
    }
    dialog->accept();
}

// Types `value` into the dialog's main field(s), as the user would before OK.
void enter(QWidget *dialog, const QString &value, const QString &unit)
{
    if (auto *d = qobject_cast<TNumDlg *>(dialog)) {
        d->m_numberField->setText(value);
        d->m_unitBox->setEditText(unit);
    } else if (auto *d = qobject_cast<QColorDialog *>(dialog)) {
        // A colour picked without touching the alpha channel.
        QColor color(value);
        // A QColor made from "#FF0000" is opaque, so without this step the entry would also
        // replace the alpha the dialog opened with.
        color.setAlpha(d->currentColor().alpha());
        d->setCurrentColor(color);
    } else if (auto *d = qobject_cast<TColorForm *>(dialog)) {
        // rgb() carries the alpha in its top byte, and the mask leaves only the colour: 0xFF00FF00
        // becomes 0x00FF00.
        d->SelectColor(colorFromRrggbb(QColor(value).rgb() & 0xFFFFFF));
    } else if (auto *d = qobject_cast<TBorderDlg *>(dialog)) {
        // Only the style is changed, so the expected lines also show that width and colour survive
        // the edit.
        d->cbStyle->setCurrentText(value);
    } else if (auto *d = qobject_cast<TURLDlg *>(dialog)) {
        d->m_addressField->setText(value);
    } else if (auto *d = qobject_cast<TFontDlg *>(dialog)) {
        d->m_fontListField->setText(value);
    } else if (auto *d = qobject_cast<TFilterDlg *>(dialog)) {
        // The glow page, strength from the value, red.
        d->m_filterPages->setCurrentIndex(4);
        d->SpinGlow->setValue(value.toInt());
        // The colour is fixed, which is why every filter row answered here expects color=#FF0000
        // whatever its line held before.
        d->ColGlow->setColor(colorFromRrggbb(0xFF0000));
    } else if (auto *d = qobject_cast<QInputDialog *>(dialog)) {
        d->setTextValue(value);
    } else if (auto *d = qobject_cast<TCSSPropDlg *>(dialog)) {
        // This dialog has no unit, so the `unit` argument carries the property's name instead.
        d->m_nameField->setText(unit);
        d->m_valueField->setText(value);
    }
}

// Answers each modal dialog as `answer` says; one asked about again (it stayed up after
// its answer, refusing it) is cancelled.
class DialogAnswerer
{
public:
    // The lambda captures `this`, so an answerer has to stay where it was created for as long as a
    // dialog may still appear.
    DialogAnswerer(Answer answer, QString value, QString unit = QString())
        : m_answerer([this, answer, value = std::move(value), unit = std::move(unit)](QWidget *modal) {
              // The cast is unchecked: every modal widget that shows up during these tests has to
              // be a QDialog.
              auto *dialog = static_cast<QDialog *>(modal);
              const int number = m_answerer.seen().count;
              // The first dialog arrives as number 1 while m_answered is 0, so it gets its answer.
              // If it stays up and comes back, the number is still 1, and it is rejected. A
              // refused answer therefore ends in a failed comparison instead of an endless loop.
              if (number == m_answered) {
                  dialog->reject();
                  return;
              }
              // Number, class and preset are noted before anything is entered or pressed. Entering
              // a value would change the preset, and pressing OK can close the dialog.
              m_answered = number;
              m_seen.className = QString::fromLatin1(modal->metaObject()->className());
              m_seen.preset = presetOf(modal);
              if (answer == Answer::Cancel) {
                  dialog->reject();
                  return;
              }
              if (answer == Answer::Ok)
                  enter(dialog, value, unit);
              pressOk(dialog);
          })
    {
    }
    Seen seen() const
    {
        // m_answerer does the counting and the count in m_seen is not kept up, so it is filled in
        // on a copy here.
        Seen seen = m_seen;
        seen.count = m_answerer.seen().count;
        return seen;
    }

private:
    TestSupport::ModalAnswerer m_answerer;
    // The number of the dialog answered last, with 0 for none yet.
    int m_answered = 0;
    Seen m_seen;
};

// Finds the item by its whole text and returns the first one if there are several, or null if
// there is none, so callers check the result.
QListWidgetItem *itemOf(QListWidget *list, const QString &text)
{
    const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.constFirst();
}

void clickItem(QListWidget *list, const QString &text)
{
    QListWidgetItem *item = itemOf(list, text);
    QVERIFY2(item, qPrintable(text));
    // A mouse click goes to a position in the viewport, so the item has to be scrolled into view
    // before its rectangle is of any use.
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    QVERIFY(item->isSelected());
}

void doubleClickItem(QListWidget *list, const QString &text)
{
    QListWidgetItem *item = itemOf(list, text);
    QVERIFY2(item, qPrintable(text));
    list->scrollToItem(item);
    // The position is taken once, before the first click. The item itself is not used after that,
    // so it does not matter if the click makes the window fill the list again.
    const QPoint at = list->visualItemRect(item).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

} // namespace

// A test opens the window with makeWindow, fills its one rule with setLines, and sets the colour
// options it depends on. It then creates a DialogAnswerer, starts the edit, and reads the property
// lines back from the document. Most tests also look at the selected line and the modified flag,
// because an edit has to leave all three right.
class TestEditingPaths : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pickerChoice_data();
    void pickerChoice();
    void pickerChoiceTranslated_data();
    void pickerChoiceTranslated();
    void pickerChoiceCancelled_data();
    void pickerChoiceCancelled();
    void plainChoiceKeepsTheMarker();
    void okWithoutChangeKeepsTheLine_data();
    void okWithoutChangeKeepsTheLine();
    void colourDialogKeepsItsLastColour();

    void entryPath_data();
    void entryPath();
    void entryPathCancelled();
    void colourOpensOnTheThemeColour();

    void pickersFollowTheLine_data();
    void pickersFollowTheLine();
    void pickerWidths();
    void contextMenuBelowTheLastLine();
    void newProperty_data();
    void newProperty();
    void markImportantTwice();

private:
    TCSSWin *makeWindow();
    void runPickerChoice(const std::function<QString(const QString &)> &shown);
    void setLines(const QStringList &lines);

    QTemporaryDir *m_dir = nullptr; // the fixture's
    QPointer<TCSSWin> m_window;
    WindowFixture m_fixture;
};

void TestEditingPaths::initTestCase()
{
    WindowFixture::prepareApplication();
}

void TestEditingPaths::init()
{
    m_dir = m_fixture.begin("body { color: black; }\r\n");
    QVERIFY(m_dir);
}

void TestEditingPaths::cleanup()
{
    // There is no window if the test stopped before makeWindow, so the options are touched only
    // when there is one.
    if (m_window) {
        m_window->options().settings().RgbColorNotation = false;
        m_window->options().settings().AdvancedColorDialog = false;
    }
    m_fixture.close();
}

TCSSWin *TestEditingPaths::makeWindow()
{
    m_window = m_fixture.open(QString(), QSize(900, 700));
    return m_window;
}

// One rule "P" with these lines, selected and unmodified.
void TestEditingPaths::setLines(const QStringList &lines)
{
    StyleSheet sheet;
    QList<PropertyEntry> entries;
    for (const QString &line : lines) {
        // Splits at the first colon, so "--bs-btn-bg: #0d6efd" becomes "--bs-btn-bg=#0d6efd" and a
        // colon inside an address stays in the value.
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        entries << PropertyEntry(line.left(colon).trimmed() + QLatin1Char('=') + line.mid(colon + 1).trimmed());
    }
    sheet.rules << SelectorRule::makeRule(QStringLiteral("P"), entries);
    m_window->document()->replaceSheet(sheet);
    m_window->document()->setCurrentRule(0);
    // Cleared after the sheet and the rule are set, so a later isModified() tells only of the edit
    // under test.
    m_window->document()->SetModified(false);
    // Lines have to be written the way the document gives them back, with one space after the
    // colon. Otherwise this comparison fails before the test proper begins.
    QCOMPARE(m_window->document()->propertyLines(), lines);
}

// ---- picker path

enum Setting { Plain = 0, RgbNotation = 1, AdvancedColors = 2 };

// The plain, the translated and the cancelled test all run on these rows. A row gives the picks in
// the three lists, the lines before, the dialog with its preset, what is entered, and the lines
// after. The cancelled test leaves the entry and result columns unread.
void TestEditingPaths::pickerChoice_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("choice");
    // Bits of Setting, kept as an int so that the column needs no metatype of its own.
    QTest::addColumn<int>("setting");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QStringList>("expected");
    // The index of the line that has to be selected once the value is written.
    QTest::addColumn<int>("written");

    // The rule has no margin line, so the dialog opens on 0 and the result is added at the end, at
    // index 1.
    QTest::newRow("Number... appends")
        << "Margins & Padding" << "margin" << "Number..." << int(Plain) << QStringList{"color: red"} << "TNumDlg"
        << "0|" << "10" << "Pixels (px)" << QStringList{"color: red", "margin: 10px"} << 1;
    // Points are entered as the unit, yet the line ends as a plain 5, because z-index takes a bare
    // number.
    QTest::newRow("Number... unitless")
        << "Layout & Positioning" << "z-index" << "Number..." << int(Plain) << QStringList{"z-index: 3"}
        << "TNumDlg" << "3|" << "5" << "Points (pt)" << QStringList{"z-index: 5"} << 0;
    // The old value was a colour name, so #00FF00 is written as "lime", and the !important stays
    // behind it.
    QTest::newRow("Color... keeps the marker and the name notation")
        << "Fonts" << "color" << "Color..." << int(Plain) << QStringList{"margin: 0", "color: red !important"}
        << "QColorDialog" << "#FF0000" << "#00FF00" << "" << QStringList{"margin: 0", "color: lime !important"} << 1;
    // 50% of 255 is 127.5, which rounds to 128 or hex 80, hence the preset #8000FF. The new colour
    // is again written in percentages, like the old one.
    QTest::newRow("Color... advanced")
        << "Scrollbars" << "scrollbar-face-color" << "Color..." << int(AdvancedColors)
        << QStringList{"scrollbar-face-color: rgb(50%, 0%, 100%)"} << "TColorForm" << "#8000FF" << "#FF0000" << ""
        << QStringList{"scrollbar-face-color: rgb(100%, 0%, 0%)"} << 0;
    QTest::newRow("Value... border")
        << "Borders & Outlines" << "border-top" << "Value..." << int(Plain)
        << QStringList{"border-top: 1px dashed #FF0000 !important"} << "TBorderDlg"
        << "Border-Top|1 Pixels (px)|dashed" << "dotted" << "" << QStringList{"border-top: 1px dotted #FF0000 !important"} << 0;
    // The text dialog opens empty here although the line has a value. On the entry path the same
    // kind of dialog opens with the old value in it.
    QTest::newRow("Value... free text")
        << "Text Formatting" << "text-shadow" << "Value..." << int(Plain) << QStringList{"text-shadow: none"}
        << "QInputDialog" << "Property Value|Enter a value for this property:|" << "1px 1px #000" << ""
        << QStringList{"text-shadow: 1px 1px #000"} << 0;
    // With an empty unit box the number is written in points.
    QTest::newRow("Other Width...")
        << "Borders & Outlines" << "border-width" << "Other Width..." << int(Plain) << QStringList{} << "TNumDlg"
        << "0|" << "3" << "" << QStringList{"border-width: 3pt"} << 0;
    // The value .5 is shown as 0.5, and the 0.4 entered is written as .4, following the old value
    // in leaving out the leading zero.
    QTest::newRow("Other Amount...")
        << "Fonts" << "font-size-adjust" << "Other Amount..." << int(Plain) << QStringList{"font-size-adjust: .5"}
        << "TNumDlg" << "0.5|" << "0.4" << "" << QStringList{"font-size-adjust: .4"} << 0;
    QTest::newRow("Other Height...")
        << "Text Formatting" << "line-height" << "Other Height..." << int(Plain)
        << QStringList{"line-height: 1.5em !important"} << "TNumDlg" << "1.5|Ems (em)" << "2.5" << "Root Ems (rem)"
        << QStringList{"line-height: 2.5rem !important"} << 0;
    QTest::newRow("Other Spacing...")
        << "Text Formatting" << "letter-spacing" << "Other Spacing..." << int(Plain) << QStringList{} << "TNumDlg"
        << "0|" << "-3" << "Pixels (px)" << QStringList{"letter-spacing: -3px"} << 0;
    // The line's own notation wins over the option: #abc is hex, so the result is hex too, now
    // with all six digits.
    QTest::newRow("Other Color... keeps the value's hex under the rgb setting")
        << "Backgrounds" << "background-color" << "Other Color..." << int(RgbNotation)
        << QStringList{"background-color: #abc"} << "QColorDialog" << "#AABBCC" << "#0080C0" << ""
        << QStringList{"background-color: #0080c0"} << 0;
    // The value names a variable that nothing defines, so the dialog opens on white. With no
    // notation to follow, the option decides, and #0080C0 is written as rgb(0,128,192).
    QTest::newRow("Other Color... rgb setting for a value without colour")
        << "Backgrounds" << "background-color" << "Other Color..." << int(RgbNotation)
        << QStringList{"background-color: var(--bg)"} << "QColorDialog" << "#FFFFFF" << "#0080C0" << ""
        << QStringList{"background-color: rgb(0,128,192)"} << 0;
    // The old address stands in double quotes, and the new one is written in single quotes.
    QTest::newRow("Image...")
        << "Backgrounds" << "background-image" << "Image..." << int(Plain)
        << QStringList{"background-image: url(\"img/a.gif\")"} << "TURLDlg" << "img/a.gif" << "img/b.png" << ""
        << QStringList{"background-image: url('img/b.png')"} << 0;
    QTest::newRow("URL...")
        << "Dynamic Content" << "behavior" << "URL..." << int(Plain) << QStringList{"color: red"} << "TURLDlg"
        << "" << "beh.htc" << "" << QStringList{"color: red", "behavior: url('beh.htc')"} << 1;
    QTest::newRow("Other Font...")
        << "Fonts" << "font-family" << "Other Font..." << int(Plain) << QStringList{"font-family: Arial, serif"}
        << "TFontDlg" << "Arial, serif" << "Verdana,sans-serif" << ""
        << QStringList{"font-family: Verdana,sans-serif"} << 0;
    QTest::newRow("Other Size...")
        << "Fonts" << "font-size" << "Other Size..." << int(Plain) << QStringList{"font-size: 12pt"} << "TNumDlg"
        << "12|Points (pt)" << "14" << "Points (pt)" << QStringList{"font-size: 14pt"} << 0;
    QTest::newRow("Other Alignment...")
        << "Text Formatting" << "vertical-align" << "Other Alignment..." << int(Plain) << QStringList{}
        << "TNumDlg" << "0|" << "2" << "Ems (em)" << QStringList{"vertical-align: 2em"} << 0;
    QTest::newRow("Other Position...")
        << "Backgrounds" << "background-position" << "Other Position..." << int(Plain)
        << QStringList{"background-position: top"} << "QInputDialog"
        << "Property Value|Enter a value for this property:|" << "10% 20%" << ""
        << QStringList{"background-position: 10% 20%"} << 0;
    QTest::newRow("Other Cursor...")
        << "Dynamic Content" << "cursor" << "Other Cursor..." << int(Plain) << QStringList{"cursor: url('a.cur')"}
        << "TURLDlg" << "a.cur" << "hand.cur" << "" << QStringList{"cursor: url('hand.cur')"} << 0;
    // The null preset turns the comparison of the preset off for this row. The 7 becomes the
    // strength, and the red comes from enter().
    QTest::newRow("Advanced Filter...")
        << "Dynamic Content" << "filter" << "Advanced Filter..." << int(Plain)
        << QStringList{"margin: 0", "filter: gray"} << "TFilterDlg" << QString() << "7" << ""
        << QStringList{"margin: 0", "filter: glow(strength=7,color=#FF0000)"} << 1;
    QTest::newRow("Other Filter...")
        << "Dynamic Content" << "filter" << "Other Filter..." << int(Plain) << QStringList{"filter: gray"}
        << "QInputDialog" << "Property Value|Enter a value for this property:|" << "blur(add=1)" << ""
        << QStringList{"filter: blur(add=1)"} << 0;
}

void TestEditingPaths::pickerChoice()
{
    runPickerChoice([](const QString &text) { return text; });
}

void TestEditingPaths::pickerChoiceTranslated_data()
{
    pickerChoice_data();
}

namespace {

// Shows the catalogue's texts in capitals, as a translation would show them in another
// language.
class CapitalsTranslator : public QTranslator
{
public:
    // A null string means that this translator has no text, so Qt goes on to the source text.
    // Everything outside the catalogue, such as the OK button that pressOk looks for, keeps its
    // wording.
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        return qstrcmp(context, "PropertyCatalogue") == 0 ? QString::fromUtf8(sourceText).toUpper() : QString();
    }
    // The base class counts a translator without a loaded file as empty, but this one makes its
    // texts in code.
    bool isEmpty() const override { return false; }
};

} // namespace

// The lists show translated categories and choices, and still act on the catalogue's own.
void TestEditingPaths::pickerChoiceTranslated()
{
    CapitalsTranslator capitals;
    // Installed before runPickerChoice opens the window, so the lists are filled with the capitals
    // from the start.
    QCoreApplication::installTranslator(&capitals);
    // The guard also runs when a check leaves the function early. It is declared after the
    // translator, so it removes it before the object is destroyed.
    const auto restore = qScopeGuard([&] { QCoreApplication::removeTranslator(&capitals); });
    // Choices ending in dots come from the catalogue and appear translated: "Number..." is looked
    // up as "NUMBER...".
    runPickerChoice([](const QString &text) { return text.endsWith(QLatin1String("...")) ? text.toUpper() : text; });
    const QString description = m_window->Label1()->text();
    // An empty text would equal its own upper case, so it is ruled out before the comparison.
    QVERIFY(!description.trimmed().isEmpty());
    QCOMPARE(description, description.toUpper());
}

// Runs one row from picking the category to the finished line. `shown` turns the catalogue's name
// of a choice into the text the list displays, which is the only thing in which the two callers
// differ.
void TestEditingPaths::runPickerChoice(const std::function<QString(const QString &)> &shown)
{
    QFETCH(QString, category);
    QFETCH(QString, property);
    QFETCH(QString, choice);
    QFETCH(int, setting);
    QFETCH(QStringList, lines);
    QFETCH(QString, dialog);
    QFETCH(QString, preset);
    QFETCH(QString, value);
    QFETCH(QString, unit);
    QFETCH(QStringList, expected);
    QFETCH(int, written);

    TCSSWin *w = makeWindow();
    setLines(lines);
    w->options().settings().RgbColorNotation = setting & RgbNotation;
    w->options().settings().AdvancedColorDialog = setting & AdvancedColors;

    // Without a translator installed, translate() hands the category back unchanged, so this line
    // serves both callers. Property names are looked up as they are, since they are CSS.
    clickItem(w->LB1(), QCoreApplication::translate("PropertyCatalogue", category.toUtf8().constData()));
    clickItem(w->LB2(), property);
    // Created before the double click, because the dialog may open while that click is still being
    // handled.
    DialogAnswerer answerer(Answer::Ok, value, unit);
    doubleClickItem(w->LB3(), shown(choice));
    QTRY_COMPARE(answerer.seen().count, 1);
    QCOMPARE(answerer.seen().className, dialog);
    if (!preset.isNull())
        QCOMPARE(answerer.seen().preset, preset);

    // The line may be written only after the dialog has closed, so this check waits for it, and
    // the plain checks follow.
    QTRY_COMPARE(w->document()->propertyLines(), expected);
    QCOMPARE(w->document()->selectedLine(), written);
    QVERIFY(w->document()->isModified());
    // Counted again at the end, to catch a second dialog opened after the first was answered.
    QCOMPARE(answerer.seen().count, 1);
}

void TestEditingPaths::pickerChoiceCancelled_data()
{
    pickerChoice_data();
}

void TestEditingPaths::pickerChoiceCancelled()
{
    QFETCH(QString, category);
    QFETCH(QString, property);
    QFETCH(QString, choice);
    QFETCH(int, setting);
    QFETCH(QStringList, lines);
    QFETCH(QString, dialog);

    TCSSWin *w = makeWindow();
    setLines(lines);
    // The rgb option is left alone, since it matters only for a value that gets written.
    w->options().settings().AdvancedColorDialog = setting & AdvancedColors;

    clickItem(w->LB1(), category);
    clickItem(w->LB2(), property);
    QVERIFY(itemOf(w->LB3(), choice));
    itemOf(w->LB3(), choice)->setSelected(true);
    w->LB3()->setCurrentItem(itemOf(w->LB3(), choice));
    DialogAnswerer answerer(Answer::Cancel, QString());
    // A zero timer starts the handler from the event loop, so this function reaches its waiting
    // checks even if the handler does not return while the dialog is up.
    QTimer::singleShot(0, w, &TCSSWin::LB3DblClick);
    QTRY_COMPARE(answerer.seen().count, 1);
    QCOMPARE(answerer.seen().className, dialog);
    // The dialog has to be gone before the lines are compared, or a late change would slip past.
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(w->document()->propertyLines(), lines);
    QVERIFY(!w->document()->isModified());
}

void TestEditingPaths::plainChoiceKeepsTheMarker()
{
    TCSSWin *w = makeWindow();
    setLines({"font-weight: normal !important", "color: red"});
    clickItem(w->LB1(), QStringLiteral("Fonts"));
    clickItem(w->LB2(), QStringLiteral("font-weight"));
    doubleClickItem(w->LB3(), QStringLiteral("bold"));
    QCOMPARE(w->document()->propertyLines(), (QStringList{"font-weight: bold !important", "color: red"}));
    QCOMPARE(w->document()->selectedLine(), 0);
    QVERIFY(w->document()->isModified());

    // The same choice again changes nothing and records no step.
    w->document()->SetModified(false);
    // The number of undo steps is taken before the second double click, so an edit that changes
    // nothing but still records a step is noticed.
    const int steps = w->undoHistory()->stack()->count();
    doubleClickItem(w->LB3(), QStringLiteral("bold"));
    QCOMPARE(w->document()->propertyLines(), (QStringList{"font-weight: bold !important", "color: red"}));
    QVERIFY(!w->document()->isModified());
    QCOMPARE(w->undoHistory()->stack()->count(), steps);
}

// Every editor opened on a value it can only partly read, closed with OK untouched, on
// both paths: the line stays byte for byte, unmodified, with no undo step.
void TestEditingPaths::okWithoutChangeKeepsTheLine_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<int>("setting");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("dialog");

    const struct
    {
        const char *category, *property, *choice;
        int setting;
        const char *line, *dialog;
    } rows[] = {
        {"Fonts", "color", "Color...", Plain, "color: rgba(0, 0, 0, .5) !important", "QColorDialog"},
        {"Fonts", "color", "Color...", AdvancedColors, "color: rgba(0, 0, 0, .5) !important", "TColorForm"},
        {"Fonts", "color", "Color...", AdvancedColors, "color: var(--bs-body-color)", "TColorForm"},
        {"Fonts", "color", "Color...", Plain, "color: var(--bs-body-color) !important", "QColorDialog"},
        {"Backgrounds", "background-color", "Other Color...", RgbNotation, "background-color: transparent", "QColorDialog"},
        {"Backgrounds", "background-color", "Other Color...", AdvancedColors, "background-color: hsl(210 50% 40% / .5)", "TColorForm"},
        {"Dimensions", "width", "Number...", Plain, "width: calc(100% - 2rem)", "TNumDlg"},
        {"Fonts", "font-size", "Other Size...", Plain, "font-size: 2rem !important", "TNumDlg"},
        {"Dimensions", "width", "Number...", Plain, "width: 10", "TNumDlg"},
        {"Borders & Outlines", "border", "Value...", Plain, "border: 1px solid var(--bs-border-color) !important", "TBorderDlg"},
        {"Borders & Outlines", "border", "Value...", AdvancedColors, "border: 2rem dashed rgba(0,0,0,.2)", "TBorderDlg"},
        {"Fonts", "font-family", "Other Font...", Plain, "font-family: var(--bs-font-sans-serif)", "TFontDlg"},
        {"Backgrounds", "background-image", "Image...", Plain, "background-image: url(\"a.png\") !important", "TURLDlg"},
        {"Dynamic Content", "filter", "Advanced Filter...", Plain, "filter: glow(strength=5, color=#f00) !important", "TFilterDlg"},
    };
    // Each of the 14 values gets two tests, one for each path. The entry tests carry an empty
    // category, and the test function takes that as the sign to open the line itself.
    for (const auto &row : rows) {
        for (const char *path : {"picker", "entry"}) {
            // path is a plain char pointer, and comparing it with a literal directly would compare
            // addresses. The string_view on the next line makes it a comparison of text.
            QTest::addRow("%s %s %s", path, row.line, row.dialog)
                << QString::fromLatin1(path == std::string_view("picker") ? row.category : "")
                << row.property << row.choice << row.setting << row.line << row.dialog;
        }
    }
}

void TestEditingPaths::okWithoutChangeKeepsTheLine()
{
    QFETCH(QString, category);
    QFETCH(QString, property);
    QFETCH(QString, choice);
    QFETCH(int, setting);
    QFETCH(QString, line);
    QFETCH(QString, dialog);

    TCSSWin *w = makeWindow();
    // The second line is there to show that closing the editor leaves the neighbouring line alone
    // too.
    const QStringList lines{line, QStringLiteral("margin: 0")};
    setLines(lines);
    w->options().settings().RgbColorNotation = setting & RgbNotation;
    // Set in both directions for every row, because the expected dialog class depends on it:
    // QColorDialog without the option, TColorForm with it.
    w->options().settings().AdvancedColorDialog = setting & AdvancedColors;
    const int steps = w->undoHistory()->stack()->count();

    DialogAnswerer answerer(Answer::OkUnchanged, QString());
    if (category.isEmpty()) {
        w->document()->setSelectedLine(0);
        // The click handler runs first, as it would for a real double click, and the double-click
        // handler follows from the event loop.
        w->BoxClick();
        QTimer::singleShot(0, w, &TCSSWin::BoxDblClick);
    } else {
        clickItem(w->LB1(), category);
        clickItem(w->LB2(), property);
        QVERIFY(itemOf(w->LB3(), choice));
        w->LB3()->setCurrentItem(itemOf(w->LB3(), choice));
        if (choice == QLatin1String("Advanced Filter..."))
            w->document()->setSelectedLine(0);
        QTimer::singleShot(0, w, &TCSSWin::LB3DblClick);
    }
    QTRY_COMPARE(answerer.seen().count, 1);
    QCOMPARE(answerer.seen().className, dialog);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    // Three separate things have to hold: the text is the same, the document is not marked as
    // changed, and the undo stack has not grown.
    QCOMPARE(w->document()->propertyLines(), lines);
    QVERIFY(!w->document()->isModified());
    QCOMPARE(w->undoHistory()->stack()->count(), steps);
}

// With no line to read, the standard dialog opens with what it held last.
void TestEditingPaths::colourDialogKeepsItsLastColour()
{
    TCSSWin *w = makeWindow();
    w->options().settings().AdvancedColorDialog = false;
    setLines({"margin: 0"});
    clickItem(w->LB1(), QStringLiteral("Borders & Outlines"));
    clickItem(w->LB2(), QStringLiteral("border-color"));
    {
        // The inner block ends this answerer before the next one is created, so that only one is
        // there to answer the second dialog.
        DialogAnswerer answerer(Answer::Ok, QStringLiteral("#123456"));
        doubleClickItem(w->LB3(), QStringLiteral("Color..."));
        QTRY_COMPARE(answerer.seen().count, 1);
    }
    QCOMPARE(w->document()->propertyLines(), (QStringList{"margin: 0", "border-color: #123456"}));
    // Puts the rule back to one line without a colour. The preset checked below can then only come
    // from the dialog's previous use.
    setLines({"margin: 0"});
    clickItem(w->LB2(), QStringLiteral("border-top-color"));
    DialogAnswerer answerer(Answer::Ok, QStringLiteral("#654321"));
    doubleClickItem(w->LB3(), QStringLiteral("Color..."));
    QTRY_COMPARE(answerer.seen().count, 1);
    QCOMPARE(answerer.seen().preset, QStringLiteral("#123456"));
    QCOMPARE(w->document()->propertyLines(), (QStringList{"margin: 0", "border-top-color: #654321"}));
}

// ---- entry path

void TestEditingPaths::entryPath_data()
{
    // entryPath sets no colour option, so the colour rows expect the dialog that a newly opened
    // window uses, TColorForm.
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("colour keeps the marker")
        << QStringList{"margin: 0", "color: red !important"} << 1 << "TColorForm" << "#FF0000" << "#00FF00" << ""
        << QStringList{"margin: 0", "color: lime !important"};
    // The name is written in lower case after the edit, while the custom property further down
    // keeps its capital.
    QTest::newRow("name written lower case")
        << QStringList{"Color: #0080c0"} << 0 << "TColorForm" << "#0080C0" << "#00FF00" << ""
        << QStringList{"color: #00ff00"};
    // The preset shows only the colour. The alpha of .5 is kept aside and goes back into the new
    // value with the same spacing.
    QTest::newRow("alpha kept in the value's notation")
        << QStringList{"color: rgba(0, 0, 0, .5) !important"} << 0 << "TColorForm" << "#000000" << "#FF0000" << ""
        << QStringList{"color: rgba(255, 0, 0, .5) !important"};
    QTest::newRow("rem read and kept")
        << QStringList{"font-size: 2rem !important"} << 0 << "TNumDlg" << "2|Root Ems (rem)" << "1.5" << "Root Ems (rem)"
        << QStringList{"font-size: 1.5rem !important"};
    QTest::newRow("number keeps the marker")
        << QStringList{"z-index: 3 !important"} << 0 << "TNumDlg" << "3|" << "7" << "" << QStringList{"z-index: 7 !important"};
    QTest::newRow("border")
        << QStringList{"border: 0.5em groove #abc"} << 0 << "TBorderDlg" << "Border|0.5 Ems (em)|groove" << "inset"
        << "" << QStringList{"border: 0.5em inset #abc"};
    // An empty address is accepted as an answer and gives an empty url, not a removed line.
    QTest::newRow("address emptied")
        << QStringList{"background-image: url('img/a.gif')"} << 0 << "TURLDlg" << "img/a.gif" << "" << ""
        << QStringList{"background-image: url('')"};
    QTest::newRow("font family")
        << QStringList{"font-family: Arial !important"} << 0 << "TFontDlg" << "Arial" << "Georgia" << ""
        << QStringList{"font-family: Georgia !important"};
    QTest::newRow("filter kind opens the builder")
        << QStringList{"filter: glow(strength=3,color=#00FF00)"} << 0 << "TFilterDlg" << "Glow" << "9" << ""
        << QStringList{"filter: glow(strength=9,color=#FF0000)"};
    QTest::newRow("shorthand edited as text")
        << QStringList{"font: bold 12px Arial"} << 0 << "QInputDialog"
        << "Edit Value|Enter a new value for font:|bold 12px Arial" << "italic" << "" << QStringList{"font: italic"};
    // Opening the line edits the whole value as text, whereas the picker's "Other Cursor..." opens
    // the address dialog for the same property.
    QTest::newRow("cursor edited as text")
        << QStringList{"cursor: url('hand.cur')"} << 0 << "QInputDialog"
        << "Edit Value|Enter a new value for cursor:|url('hand.cur')" << "move" << "" << QStringList{"cursor: move"};
    // The name of a custom property says nothing about its type, so the value decides: a hex
    // colour opens the colour dialog, and 1rem further down opens the text dialog.
    QTest::newRow("custom property colour: the colour dialog, hex kept")
        << QStringList{"margin: 0", "--bs-btn-bg: #0d6efd"} << 1 << "TColorForm" << "#0D6EFD" << "#FF0000" << ""
        << QStringList{"margin: 0", "--bs-btn-bg: #ff0000"};
    // CSS treats custom property names as case-sensitive, so changing the capital would make this
    // a different property. The numbers 13, 110 and 253 are the 0D, 6E and FD of the preset.
    QTest::newRow("custom property colour: rgb() and the name's case kept")
        << QStringList{"--Brand: rgb(13, 110, 253) !important"} << 0 << "TColorForm" << "#0D6EFD" << "#FF0000" << ""
        << QStringList{"--Brand: rgb(255, 0, 0) !important"};
    QTest::newRow("custom property that is no colour edited as text")
        << QStringList{"--gap: 1rem"} << 0 << "QInputDialog" << "Edit Value|Enter a new value for --gap:|1rem"
        << "2rem" << "" << QStringList{"--gap: 2rem"};
    QTest::newRow("unknown property edited as text")
        << QStringList{"-moz-opacity: 0.5"} << 0 << "QInputDialog"
        << "Edit Value|Enter a new value for -moz-opacity:|0.5" << "1" << "" << QStringList{"-moz-opacity: 1"};
}

void TestEditingPaths::entryPath()
{
    QFETCH(QStringList, lines);
    QFETCH(int, line);
    QFETCH(QString, dialog);
    QFETCH(QString, preset);
    QFETCH(QString, value);
    QFETCH(QString, unit);
    QFETCH(QStringList, expected);

    TCSSWin *w = makeWindow();
    setLines(lines);
    PropertyListView *box = w->Box();
    // The clicks go to the middle of the row's rectangle, so the test passes through the view's
    // own mouse handling.
    const QPoint at = box->visualRect(box->model()->index(line, 0)).center();
    DialogAnswerer answerer(Answer::Ok, value, unit);
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, at);
    // Checked between the two clicks, because the double click has to open the line that the first
    // one selected.
    QCOMPARE(w->document()->selectedLine(), line);
    QTest::mouseDClick(box->viewport(), Qt::LeftButton, {}, at);
    QTRY_COMPARE(answerer.seen().count, 1);
    QCOMPARE(answerer.seen().className, dialog);
    QCOMPARE(answerer.seen().preset, preset);
    QTRY_COMPARE(w->document()->propertyLines(), expected);
    QCOMPARE(w->document()->selectedLine(), line);
    QVERIFY(w->document()->isModified());
}

void TestEditingPaths::entryPathCancelled()
{
    TCSSWin *w = makeWindow();
    const QStringList lines{"color: red !important", "margin: 2px"};
    for (int line = 0; line < lines.size(); ++line) {
        // The lines are set anew for both passes, one opening the colour editor and one the number
        // editor, so neither pass depends on the other.
        setLines(lines);
        w->document()->setSelectedLine(line);
        DialogAnswerer answerer(Answer::Cancel, QString());
        QTimer::singleShot(0, w, &TCSSWin::BoxDblClick);
        QTRY_COMPARE(answerer.seen().count, 1);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(w->document()->propertyLines(), lines);
        QVERIFY(!w->document()->isModified());
    }
}

// A property a theme defines twice: the dialog opens on the colour of the root's definition.
void TestEditingPaths::colourOpensOnTheThemeColour()
{
    TCSSWin *w = makeWindow();
    w->document()->replaceSheet(ParseStyleText(QStringLiteral(
        ":root, [data-bs-theme=light] { --bs-body-color: #212529 } [data-bs-theme=dark] { --bs-body-color: #dee2e6 }"
        " body { color: var(--bs-body-color) }")));
    // The parsed sheet has three rules, the root's, the dark theme's and the body's, so index 2 is
    // the body rule with the variable in it.
    w->document()->setCurrentRule(2);
    w->document()->setSelectedLine(0);
    DialogAnswerer answerer(Answer::Cancel, QString());
    QTimer::singleShot(0, w, &TCSSWin::BoxDblClick);
    QTRY_COMPARE(answerer.seen().count, 1);
    // This is the value from the first rule. Taking the later definition would give #DEE2E6
    // instead.
    QCOMPARE(answerer.seen().preset, QStringLiteral("#212529"));
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(w->document()->propertyLines(), QStringList{QStringLiteral("color: var(--bs-body-color)")});
}

// ---- the pickers and the property commands in the window

void TestEditingPaths::pickersFollowTheLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("choice");
    // "bolder" begins with "bold", so a search that stops at the first partial match would mark
    // the wrong choice.
    QTest::newRow("bolder wins over bold") << "font-weight: bolder" << "Fonts" << "font-weight" << "bolder";
    QTest::newRow("bold") << "font-weight: bold" << "Fonts" << "font-weight" << "bold";
    QTest::newRow("lower-case serif") << "font-family: serif" << "Fonts" << "font-family" << "Other Font...";
}

void TestEditingPaths::pickersFollowTheLine()
{
    QFETCH(QString, line);
    QFETCH(QString, category);
    QFETCH(QString, property);
    QFETCH(QString, choice);
    TCSSWin *w = makeWindow();
    // The line under test comes second, so that it can be reached from the margin line with one
    // press of the down key.
    setLines({"margin: 0", line});

    // Picking the property by hand...
    clickItem(w->LB1(), category);
    clickItem(w->LB2(), property);
    QVERIFY(w->LB3()->currentItem());
    QCOMPARE(w->LB3()->currentItem()->text(), choice);
    QVERIFY(w->LB3()->currentItem()->isSelected());

    // ...and clicking the line agree.
    clickItem(w->LB1(), QStringLiteral("Lists"));
    // The pickers were moved to another category just above, so agreement after this click cannot
    // be left over from the picks by hand.
    PropertyListView *box = w->Box();
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, box->visualRect(box->model()->index(1, 0)).center());
    QCOMPARE(w->LB1()->currentItem()->text(), category);
    QCOMPARE(w->LB2()->currentItem()->text(), property);
    QCOMPARE(w->LB3()->currentItem()->text(), choice);

    // ...and so does reaching the line with the arrow keys.
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, box->visualRect(box->model()->index(0, 0)).center());
    // Shows that the pickers have moved to margin, so the matches after the key press are the
    // key's doing.
    QCOMPARE(w->LB2()->currentItem()->text(), QStringLiteral("margin"));
    QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(w->document()->selectedLine(), 1);
    QCOMPARE(w->LB1()->currentItem()->text(), category);
    QCOMPARE(w->LB2()->currentItem()->text(), property);
    QCOMPARE(w->LB3()->currentItem()->text(), choice);
}

void TestEditingPaths::pickerWidths()
{
    TCSSWin *w = makeWindow();
    w->Panel2()->resize(580, w->Panel2()->height());
    QCOMPARE(w->Panel2()->width(), 580);
    // 580 does not divide by three: two lists get 193 each, and the last takes the remaining 194,
    // so that no pixel is left over.
    QCOMPARE(w->LB1()->width(), 193);
    QCOMPARE(w->LB2()->width(), 193);
    QCOMPARE(w->LB3()->width(), 194);
}

void TestEditingPaths::contextMenuBelowTheLastLine()
{
    TCSSWin *w = makeWindow();
    setLines({"color: red !important", "margin: 0"});
    w->document()->setSelectedLine(0);
    PropertyListView *box = w->Box();
    const QRect last = box->visualRect(box->model()->index(1, 0));
    // The menu is asked for 8 pixels below the last line, so there has to be free space there, or
    // the point would lie outside the view.
    QVERIFY(last.bottom() + 10 < box->viewport()->height());
    emit box->customContextMenuRequested(QPoint(last.center().x(), last.bottom() + 8));
    QMenu *popup = w->propertyPopup();
    QTRY_VERIFY(popup->isVisible());
    QStringList enabled;
    const QList<QAction *> actions = popup->actions();
    for (const QAction *a : actions) {
        if (!a->isSeparator() && a->isEnabled())
            enabled << a->text();
    }
    QCOMPARE(enabled, QStringList{"New Property..."});
    QCOMPARE(w->document()->selectedLine(), -1);
    // Hidden before the second request, so that the next wait for visibility tells of a menu shown
    // again.
    popup->hide();

    // Over the important line everything is offered and the mark shows.
    emit box->customContextMenuRequested(box->visualRect(box->model()->index(0, 0)).center());
    QTRY_VERIFY(popup->isVisible());
    for (const QAction *a : popup->actions())
        QVERIFY2(a->isEnabled(), qPrintable(a->text()));
    QVERIFY(popup->actions().constLast()->isChecked());
    QCOMPARE(w->document()->selectedLine(), 0);
    popup->hide();
}

void TestEditingPaths::newProperty_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("selected");
    // The rule starts with "Color: blue". Typing "color" replaces that line, while "Color" adds
    // another line at the end.
    QTest::newRow("lower case replaces") << "color" << QStringList{"color: red", "margin: 0"} << 0;
    // The pickers then follow the property and select its first line.
    QTest::newRow("capital appends") << "Color" << QStringList{"Color: blue", "margin: 0", "Color: red"} << 0;
}

void TestEditingPaths::newProperty()
{
    QFETCH(QString, name);
    QFETCH(QStringList, expected);
    QFETCH(int, selected);
    TCSSWin *w = makeWindow();
    setLines({"Color: blue", "margin: 0"});
    // For this dialog the third argument is the property's name and the second its value.
    DialogAnswerer answerer(Answer::Ok, QStringLiteral("red"), name);
    QTimer::singleShot(0, w->menuAction("NewProperty1Click"), &QAction::trigger);
    QTRY_COMPARE(answerer.seen().count, 1);
    QCOMPARE(answerer.seen().className, QStringLiteral("TCSSPropDlg"));
    QTRY_COMPARE(w->document()->propertyLines(), expected);
    QCOMPARE(w->document()->selectedLine(), selected);
    QVERIFY(w->document()->isModified());
    // The picker shows the lower-case name whichever way it was typed. A missing current item
    // becomes an empty string, so the comparison fails instead of reading a null pointer.
    QCOMPARE(w->LB2()->currentItem() ? w->LB2()->currentItem()->text() : QString(), QStringLiteral("color"));
}

void TestEditingPaths::markImportantTwice()
{
    TCSSWin *w = makeWindow();
    setLines({"margin: 0", "color: red"});
    w->document()->setSelectedLine(1);
    QAction *mark = w->menuAction("MarkImportant1Click");
    mark->trigger();
    QCOMPARE(w->document()->propertyLines(), (QStringList{"margin: 0", "color: red !important"}));
    QVERIFY(w->document()->isModified());
    // Cleared between the two triggers, so the last check shows that taking the mark away counts
    // as a change of its own.
    w->document()->SetModified(false);
    mark->trigger();
    QCOMPARE(w->document()->propertyLines(), (QStringList{"margin: 0", "color: red"}));
    QCOMPARE(w->document()->selectedLine(), 1);
    QVERIFY(w->document()->isModified());
}

QTEST_MAIN(TestEditingPaths)
#include "tst_editingpaths.moc"
