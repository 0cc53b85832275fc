/*
 * Drives the editor dialogs for numbers, borders, fonts, addresses and filters through their
 * widgets and checks what they show and what text they give back. Where a test runs a dialog
 * modally, it first hands whenModal a callback, then calls Execute; the callback notes the opening
 * state, changes fields and closes the dialog, and the results are compared after Execute returns.
 * Other tests fill a dialog with preset or call its handlers directly, so that no modal loop is
 * needed. Tables in _data slots supply the rows for the test of the same name.
 */
#include "TestSupport.h"

#include "app/editors/EditorHelp.h"
#include "app/editors/HoverCheckBox.h"
#include "app/editors/NumberSpinBox.h"
#include "app/editors/SwatchButton.h"
#include "app/editors/TabRows.h"
#include "app/editors/TBorderDlg.h"
#include "core/settings/SettingsStore.h"
#include "app/editors/TFilterDlg.h"
#include "app/editors/TFontDlg.h"
#include "app/editors/TNumDlg.h"
#include "app/editors/TURLDlg.h"
#include "core/editors/UnitTable.h"

#include <QComboBox>
#include <QFileDialog>
#include <QImage>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

using TestSupport::whenModal;

class TestEditorDialogs : public QObject
{
    Q_OBJECT

private slots:
    void numberDialog_data();
    void numberDialog();
    void numberDialogCancel();
    void numberDialogConverts_data();
    void numberDialogConverts();
    void enterInUnitFieldCloses();
    void numberFieldRefusesLetters();
    void borderDialog_data();
    void borderDialog();
    void borderRadioFollowsFocus();
    void fontBoxesFollowText();
    void fontBoxesWriteText();
    void fontTypingChecksWithoutChangingText();
    void fontExample();
    void fontCancelReturnsEmpty();
    void urlDialogCaptionAndBrowse_data();
    void urlDialogCaptionAndBrowse();
    void urlBrowseMakesRelativeAddress();
    void pictureChooserPreview();
    void filterTabFromLine_data();
    void filterTabFromLine();
    void filterOtherTabWins();
    void filterTabsInRows();
    void helpTopics_data();
    void helpTopics();
};

void TestEditorDialogs::numberDialog_data()
{
    QTest::addColumn<QString>("preset");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("typed");       // replaces the number before OK when not empty
    QTest::addColumn<bool>("decimal");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("shownUnit");
    QTest::addColumn<QString>("value");

    QTest::addRow("points") << "12" << 0 << "" << false << "12" << "Points (pt)" << "12pt";
    QTest::addRow("decimal ems") << "1.5" << 3 << "" << true << "1.5" << "Ems (em)" << "1.5em";
    // The field shows a zero before the point, but the composed value drops it again, so .5 goes
    // in and .5em comes out.
    QTest::addRow("leading point") << ".5" << 3 << "" << true << "0.5" << "Ems (em)" << ".5em";
    QTest::addRow("word opens as zero") << "auto" << -1 << "" << false << "0" << "" << "0";
    // The dialog opens without a unit and none is chosen. A plain 10 then gets points on OK, while
    // the zero of the row before stays bare.
    QTest::addRow("ten defaults to points") << "0" << -1 << "10" << false << "0" << "" << "10pt";
    // These three rows pin where the default unit starts: 0.4 and 0.5 stay bare, 1.5 becomes
    // 1.5pt. The preset 0.1 is there to open the field in decimal mode.
    QTest::addRow("0.4 keeps no unit") << "0.1" << -1 << "0.4" << true << "0.1" << "" << ".4";
    QTest::addRow("0.5 keeps no unit") << "0.1" << -1 << "0.5" << true << "0.1" << "" << ".5";
    QTest::addRow("1.5 defaults to points") << "0.1" << -1 << "1.5" << true << "0.1" << "" << "1.5pt";
    QTest::addRow("negative pixels") << "0" << 2 << "-3" << false << "0" << "Pixels (px)" << "-3px";
    // A lone minus sign is no number. It reads as zero, and zero gets no default unit.
    QTest::addRow("cleared field is zero") << "7" << -1 << "-" << false << "7" << "" << "0";
    // The field opened in whole-number mode and stays in it, yet the typed fraction has to survive
    // into the value.
    QTest::addRow("point typed into a whole number") << "12" << 2 << "1.5" << false << "12" << "Pixels (px)" << "1.5px";
    QTest::addRow("rem") << "2" << 9 << "" << false << "2" << "Root Ems (rem)" << "2rem";
}

void TestEditorDialogs::numberDialog()
{
    QFETCH(QString, preset);
    QFETCH(int, unit);
    QFETCH(QString, typed);
    QFETCH(bool, decimal);
    QFETCH(QString, shown);
    QFETCH(QString, shownUnit);
    QFETCH(QString, value);

    TNumDlg dialog;
    QString seenNumber, seenUnit, selected;
    bool seenFocus = false;
    // Registered before Execute, which does not return until the dialog is closed. The locals
    // captured by reference are therefore still alive when the callback runs.
    whenModal(qApp, [&](QWidget *modal) {
        QCOMPARE(modal, &dialog);
        seenNumber = dialog.m_numberField->text();
        seenUnit = dialog.m_unitBox->currentText();
        // Read before anything is typed: the whole number should be selected on opening, so that
        // the first key replaces it.
        selected = dialog.m_numberField->findChild<QLineEdit *>()->selectedText();
        seenFocus = dialog.m_numberField->hasFocus();
        // Real key events are sent instead of setting the text, so the field's own filtering of
        // keys takes part.
        if (!typed.isEmpty()) {
            dialog.m_numberField->findChild<QLineEdit *>()->clear();
            QTest::keyClicks(dialog.m_numberField, typed);
        }
        dialog.okButton()->click();
    });
    QVERIFY(dialog.Execute(preset, unit));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Numeric Value"));
    QCOMPARE(dialog.m_numberField->mode() == NumberMode::Decimal, decimal);
    QCOMPARE(seenNumber, shown);
    QCOMPARE(selected, shown);
    QVERIFY(seenFocus);
    QCOMPARE(seenUnit, shownUnit);
    // The dialog only holds number and unit as separate texts; the final CSS value is put together
    // here, as a caller would do it.
    QCOMPARE(ComposeNumberValue(dialog.numberText(), dialog.unitText(), UnitUse::WithUnit), value);
}

// All rows start from 24px. Converting divides by the base font size: 24 / 16 is 1.5rem and 24 /
// 12 is 2rem. Without converting, only the unit changes and 24 stays.
void TestEditorDialogs::numberDialogConverts_data()
{
    QTest::addColumn<bool>("convert");
    QTest::addColumn<bool>("control");
    QTest::addColumn<int>("base");
    QTest::addColumn<QString>("expected");

    QTest::addRow("plain change keeps the number") << false << false << 16 << "24rem";
    QTest::addRow("Convert ticked") << true << false << 16 << "1.5rem";
    QTest::addRow("Ctrl held") << false << true << 16 << "1.5rem";
    QTest::addRow("other base") << true << false << 12 << "2rem";
}

void TestEditorDialogs::numberDialogConverts()
{
    QFETCH(bool, convert);
    QFETCH(bool, control);
    QFETCH(int, base);
    QFETCH(QString, expected);
    TNumDlg dialog;
    whenModal(qApp, [&](QWidget *) {
        dialog.m_convertCheck->setChecked(convert);
        dialog.m_baseFontField->setValue(base);
        // Ctrl must be down before the unit changes, because it is looked at while the change is
        // handled. It goes up again before OK is clicked.
        if (control)
            QTest::keyPress(&dialog, Qt::Key_Control, Qt::ControlModifier);
        dialog.m_unitBox->setCurrentIndex(UnitIndex::Rem);
        // QComboBox sends activated only for a choice made by the user. Setting the index from
        // code does not send it, so the test does.
        emit dialog.m_unitBox->activated(UnitIndex::Rem);
        if (control)
            QTest::keyRelease(&dialog, Qt::Key_Control);
        dialog.okButton()->click();
    });
    QVERIFY(dialog.Execute(QStringLiteral("24"), UnitIndex::Px));
    QCOMPARE(ComposeNumberValue(dialog.numberText(), dialog.unitText(), UnitUse::WithUnit), expected);
    // The base is kept for the next dialog and stored at exit.
    QCOMPARE(dialog.baseFontSize(), base);
}

void TestEditorDialogs::numberDialogCancel()
{
    TNumDlg dialog;
    // The callback captures nothing and uses the widget it is given; Escape alone has to end the
    // dialog with a false result.
    whenModal(qApp, [](QWidget *modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    QVERIFY(!dialog.Execute(QStringLiteral("10"), -1));
    QCOMPARE(dialog.unitText(), QString()); // the unit rule runs only on OK
}

void TestEditorDialogs::enterInUnitFieldCloses()
{
    TNumDlg dialog;
    whenModal(qApp, [&](QWidget *) {
        dialog.m_unitBox->setFocus(Qt::TabFocusReason);
        // Selecting the text first makes the typed "px" replace the unit shown for points instead
        // of being added to it.
        dialog.m_unitBox->lineEdit()->selectAll();
        QTest::keyClicks(dialog.m_unitBox->lineEdit(), QStringLiteral("px"));
        // No button is clicked here, so Execute returns only if Return in the combo box's line
        // edit reaches the dialog.
        QTest::keyClick(dialog.m_unitBox->lineEdit(), Qt::Key_Return);
    });
    QVERIFY(dialog.Execute(QStringLiteral("5"), 0));
    QCOMPARE(ComposeNumberValue(dialog.numberText(), dialog.unitText(), UnitUse::WithUnit), QStringLiteral("5px"));
}

void TestEditorDialogs::numberFieldRefusesLetters()
{
    NumberSpinBox spin;
    spin.show();
    // An empty field makes the result depend on the typed keys alone.
    spin.setText(QString());
    // A point is taken whenever it is typed, in whole-number mode too.
    QTest::keyClicks(&spin, QStringLiteral("1a.5"));
    QCOMPARE(spin.text(), QStringLiteral("1.5"));
    spin.setMode(NumberMode::Decimal);
    spin.setText(QString());
    // The letter and the second point are both refused, but the digits after them are still taken,
    // which gives 1.52.
    QTest::keyClicks(&spin, QStringLiteral("1a.5.2"));
    QCOMPARE(spin.text(), QStringLiteral("1.52"));
    // A step adds one whole unit and leaves the fraction as it is, so 1.52 becomes 2.52.
    spin.stepBy(1);
    QCOMPARE(spin.text(), QStringLiteral("2.52"));
}

// The columns follow one border value through the dialog: how it is split over the fields on
// opening, what is typed over the width, and what is written on OK. The shown text and the result
// differ where the dialog displays a value in another form than the one it keeps.
void TestEditorDialogs::borderDialog_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("resolved"); // "-" for none
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("exact");
    // "width|style|colour" as shown, each empty when not set.
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("typed"); // typed into the exact width field, or empty
    QTest::addColumn<QString>("result");

    // An empty value opens on thin and solid, and OK writes these two even if nothing was touched.
    // No colour is shown, so none is written.
    QTest::addRow("empty") << "border" << "" << "-" << "Border" << false << "thin|solid|" << "" << "thin solid";
    QTest::addRow("exact") << "border-top" << "1px dashed #FF0000" << "-" << "Border-Top" << true
                           << "1 Pixels (px)|dashed|FF0000" << "" << "1px dashed #FF0000";
    // Words the user left alone are given back as the value wrote them.
    QTest::addRow("preset and rgb") << "outline" << "medium double rgb(0,0,255)" << "-" << "Outline" << false
                                    << "medium|double|0000FF" << "" << "medium double rgb(0,0,255)";
    // The short colour is shown as AABBCC but written back as #abc, because the field was not
    // changed.
    QTest::addRow("decimal ems") << "border" << "0.5em groove #abc" << "-" << "Border" << true
                                 << "0.5 Ems (em)|groove|AABBCC" << "" << "0.5em groove #abc";
    QTest::addRow("thick alone") << "border-left" << "thick" << "-" << "Border-Left" << false << "thick||" << ""
                                 << "thick";
    // A width without a unit is shown with pixels selected, yet the untouched value goes back
    // without one.
    QTest::addRow("no unit kept") << "border" << "3" << "-" << "Border" << true << "3 Pixels (px)||" << "" << "3";
    QTest::addRow("colour name kept") << "border" << "1px solid red" << "-" << "Border" << true
                                      << "1 Pixels (px)|solid|FF0000" << "" << "1px solid red";
    // A variable has no colour to show, so the swatch stays unset, but the word must not be lost
    // from the result.
    QTest::addRow("rem and a variable kept") << "border" << "2rem solid var(--c)" << "-" << "Border" << true
                                             << "2 Root Ems (rem)|solid|" << "" << "2rem solid var(--c)";
    QTest::addRow("a width typed for a var() width writes no colour")
        << "border-top" << "var(--bs-border-width) solid" << "-" << "Border-Top" << false << "|solid|" << "2"
        << "2px solid";
    // With a resolved value the dialog can open on 1 pixel instead of leaving the width blank.
    // Typing 2 then replaces the var() width, so the result is 2px solid.
    QTest::addRow("a var() shown as it resolves")
        << "border-top" << "var(--bs-border-width) solid" << "1px solid" << "Border-Top" << true
        << "1 Pixels (px)|solid|" << "2" << "2px solid";
}

void TestEditorDialogs::borderDialog()
{
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(QString, resolved);
    QFETCH(QString, caption);
    QFETCH(bool, exact);
    QFETCH(QString, shown);
    QFETCH(QString, typed);
    QFETCH(QString, result);

    TBorderDlg dialog;
    bool seenExact = false;
    QString seen;
    whenModal(qApp, [&](QWidget *) {
        seenExact = dialog.m_exactWidthOption->isChecked();
        // The exact width and the preset word are alternatives, so only the one whose option is
        // checked goes into the text to compare.
        const QString width = seenExact ? dialog.m_exactWidthField->text() + QLatin1Char(' ') + dialog.cbType->currentText()
                                        : dialog.cbPreset->currentText();
        seen = width + QLatin1Char('|') + dialog.cbStyle->currentText() + QLatin1Char('|')
            + (dialog.Col->hasColor() ? EditorColor::toHex(dialog.Col->color()) : QString());
        if (!typed.isEmpty()) {
            // The option is switched along with the text, since the typed width counts only while
            // the exact width is chosen.
            dialog.m_exactWidthOption->setChecked(true);
            dialog.m_exactWidthField->setText(typed);
        }
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    // The dash stands for no resolved value at all, which is passed as nullopt and so stays
    // distinct from a resolved value that is empty.
    QVERIFY(dialog.Execute(name, value,
                           resolved == QLatin1String("-") ? std::nullopt : std::optional<QString>(resolved)));
    QCOMPARE(dialog.windowTitle(), caption);
    QCOMPARE(seenExact, exact);
    QCOMPARE(seen, shown);
    QCOMPARE(dialog.value(), result);
}

void TestEditorDialogs::borderRadioFollowsFocus()
{
    TBorderDlg dialog;
    dialog.preset(QStringLiteral("border"), QStringLiteral("thin dotted"));
    dialog.show();
    // Focus changes reach the widgets only in an active window, and the rest of the test depends
    // on them.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QVERIFY(dialog.m_presetWidthOption->isChecked());

    dialog.m_exactWidthField->setFocus(Qt::MouseFocusReason);
    QVERIFY(dialog.m_exactWidthOption->isChecked());
    dialog.cbPreset->setFocus(Qt::MouseFocusReason);
    QVERIFY(dialog.m_presetWidthOption->isChecked());
    // The unit box belongs to the exact width, so moving into it selects that option just as the
    // number field does.
    dialog.cbType->setFocus(Qt::TabFocusReason);
    QVERIFY(dialog.m_exactWidthOption->isChecked());
    // The style box belongs to neither width option, so focus there must leave the last choice
    // alone.
    dialog.cbStyle->setFocus(Qt::TabFocusReason);
    QVERIFY(dialog.m_exactWidthOption->isChecked());

    QTest::keyClick(&dialog, Qt::Key_Return);
    // The border opened as thin, so the exact width field never got a number. Choosing that option
    // through focus alone therefore writes 0px.
    QCOMPARE(dialog.value(), QStringLiteral("0px dotted"));
}

// Lists the captions in the order of the boxes, not in the order of the fonts in the text field.
// Expected lists must follow the box order.
static QStringList checkedCaptions(const TFontDlg &dialog)
{
    QStringList checked;
    for (const HoverCheckBox *box : dialog.boxes) {
        if (box->isChecked())
            checked << box->text();
    }
    return checked;
}

void TestEditorDialogs::fontBoxesFollowText()
{
    TFontDlg dialog;
    dialog.preset(QStringLiteral("Verdana, Arial, sans-serif"));
    // The boxes were set by the program: the field is left exactly as it was.
    QCOMPARE(dialog.m_fontListField->text(), QStringLiteral("Verdana, Arial, sans-serif"));
    QCOMPARE(checkedCaptions(dialog), (QStringList{"Verdana", "Arial", "Sans-serif"}));
    // Boxes can be looked up by object name as well as by position, so the name and its caption
    // have to stay paired.
    QCOMPARE(dialog.findChild<HoverCheckBox *>(QStringLiteral("CheckBox12"))->text(), QStringLiteral("Serif"));
}

void TestEditorDialogs::fontBoxesWriteText()
{
    TFontDlg dialog;
    dialog.preset(QStringLiteral("Verdana, Arial"));
    dialog.show();
    // Clicks near the left edge at half height, where the check mark is drawn. The click goes
    // through the mouse handling, so the box counts as changed by the user and the text field is
    // rewritten.
    const auto clickBox = [&dialog](int box) {
        QWidget *w = dialog.boxes[size_t(box)];
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
    };
    clickBox(9); // Georgia
    QCOMPARE(dialog.m_fontListField->text(), QStringLiteral("Verdana, Arial, Georgia"));
    // Unticking takes the font and its comma out of the middle of the list and leaves the others
    // in order.
    clickBox(1); // Arial off
    QCOMPARE(dialog.m_fontListField->text(), QStringLiteral("Verdana, Georgia"));
    // Arial Black stayed unchecked: the box change did not loop back through the text.
    QCOMPARE(checkedCaptions(dialog), (QStringList{"Verdana", "Georgia"}));
    // A font ticked after the generic family goes before it, with its spaces.
    dialog.m_fontListField->setText(QStringLiteral("Verdana, sans-serif"));
    // Setting the text sends no key event, so the handler is called by hand to bring the boxes in
    // line with the new list before the next click.
    dialog.Edit1KeyUp();
    clickBox(8); // Times New Roman
    QCOMPARE(dialog.m_fontListField->text(), QStringLiteral("Verdana, 'Times New Roman', sans-serif"));
}

void TestEditorDialogs::fontTypingChecksWithoutChangingText()
{
    TFontDlg dialog;
    dialog.preset(QString());
    dialog.show();
    // The keys arrive one at a time, so the boxes are matched again while the word is still
    // incomplete. Only Serif may be ticked at the end, not Sans-serif, which contains the same
    // letters.
    QTest::keyClicks(dialog.m_fontListField, QStringLiteral("serif"));
    QCOMPARE(dialog.m_fontListField->text(), QStringLiteral("serif"));
    QCOMPARE(checkedCaptions(dialog), QStringList{"Serif"});
}

void TestEditorDialogs::fontExample()
{
    TFontDlg dialog;
    // Box 10 is a generic family, not a font. The sample shows its caption but is drawn in Arial.
    dialog.CheckBox1MouseEnter(10);
    QCOMPARE(dialog.m_fontSample->text(), QStringLiteral("Sans-serif"));
    QCOMPARE(dialog.m_fontSample->font().family(), QStringLiteral("Arial"));
    QCOMPARE(dialog.m_fontSample->font().pointSize(), 10);
    dialog.CheckBox1MouseExit();
    QCOMPARE(dialog.m_fontSample->text(), QString());

    int missing = -1;
    // Only the first ten boxes name real fonts; the generic families start at 10 and are not
    // looked up. The loop stops at the first font that is not installed.
    for (int i = 0; i < 10 && missing < 0; ++i) {
        if (!QFontDatabase::families().contains(dialog.boxes[size_t(i)]->text(), Qt::CaseInsensitive))
            missing = i;
    }
    // The second half needs a missing font, so it is skipped on a machine that has all ten.
    if (missing < 0)
        QSKIP("every listed font is installed here");
    dialog.CheckBox1MouseEnter(missing);
    QCOMPARE(dialog.m_fontSample->text(), QStringLiteral("[Not available]"));
    // The notice uses the dialog's own font, since the requested one cannot be shown.
    QCOMPARE(dialog.m_fontSample->font().family(), dialog.font().family());
}

void TestEditorDialogs::fontCancelReturnsEmpty()
{
    TFontDlg dialog;
    whenModal(qApp, [&](QWidget *) { dialog.cancelButton()->click(); });
    // Cancel gives an empty text and not the list it was opened with, so a caller can tell it from
    // an unchanged OK.
    QCOMPARE(dialog.Execute(QStringLiteral("Arial")), QString());

    TFontDlg second;
    whenModal(qApp, [&](QWidget *) {
        second.m_fontListField->setText(QStringLiteral("Verdana, Times New Roman"));
        second.okButton()->click();
    });
    // Typed text is returned as it stands: no quotes are put around Times New Roman, unlike a font
    // added by its box.
    QCOMPARE(second.Execute(QStringLiteral("Arial")), QStringLiteral("Verdana, Times New Roman"));
}

void TestEditorDialogs::urlDialogCaptionAndBrowse_data()
{
    QTest::addColumn<bool>("image");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QString>("caption");
    QTest::addRow("image, saved sheet") << true << true << "Image URL";
    QTest::addRow("file, saved sheet") << false << true << "File URL";
    QTest::addRow("file, unsaved sheet") << false << false << "File URL";
}

void TestEditorDialogs::urlDialogCaptionAndBrowse()
{
    QFETCH(bool, image);
    QFETCH(bool, saved);
    QFETCH(QString, caption);

    QTemporaryDir dir;
    const QString sheet = dir.filePath(QStringLiteral("main.css"));
    // An empty file is enough: Browse depends on the style sheet having a place on disk, not on
    // its content.
    if (saved) {
        QFile file(sheet);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    TURLDlg dialog;
    dialog.setDocumentFileName(saved ? sheet : QStringLiteral("Untitled.css"));
    bool browseEnabled = false;
    QString selected;
    whenModal(qApp, [&](QWidget *) {
        browseEnabled = dialog.butBrowse->isEnabled();
        selected = dialog.m_addressField->selectedText();
        // The blanks at both ends and inside are deliberate, to show that the address is neither
        // trimmed nor encoded.
        dialog.m_addressField->setText(QStringLiteral(" pics/a b.gif "));
        dialog.okButton()->click();
    });
    // The address goes in as the text to edit and comes back through the same variable after OK.
    QString address = QStringLiteral("img/a.gif");
    QVERIFY(dialog.Execute(address, image ? UrlTarget::Image : UrlTarget::File));
    QCOMPARE(dialog.windowTitle(), caption);
    QCOMPARE(browseEnabled, saved);
    QCOMPARE(selected, QStringLiteral("img/a.gif"));
    QCOMPARE(address, QStringLiteral(" pics/a b.gif "));
}

void TestEditorDialogs::urlBrowseMakesRelativeAddress()
{
    TURLDlg dialog;
    dialog.setDocumentFileName(QStringLiteral("/site/css/main.css"));
    // Starts as the other target, so the check below fails if the chooser is not called or is
    // asked for the wrong kind.
    UrlTarget askedFor = UrlTarget::File;
    QString askedIn;
    // Takes the place of the real file chooser, so no second dialog opens. It records what it was
    // asked for and returns a fixed path.
    dialog.setFileChooser([&](QWidget *, UrlTarget target, const QString &folder) {
        askedFor = target;
        askedIn = folder;
        return QStringLiteral("/site/img/logo.gif");
    });
    dialog.preset(QStringLiteral("old.gif"), UrlTarget::Image);
    dialog.butBrowseClick();
    QCOMPARE(askedFor, UrlTarget::Image);
    QCOMPARE(askedIn, QStringLiteral("/site/css"));
    // The address is relative to the folder of the style sheet: from /site/css one step up and
    // then into img.
    QCOMPARE(dialog.m_addressField->text(), QStringLiteral("../img/logo.gif"));

    // An empty path is what a cancelled chooser returns. The address from the first round must
    // stay.
    dialog.setFileChooser([](QWidget *, UrlTarget, const QString &) { return QString(); });
    dialog.butBrowseClick();
    QCOMPARE(dialog.m_addressField->text(), QStringLiteral("../img/logo.gif"));
}

void TestEditorDialogs::pictureChooserPreview()
{
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("logo.png"));
    // The size is chosen so that the preview can be recognised later by its width of 40 pixels.
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(picture));

    bool previewed = false;
    QStringList filters;
    whenModal(qApp, [&](QWidget *modal) {
        auto *chooser = qobject_cast<QFileDialog *>(modal);
        QVERIFY(chooser);
        filters = chooser->nameFilters();
        // Sent by hand in place of a click on the file. The labels are searched right after it, so
        // the preview has to be ready when the signal returns.
        emit chooser->currentChanged(picture);
        for (const QLabel *label : chooser->findChildren<QLabel *>()) {
            // Other labels in the chooser may hold pictures too, so the width is compared as well.
            if (!label->pixmap().isNull() && label->pixmap().width() == 40)
                previewed = true;
        }
        chooser->reject();
    });
    QCOMPARE(TURLDlg::chooseFile(nullptr, UrlTarget::Image, dir.path()), QString());
    QVERIFY(previewed);
    QCOMPARE(filters, QStringList{QStringLiteral("Web Images (*.jpg *.jpe *.jpeg *.gif *.png)")});
}

// Each row gives a filter line, the tab it should open on and the text OK writes back without any
// change. The text is composed again from the fields, so spacing, limits and defaults of the
// fields show up in the result.
void TestEditorDialogs::filterTabFromLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("result");

    QTest::addRow("empty opens on shadow") << "" << "Shadow" << "shadow(direction=225,color=#FFFFFF,strength=1)";
    QTest::addRow("glow") << "filter: glow(strength=5,color=#FF0000)" << "Glow" << "glow(strength=5,color=#FF0000)";
    QTest::addRow("opacity") << "filter: alpha(opacity=50, finishopacity=0, style=1)" << "Opacity"
                             << "alpha(opacity=50,finishopacity=0,style=1)";
    QTest::addRow("gradient")
        << "filter: progid:DXImageTransform.Microsoft.Gradient(gradienttype=0, startcolorstr=#0000FF, endcolorstr=#000000)"
        << "Gradient Fill"
        << "progid:DXImageTransform.Microsoft.Gradient(gradienttype=0, startcolorstr=#0000FF, endcolorstr=#000000)";
    // The offset -2 lies below the field's lower limit and is raised to 0, while 3 fits and is
    // kept.
    QTest::addRow("drop shadow within limits") << "filter: dropshadow(offx=3,offy=-2,color=#404040,positive=1)"
                                               << "Drop Shadow" << "dropshadow(offx=3,offy=0,color=#404040,positive=1)";
    // A direction of 30 is not among the choices, so nothing is selected and the parameter is
    // written without a value.
    QTest::addRow("blur without a listed direction") << "filter: blur(direction=30,strength=4,add=0)"
                                                     << "Motion Blur" << "blur(direction=,strength=4,add=0)";
    QTest::addRow("wave") << "filter: wave(freq=2,strength=3,phase=10,lightstrength=20,add=1)" << "Wave"
                          << "wave(freq=2,strength=3,phase=10,lightstrength=20,add=1)";
    QTest::addRow("glow strength kept at its lower limit") << "filter: glow(color=#FF0000)" << "Glow"
                                                           << "glow(strength=1,color=#FF0000)";
    // A filter that has no tab falls back to Shadow, and OK then gives the default shadow instead
    // of the old filter.
    QTest::addRow("plain filter opens on shadow") << "filter: gray" << "Shadow"
                                                  << "shadow(direction=225,color=#FFFFFF,strength=1)";
    QTest::addRow("mask colour name") << "filter: mask(color=red)" << "Mask" << "mask(color=#FF0000)";
    QTest::addRow("chroma") << "filter: chroma(color=#00FF00)" << "Chroma" << "chroma(color=#00FF00)";
}

void TestEditorDialogs::filterTabFromLine()
{
    QFETCH(QString, line);
    QFETCH(QString, tab);
    QFETCH(QString, result);

    TFilterDlg dialog;
    QString seenTab;
    whenModal(qApp, [&](QWidget *) {
        // Noted while the dialog is open, before OK, so it is the tab chosen from the line.
        seenTab = dialog.m_filterPages->tabText(dialog.m_filterPages->currentIndex());
        dialog.okButton()->click();
    });
    QCOMPARE(dialog.Execute(line), result);
    QCOMPARE(seenTab, tab);
}

void TestEditorDialogs::filterOtherTabWins()
{
    TFilterDlg dialog;
    whenModal(qApp, [&](QWidget *) {
        // The tab open at OK decides which filter is written. The glow read from the line is given
        // up, and its red does not carry over to the mask.
        dialog.m_filterPages->setCurrentIndex(int(FilterKind::Mask));
        dialog.okButton()->click();
    });
    QCOMPARE(dialog.Execute(QStringLiteral("filter: glow(strength=5,color=#FF0000)")),
             QStringLiteral("mask(color=#000000)"));

    TFilterDlg cancelled;
    whenModal(qApp, [&](QWidget *) { cancelled.cancelButton()->click(); });
    QCOMPARE(cancelled.Execute(QStringLiteral("filter: glow(strength=5)")), QString());
}

void TestEditorDialogs::filterTabsInRows()
{
    TFilterDlg dialog;
    dialog.show();
    // The tab rows get their final places only when the window is laid out, and the rectangles
    // below depend on that.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    TabRows *rows = dialog.tabRows;
    QCOMPARE(rows->count(), 9);
    QVERIFY2(dialog.width() < 600, "the tabs wrap instead of widening the dialog");

    const int glow = int(FilterKind::Glow);
    // The tab rectangle is in the coordinates of the row widget, so its centre can be clicked
    // directly.
    QTest::mouseClick(rows, Qt::LeftButton, {}, rows->tabRect(glow).center());
    QCOMPARE(dialog.m_filterPages->currentIndex(), glow);
    // The open tab's row lies next to the page.
    QCOMPARE(rows->tabRect(glow).bottom(), rows->height() - 1);
    // Shadow has to be in a row above the open one, which also proves that there is more than one
    // row.
    QVERIFY(rows->tabRect(int(FilterKind::Shadow)).bottom() < rows->tabRect(glow).top());

    // Here the change comes from the pages and the tab rows must follow, the reverse of the click
    // above.
    dialog.m_filterPages->setCurrentIndex(int(FilterKind::Mask));
    QCOMPARE(rows->currentIndex(), int(FilterKind::Mask));
    // The key goes to the dialog itself, not to the tabs, so it has to work wherever the focus is.
    QTest::keyClick(&dialog, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(dialog.m_filterPages->currentIndex(), int(FilterKind::GradientFill));
}

void TestEditorDialogs::helpTopics_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addRow("number") << "NumberDialog";
    QTest::addRow("border") << "BorderDialog";
    QTest::addRow("font") << "FontDialog";
    QTest::addRow("url") << "URLDialog";
    QTest::addRow("filter") << "FilterDialog";
}

void TestEditorDialogs::helpTopics()
{
    QFETCH(QString, topic);
    // Held through the base class, because the help signal and the buttons checked below are
    // common to the five dialogs.
    std::unique_ptr<EditorDialog> dialog;
    if (topic == QLatin1String("NumberDialog"))
        dialog = std::make_unique<TNumDlg>();
    else if (topic == QLatin1String("BorderDialog"))
        dialog = std::make_unique<TBorderDlg>();
    else if (topic == QLatin1String("FontDialog"))
        dialog = std::make_unique<TFontDlg>();
    else if (topic == QLatin1String("URLDialog"))
        dialog = std::make_unique<TURLDlg>();
    else
        dialog = std::make_unique<TFilterDlg>();

    QStringList shown;
    // The handler takes the place of showing help and keeps a reference to a local list, which is
    // why it is removed at the end of the test.
    EditorHelp::setHandler([&shown](QWidget *, const QString &t) { shown << t; });
    QSignalSpy spy(dialog.get(), &EditorDialog::helpRequested);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    // F1 goes to the widget with the focus, as a real key would, and has to find its way up to the
    // dialog. The dialog itself is used if nothing has the focus.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog.get(), Qt::Key_F1);
    QCOMPARE(shown, QStringList{topic});
    // One key press must give one request, even though the key can pass through several widgets.
    QCOMPARE(spy.count(), 1);
    QVERIFY(dialog->helpButton());
    dialog->helpButton()->click();
    // The button has to ask for the same topic as F1, so the list now holds it twice.
    QCOMPARE(shown, (QStringList{topic, topic}));
    QVERIFY(dialog->okButton()->isDefault());
    QCOMPARE(dialog->okButton()->text(), QStringLiteral("OK"));
    QCOMPARE(dialog->cancelButton()->text(), QStringLiteral("Cancel"));
    EditorHelp::setHandler({});
}

// Creates the application object that widgets need and that the tests pass to whenModal as qApp.
QTEST_MAIN(TestEditorDialogs)
#include "tst_editordialogs.moc"
