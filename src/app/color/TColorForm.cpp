// The linked views of the advanced colour dialog: every input ends in SelectColor.
#include "app/color/TColorForm.h"

#include "core/color/ColorConversions.h"
#include "core/color/ColorDialogRules.h"
#include "app/color/ColorSwatch.h"
#include "core/color/ColorTables.h"
#include "app/color/PictureView.h"
#include "app/color/SelectionFrame.h"
#include "app/color/TransientHint.h"
#include "app/editors/EditorHelp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>

#include <algorithm>

using namespace ColorDialogRules;

namespace {

int number(const QLineEdit *edit)
{
    return fieldNumber(edit->text());
}

} // namespace

QString TColorForm::helpTopic()
{
    return QStringLiteral("Overview");
}

void TColorForm::showHelp()
{
    emit helpRequested(helpTopic());
    EditorHelp::show(this, helpTopic());
}

// The steps feed each other through the fields: the RGB fields are read from the hex field, Hue,
// Sat and Lum from the RGB fields, the locator from Hue and Sat, the bar from hue and Sat, the
// pointer from Lum. Keep that order, or a view shows the previous colour. A view named in `driven`
// is skipped, and the later steps then read what the input left there.
void TColorForm::SelectColor(Color color, DrivenViews driven)
{
    color = resolveSystemColor(color);
    // Keeps the colour as it was before the snapping below, and only while the box is unticked, so
    // cbClick can bring it back.
    if (!m_nearestSafeCheck->isChecked())
        m_remembered = color;
    if (webSafeMode())
        color = NearestWebSafeColor(redOf(color), greenOf(color), blueOf(color));
    const QString hex = ColorToHex(color);
    // Compared after snapping: in web-safe mode two inputs that snap to the same colour update the
    // views once. Callers can't count on the views being refreshed when the colour stays the same.
    if (hex == m_currentHex)
        return;

    m_current = color;
    m_currentHex = hex;
    m_currentTriplet = HexToRgbTriplet(hex).value_or(QString());
    Swatch->setColor(m_current);
    markBasicSwatches();
    setFieldText(m_hexField, hex);
    if (!driven.testFlag(DrivenView::RgbFields))
        showTripletOfHexField();
    if (!driven.testFlag(DrivenView::HslFields))
        computeHslFields();
    if (!driven.testFlag(DrivenView::Locator))
        placeLocator();
    if (!driven.testFlag(DrivenView::NameBox))
        showNameOfHexField();
    // No flag covers the bar: it is redrawn on each change of colour.
    redrawBar();
    if (!driven.testFlag(DrivenView::Pointer))
        placePointer();
    updateSafeIndicator();
    updateContrast();
}

bool TColorForm::RunColorDialog()
{
    if (QFontDatabase::families().contains(QStringLiteral("Tahoma"))) {
        QFont tahoma(QStringLiteral("Tahoma"));
        tahoma.setPixelSize(11);
        setFont(tahoma);
        fitCheckBox();
    }
    // Unticking can select the remembered colour and so change m_current; only after that is
    // m_current the right colour to remember.
    untickBox();
    m_remembered = m_current;
    centreOnScreen();
    return exec() != QDialog::Rejected;
}

void TColorForm::ShowTransientHint(const QString &text)
{
    m_hint->setFont(font());
    m_hint->showText(text);
}

// Step 5: every swatch of the current colour is flat; scanning upward leaves the
// marker on the topmost of equal swatches.
void TColorForm::markBasicSwatches()
{
    // Reset first, because the match is made on hex text: a colour that isn't in the table leaves
    // all swatches sunken and the marker hidden.
    for (ColorSwatch *swatch : m_basicSwatches)
        swatch->setLook(ColorSwatch::Look::Sunken);
    Marker->hide();
    for (int row = BasicColorRows - 1; row >= 0; --row) {
        for (int column = 0; column < BasicColorColumns; ++column) {
            const int index = row * BasicColorColumns + column;
            if (m_basicHex[index] == m_currentHex)
                frameBasicSwatch(index);
        }
    }
}

void TColorForm::frameBasicSwatch(int index)
{
    m_basicSwatches[index]->setLook(ColorSwatch::Look::Flat);
    // Two pixels up and left puts the frame's top and left lines just outside the swatch. pos()
    // and move() both count from the parent, so the two widgets must share one origin.
    Marker->move(m_basicSwatches[index]->pos() - QPoint(2, 2));
    Marker->show();
    Marker->raise();
}

void TColorForm::showTripletOfHexField()
{
    // Works from the text of the hex field, not from m_currentHex, so the field must be set
    // before. Text that gives no triplet splits into a single part, and the three fields stay as
    // they are.
    const QStringList parts = HexToRgbTriplet(m_hexField->text()).value_or(QString()).split(QLatin1Char(','));
    if (parts.size() != 3)
        return;
    setFieldText(m_redField, parts[0]);
    setFieldText(m_greenField, parts[1]);
    setFieldText(m_blueField, parts[2]);
}

void TColorForm::computeHslFields()
{
    // Takes the numbers from the RGB fields, so these must be up to date or hold what the user
    // typed.
    const Hsl hsl = RgbToHsl(number(m_redField), number(m_greenField), number(m_blueField));
    setFieldText(m_lumField, QString::number(hsl.lum));
    // Black, white and greys carry no hue or saturation in RGB. During a slider drag both fields
    // are therefore left alone, so that dragging to black and back returns to the same hue.
    if (!m_sliderDrag) {
        setFieldText(m_hueField, QString::number(hsl.hue));
        setFieldText(m_satField, QString::number(hsl.sat));
    }
}

void TColorForm::placeLocator()
{
    Locator->move(locatorLeft(number(m_hueField)), locatorTop(number(m_satField)));
}

void TColorForm::showNameOfHexField()
{
    const int index = findColorNameByHex(m_hexField->text());
    {
        // Keeps the index change from being signalled as a choice by the user, which could start
        // another selection.
        const QSignalBlocker blocker(m_nameBox);
        m_nameBox->setCurrentIndex(index);
    }
    QLineEdit *edit = m_nameBox->lineEdit();
    // A colour without a name has index -1 and empties the box; the text is set by hand in either
    // case.
    edit->setText(index >= 0 ? colorNameAt(index) : QString());
    edit->setCursorPosition(0);
    edit->deselect();
}

void TColorForm::redrawBar()
{
    // Reads the copy that Edit5Change keeps, not the field itself.
    const int hue = fieldNumber(m_hueText);
    const int sat = number(m_satField);
    // Line n lands at y = 187 - n: line 0 falls outside and row 0 keeps the fresh white.
    m_barImage.fill(Qt::white);
    // With a height of 187, n = 1 fills the bottom row 186 and n = 186 fills row 1, so the
    // lightness grows upward.
    for (int n = 1; n < BarHeight; ++n) {
        const int y = BarHeight - n;
        const Color c = HslToRgb(hue, barLum(n), sat);
        const QRgb rgb = qRgb(redOf(c), greenOf(c), blueOf(c));
        auto *line = reinterpret_cast<QRgb *>(m_barImage.scanLine(y));
        std::fill(line, line + m_barImage.width(), rgb);
    }
    m_barView->setImage(m_barImage);
}

void TColorForm::placePointer()
{
    Pointer->move(PointerLeft, pointerTop(number(m_lumField)));
}

void TColorForm::updateSafeIndicator()
{
    SafePanel->setVisible(isWebSafeText(m_redField->text(), m_greenField->text(), m_blueField->text()));
}

// Updates state and views itself instead of going through SelectColor. So the colour is taken as
// it stands in the table, without snapping, and the frame goes to the swatch that was clicked even
// if an equal one lies higher up. A view added to SelectColor has to be added here too, in an
// order that keeps fields ahead of their readers.
void TColorForm::Panel48Click(int index)
{
    // Must come first: unticking selects the remembered colour and would otherwise overwrite the
    // state set below.
    untickBox();
    const Color color = BasicColorTable()[index];
    m_remembered = color;
    m_current = color;
    m_currentHex = ColorToHex(color);
    m_currentTriplet = HexToRgbTriplet(m_currentHex).value_or(QString());
    Swatch->setColor(color);
    for (ColorSwatch *swatch : m_basicSwatches)
        swatch->setLook(ColorSwatch::Look::Sunken);
    frameBasicSwatch(index);
    setFieldText(m_hexField, m_currentHex);
    showTripletOfHexField();
    computeHslFields();
    placeLocator();
    redrawBar();
    placePointer();
    updateSafeIndicator();
    updateContrast();
    showNameOfHexField();
}

void TColorForm::Panel53Click(int index)
{
    // Placed before SelectColor, which returns early for an unchanged colour; the marker has to
    // show in that case as well.
    m_webSafeMarker->move(m_webSafeSwatches[index]->pos() - QPoint(1, 1));
    m_webSafeMarker->show();
    m_webSafeMarker->raise();
    SelectColor(m_webSafeSwatches[index]->color());
}

void TColorForm::rbSafeClick()
{
    m_webSafeMarker->hide();
    m_webSafePalette->move(m_webSafePalette->x(), ShownPaletteTop);
    m_webSafePalette->raise();
    // In this mode SelectColor snaps each colour anyway, so the box has nothing to add.
    m_nearestSafeCheck->setEnabled(false);
    m_matrixFrame->setFocus();
    // Rebuilds the colour from the RGB fields. With the box unticked the snapped colour also
    // becomes the remembered one, so switching back to the basic palette doesn't restore the
    // earlier colour.
    SelectColor(NearestWebSafeColor(number(m_redField), number(m_greenField), number(m_blueField)));
}

void TColorForm::rbBasicClick()
{
    // The colour itself stays; the marker returns with the next selection that matches a basic
    // swatch.
    Marker->hide();
    m_webSafePalette->move(m_webSafePalette->x(), HiddenPaletteTop);
    m_nearestSafeCheck->setEnabled(true);
    m_matrixFrame->setFocus();
}

void TColorForm::cbClick()
{
    if (m_nearestSafeCheck->isChecked()) {
        // The box is already ticked here, so SelectColor leaves m_remembered alone. It snaps by
        // itself only in web-safe mode, hence the snapping before the call.
        SelectColor(NearestWebSafeColor(number(m_redField), number(m_greenField), number(m_blueField)));
        setFieldsEnabled(false);
    } else {
        // Brings back the colour from before the box was ticked, or the last one remembered since.
        SelectColor(m_remembered);
        setFieldsEnabled(true);
    }
    m_matrixFrame->setFocus();
}

// Called by inputs that set a new colour of their own. It has side effects: the remembered colour
// is selected, the fields are enabled and the focus moves to the matrix, so call it before
// applying the new colour.
void TColorForm::untickBox()
{
    if (!m_nearestSafeCheck->isChecked())
        return;
    m_nearestSafeCheck->setChecked(false);
    // setChecked() emits toggled() but not clicked(), so the work of a click is called directly.
    cbClick();
}

void TColorForm::setFieldsEnabled(bool enabled)
{
    for (QWidget *widget : {static_cast<QWidget *>(m_hexField), static_cast<QWidget *>(m_redField),
                            static_cast<QWidget *>(m_greenField), static_cast<QWidget *>(m_blueField),
                            static_cast<QWidget *>(m_hueField), static_cast<QWidget *>(m_satField),
                            static_cast<QWidget *>(m_lumField), static_cast<QWidget *>(m_nameBox)})
        widget->setEnabled(enabled);
    for (QLabel *label : m_fieldLabels)
        label->setEnabled(enabled);
}

Color TColorForm::matrixPixel(int x, int y) const
{
    // The locator's centre can sit one row below the picture (Sat 0).
    x = std::clamp(x, 0, m_matrixImage.width() - 1);
    // The picture is 187 rows high, so a y of 187 is read from row 186.
    y = std::clamp(y, 0, m_matrixImage.height() - 1);
    const QRgb rgb = m_matrixImage.pixel(x, y);
    return rgbColor(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

void TColorForm::Image1MouseDown(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    m_matrixDrag = true;
    // Comes before the move, since selecting the remembered colour may shift the locator.
    untickBox();
    // The cross has its centre 10 pixels in, so this puts the centre on the click. It matters when
    // SelectColor returns early and doesn't place the locator itself.
    Locator->move(at - QPoint(10, 10));
    SelectColor(matrixPixel(at.x(), at.y()));
}

void TColorForm::Image1MouseMove(QMouseEvent *event)
{
    // Checking the held button as well stops a drag whose release never arrived here.
    if (m_matrixDrag && (event->buttons() & Qt::LeftButton))
        matrixDragTo(event->position().toPoint());
}

void TColorForm::Image1MouseUp(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_matrixDrag = false;
}

void TColorForm::LocatorMouseDown(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_matrixDrag = true;
    untickBox();
    // Reads the colour under the cross's centre after untickBox, which may have moved the locator.
    SelectColor(matrixPixel(Locator->x() + 10, Locator->y() + 10));
}

void TColorForm::LocatorMouseMove(QMouseEvent *event)
{
    // The position counts from the locator, which moves along with the drag; mapped to the parent
    // it becomes a point on the matrix.
    if (m_matrixDrag && (event->buttons() & Qt::LeftButton))
        matrixDragTo(Locator->mapToParent(event->position().toPoint()));
}

void TColorForm::LocatorMouseUp(QMouseEvent *event)
{
    Image1MouseUp(event);
}

// Shared by drags that begin on the matrix and on the locator. The point is held inside the
// picture: a mouse at x = -5 counts as 0 and puts the locator's left edge at -10.
void TColorForm::matrixDragTo(const QPoint &matrixPoint)
{
    const int x = std::clamp(matrixPoint.x(), 0, MatrixWidth - 1);
    const int y = std::clamp(matrixPoint.y(), 0, MatrixHeight - 1);
    Locator->move(x - 10, y - 10);
    // The Locator flag keeps the cross under the mouse; placed from the rounded Hue and Sat it
    // could jump by some pixels.
    SelectColor(matrixPixel(x, y), DrivenView::Locator);
}

void TColorForm::PointerMouseDown(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Before the drag flag is set, because computeHslFields skips Hue and Sat during a drag and
    // the restored colour needs both.
    untickBox();
    m_sliderDrag = true;
}

void TColorForm::PointerMouseMove(QMouseEvent *event)
{
    if (!m_sliderDrag || !(event->buttons() & Qt::LeftButton))
        return;
    // The mouse position counts from the pointer's own top, so adding y() gives the new top in the
    // parent.
    const int top = std::clamp(Pointer->y() + int(event->position().y()), PointerTopMin,
                               PointerTopMax);
    Pointer->move(PointerLeft, top);
    if (top == PointerTopMin) {
        // Both ends write the exact figures themselves, so Lum reaches 240 or 0 and the fields are
        // right even when SelectColor finds the colour unchanged.
        setFieldText(m_lumField, QStringLiteral("240"));
        for (QLineEdit *edit : {m_redField, m_greenField, m_blueField})
            setFieldText(edit, QStringLiteral("255"));
        setFieldText(m_hexField, QStringLiteral("FFFFFF"));
        SelectColor(rgbColor(255, 255, 255));
    } else if (top == PointerTopMax) {
        setFieldText(m_lumField, QStringLiteral("0"));
        for (QLineEdit *edit : {m_redField, m_greenField, m_blueField})
            setFieldText(edit, QStringLiteral("0"));
        setFieldText(m_hexField, QStringLiteral("000000"));
        SelectColor(rgbColor(0, 0, 0));
    } else {
        const int lum = lumAtPointerTop(top);
        setFieldText(m_lumField, QString::number(lum));
        // Hue and saturation stay fixed during the drag, so only the lightness changes. The
        // Pointer flag keeps the arrow where the mouse put it, even if Lum is recomputed from
        // rounded RGB values.
        SelectColor(HslToRgb(fieldNumber(m_hueText), lum, number(m_satField)), DrivenView::Pointer);
    }
    placeLocator();
}

void TColorForm::PointerMouseUp(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_sliderDrag = false;
}

void TColorForm::Edit1Change()
{
    // Cuts text that is too long, pasted text included: "FF00FF1" becomes "FF00FF".
    if (m_hexField->text().size() > 6)
        m_hexField->setText(m_hexField->text().left(6));
}

void TColorForm::Edit1KeyUp()
{
    const QString text = m_hexField->text();
    // Waits for six characters. When all six are selected the field was probably just entered, not
    // edited, so nothing is chosen.
    if (text.size() != 6 || m_hexField->selectedText().size() == 6)
        return;
    // Six characters that aren't a hex colour are left in the field and change nothing.
    if (const std::optional<Color> color = HexToColor(text))
        SelectColor(*color);
}

void TColorForm::Edit2Change(QLineEdit *edit)
{
    const QString limited = limitRgbField(edit->text());
    // Writes only on a difference: setText() moves the cursor to the end, which would disturb
    // typing in the middle.
    if (limited != edit->text())
        edit->setText(limited);
}

void TColorForm::Edit2KeyUp(QLineEdit *edit)
{
    const QString stripped = withoutLeadingZero(edit->text());
    if (stripped != edit->text()) {
        edit->setText(stripped);
        edit->end(false);
    }
    // All three fields are read, with values above 255 counted as 255. The RgbFields flag leaves
    // the text as typed.
    SelectColor(rgbColor(std::min(number(m_redField), 255), std::min(number(m_greenField), 255),
                         std::min(number(m_blueField), 255)),
                DrivenView::RgbFields);
}

void TColorForm::Edit2Exit(QLineEdit *edit)
{
    // Done on leaving the field and not while typing, so a number can be cleared and typed anew.
    if (edit->text().isEmpty())
        edit->setText(QStringLiteral("0"));
}

void TColorForm::Edit5Change()
{
    // Read by redrawBar and the slider drag, so it has to follow each change of the hue field.
    m_hueText = m_hueField->text();
}

void TColorForm::Edit6Change(QLineEdit *edit)
{
    const QString limited = limitScaleField(edit->text(), 240);
    if (limited != edit->text())
        edit->setText(limited);
}

void TColorForm::Edit7KeyUp(QLineEdit *edit)
{
    const QString stripped = withoutLeadingZero(edit->text());
    if (stripped != edit->text()) {
        edit->setText(stripped);
        edit->end(false);
    }
    untickBox();
    if (edit == m_hueField && !m_sliderDrag) {
        // Hue ends at 239, one below the limit of 240 that Edit6Change applies.
        const QString limited = limitScaleField(m_hueField->text(), 239);
        if (limited != m_hueField->text())
            m_hueField->setText(limited);
    }
    // Placed here because a new Lum can round to the same colour, and SelectColor then returns
    // before it gets to the pointer.
    if (edit == m_lumField)
        placePointer();
    // The HslFields flag keeps the typed numbers; worked back from RGB they could come out
    // slightly different.
    SelectColor(HslToRgb(number(m_hueField), number(m_lumField), number(m_satField)), DrivenView::HslFields);
}

void TColorForm::ComboChange(const QString &text)
{
    // Text that is not a whole known name is ignored, so half-typed names leave the colour alone.
    const int index = findColorName(text);
    if (index < 0)
        return;
    if (m_nameBox->currentIndex() != index) {
        const QSignalBlocker blocker(m_nameBox);
        m_nameBox->setCurrentIndex(index);
    }
    // Dereferenced without a check: each entry of the name table must hold a valid hex colour.
    SelectColor(*HexToColor(colorNameHexAt(index)), DrivenView::NameBox);
}

// Completes a name while it is typed. If "re" is completed by Red, the rest is "d": the box shows
// "red" with the "d" selected, so the next key replaces it. The typed letters keep their case.
void TColorForm::comboEdited(const QString &text)
{
    ComboChange(text);
    // The flag set by eventFilter serves for one edit. Without it, Backspace would have the
    // deleted letters filled in again at once.
    const bool deleting = m_lastKeyDeletes;
    m_lastKeyDeletes = false;
    if (deleting)
        return;
    QLineEdit *edit = m_nameBox->lineEdit();
    const QString typed = edit->text();
    const int index = completeColorName(typed);
    if (index < 0)
        return;
    const QString rest = colorNameAt(index).mid(typed.size());
    edit->setText(typed + rest);
    edit->setSelection(int(typed.size()), int(rest.size()));
    ComboComplete(typed + rest);
}

void TColorForm::ComboComplete(const QString &name)
{
    const int index = findColorName(name);
    // Unlike ComboChange it leaves the box's index alone, so the completed text and its selection
    // stay.
    if (index >= 0)
        SelectColor(*HexToColor(colorNameHexAt(index)), DrivenView::NameBox);
}

void TColorForm::FormShow()
{
    QLineEdit *edit = m_nameBox->lineEdit();
    edit->setCursorPosition(0);
    edit->deselect();
    m_hexField->setFocus();
}

void TColorForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

// Reacts to the events and then passes them to the base class, without swallowing them itself.
// Fields are read on key release because the text has already changed by then.
bool TColorForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_nameBox->lineEdit()) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            // Noted at the key press, before the line edit changes its text and comboEdited asks
            // for it.
            m_lastKeyDeletes = key == Qt::Key_Backspace || key == Qt::Key_Delete;
        }
        return QDialog::eventFilter(watched, event);
    }
    auto *edit = qobject_cast<QLineEdit *>(watched);
    if (!edit)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyRelease:
        // A held key sends repeated releases; only the real one at the end is handled.
        if (static_cast<QKeyEvent *>(event)->isAutoRepeat())
            break;
        // Line edits not named here end in Edit7KeyUp, so install this filter only on the colour
        // fields and the name box.
        if (edit == m_hexField)
            Edit1KeyUp();
        else if (edit == m_redField || edit == m_greenField || edit == m_blueField)
            Edit2KeyUp(edit);
        else
            Edit7KeyUp(edit);
        break;
    case QEvent::FocusOut:
        if (edit == m_redField || edit == m_greenField || edit == m_blueField)
            Edit2Exit(edit);
        break;
    case QEvent::MouseButtonRelease:
        // A click selects the whole value, ready to be typed over.
        edit->selectAll();
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

bool TColorForm::webSafeMode() const
{
    return rbSafe->isChecked();
}

void TColorForm::setFieldText(QLineEdit *edit, const QString &text)
{
    // Equal text is not set again, since setText() would drop the selection, move the cursor and
    // clear the undo history.
    if (edit->text() != text)
        edit->setText(text);
}

void TColorForm::centreOnScreen()
{
    QScreen *screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // Uses the frame's rectangle because move() places the window with its frame; geometry() would
    // leave out the title bar.
    QRect bounds = frameGeometry();
    bounds.moveCenter(screen->availableGeometry().center());
    move(bounds.topLeft());
}
