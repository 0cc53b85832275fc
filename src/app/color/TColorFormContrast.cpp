// The alpha controls and the contrast panel of the advanced colour dialog.
#include "app/color/TColorForm.h"

#include "core/color/ColorConversions.h"
#include "app/color/ColorSwatch.h"
#include "core/color/Contrast.h"

#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QColorDialog>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

QLabel *panelLabel(QWidget *parent, const QString &name, const QRect &geometry)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    return label;
}

// A still picture of the screen laid over it: the next click takes the colour under the
// mouse from the picture, so the overlay itself is never in what is picked. Esc gives up.
class ScreenPicker : public QWidget
{
public:
    // A window of the modal dialog, which would otherwise block its clicks.
    ScreenPicker(QWidget *dialog, std::function<void(QRgb)> picked)
        : QWidget(dialog, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
        , m_picked(std::move(picked))
    {
        // The picker deletes itself when closed, so its creator needs to keep no pointer.
        setAttribute(Qt::WA_DeleteOnClose);
        setCursor(Qt::CrossCursor);
        if (QScreen *screen = QGuiApplication::primaryScreen()) {
            setGeometry(screen->geometry());
            // Taken in the constructor, before the window is shown, and of the primary screen
            // only.
            m_shot = screen->grabWindow(0).toImage();
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.drawImage(rect(), m_shot);
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        // Without a picture, a click just closes the overlay and picks nothing.
        if (!m_shot.isNull() && width() > 0 && height() > 0) {
            const QPointF at = event->position();
            // Scales from widget to picture, which can have more pixels on a high-density screen:
            // at x = 400 in a width of 1000, a picture 2000 wide is read at 800. The clamp keeps
            // the far edge inside.
            const int x = std::clamp(int(at.x() * m_shot.width() / width()), 0, m_shot.width() - 1);
            const int y = std::clamp(int(at.y() * m_shot.height() / height()), 0, m_shot.height() - 1);
            m_picked(m_shot.pixel(x, y));
        }
        close();
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Escape)
            close();
    }

private:
    std::function<void(QRgb)> m_picked;
    QImage m_shot;
};

// Grabbing the screen works on X11; Wayland and the offscreen platform refuse it.
bool screenGrabWorks()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

} // namespace

// Builds both control rows at fixed positions. The Cancel and Help buttons must exist before, as
// the tab order continues from them.
void TColorForm::createAlphaAndContrast()
{
    constexpr int alphaTop = 331;
    m_alphaCheck = new QCheckBox(tr("&Alpha:"), this);
    m_alphaCheck->setObjectName(QStringLiteral("AlphaCheck"));
    m_alphaCheck->setGeometry(6, alphaTop, 70, 21);
    m_alphaSlider = new QSlider(Qt::Horizontal, this);
    m_alphaSlider->setObjectName(QStringLiteral("AlphaSlider"));
    m_alphaSlider->setAccessibleName(tr("Alpha"));
    m_alphaSlider->setGeometry(80, alphaTop, 230, 21);
    m_alphaSlider->setRange(0, 100);
    m_alphaField = new QLineEdit(this);
    m_alphaField->setObjectName(QStringLiteral("AlphaEdit"));
    m_alphaField->setAccessibleName(tr("Alpha in percent"));
    m_alphaField->setGeometry(314, alphaTop, 30, 21);
    m_alphaField->setValidator(new QIntValidator(0, 100, m_alphaField));
    auto *percent = panelLabel(this, QStringLiteral("AlphaPercent"), QRect(346, alphaTop, 14, 21));
    percent->setText(QStringLiteral("%"));
    connect(m_alphaCheck, &QCheckBox::toggled, this, &TColorForm::alphaTicked);
    connect(m_alphaSlider, &QSlider::valueChanged, this, &TColorForm::alphaSliderMoved);
    // textEdited() is sent for typing but not for setText(), so the slider and setAlpha can write
    // the field without coming back here.
    connect(m_alphaField, &QLineEdit::textEdited, this, &TColorForm::alphaFieldEdited);

    constexpr int contrastTop = 358;
    m_againstButton = new QPushButton(tr("A&gainst..."), this);
    m_againstButton->setObjectName(QStringLiteral("AgainstBtn"));
    m_againstButton->setGeometry(6, contrastTop, 75, 26);
    // Otherwise Enter could press this button instead of the dialog's default one.
    m_againstButton->setAutoDefault(false);
    m_againstButton->setToolTip(tr("Choose the colour the contrast is measured against."));
    m_againstSwatch = new ColorSwatch(this, ColorSwatch::Look::Sunken);
    m_againstSwatch->setObjectName(QStringLiteral("AgainstSwatch"));
    m_againstSwatch->setGeometry(86, contrastTop + 3, 20, 20);
    m_ratioLabel = panelLabel(this, QStringLiteral("RatioLabel"), QRect(112, contrastTop - 6, 80, 18));
    m_apcaLabel = panelLabel(this, QStringLiteral("ApcaLabel"), QRect(112, contrastTop + 14, 80, 18));
    m_normalMarks = panelLabel(this, QStringLiteral("NormalLabel"), QRect(196, contrastTop - 6, 164, 18));
    m_largeMarks = panelLabel(this, QStringLiteral("LargeLabel"), QRect(196, contrastTop + 14, 164, 18));
    // Keep this after the labels: updateContrast takes a non-null m_fixButton as the sign that
    // they exist.
    m_fixButton = new QPushButton(tr("&Fix"), this);
    m_fixButton->setObjectName(QStringLiteral("FixBtn"));
    m_fixButton->setGeometry(364, contrastTop, 75, 26);
    m_fixButton->setAutoDefault(false);
    m_fixButton->setToolTip(tr("Moves the luminosity to the nearest value that meets AA for normal text."));
    auto *eyedropper = new QPushButton(tr("&Pick"), this);
    eyedropper->setObjectName(QStringLiteral("EyedropperBtn"));
    eyedropper->setGeometry(364, alphaTop - 2, 75, 24);
    eyedropper->setAutoDefault(false);
    eyedropper->setEnabled(screenGrabWorks());
    eyedropper->setToolTip(screenGrabWorks()
                               ? tr("Pick a colour anywhere on the screen.")
                               : tr("Picking a colour from the screen is not possible on this desktop."));
    connect(eyedropper, &QPushButton::clicked, this, [this] {
        auto *picker = new ScreenPicker(this, [this](QRgb rgb) {
            // Ends the nearest-safe state first, so the picked colour is also the one remembered.
            untickBox();
            SelectColor(rgbColor(qRed(rgb), qGreen(rgb), qBlue(rgb)));
        });
        picker->showFullScreen();
        picker->activateWindow();
        // Lets Esc reach the frameless window even if it isn't given the focus.
        picker->grabKeyboard();
    });
    connect(m_againstButton, &QPushButton::clicked, this, &TColorForm::pickContrastColor);
    connect(m_fixButton, &QPushButton::clicked, this, &TColorForm::FixContrast);

    setTabOrder(m_cancelButton, m_helpButton);
    setTabOrder(m_helpButton, m_alphaCheck);
    setTabOrder(m_alphaCheck, m_alphaSlider);
    setTabOrder(m_alphaSlider, m_alphaField);
    setTabOrder(m_alphaField, m_againstButton);
    setTabOrder(m_againstButton, m_fixButton);
    // Comes last, when the widgets these calls write to have been made; they set the first values
    // and hide the alpha slider and field.
    setAlpha(1.0, false);
    setContrastAgainst(std::nullopt);
}

// Keeps the exact value while the controls show whole percents: 0.333 is stored as it is and shown
// as 33. Values outside 0 to 1 are clamped.
void TColorForm::setAlpha(double alpha, bool offer)
{
    m_alpha = std::clamp(alpha, 0.0, 1.0);
    {
        // With signals on, the slider's rounded figure and the tick would run their handlers while
        // the controls are only half set.
        const QSignalBlocker blockCheck(m_alphaCheck);
        const QSignalBlocker blockSlider(m_alphaSlider);
        m_alphaCheck->setChecked(offer);
        m_alphaSlider->setValue(int(std::lround(m_alpha * 100)));
    }
    m_alphaField->setText(QString::number(std::lround(m_alpha * 100)));
    m_alphaSlider->setVisible(offer);
    m_alphaField->setVisible(offer);
    updateContrast();
}

double TColorForm::alpha() const
{
    // Unticking only hides m_alpha; ticking the box again brings the earlier value back.
    return m_alphaCheck->isChecked() ? m_alpha : 1.0;
}

void TColorForm::alphaTicked(bool on)
{
    m_alphaSlider->setVisible(on);
    m_alphaField->setVisible(on);
    updateContrast();
}

void TColorForm::alphaSliderMoved(int percent)
{
    // The slider's own figure replaces the value's only when the user moved it.
    if (int(std::lround(m_alpha * 100)) != percent)
        m_alpha = percent / 100.0;
    // With m_alpha at 0.333, a slider value of 33 leaves it untouched, while 34 stores 0.34.
    m_alphaField->setText(QString::number(percent));
    updateContrast();
}

void TColorForm::alphaFieldEdited(const QString &text)
{
    bool ok = false;
    const int percent = text.toInt(&ok);
    // An emptied field is no number; the last alpha stays until digits are typed.
    if (!ok)
        return;
    m_alpha = std::clamp(percent, 0, 100) / 100.0;
    // Otherwise alphaSliderMoved would rewrite the field during typing and turn "05" into "5".
    const QSignalBlocker block(m_alphaSlider);
    m_alphaSlider->setValue(std::clamp(percent, 0, 100));
    updateContrast();
}

void TColorForm::setContrastAgainst(std::optional<Color> against, bool editsBackground)
{
    // No colour given means white.
    m_against = against.value_or(rgbColor(255, 255, 255));
    m_editsBackground = editsBackground;
    m_againstSwatch->setColor(m_against);
    updateContrast();
}

void TColorForm::pickContrastColor()
{
    QColorDialog dialog(QColor(redOf(m_against), greenOf(m_against), blueOf(m_against)), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QColor chosen = dialog.selectedColor();
    // Only the colour is replaced; which of the two is the background stays as it was. Cancelling
    // changes nothing.
    setContrastAgainst(rgbColor(chosen.red(), chosen.green(), chosen.blue()), m_editsBackground);
}

// Reads the current state and writes the labels, so whatever changes m_current, the alpha or
// m_against has to call it afterwards.
void TColorForm::updateContrast()
{
    // Runs from SelectColor while the panel is being built.
    if (!m_fixButton)
        return;
    const Contrast::Figures f = Contrast::figures(m_current, alpha(), m_against, m_editsBackground);
    m_ratioLabel->setText(Contrast::ratioText(f));
    m_normalMarks->setText(tr("Normal text: ") + Contrast::marksText(f.marks.aaNormal, f.marks.aaaNormal));
    m_largeMarks->setText(tr("Large text: ") + Contrast::marksText(f.marks.aaLarge, f.marks.aaaLarge));
    m_apcaLabel->setText(tr("APCA ") + Contrast::lcText(f));
    // Fix is offered only while normal text misses AA.
    m_fixButton->setEnabled(!f.marks.aaNormal);
}

void TColorForm::FixContrast()
{
    const Hsl hsl = RgbToHsl(redOf(m_current), greenOf(m_current), blueOf(m_current));
    // Worked out before untickBox, which can replace m_current with the remembered colour; the fix
    // belongs to the colour that was on show.
    const int lum = Contrast::fixedLum(hsl.hue, hsl.sat, hsl.lum, m_against, alpha());
    untickBox();
    // Hue and saturation are passed on as they were, so only the lightness is moved.
    SelectColor(HslToRgb(hsl.hue, lum, hsl.sat));
}
