#pragma once

#include "core/color/Color.h"

#include <QDialog>
#include <QFlags>
#include <QImage>
#include <QString>

#include <array>
#include <optional>

class ColorSwatch;
class PictureView;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class SelectionFrame;
class TransientHint;

// The advanced colour dialog: one instance for the whole run, keeping its mode,
// colour and fields from one opening to the next.
class TColorForm : public QDialog
{
    Q_OBJECT
public:
    // The views an input drives itself; SelectColor leaves those as the input set them.
    enum class DrivenView {
        None = 0,
        RgbFields = 1,
        HslFields = 2,
        Locator = 4,
        Pointer = 8,
        NameBox = 16,
    };
    Q_DECLARE_FLAGS(DrivenViews, DrivenView)

    explicit TColorForm(QWidget *parent = nullptr);
    ~TColorForm() override;

    // The instance made at start-up, or null before it exists.
    static TColorForm *instance();

    void SelectColor(Color color, DrivenViews driven = DrivenView::None);
    // Shows the dialog modally; true unless it was cancelled.
    bool RunColorDialog();
    Color SelectedColor() const { return m_current; }
    // The selected colour as RRGGBB and as "R,G,B".
    QString currentHex() const { return m_currentHex; }
    QString currentTriplet() const { return m_currentTriplet; }

    void ShowTransientHint(const QString &text);

    // Opacity 0 to 1. The alpha controls are shown when `offer` is set or the user
    // ticks the alpha box; unticked, alpha() is 1.
    void setAlpha(double alpha, bool offer);
    double alpha() const;

    // The colour the contrast panel measures against (white when none) and whether the
    // colour being edited is the background of the two.
    void setContrastAgainst(std::optional<Color> against, bool editsBackground = false);
    Color contrastAgainst() const { return m_against; }
    // Moves Lum to the nearest value at which the contrast meets AA for normal text.
    void FixContrast();

    // The topic F1 and Help ask for.
    static QString helpTopic();
    void showHelp();

signals:
    void helpRequested(const QString &topic);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static constexpr int PointerLeft = 409;
    // The web-safe palette lies on the basic one when shown, below the window otherwise.
    static constexpr int ShownPaletteTop = 5;
    static constexpr int HiddenPaletteTop = 420;

    // Creation
    void FormCreate();
    void createPalettes();
    void createMatrixAndSlider();
    void createFields();
    void createButtons();
    void setupContextHelp();
    void fitCheckBox();
    void addWhatsThis(QWidget *area, const QString &text);
    QLabel *addLabel(const QString &text, QWidget *buddy, int x, int y, int width);

    // The views, one step of SelectColor each
    void markBasicSwatches();
    void frameBasicSwatch(int index);
    void showTripletOfHexField();
    void computeHslFields();
    void placeLocator();
    void showNameOfHexField();
    void redrawBar();
    void placePointer();
    void updateSafeIndicator();

    // Inputs
    void Panel48Click(int index);
    void Panel53Click(int index);
    void rbSafeClick();
    void rbBasicClick();
    void cbClick();
    void untickBox();
    void Image1MouseDown(QMouseEvent *event);
    void Image1MouseMove(QMouseEvent *event);
    void Image1MouseUp(QMouseEvent *event);
    void LocatorMouseDown(QMouseEvent *event);
    void LocatorMouseMove(QMouseEvent *event);
    void LocatorMouseUp(QMouseEvent *event);
    void matrixDragTo(const QPoint &matrixPoint);
    void PointerMouseDown(QMouseEvent *event);
    void PointerMouseMove(QMouseEvent *event);
    void PointerMouseUp(QMouseEvent *event);
    void Edit1Change();
    void Edit1KeyUp();
    void Edit2Change(QLineEdit *edit);
    void Edit2KeyUp(QLineEdit *edit);
    void Edit2Exit(QLineEdit *edit);
    void Edit5Change();
    void Edit6Change(QLineEdit *edit);
    void Edit7KeyUp(QLineEdit *edit);
    void ComboChange(const QString &text);
    void comboEdited(const QString &text);
    void ComboComplete(const QString &name);
    void FormShow();
    void createAlphaAndContrast();
    void alphaTicked(bool on);
    void alphaSliderMoved(int percent);
    void alphaFieldEdited(const QString &text);
    void pickContrastColor();
    void updateContrast();

    Color matrixPixel(int x, int y) const;
    bool webSafeMode() const;
    void setFieldsEnabled(bool enabled);
    static void setFieldText(QLineEdit *edit, const QString &text);
    void centreOnScreen();

    // State
    Color m_current = 0xFFFFFF;
    QString m_currentHex;
    QString m_currentTriplet;
    Color m_remembered = 0xFFFFFF;
    bool m_matrixDrag = false;
    bool m_sliderDrag = false;
    QString m_hueText;
    bool m_lastKeyDeletes = false;
    std::array<QString, 48> m_basicHex;
    double m_alpha = 1.0;
    Color m_against = 0xFFFFFF;
    bool m_editsBackground = false;
    QImage m_matrixImage;
    QImage m_barImage;

    // Designer names and their roles:
    //   Panel49  m_basicPalette
    //   Panel52  m_webSafePalette
    //   Shape3   m_webSafeMarker
    //   cb       m_nearestSafeCheck
    //   Panel50  m_matrixFrame
    //   Image1   m_matrixView
    //   Panel51  m_barFrame
    //   Image2   m_barView
    //   Edit1    m_hexField
    //   Edit2    m_redField
    //   Edit3    m_greenField
    //   Edit4    m_blueField
    //   Edit5    m_hueField
    //   Edit6    m_satField
    //   Edit7    m_lumField
    //   Combo    m_nameBox
    //   AlphaCheck   m_alphaCheck
    //   AlphaSlider  m_alphaSlider
    //   AlphaEdit    m_alphaField
    //   AgainstBtn   m_againstButton
    //   RatioLabel   m_ratioLabel
    //   NormalLabel  m_normalMarks
    //   LargeLabel   m_largeMarks
    //   ApcaLabel    m_apcaLabel
    //   FixBtn       m_fixButton
    // The other controls keep the designer's names, which already say what they are for.
    QFrame *m_basicPalette = nullptr;
    std::array<ColorSwatch *, 48> m_basicSwatches{};
    SelectionFrame *Marker = nullptr;
    QFrame *m_webSafePalette = nullptr;
    std::array<ColorSwatch *, 216> m_webSafeSwatches{};
    SelectionFrame *m_webSafeMarker = nullptr;
    QRadioButton *rbBasic = nullptr;
    QRadioButton *rbSafe = nullptr;
    QLabel *SafePanel = nullptr;
    QCheckBox *m_nearestSafeCheck = nullptr;
    QFrame *m_matrixFrame = nullptr;
    PictureView *m_matrixView = nullptr;
    PictureView *Locator = nullptr;
    QFrame *m_barFrame = nullptr;
    PictureView *m_barView = nullptr;
    PictureView *Pointer = nullptr;
    ColorSwatch *Swatch = nullptr;
    QLineEdit *m_hexField = nullptr;
    QLineEdit *m_redField = nullptr;
    QLineEdit *m_greenField = nullptr;
    QLineEdit *m_blueField = nullptr;
    QLineEdit *m_hueField = nullptr;
    QLineEdit *m_satField = nullptr;
    QLineEdit *m_lumField = nullptr;
    QComboBox *m_nameBox = nullptr;
    std::array<QLabel *, 8> m_fieldLabels{};
    QCheckBox *m_alphaCheck = nullptr;
    QSlider *m_alphaSlider = nullptr;
    QLineEdit *m_alphaField = nullptr;
    QPushButton *m_againstButton = nullptr;
    ColorSwatch *m_againstSwatch = nullptr;
    QLabel *m_ratioLabel = nullptr;
    QLabel *m_normalMarks = nullptr;
    QLabel *m_largeMarks = nullptr;
    QLabel *m_apcaLabel = nullptr;
    QPushButton *m_fixButton = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QPushButton *m_helpButton = nullptr;
    TransientHint *m_hint = nullptr;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TColorForm::DrivenViews)
