// The linked views of the advanced colour dialog: every input ends in SelectColor.
#include "color/TColorForm.h"

#include "color/ColorConversions.h"
#include "color/ColorDialogRules.h"
#include "color/ColorSwatch.h"
#include "color/ColorTables.h"
#include "color/PictureView.h"
#include "color/SelectionFrame.h"
#include "color/TransientHint.h"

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

void TColorForm::SelectColor(Color color, DrivenViews driven)
{
    color = resolveSystemColor(color);
    if (!cb->isChecked())
        m_remembered = color;
    if (webSafeMode())
        color = NearestWebSafeColor(redOf(color), greenOf(color), blueOf(color));
    const QString hex = ColorToHex(color);
    if (hex == m_currentHex)
        return;

    m_current = color;
    m_currentHex = hex;
    m_currentTriplet = HexToRgbTriplet(hex).value_or(QString());
    Swatch->setColor(m_current);
    markBasicSwatches();
    setFieldText(Edit1, hex);
    if (!driven.testFlag(DrivenView::RgbFields))
        showTripletOfHexField();
    if (!driven.testFlag(DrivenView::HslFields))
        computeHslFields();
    if (!driven.testFlag(DrivenView::Locator))
        placeLocator();
    if (!driven.testFlag(DrivenView::NameBox))
        showNameOfHexField();
    redrawBar();
    if (!driven.testFlag(DrivenView::Pointer))
        placePointer();
    updateSafeIndicator();
}

bool TColorForm::RunColorDialog()
{
    if (QFontDatabase::families().contains(QStringLiteral("Tahoma"))) {
        QFont tahoma(QStringLiteral("Tahoma"));
        tahoma.setPixelSize(11);
        setFont(tahoma);
        fitCheckBox();
    }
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
    Marker->move(m_basicSwatches[index]->pos() - QPoint(2, 2));
    Marker->show();
    Marker->raise();
}

void TColorForm::showTripletOfHexField()
{
    const QStringList parts = HexToRgbTriplet(Edit1->text()).value_or(QString()).split(QLatin1Char(','));
    if (parts.size() != 3)
        return;
    setFieldText(Edit2, parts[0]);
    setFieldText(Edit3, parts[1]);
    setFieldText(Edit4, parts[2]);
}

void TColorForm::computeHslFields()
{
    const Hsl hsl = RgbToHsl(number(Edit2), number(Edit3), number(Edit4));
    setFieldText(Edit7, QString::number(hsl.lum));
    if (!m_sliderDrag) {
        setFieldText(Edit5, QString::number(hsl.hue));
        setFieldText(Edit6, QString::number(hsl.sat));
    }
}

void TColorForm::placeLocator()
{
    Locator->move(locatorLeft(number(Edit5)), locatorTop(number(Edit6)));
}

void TColorForm::showNameOfHexField()
{
    const int index = findColorNameByHex(Edit1->text());
    {
        const QSignalBlocker blocker(Combo);
        Combo->setCurrentIndex(index);
    }
    QLineEdit *edit = Combo->lineEdit();
    edit->setText(index >= 0 ? colorNameAt(index) : QString());
    edit->setCursorPosition(0);
    edit->deselect();
}

void TColorForm::redrawBar()
{
    const int hue = fieldNumber(m_hueText);
    const int sat = number(Edit6);
    // Line n lands at y = 187 - n: line 0 falls outside and row 0 keeps the fresh white.
    m_barImage.fill(Qt::white);
    for (int n = 1; n < BarHeight; ++n) {
        const int y = BarHeight - n;
        const Color c = HslToRgb(hue, barLum(n), sat);
        const QRgb rgb = qRgb(redOf(c), greenOf(c), blueOf(c));
        auto *line = reinterpret_cast<QRgb *>(m_barImage.scanLine(y));
        std::fill(line, line + m_barImage.width(), rgb);
    }
    Image2->setImage(m_barImage);
}

void TColorForm::placePointer()
{
    Pointer->move(PointerLeft, pointerTop(number(Edit7)));
}

void TColorForm::updateSafeIndicator()
{
    SafePanel->setVisible(isWebSafeText(Edit2->text(), Edit3->text(), Edit4->text()));
}

void TColorForm::Panel48Click(int index)
{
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
    setFieldText(Edit1, m_currentHex);
    showTripletOfHexField();
    computeHslFields();
    placeLocator();
    redrawBar();
    placePointer();
    updateSafeIndicator();
    showNameOfHexField();
}

void TColorForm::Panel53Click(int index)
{
    Shape3->move(m_webSafeSwatches[index]->pos() - QPoint(1, 1));
    Shape3->show();
    Shape3->raise();
    SelectColor(m_webSafeSwatches[index]->color());
}

void TColorForm::rbSafeClick()
{
    Shape3->hide();
    Panel52->move(Panel52->x(), ShownPaletteTop);
    Panel52->raise();
    cb->setEnabled(false);
    Panel50->setFocus();
    SelectColor(NearestWebSafeColor(number(Edit2), number(Edit3), number(Edit4)));
}

void TColorForm::rbBasicClick()
{
    Marker->hide();
    Panel52->move(Panel52->x(), HiddenPaletteTop);
    cb->setEnabled(true);
    Panel50->setFocus();
}

void TColorForm::cbClick()
{
    if (cb->isChecked()) {
        SelectColor(NearestWebSafeColor(number(Edit2), number(Edit3), number(Edit4)));
        setFieldsEnabled(false);
    } else {
        SelectColor(m_remembered);
        setFieldsEnabled(true);
    }
    Panel50->setFocus();
}

void TColorForm::untickBox()
{
    if (!cb->isChecked())
        return;
    cb->setChecked(false);
    cbClick();
}

void TColorForm::setFieldsEnabled(bool enabled)
{
    for (QWidget *widget : {static_cast<QWidget *>(Edit1), static_cast<QWidget *>(Edit2),
                            static_cast<QWidget *>(Edit3), static_cast<QWidget *>(Edit4),
                            static_cast<QWidget *>(Edit5), static_cast<QWidget *>(Edit6),
                            static_cast<QWidget *>(Edit7), static_cast<QWidget *>(Combo)})
        widget->setEnabled(enabled);
    for (QLabel *label : m_fieldLabels)
        label->setEnabled(enabled);
}

Color TColorForm::matrixPixel(int x, int y) const
{
    // The locator's centre can sit one row below the picture (Sat 0).
    x = std::clamp(x, 0, m_matrixImage.width() - 1);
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
    untickBox();
    Locator->move(at - QPoint(10, 10));
    SelectColor(matrixPixel(at.x(), at.y()));
}

void TColorForm::Image1MouseMove(QMouseEvent *event)
{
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
    SelectColor(matrixPixel(Locator->x() + 10, Locator->y() + 10));
}

void TColorForm::LocatorMouseMove(QMouseEvent *event)
{
    if (m_matrixDrag && (event->buttons() & Qt::LeftButton))
        matrixDragTo(Locator->mapToParent(event->position().toPoint()));
}

void TColorForm::LocatorMouseUp(QMouseEvent *event)
{
    Image1MouseUp(event);
}

void TColorForm::matrixDragTo(const QPoint &matrixPoint)
{
    const int x = std::clamp(matrixPoint.x(), 0, MatrixWidth - 1);
    const int y = std::clamp(matrixPoint.y(), 0, MatrixHeight - 1);
    Locator->move(x - 10, y - 10);
    SelectColor(matrixPixel(x, y), DrivenView::Locator);
}

void TColorForm::PointerMouseDown(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    untickBox();
    m_sliderDrag = true;
}

void TColorForm::PointerMouseMove(QMouseEvent *event)
{
    if (!m_sliderDrag || !(event->buttons() & Qt::LeftButton))
        return;
    const int top = std::clamp(Pointer->y() + int(event->position().y()), PointerTopMin,
                               PointerTopMax);
    Pointer->move(PointerLeft, top);
    if (top == PointerTopMin) {
        setFieldText(Edit7, QStringLiteral("240"));
        for (QLineEdit *edit : {Edit2, Edit3, Edit4})
            setFieldText(edit, QStringLiteral("255"));
        setFieldText(Edit1, QStringLiteral("FFFFFF"));
        SelectColor(rgbColor(255, 255, 255));
    } else if (top == PointerTopMax) {
        setFieldText(Edit7, QStringLiteral("0"));
        for (QLineEdit *edit : {Edit2, Edit3, Edit4})
            setFieldText(edit, QStringLiteral("0"));
        setFieldText(Edit1, QStringLiteral("000000"));
        SelectColor(rgbColor(0, 0, 0));
    } else {
        const int lum = lumAtPointerTop(top);
        setFieldText(Edit7, QString::number(lum));
        SelectColor(HslToRgb(fieldNumber(m_hueText), lum, number(Edit6)), DrivenView::Pointer);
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
    if (Edit1->text().size() > 6)
        Edit1->setText(Edit1->text().left(6));
}

void TColorForm::Edit1KeyUp()
{
    const QString text = Edit1->text();
    if (text.size() != 6 || Edit1->selectedText().size() == 6)
        return;
    if (const std::optional<Color> color = HexToColor(text))
        SelectColor(*color);
}

void TColorForm::Edit2Change(QLineEdit *edit)
{
    const QString limited = limitRgbField(edit->text());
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
    SelectColor(rgbColor(std::min(number(Edit2), 255), std::min(number(Edit3), 255),
                         std::min(number(Edit4), 255)),
                DrivenView::RgbFields);
}

void TColorForm::Edit2Exit(QLineEdit *edit)
{
    if (edit->text().isEmpty())
        edit->setText(QStringLiteral("0"));
}

void TColorForm::Edit5Change()
{
    m_hueText = Edit5->text();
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
    if (edit == Edit5 && !m_sliderDrag) {
        const QString limited = limitScaleField(Edit5->text(), 239);
        if (limited != Edit5->text())
            Edit5->setText(limited);
    }
    if (edit == Edit7)
        placePointer();
    SelectColor(HslToRgb(number(Edit5), number(Edit7), number(Edit6)), DrivenView::HslFields);
}

void TColorForm::ComboChange(const QString &text)
{
    const int index = findColorName(text);
    if (index < 0)
        return;
    if (Combo->currentIndex() != index) {
        const QSignalBlocker blocker(Combo);
        Combo->setCurrentIndex(index);
    }
    SelectColor(*HexToColor(colorNameHexAt(index)), DrivenView::NameBox);
}

void TColorForm::comboEdited(const QString &text)
{
    ComboChange(text);
    const bool deleting = m_lastKeyDeletes;
    m_lastKeyDeletes = false;
    if (deleting)
        return;
    QLineEdit *edit = Combo->lineEdit();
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
    if (index >= 0)
        SelectColor(*HexToColor(colorNameHexAt(index)), DrivenView::NameBox);
}

void TColorForm::FormShow()
{
    QLineEdit *edit = Combo->lineEdit();
    edit->setCursorPosition(0);
    edit->deselect();
    Edit1->setFocus();
}

void TColorForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

bool TColorForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Combo->lineEdit()) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            m_lastKeyDeletes = key == Qt::Key_Backspace || key == Qt::Key_Delete;
        }
        return QDialog::eventFilter(watched, event);
    }
    auto *edit = qobject_cast<QLineEdit *>(watched);
    if (!edit)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyRelease:
        if (static_cast<QKeyEvent *>(event)->isAutoRepeat())
            break;
        if (edit == Edit1)
            Edit1KeyUp();
        else if (edit == Edit2 || edit == Edit3 || edit == Edit4)
            Edit2KeyUp(edit);
        else
            Edit7KeyUp(edit);
        break;
    case QEvent::FocusOut:
        if (edit == Edit2 || edit == Edit3 || edit == Edit4)
            Edit2Exit(edit);
        break;
    case QEvent::MouseButtonRelease:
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
    if (edit->text() != text)
        edit->setText(text);
}

void TColorForm::centreOnScreen()
{
    QScreen *screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect bounds = frameGeometry();
    bounds.moveCenter(screen->availableGeometry().center());
    move(bounds.topLeft());
}
