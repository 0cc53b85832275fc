/*
 * Drives a TColorForm through synthetic key, mouse and focus events and checks that its views of
 * one colour agree. A change made in a text field, the name box, the matrix, the luminance pointer
 * or a swatch is followed to SelectedColor() and from there to the other controls. Child widgets
 * are reached by object name, so those names are part of what the tests depend on. A fresh form is
 * built before a test function or data row runs and destroyed after it, so nothing carries over.
 * Expected positions and colours are mostly worked out from the 175 by 187 picture and the 0 to
 * 240 scales.
 */
#include "core/color/ColorConversions.h"
#include "core/color/ColorDialogRules.h"
#include "app/color/ColorSwatch.h"
#include "core/color/ColorTables.h"
#include "app/color/PictureView.h"
#include "app/color/TColorForm.h"
#include "app/color/TransientHint.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QtTest>

#include "TestSupport.h"

#include <memory>

namespace {

QString hexOf(Color c)
{
    return ColorToHex(c);
}

// Sends a move with the left button held, as a drag does.
void dragTo(QWidget *widget, const QPoint &pos)
{
    // The first button argument is NoButton because a move is not caused by a button; the held one
    // goes in the second. The position is local to the widget and may lie outside it, which is how
    // the clamping at the edges is reached.
    QMouseEvent move(QEvent::MouseMove, QPointF(pos), QPointF(widget->mapToGlobal(pos)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

void moveWithoutButton(QWidget *widget, const QPoint &pos)
{
    // Same event with no button held, to show that hovering over the picture does not count as
    // dragging.
    QMouseEvent move(QEvent::MouseMove, QPointF(pos), QPointF(widget->mapToGlobal(pos)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

} // namespace

// Qt Test runs the private slots as test functions. init and cleanup are special names called
// around them, and a slot ending in _data supplies the rows for the slot of the same name without
// the suffix. The helpers sit under plain private so that they are not run as tests.
class TestColorForm : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void afterCreation();
    void layoutAndTabOrder();
    void openingWithRed();
    void typingHex();
    void redFieldRules();
    void leadingZeroAndEmptyField();
    void keyWithoutChangeThenMatrixClick();
    void hslFieldsTyped();
    void sliderDrag();
    void matrixPressAndDrag();
    void locatorPress();
    void webSafeBox();
    void webSafeModeAndBox();
    void webSafeModeRoundsMatrixPicks();
    void webSafeSwatchClick();
    void basicSwatchClick();
    void duplicatedSwatch();
    void nameCompletion();
    void nameChosenFromList();
    void cancelKeepsChangedColour();
    void closingWays_data();
    void closingWays();
    void whatsThisFromContextMenu();
    void whatsThisCutTo200();
    void helpKey();
    void namesMatchCssKeywords();
    void alphaControls();
    void eyedropperNeedsAScreenToGrab();
    void contrastPanel_data();
    void contrastPanel();

private:
    template<typename T>
    T *child(const char *name) const
    {
        // Searches the whole tree below the form, matching both type and object name. A missing
        // child ends the run through qFatal, so callers use the result without a null check. The
        // form owns the widget, so the pointer must not outlive cleanup.
        T *found = m_form->findChild<T *>(QLatin1String(name));
        if (!found)
            qFatal("no child %s", name);
        return found;
    }
    QLineEdit *edit(const char *name) const { return child<QLineEdit>(name); }
    QString text(const char *name) const { return edit(name)->text(); }
    QStringList rgbTexts() const { return {text("Edit2"), text("Edit3"), text("Edit4")}; }
    // Hue, saturation, luminance, in that order. HslToRgb takes hue, luminance, saturation
    // instead, so fields reading 0, 150, 120 correspond to HslToRgb(0, 120, 150).
    QStringList hslTexts() const { return {text("Edit5"), text("Edit6"), text("Edit7")}; }
    QString nameText() const { return child<QComboBox>("Combo")->lineEdit()->text(); }
    ColorSwatch *basicSwatch(int row, int column) const
    {
        // Row comes first in the name, then column, both from 0. Unlike child(), this returns null
        // when no such swatch exists.
        return m_form->findChild<ColorSwatch *>(QStringLiteral("Panel48_%1_%2").arg(row).arg(column));
    }
    void retype(const char *name, const QString &keys)
    {
        // clear() changes the text from code, while keyClicks sends a press and a release for one
        // character after another. The form therefore reacts to the partial values too: "300" is
        // seen as "3", then "30", then "300".
        edit(name)->clear();
        QTest::keyClicks(edit(name), keys);
    }
    void typeName(const QString &keys)
    {
        // The keys go to the line edit inside the combo box. When a completion leaves its tail
        // selected, the next key replaces that tail, so a name can be typed straight through.
        QLineEdit *line = child<QComboBox>("Combo")->lineEdit();
        line->clear();
        QTest::keyClicks(line, keys);
    }

    // Sole owner of the form under test; null outside the span between init and cleanup.
    std::unique_ptr<TColorForm> m_form;
};

void TestColorForm::init()
{
    m_form = std::make_unique<TColorForm>();
}

void TestColorForm::cleanup()
{
    // Destroying the form here, not on the next assignment in init, keeps two forms from existing
    // at once. make_unique would otherwise build the new one before the old one went, and
    // afterCreation expects instance() to be the current form.
    m_form.reset();
}

void TestColorForm::afterCreation()
{
    QCOMPARE(TColorForm::instance(), m_form.get());
    QCOMPARE(m_form->SelectedColor(), rgbColor(255, 255, 255));
    QCOMPARE(text("Edit1"), QStringLiteral("FFFFFF"));
    // White is achromatic, so its hue carries no information; the form shows 160 for it. The later
    // slider test relies on this to tell a held hue from a recomputed one.
    QCOMPARE(hslTexts(), QStringList({"160", "0", "240"}));
    QCOMPARE(rgbTexts(), QStringList({"255", "255", "255"}));
    QCOMPARE(nameText(), QStringLiteral("White"));
    QCOMPARE(child<QWidget>("Pointer")->y(), 0);
    QCOMPARE(child<QComboBox>("Combo")->count(), 140);
    QCOMPARE(child<QComboBox>("Combo")->itemText(68), QStringLiteral("LightGray"));
    QVERIFY(child<QRadioButton>("rbBasic")->isChecked());
    QVERIFY(!child<QCheckBox>("cb")->isChecked());
    QVERIFY(!child<QWidget>("SafePanel")->isHidden());
    QCOMPARE(child<QWidget>("Marker")->pos(), basicSwatch(5, 7)->pos() - QPoint(2, 2));
}

void TestColorForm::layoutAndTabOrder()
{
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Color"));
    QCOMPARE(m_form->size(), QSize(445, 327 + 74));
    QCOMPARE(basicSwatch(0, 0)->geometry(), QRect(6, 6, 20, 17));
    QCOMPARE(basicSwatch(5, 6)->geometry(), QRect(150, 126, 20, 17));
    // Columns are 24 pixels apart, so column 6 starts at 6 + 6 * 24 = 150. The last column breaks
    // the step: 6 + 7 * 24 would be 174, but it sits at 173.
    QCOMPARE(basicSwatch(5, 7)->pos(), QPoint(173, 126));
    // Swatch in row 11, column 17, the last of 12 rows by 18 columns. In x the 11 is the
    // horizontal step and 17 the column; in y the 12 is the vertical step and 11 the row.
    QCOMPARE(m_form->findChild<ColorSwatch *>(QStringLiteral("Panel53_11_17"))->geometry(),
             QRect(2 + 11 * 17, 3 + 12 * 11, 10, 11));
    // The web-safe panel is parked at a y greater than the form's height of 401 while the basic
    // colours are shown; choosing rbSafe brings it to y 5.
    QCOMPARE(child<QWidget>("Panel52")->y(), 420);
    QCOMPARE(child<QWidget>("Image1")->geometry(), QRect(1, 1, 175, 187));
    QCOMPARE(child<QWidget>("Image2")->geometry(), QRect(1, 1, 15, 187));
    QCOMPARE(child<QWidget>("Edit1")->geometry(), QRect(331, 199, 102, 21));
    QCOMPARE(child<QWidget>("Combo")->geometry(), QRect(296, 300, 137, 21));
    QCOMPARE(edit("Edit1")->maxLength(), 6);
    QCOMPARE(edit("Edit7")->maxLength(), 3);
    QVERIFY(child<QPushButton>("OKBtn")->isDefault());
    QCOMPARE(child<QWidget>("SafePanel")->toolTip(),
             QStringLiteral("Indicates that the current color is web-safe"));

    // The focus chain from the hex field, the name box standing for its edit.
    QStringList chain;
    QWidget *combo = child<QWidget>("Combo");
    QWidget *w = child<QWidget>("Edit1");
    // The focus chain is a ring, so the loop is bounded by the expected 14 entries. Widgets that
    // take no focus, such as labels, are skipped, and a name equal to the last one added is
    // dropped so that the combo box and its inner edit count once.
    while (w && chain.size() < 14) {
        QWidget *shown = w->parentWidget() == combo ? combo : w;
        if (shown->focusPolicy() != Qt::NoFocus && (chain.isEmpty() || chain.last() != shown->objectName()))
            chain.append(shown->objectName());
        w = w->nextInFocusChain();
    }
    QCOMPARE(chain, QStringList({"Edit1", "Edit2", "Edit3", "Edit4", "Combo", "Edit5", "Edit6", "Edit7",
                                 "rbBasic", "rbSafe", "cb", "OKBtn", "CancelBtn", "HelpBtn"}));
    QLabel *hexLabel = nullptr;
    // The label is found by its text. The ampersand marks the mnemonic, which moves the focus to
    // the buddy.
    for (QLabel *label : m_form->findChildren<QLabel *>())
        if (label->text() == QStringLiteral("&Hex:"))
            hexLabel = label;
    QVERIFY(hexLabel);
    QCOMPARE(hexLabel->buddy(), child<QWidget>("Edit1"));

    // Help found room in the button row: it covers nothing else.
    QWidget *help = child<QPushButton>("HelpBtn");
    // isVisibleTo is used because the form is never shown in this test: isVisible() would be false
    // for its children and the overlap check would pass without comparing anything.
    for (QWidget *other : m_form->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (other != help && other->isVisibleTo(m_form.get()))
            QVERIFY2(!other->geometry().intersects(help->geometry()), qPrintable(other->objectName()));
    }
}

void TestColorForm::openingWithRed()
{
    m_form->SelectColor(rgbColor(255, 0, 0));
    QCOMPARE(text("Edit1"), QStringLiteral("FF0000"));
    QCOMPARE(rgbTexts(), QStringList({"255", "0", "0"}));
    QCOMPARE(hslTexts(), QStringList({"0", "240", "120"}));
    QCOMPARE(nameText(), QStringLiteral("Red"));
    QVERIFY(child<QWidget>("Marker")->isVisibleTo(m_form.get()));
    QCOMPARE(child<QWidget>("Marker")->pos(), basicSwatch(1, 0)->pos() - QPoint(2, 2));
    QCOMPARE(basicSwatch(1, 0)->look(), ColorSwatch::Look::Flat);
    QCOMPARE(basicSwatch(0, 0)->look(), ColorSwatch::Look::Sunken);
    QVERIFY(!child<QWidget>("SafePanel")->isHidden());
    // Hue 0 gives column 0 and saturation 240 gives 187 rows up from the bottom, so the centre is
    // the picture's top left corner. The locator's position is its centre less 10 both ways, hence
    // -10, -10.
    QCOMPARE(child<QWidget>("Locator")->pos(), QPoint(-10, -10));
    // Luminance 120 is 120 * 187 / 240 = 93.5 rows up the bar, rounded to 94, and 187 - 94 = 93.
    QCOMPARE(child<QWidget>("Pointer")->pos(), QPoint(409, 93));
    QCOMPARE(child<ColorSwatch>("Swatch")->color(), rgbColor(255, 0, 0));
    QCOMPARE(m_form->currentHex(), QStringLiteral("FF0000"));
    QCOMPARE(m_form->currentTriplet(), QStringLiteral("255,0,0"));
    // The bar shows hue 0 at full saturation: middle red, top white, bottom near black.
    const QImage bar = child<PictureView>("Image2")->image();
    QCOMPARE(bar.size(), QSize(15, 187));
    // n counts upwards from the bottom while image rows count downwards, so step n is row 187 - n.
    // n runs from 1 to 186, which covers rows 186 to 1 and leaves row 0 unchecked.
    for (int n = 1; n < 187; ++n) {
        const Color c = HslToRgb(0, ColorDialogRules::barLum(n), 240);
        QCOMPARE(QColor(bar.pixel(7, 187 - n)), QColor(redOf(c), greenOf(c), blueOf(c)));
    }
    QCOMPARE(QColor(bar.pixel(7, 1)), QColor(255, 255, 255));
    // Row 94 is n = 93, just under the middle. Full red needs luminance 120, so red is still at
    // 253 here.
    QCOMPARE(QColor(bar.pixel(7, 94)), QColor(253, 0, 0));
}

void TestColorForm::typingHex()
{
    m_form->SelectColor(rgbColor(255, 0, 0));
    edit("Edit1")->clear();
    // Five digits are not a colour yet, so the form keeps red. The sixth digit applies the value,
    // and the field is rewritten in capitals.
    QTest::keyClicks(edit("Edit1"), QStringLiteral("0000f"));
    QCOMPARE(m_form->SelectedColor(), rgbColor(255, 0, 0));
    QTest::keyClicks(edit("Edit1"), QStringLiteral("f"));
    QCOMPARE(text("Edit1"), QStringLiteral("0000FF"));
    QCOMPARE(m_form->SelectedColor(), rgbColor(0, 0, 255));
    QCOMPARE(hslTexts(), QStringList({"160", "240", "120"}));
    QCOMPARE(nameText(), QStringLiteral("Blue"));

    // Six characters long but not a hex number: the length alone must not be enough to apply the
    // text.
    retype("Edit1", QStringLiteral("GG0000"));
    QCOMPARE(m_form->SelectedColor(), rgbColor(0, 0, 255));
    QCOMPARE(nameText(), QStringLiteral("Blue"));

    // All six selected: a key release does not apply the text.
    edit("Edit1")->setText(QStringLiteral("00FF00"));
    edit("Edit1")->selectAll();
    QTest::keyClick(edit("Edit1"), Qt::Key_Shift);
    QCOMPARE(m_form->SelectedColor(), rgbColor(0, 0, 255));
}

void TestColorForm::redFieldRules()
{
    m_form->SelectColor(rgbColor(0, 0, 0));
    // A field left empty by hand shows whether the update rewrote the fields.
    edit("Edit4")->setText(QString());
    retype("Edit2", QStringLiteral("30"));
    QCOMPARE(text("Edit2"), QStringLiteral("30"));
    // "300" is over the limit and becomes 255 at once. The hex and HSL fields follow, but the
    // emptied blue field stays empty, which shows that typing in one RGB field leaves its
    // neighbours' text alone.
    QTest::keyClicks(edit("Edit2"), QStringLiteral("0"));
    QCOMPARE(text("Edit2"), QStringLiteral("255"));
    QCOMPARE(redOf(m_form->SelectedColor()), 255);
    QCOMPARE(text("Edit4"), QString());
    QCOMPARE(text("Edit1"), QStringLiteral("FF0000"));
    QCOMPARE(hslTexts(), QStringList({"0", "240", "120"}));
}

void TestColorForm::leadingZeroAndEmptyField()
{
    retype("Edit3", QStringLiteral("0"));
    QCOMPARE(text("Edit3"), QStringLiteral("0"));
    // "00" collapses to "0" and "07" to "7". The cursor has to end up after the digit, at position
    // 1, or the next key would land in front of it.
    QTest::keyClicks(edit("Edit3"), QStringLiteral("0"));
    QCOMPARE(text("Edit3"), QStringLiteral("0"));
    QTest::keyClicks(edit("Edit3"), QStringLiteral("7"));
    QCOMPARE(text("Edit3"), QStringLiteral("7"));
    QCOMPARE(edit("Edit3")->cursorPosition(), 1);
    QCOMPARE(greenOf(m_form->SelectedColor()), 7);

    edit("Edit4")->setText(QString());
    // A field may be empty while it is being edited; only losing the focus turns it into "0". The
    // event is sent directly, so the form need not be shown or active.
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(edit("Edit4"), &out);
    QCOMPARE(text("Edit4"), QStringLiteral("0"));
}

void TestColorForm::keyWithoutChangeThenMatrixClick()
{
    m_form->SelectColor(rgbColor(255, 0, 0));
    edit("Edit4")->setText(QString());
    // The cursor key changes no text, so its release must not trigger an update. Blue was emptied
    // beforehand as a probe: an update from the form would fill it again, as the click on the
    // matrix then does.
    QTest::keyClick(edit("Edit2"), Qt::Key_Left);
    QCOMPARE(text("Edit4"), QString());
    QCOMPARE(m_form->SelectedColor(), rgbColor(255, 0, 0));
    QTest::mouseClick(child<QWidget>("Image1"), Qt::LeftButton, {}, QPoint(120, 20));
    QVERIFY(!text("Edit4").isEmpty());
    QCOMPARE(text("Edit4").toInt(), blueOf(m_form->SelectedColor()));
}

void TestColorForm::hslFieldsTyped()
{
    m_form->SelectColor(rgbColor(255, 0, 0));
    retype("Edit6", QStringLiteral("150"));
    QCOMPARE(hslTexts(), QStringList({"0", "150", "120"}));
    QCOMPARE(m_form->SelectedColor(), HslToRgb(0, 120, 150));
    const Color c = m_form->SelectedColor();
    QCOMPARE(rgbTexts(), QStringList({QString::number(redOf(c)), QString::number(greenOf(c)),
                                      QString::number(blueOf(c))}));
    // Saturation 150 is 150 * 187 / 240 = 116.9, rounded to 117 rows up from the bottom. Hue 0
    // keeps the locator at the left edge.
    QCOMPARE(child<QWidget>("Locator")->pos(), QPoint(-10, 177 - 117));

    retype("Edit6", QStringLiteral("300"));
    QCOMPARE(text("Edit6"), QStringLiteral("240"));
    // Hue stops at 239 while saturation and luminance go up to 240, because hue is a circle and
    // 240 would be 0 again.
    retype("Edit5", QStringLiteral("250"));
    QCOMPARE(text("Edit5"), QStringLiteral("239"));
    QCOMPARE(m_form->SelectedColor(), HslToRgb(239, 120, 240));

    retype("Edit7", QStringLiteral("60"));
    // 60 * 187 / 240 = 46.75, rounded to 47 rows above the bottom.
    QCOMPARE(child<QWidget>("Pointer")->y(), 187 - 47);
    QCOMPARE(m_form->SelectedColor(), HslToRgb(239, 60, 240));
}

void TestColorForm::sliderDrag()
{
    m_form->SelectColor(rgbColor(255, 0, 0));
    child<QCheckBox>("cb")->click();
    QVERIFY(child<QCheckBox>("cb")->isChecked());
    QWidget *pointer = child<QWidget>("Pointer");
    // Taking hold of the pointer already leaves the web-safe display: the box is unticked by the
    // press, before any movement.
    QTest::mousePress(pointer, Qt::LeftButton, {}, QPoint(20, 4));
    QVERIFY(!child<QCheckBox>("cb")->isChecked());

    // Positions are local to the pointer, which itself moves, so its current y is subtracted to
    // aim at a fixed row. From 93 the event is at local y 7, and 93 + 7 = 100 becomes the new top.
    dragTo(pointer, QPoint(20, 100 - pointer->y()));
    QCOMPARE(pointer->y(), 100);
    // Row 100 is 100 * 240 / 187 = 128.3, rounded to 128 steps down from the full luminance of
    // 240, which gives 112.
    const int lum = 240 - 128;
    QCOMPARE(m_form->SelectedColor(), HslToRgb(0, lum, 240));
    // Hue and saturation are kept while the slider is held.
    QCOMPARE(text("Edit5"), QStringLiteral("0"));
    QCOMPARE(text("Edit6"), QStringLiteral("240"));

    // Far above the bar, so the row is clamped to 0 and luminance to 240. The hue field must still
    // read 0; recomputing it from white would give 160.
    dragTo(pointer, QPoint(20, -500));
    QCOMPARE(m_form->SelectedColor(), rgbColor(255, 255, 255));
    QCOMPARE(pointer->y(), 0);
    QCOMPARE(text("Edit7"), QStringLiteral("240"));
    QCOMPARE(text("Edit5"), QStringLiteral("0"));

    dragTo(pointer, QPoint(20, 500));
    QCOMPARE(m_form->SelectedColor(), rgbColor(0, 0, 0));
    QCOMPARE(pointer->y(), 187);
    QCOMPARE(hslTexts(), QStringList({"0", "240", "0"}));

    // Back up the bar: the hue held through black and white still counts.
    dragTo(pointer, QPoint(20, 93 - pointer->y()));
    // Row 93 is 119 steps down from the top, so luminance 121. The colour is red again only
    // because hue 0 and saturation 240 were kept and not derived from the black just shown.
    QCOMPARE(m_form->SelectedColor(), HslToRgb(0, 240 - 119, 240));

    QTest::mouseRelease(pointer, Qt::LeftButton, {}, QPoint(20, 4));
    const Color held = m_form->SelectedColor();
    // The event still reports the left button as held, but the release has ended the drag, so the
    // move is ignored.
    dragTo(pointer, QPoint(20, 50));
    QCOMPARE(m_form->SelectedColor(), held);
}

void TestColorForm::matrixPressAndDrag()
{
    QWidget *image = child<QWidget>("Image1");
    QWidget *locator = child<QWidget>("Locator");
    const QImage picture = child<PictureView>("Image1")->image();
    QTest::mousePress(image, Qt::LeftButton, {}, QPoint(60, 40));
    const QColor pixel(picture.pixel(60, 40));
    // The colour is read from the picture's pixel, so it can differ by rounding from one computed
    // out of the position.
    QCOMPARE(m_form->SelectedColor(), rgbColor(pixel.red(), pixel.green(), pixel.blue()));
    // The press re-places the locator from the computed hue and saturation.
    QCOMPARE(locator->pos(), QPoint(int(std::lround(text("Edit5").toInt() * 175 / 240.0)) - 10,
                                    177 - int(std::lround(text("Edit6").toInt() * 187 / 240.0))));

    // During a drag the locator follows the mouse itself: centre at 100, 150, so corner at 90,
    // 140. It is not re-placed from the hue and saturation as it is after a press.
    dragTo(image, QPoint(100, 150));
    QCOMPARE(locator->pos(), QPoint(90, 140));
    const QColor dragged(picture.pixel(100, 150));
    QCOMPARE(m_form->SelectedColor(), rgbColor(dragged.red(), dragged.green(), dragged.blue()));

    // The point is clamped to the last column and first row of the picture, 174 and 0; less 10
    // that is 164, -10.
    dragTo(image, QPoint(500, -20));
    QCOMPARE(locator->pos(), QPoint(164, -10));

    moveWithoutButton(image, QPoint(10, 10));
    QCOMPARE(locator->pos(), QPoint(164, -10));
    QTest::mouseRelease(image, Qt::LeftButton, {}, QPoint(10, 10));
    // After the release a move with the left button down is ignored too. Together with the hover
    // before it, this shows that a drag needs both a press on the picture and the button still
    // held.
    dragTo(image, QPoint(10, 10));
    QCOMPARE(locator->pos(), QPoint(164, -10));

    QTest::mousePress(image, Qt::RightButton, {}, QPoint(30, 30));
    QCOMPARE(locator->pos(), QPoint(164, -10));
}

void TestColorForm::locatorPress()
{
    // Saturation 0 puts the locator's centre one row below the picture.
    m_form->SelectColor(rgbColor(128, 128, 128));
    QWidget *locator = child<QWidget>("Locator");
    // Grey has hue 160, and 160 * 175 / 240 rounds to 117, less 10 is 107. Saturation 0 leaves y
    // at 177, so the centre is at row 187 while the picture ends at row 186.
    QCOMPARE(locator->pos(), QPoint(107, 177));
    // The press samples under the locator's centre, not under the mouse. Local 2, 2 would be
    // picture point 109, 179, but the pixel used is 117, 186, the centre moved up into the
    // picture.
    QTest::mousePress(locator, Qt::LeftButton, {}, QPoint(2, 2));
    const QColor pixel(child<PictureView>("Image1")->image().pixel(117, 186));
    QCOMPARE(m_form->SelectedColor(), rgbColor(pixel.red(), pixel.green(), pixel.blue()));
    // Dragging from the locator's corner: the corner's point becomes the centre.
    const QPoint before = locator->pos();
    dragTo(locator, QPoint(0, 0));
    QCOMPARE(locator->pos(), before - QPoint(10, 10));
    QTest::mouseRelease(locator, Qt::LeftButton, {}, QPoint(0, 0));
}

void TestColorForm::webSafeBox()
{
    m_form->SelectColor(rgbColor(0x12, 0x34, 0x56));
    QCheckBox *box = child<QCheckBox>("cb");
    box->click();
    // The channels go to the nearest multiple of 51: 0x12 = 18 becomes 0, 0x34 = 52 becomes 51
    // (0x33) and 0x56 = 86 becomes 102 (0x66).
    QCOMPARE(hexOf(m_form->SelectedColor()), QStringLiteral("003366"));
    for (const char *name : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Combo"})
        QVERIFY2(!child<QWidget>(name)->isEnabled(), name);
    for (QLabel *label : m_form->findChildren<QLabel *>()) {
        if (label->buddy())
            QVERIFY(!label->isEnabled());
    }
    QVERIFY(!child<QWidget>("SafePanel")->isHidden());
    box->click();
    // The exact colour comes back, which rounding cannot undo, so the form has to remember it
    // while the box is ticked.
    QCOMPARE(hexOf(m_form->SelectedColor()), QStringLiteral("123456"));
    QVERIFY(child<QWidget>("Edit1")->isEnabled());
    QVERIFY(child<QWidget>("Combo")->isEnabled());
    QVERIFY(child<QWidget>("SafePanel")->isHidden());
}

void TestColorForm::webSafeModeAndBox()
{
    m_form->SelectColor(rgbColor(0x12, 0x34, 0x56));
    QCheckBox *box = child<QCheckBox>("cb");
    box->click();
    child<QRadioButton>("rbSafe")->click();
    // The web-safe mode locks the box but leaves its tick alone. On the way back it is usable and
    // still ticked, and the remembered 123456 has survived both mode changes.
    QVERIFY(box->isChecked());
    QVERIFY(!box->isEnabled());
    QVERIFY(!child<QWidget>("Edit2")->isEnabled());
    QCOMPARE(child<QWidget>("Panel52")->y(), 5);
    QCOMPARE(hexOf(m_form->SelectedColor()), QStringLiteral("003366"));

    child<QRadioButton>("rbBasic")->click();
    QCOMPARE(child<QWidget>("Panel52")->y(), 420);
    QVERIFY(box->isEnabled());
    QVERIFY(box->isChecked());
    QVERIFY(!child<QWidget>("Edit2")->isEnabled());
    box->click();
    QCOMPARE(hexOf(m_form->SelectedColor()), QStringLiteral("123456"));
    QVERIFY(child<QWidget>("Edit2")->isEnabled());
}

void TestColorForm::webSafeModeRoundsMatrixPicks()
{
    child<QRadioButton>("rbSafe")->click();
    QWidget *image = child<QWidget>("Image1");
    for (const QPoint &at : {QPoint(3, 3), QPoint(60, 90), QPoint(130, 170), QPoint(174, 186)}) {
        QTest::mouseClick(image, Qt::LeftButton, {}, at);
        const Color c = m_form->SelectedColor();
        // A web-safe channel is one of 0, 51, 102, 153, 204 and 255. The points tried include 174,
        // 186, the last pixel of the picture.
        QVERIFY2(redOf(c) % 51 == 0 && greenOf(c) % 51 == 0 && blueOf(c) % 51 == 0,
                 qPrintable(hexOf(c)));
        QVERIFY(!child<QWidget>("SafePanel")->isHidden());
    }
    // Typed values are rounded as well.
    retype("Edit1", QStringLiteral("123456"));
    QCOMPARE(hexOf(m_form->SelectedColor()), QStringLiteral("003366"));
    QCOMPARE(text("Edit1"), QStringLiteral("003366"));
}

void TestColorForm::webSafeSwatchClick()
{
    child<QRadioButton>("rbSafe")->click();
    QWidget *frame = child<QWidget>("Shape3");
    QVERIFY(frame->isHidden());
    auto *swatch = m_form->findChild<ColorSwatch *>(QStringLiteral("Panel53_3_7"));
    QTest::mouseClick(swatch, Qt::LeftButton, {}, QPoint(4, 4));
    // The palette is stored row by row with 18 colours to a row, so row 3, column 7 is entry 61.
    QCOMPARE(m_form->SelectedColor(), WebSafePalette()[3 * 18 + 7]);
    QVERIFY(!frame->isHidden());
    QCOMPARE(frame->pos(), swatch->pos() - QPoint(1, 1));
    // The mode rounds colours set from code as well: 10 goes to 0 and 250 to 255. The frame marks
    // the swatch last clicked and does not move to match the new colour; leaving the mode and
    // coming back hides it.
    m_form->SelectColor(rgbColor(10, 10, 250));
    QCOMPARE(hexOf(m_form->SelectedColor()), QStringLiteral("0000FF"));
    QCOMPARE(frame->pos(), swatch->pos() - QPoint(1, 1));
    child<QRadioButton>("rbBasic")->click();
    child<QRadioButton>("rbSafe")->click();
    QVERIFY(frame->isHidden());
}

void TestColorForm::basicSwatchClick()
{
    m_form->SelectColor(rgbColor(0x12, 0x34, 0x56));
    child<QCheckBox>("cb")->click();
    QTest::mouseClick(basicSwatch(2, 3), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!child<QCheckBox>("cb")->isChecked());
    QCOMPARE(hexOf(m_form->SelectedColor()), QStringLiteral("008080"));
    QCOMPARE(text("Edit1"), QStringLiteral("008080"));
    QCOMPARE(rgbTexts(), QStringList({"0", "128", "128"}));
    QCOMPARE(hslTexts(), QStringList({"120", "240", "60"}));
    QCOMPARE(nameText(), QStringLiteral("Teal"));
    QCOMPARE(child<QWidget>("Marker")->pos(), basicSwatch(2, 3)->pos() - QPoint(2, 2));
    QCOMPARE(basicSwatch(2, 3)->look(), ColorSwatch::Look::Flat);
    // The clicked colour is the one the box returns to.
    child<QCheckBox>("cb")->click();
    // Tick and untick. 128 is not a multiple of 51, so ticking has to show another colour, and the
    // way back must lead to 008080 and not to the 123456 remembered before the swatch was clicked.
    child<QCheckBox>("cb")->click();
    QCOMPARE(hexOf(m_form->SelectedColor()), QStringLiteral("008080"));
}

void TestColorForm::duplicatedSwatch()
{
    m_form->SelectColor(rgbColor(0x40, 0x00, 0x40));
    // This colour is in the palette twice, at 4, 6 and 5, 6. Both swatches turn flat, but there is
    // one marker and it goes to the first match.
    QCOMPARE(child<QWidget>("Marker")->pos(), basicSwatch(4, 6)->pos() - QPoint(2, 2));
    QCOMPARE(basicSwatch(4, 6)->look(), ColorSwatch::Look::Flat);
    QCOMPARE(basicSwatch(5, 6)->look(), ColorSwatch::Look::Flat);
    QCOMPARE(basicSwatch(4, 5)->look(), ColorSwatch::Look::Sunken);
}

void TestColorForm::nameCompletion()
{
    QLineEdit *line = child<QComboBox>("Combo")->lineEdit();
    typeName(QStringLiteral("g"));
    // The typed letter keeps its case, the proposed rest is selected, and the proposal's colour is
    // applied straight away.
    QCOMPARE(line->text(), QStringLiteral("gainsboro"));
    QCOMPARE(line->selectedText(), QStringLiteral("ainsboro"));
    QCOMPARE(hexOf(m_form->SelectedColor()), QStringLiteral("DCDCDC"));
    QTest::keyClicks(line, QStringLiteral("ol"));
    QCOMPARE(line->text(), QStringLiteral("gold"));
    QCOMPARE(line->selectedText(), QStringLiteral("d"));
    QCOMPARE(hexOf(m_form->SelectedColor()), QStringLiteral("FFD700"));

    // Deleting never proposes.
    QTest::keyClick(line, Qt::Key_Backspace);
    QCOMPARE(line->text(), QStringLiteral("gol"));
    QCOMPARE(hexOf(m_form->SelectedColor()), QStringLiteral("FFD700"));

    m_form->SelectColor(rgbColor(1, 2, 3));
    // A colour without a name empties the box, so the following typing starts from no earlier
    // choice.
    QCOMPARE(line->text(), QString());
    typeName(QStringLiteral("gold"));
    QCOMPARE(child<QComboBox>("Combo")->currentText().toLower(), QStringLiteral("gold"));
    QCOMPARE(child<QComboBox>("Combo")->currentIndex(), findColorName(QStringLiteral("Gold")));
    QCOMPARE(hexOf(m_form->SelectedColor()), QStringLiteral("FFD700"));

    typeName(QStringLiteral("Aqua"));
    QCOMPARE(hexOf(m_form->SelectedColor()), QStringLiteral("00FFFF"));
    // No name starts this way, so the colour already set is left as it was.
    typeName(QStringLiteral("xyz"));
    QCOMPARE(hexOf(m_form->SelectedColor()), QStringLiteral("00FFFF"));
}

void TestColorForm::nameChosenFromList()
{
    auto *combo = child<QComboBox>("Combo");
    const int cyan = findColorName(QStringLiteral("Cyan"));
    combo->setCurrentIndex(cyan);
    // setCurrentIndex does not emit activated, which Qt keeps for choices made by the user, so the
    // signal is raised by hand.
    emit combo->activated(cyan);
    QCOMPARE(hexOf(m_form->SelectedColor()), QStringLiteral("00FFFF"));
    QCOMPARE(combo->lineEdit()->text(), QStringLiteral("Cyan"));
    // Stepping through the list with the arrow keys chooses as well.
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->lineEdit()->text(), QStringLiteral("DarkBlue"));
    QCOMPARE(hexOf(m_form->SelectedColor()), QStringLiteral("00008B"));

    m_form->SelectColor(rgbColor(255, 0, 0));
    retype("Edit1", QStringLiteral("00ffff"));
    // Aqua and Cyan are both 00FFFF. A name picked from the list stays as picked, but one looked
    // up from a colour is the first match, Aqua. Red is selected in between so that the lookup has
    // to replace another name.
    QCOMPARE(combo->lineEdit()->text(), QStringLiteral("Aqua"));
    QCOMPARE(combo->lineEdit()->cursorPosition(), 0);
    QVERIFY(!combo->lineEdit()->hasSelectedText());
}

void TestColorForm::cancelKeepsChangedColour()
{
    m_form->SelectColor(rgbColor(255, 0, 0));
    // RunColorDialog returns only once the dialog is closed, so the steps that close it have to be
    // set up before the call.
    TestSupport::whenModal(this, [this](QWidget *) {
        QCOMPARE(QApplication::activeModalWidget(), m_form.get());
        QTest::mouseClick(basicSwatch(3, 4), Qt::LeftButton, {}, QPoint(5, 5));
        child<QPushButton>("CancelBtn")->click();
    });
    QVERIFY(!m_form->RunColorDialog());
    // Cancelling reports false but does not roll the colour back, so a caller must go by the
    // return value and not by SelectedColor(). The next opening starts from this blue.
    QCOMPARE(hexOf(m_form->SelectedColor()), QStringLiteral("0000FF"));

    QString shownHex;
    TestSupport::whenModal(this, [this, &shownHex](QWidget *) {
        shownHex = text("Edit1");
        child<QPushButton>("OKBtn")->click();
    });
    QVERIFY(m_form->RunColorDialog());
    QCOMPARE(shownHex, QStringLiteral("0000FF"));
    QCOMPARE(hexOf(m_form->SelectedColor()), QStringLiteral("0000FF"));
}

void TestColorForm::closingWays_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("result");
    QTest::addRow("OK") << QStringLiteral("ok") << true;
    QTest::addRow("Enter") << QStringLiteral("enter") << true;
    QTest::addRow("Cancel") << QStringLiteral("cancel") << false;
    QTest::addRow("Esc") << QStringLiteral("escape") << false;
    QTest::addRow("frame close button") << QStringLiteral("close") << false;
}

void TestColorForm::closingWays()
{
    QFETCH(QString, way);
    QFETCH(bool, result);
    // A ticked box is unticked by the opening and the colour it showed is dropped.
    m_form->SelectColor(rgbColor(0x12, 0x34, 0x56));
    // The form now shows 003366 in place of the chosen 123456, so the checks made once the dialog
    // is open can tell whether opening it restored the exact colour.
    child<QCheckBox>("cb")->click();
    TestSupport::whenModal(this, [this, way](QWidget *) {
        QVERIFY(!child<QCheckBox>("cb")->isChecked());
        QCOMPARE(hexOf(m_form->SelectedColor()), QStringLiteral("123456"));
        // Return and Escape are sent to text fields, not to the buttons, to show that they reach
        // the dialog from where the user is typing. A way not named here falls through to close().
        if (way == QLatin1String("ok"))
            child<QPushButton>("OKBtn")->click();
        else if (way == QLatin1String("enter"))
            QTest::keyClick(edit("Edit5"), Qt::Key_Return);
        else if (way == QLatin1String("cancel"))
            child<QPushButton>("CancelBtn")->click();
        else if (way == QLatin1String("escape"))
            QTest::keyClick(edit("Edit1"), Qt::Key_Escape);
        else
            m_form->close();
    });
    QCOMPARE(m_form->RunColorDialog(), result);
    QVERIFY(m_form->isHidden());
}

void TestColorForm::whatsThisFromContextMenu()
{
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    QString chosen;
    // The menu runs its own event loop inside the sendEvent call below, so the timer must be
    // started first and fires while the menu is open. Closing the menu at the end lets sendEvent
    // return, after which chosen can be read.
    QTimer::singleShot(50, this, [&chosen] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QCOMPARE(menu->actions().size(), 1);
        chosen = menu->actions().first()->text();
        menu->actions().first()->trigger();
        menu->close();
    });
    // A right click on a swatch reaches the palette's menu.
    QWidget *swatch = basicSwatch(2, 2);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(3, 3), swatch->mapToGlobal(QPoint(3, 3)));
    QApplication::sendEvent(swatch, &event);
    QCOMPARE(chosen, QStringLiteral("What's This?"));
    auto *hint = m_form->findChild<TransientHint *>(QStringLiteral("TransientHint"));
    QVERIFY(hint->isVisible());
    QVERIFY(hint->text().startsWith(QStringLiteral("Displays the basic colors available.\r\n\r")));
    QCOMPARE(hint->lineCount(), 6);
    // The hint has to go away by itself. The macro keeps processing events while it waits, so the
    // hint's own timing can run.
    QTRY_VERIFY_WITH_TIMEOUT(!hint->isVisible(), 5000);
}

void TestColorForm::whatsThisCutTo200()
{
    QString text;
    for (int i = 0; i < 8; ++i)
        text += QStringLiteral("A rather long line of context help, number %1.\r").arg(i);
    // One line is 46 characters with its "\r", so eight make 368 and the cut at 200 is certain to
    // apply.
    QVERIFY(text.size() > 300);
    m_form->ShowTransientHint(text);
    auto *hint = m_form->findChild<TransientHint *>(QStringLiteral("TransientHint"));
    QVERIFY(hint->isVisible());
    QCOMPARE(hint->text(), text.left(200));
    const QFontMetrics metrics(hint->font());
    QCOMPARE(hint->height(), hint->lineCount() * metrics.height() + 2);
    // The first 200 characters hold four full lines (184 characters) and 16 of the fifth. That is
    // four breaks and five lines, and the height follows the cut text, not the full one.
    QCOMPARE(hint->lineCount(), int(text.left(200).count(QLatin1Char('\r'))) + 1);
    QCOMPARE(hint->width(), metrics.horizontalAdvance(text.section(QLatin1Char('\r'), 0, 0)) + 8);
    hint->hide();
}

void TestColorForm::helpKey()
{
    // The spy has to be connected before the key is sent. Its first entry is the first emission,
    // and that entry's first item is the topic passed with the signal.
    QSignalSpy spy(m_form.get(), &TColorForm::helpRequested);
    m_form->show();
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    QTest::keyClick(edit("Edit1"), Qt::Key_F1);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.first().first().toString(), TColorForm::helpTopic());
}

void TestColorForm::namesMatchCssKeywords()
{
    for (int i = 0; i < ColorNameCount; ++i) {
        const QColor css = QColor::fromString(colorNameAt(i).toLower());
        QVERIFY2(css.isValid(), qPrintable(colorNameAt(i)));
        // name() returns the form "#008080"; dropping the first character and raising the case
        // gives the table's own format.
        QCOMPARE(css.name().mid(1).toUpper(), colorNameHexAt(i));
    }
}

void TestColorForm::alphaControls()
{
    auto *check = child<QCheckBox>("AlphaCheck");
    auto *slider = child<QSlider>("AlphaSlider");
    // A value without alpha: the controls stay hidden and alpha is 1.
    m_form->setAlpha(1.0, false);
    QVERIFY(!check->isChecked());
    QVERIFY(slider->isHidden());
    QCOMPARE(m_form->alpha(), 1.0);

    // The value's own figure comes back exactly while the slider is untouched.
    m_form->setAlpha(0.333, true);
    QVERIFY(!slider->isHidden());
    QCOMPARE(slider->value(), 33);
    // The slider holds whole percent, so 0.333 shows as 33. Reading the alpha back must not pass
    // through the slider until it is moved, or the value would return as 0.33.
    QCOMPARE(m_form->alpha(), 0.333);
    slider->setValue(50);
    QCOMPARE(m_form->alpha(), 0.5);
    QCOMPARE(text("AlphaEdit"), QStringLiteral("50"));
    edit("AlphaEdit")->clear();
    QTest::keyClicks(edit("AlphaEdit"), QStringLiteral("25"));
    QCOMPARE(slider->value(), 25);
    QCOMPARE(m_form->alpha(), 0.25);

    // Unticked, the colour has no alpha; the user may ask for one.
    check->setChecked(false);
    QVERIFY(slider->isHidden());
    // Unticking overrides the slider: it stood at 25, yet the alpha read back is 1.
    QCOMPARE(m_form->alpha(), 1.0);
    m_form->setAlpha(1.0, false);
    check->setChecked(true);
    QVERIFY(!slider->isHidden());
    slider->setValue(10);
    QCOMPARE(m_form->alpha(), 0.1);
}

void TestColorForm::eyedropperNeedsAScreenToGrab()
{
    auto *pick = child<QPushButton>("EyedropperBtn");
    // The tests run offscreen, where no screen can be grabbed.
    QCOMPARE(pick->isEnabled(), QGuiApplication::platformName() == QLatin1String("xcb"));
    QVERIFY(!pick->toolTip().isEmpty());
}

void TestColorForm::contrastPanel_data()
{
    QTest::addColumn<QString>("color");
    QTest::addColumn<QString>("against"); // empty: the rule has none, white
    QTest::addColumn<bool>("background");
    QTest::addColumn<QString>("ratio");
    QTest::addColumn<QString>("normal");
    QTest::addColumn<QString>("apca");
    QTest::addColumn<bool>("fixable");

    QTest::addRow("black text, no background") << "000000" << "" << false << "21.00:1"
                                               << "Normal text: AA \u2713  AAA \u2713" << "APCA Lc 106.0" << false;
    // AA asks for 4.5:1 for normal text and AAA for 7:1, so 4.47 fails both by the smallest of
    // margins and must not be rounded up to a pass.
    QTest::addRow("grey text just fails") << "777777" << "FFFFFF" << false << "4.47:1"
                                          << "Normal text: AA \u2717  AAA \u2717" << "APCA Lc 71.1" << true;
    // With the last input set, the edited colour is the background and the other is the text. APCA
    // is signed: light text on a darker background comes out negative.
    QTest::addRow("background under white text") << "888888" << "FFFFFF" << true << "3.54:1"
                                                  << "Normal text: AA \u2717  AAA \u2717" << "APCA Lc -68.5" << true;
}

void TestColorForm::contrastPanel()
{
    QFETCH(QString, color);
    QFETCH(QString, against);
    QFETCH(bool, background);
    QFETCH(QString, ratio);
    QFETCH(QString, normal);
    QFETCH(QString, apca);
    QFETCH(bool, fixable);

    m_form->SelectColor(*HexToColor(color));
    // An empty column is passed as no colour at all, not as white, so the form's own fallback is
    // what gets tested. The data rows must hold valid hex, since the first conversion is
    // dereferenced unchecked.
    m_form->setContrastAgainst(against.isEmpty() ? std::nullopt : HexToColor(against), background);
    QCOMPARE(child<QLabel>("RatioLabel")->text(), ratio);
    QCOMPARE(child<QLabel>("NormalLabel")->text(), normal);
    QCOMPARE(child<QLabel>("ApcaLabel")->text(), apca);
    auto *fix = child<QPushButton>("FixBtn");
    QCOMPARE(fix->isEnabled(), fixable);
    if (fixable) {
        // The fix changes the colour until normal text reaches AA. AAA is left out of the check
        // because a fixed colour need not reach it, and the button goes dead since nothing is left
        // to fix.
        fix->click();
        QVERIFY(child<QLabel>("NormalLabel")->text().startsWith(QStringLiteral("Normal text: AA \u2713")));
        QVERIFY(!fix->isEnabled());
    }
}

QTEST_MAIN(TestColorForm)
#include "tst_colorform.moc"
