// Building the controls of the advanced colour dialog.
#include "app/color/TColorForm.h"

#include "core/color/ColorDialogRules.h"
#include "app/color/ColorFormPictures.h"
#include "app/color/ColorSwatch.h"
#include "core/color/ColorTables.h"
#include "core/color/ColorConversions.h"
#include "app/color/PictureView.h"
#include "app/color/SelectionFrame.h"
#include "app/color/TransientHint.h"
#include "app/color/UpperCaseValidator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

#include <algorithm>

namespace {

// Points at the dialog whose constructor finished last, and is null when there is none. It doesn't
// own the dialog.
TColorForm *s_instance = nullptr;


// The sunken edge is one pixel wide, which is why pictures put inside such a panel start at 1,1
// and are two pixels smaller than it in each direction.
QFrame *sunkenPanel(QWidget *parent, const QString &name, const QRect &geometry)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(1);
    panel->setGeometry(geometry);
    return panel;
}

// The background is filled so that a palette raised over another one hides it; a plain child
// widget paints no background of its own and the swatches beneath would show between its own.
QFrame *plainPanel(QWidget *parent, const QString &name, const QRect &geometry)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setGeometry(geometry);
    panel->setAutoFillBackground(true);
    return panel;
}

// The length limit is the only check on input made here: six characters for the hex value, three
// for each number.
QLineEdit *field(QWidget *parent, const QString &name, const QRect &geometry, int maxLength)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(geometry);
    edit->setMaxLength(maxLength);
    return edit;
}

} // namespace

// The order of the steps matters. The font is set before any child exists, so captions are
// measured in it. The tab order in createButtons and the help texts in setupContextHelp need the
// widgets of the earlier steps, and FormCreate fills the name box that createFields makes.
TColorForm::TColorForm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("ColorForm"));
    setWindowTitle(tr("Color"));
    // The alpha row and the contrast panel sit below the original 327 pixels.
    setFixedSize(445, 327 + 74);
    // The window is laid out in pixels for an 8-point face.
    QFont face = font();
    // Set in pixels, since the layout is fixed in pixels too: 8 points at 96 dots per inch are 8 *
    // 96 / 72 = 10.67, rounded to 11.
    face.setPixelSize(11);
    setFont(face);

    createPalettes();
    createMatrixAndSlider();
    createFields();
    createButtons();
    createAlphaAndContrast();
    setupContextHelp();
    m_hint = new TransientHint(this);
    m_hint->setObjectName(QStringLiteral("TransientHint"));
    FormCreate();
    // Registered last, so instance() doesn't return this dialog while it is still being built. A
    // second dialog takes the place of the first.
    s_instance = this;
}

TColorForm::~TColorForm()
{
    // When a newer dialog has registered itself in the meantime, destroying this one must leave
    // that entry alone.
    if (s_instance == this)
        s_instance = nullptr;
}

// Null before the first dialog is complete and after the registered one is destroyed, so callers
// have to check.
TColorForm *TColorForm::instance()
{
    return s_instance;
}

// Builds two palettes of the same size, the basic one in its place and the web-safe one parked at
// HiddenPaletteTop. In both, a swatch's index in its colour table is also its index in the member
// array and the number its click handler receives.
void TColorForm::createPalettes()
{
    m_basicPalette = plainPanel(this, QStringLiteral("Panel49"), QRect(2, 5, 201, 149));
    const auto &basic = BasicColorTable();
    for (int i = 0; i < int(basic.size()); ++i) {
        // The table is laid out row by row. Row 2, column 3 gives x = 6 + 24 * 3 = 78 and y = 6 +
        // 24 * 2 = 54.
        const int row = i / BasicColorColumns;
        const int column = i % BasicColorColumns;
        auto *swatch = new ColorSwatch(m_basicPalette, ColorSwatch::Look::Sunken);
        swatch->setObjectName(QStringLiteral("Panel48_%1_%2").arg(row).arg(column));
        // The last swatch stands one pixel left of the grid.
        const int x = i == BasicColorRows * BasicColorColumns - 1 ? 173 : 6 + 24 * column;
        swatch->setGeometry(x, 6 + 24 * row, 20, 17);
        swatch->setColor(basic[i]);
        // The index is captured by value, because the click comes long after the loop variable is
        // gone.
        connect(swatch, &ColorSwatch::clicked, this, [this, i] { Panel48Click(i); });
        m_basicSwatches[i] = swatch;
    }
    // Two pixels larger than a 20 by 17 swatch on each side, hence 24 by 21. It is created after
    // the swatches so that it stacks above them, and as a child of the palette it shares their
    // coordinates.
    Marker = new SelectionFrame(Qt::black, m_basicPalette);
    Marker->setObjectName(QStringLiteral("Marker"));
    Marker->resize(24, 21);
    Marker->hide();

    rbBasic = new QRadioButton(tr("&Basic colors"), this);
    rbBasic->setObjectName(QStringLiteral("rbBasic"));
    rbBasic->move(16, 162);
    rbBasic->adjustSize();
    // Checked before the signals are connected; otherwise rbBasicClick would run now, with most of
    // the dialog not yet built.
    rbBasic->setChecked(true);
    rbSafe = new QRadioButton(tr("Web-sa&fe colors"), this);
    rbSafe->setObjectName(QStringLiteral("rbSafe"));
    rbSafe->move(16, 182);
    rbSafe->adjustSize();
    // Switching makes both buttons emit toggled, one with false and one with true. Acting only on
    // true gives one call per switch, and it also covers a switch made by code.
    connect(rbBasic, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            rbBasicClick();
    });
    connect(rbSafe, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            rbSafeClick();
    });

    SafePanel = new QLabel(this);
    SafePanel->setObjectName(QStringLiteral("SafePanel"));
    SafePanel->setGeometry(183, 159, 20, 20);
    SafePanel->setAlignment(Qt::AlignCenter);
    SafePanel->setPixmap(QPixmap::fromImage(ColorFormPictures::safeIndicator()));
    SafePanel->setToolTip(tr("Indicates that the current color is web-safe"));
    SafePanel->hide();

    m_nearestSafeCheck = new QCheckBox(tr("Show &nearest web-safe color"), this);
    m_nearestSafeCheck->setObjectName(QStringLiteral("cb"));
    m_nearestSafeCheck->setGeometry(16, 212, 166, 17);
    fitCheckBox();
    // Connected to clicked and not to toggled, so cbClick runs for the user's clicks but not when
    // code calls setChecked.
    connect(m_nearestSafeCheck, &QCheckBox::clicked, this, &TColorForm::cbClick);

    auto *separator = new QFrame(this);
    separator->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    separator->setGeometry(4, 239, 209, 2);

    // Created after the basic palette so that, when raised onto it, it covers it.
    m_webSafePalette = plainPanel(this, QStringLiteral("Panel52"), QRect(2, HiddenPaletteTop, 201, 149));
    const auto &safe = WebSafePalette();
    for (int i = 0; i < int(safe.size()); ++i) {
        // Same row-by-row layout with a one-pixel gap: swatches are 10 by 11 on a pitch of 11 by
        // 12. Row 2, column 5 lands at x = 2 + 55 = 57, y = 3 + 24 = 27.
        const int row = i / WebSafeColumns;
        const int column = i % WebSafeColumns;
        auto *swatch = new ColorSwatch(m_webSafePalette, ColorSwatch::Look::Plain);
        swatch->setObjectName(QStringLiteral("Panel53_%1_%2").arg(row).arg(column));
        swatch->setGeometry(2 + 11 * column, 3 + 12 * row, 10, 11);
        // The swatches are described by their hex values.
        swatch->setColor(*HexToColor(ColorToHex(safe[i])));
        connect(swatch, &ColorSwatch::clicked, this, [this, i] { Panel53Click(i); });
        m_webSafeSwatches[i] = swatch;
    }
    // White instead of black, and one pixel larger than a swatch on each side, which is all the
    // gap allows.
    m_webSafeMarker = new SelectionFrame(Qt::white, m_webSafePalette);
    m_webSafeMarker->setObjectName(QStringLiteral("Shape3"));
    m_webSafeMarker->resize(12, 13);
    m_webSafeMarker->hide();
}

// Views are nested in their frames, and the locator in the matrix view. Each part that can be
// dragged has its own press, move and release handlers, because Qt keeps sending the moves of a
// drag to the widget that was pressed.
void TColorForm::createMatrixAndSlider()
{
    m_matrixFrame = sunkenPanel(this, QStringLiteral("Panel50"), QRect(220, 5, 177, 189));
    m_matrixView = new PictureView(m_matrixFrame);
    m_matrixView->setObjectName(QStringLiteral("Image1"));
    m_matrixView->setGeometry(1, 1, ColorDialogRules::MatrixWidth, ColorDialogRules::MatrixHeight);
    m_matrixImage = ColorFormPictures::matrix();
    m_matrixView->setImage(m_matrixImage);
    // A child of the picture, so that its place is in picture coordinates.
    Locator = new PictureView(m_matrixView);
    Locator->setObjectName(QStringLiteral("Locator"));
    Locator->setImage(ColorFormPictures::locator());
    // The odd size gives the locator a true middle pixel, at offset 9.
    Locator->resize(19, 19);
    connect(m_matrixView, &PictureView::mousePressed, this, &TColorForm::Image1MouseDown);
    connect(m_matrixView, &PictureView::mouseMoved, this, &TColorForm::Image1MouseMove);
    connect(m_matrixView, &PictureView::mouseReleased, this, &TColorForm::Image1MouseUp);
    connect(Locator, &PictureView::mousePressed, this, &TColorForm::LocatorMouseDown);
    connect(Locator, &PictureView::mouseMoved, this, &TColorForm::LocatorMouseMove);
    connect(Locator, &PictureView::mouseReleased, this, &TColorForm::LocatorMouseUp);

    m_barFrame = sunkenPanel(this, QStringLiteral("Panel51"), QRect(408, 5, 17, 189));
    m_barView = new PictureView(m_barFrame);
    m_barView->setObjectName(QStringLiteral("Image2"));
    m_barView->setGeometry(1, 1, 15, ColorDialogRules::BarHeight);
    // Only allocated here. QImage leaves the new pixels undefined, so the image isn't given to the
    // view at this point.
    m_barImage = QImage(15, ColorDialogRules::BarHeight, QImage::Format_RGB32);

    // A child of the dialog and not of the bar's frame: at 26 pixels it is wider than the 17-pixel
    // frame, which would clip it. Its position is therefore in dialog coordinates, where the bar's
    // first row is at y = 5 + 1 = 6. With top 93 and height 9 its middle is at 97, bar row 91.
    Pointer = new PictureView(this);
    Pointer->setObjectName(QStringLiteral("Pointer"));
    Pointer->setImage(ColorFormPictures::pointer());
    Pointer->setGeometry(PointerLeft, 93, 26, 9);
    connect(Pointer, &PictureView::mousePressed, this, &TColorForm::PointerMouseDown);
    connect(Pointer, &PictureView::mouseMoved, this, &TColorForm::PointerMouseMove);
    connect(Pointer, &PictureView::mouseReleased, this, &TColorForm::PointerMouseUp);

    Swatch = new ColorSwatch(this, ColorSwatch::Look::Outlined);
    Swatch->setObjectName(QStringLiteral("Swatch"));
    Swatch->setGeometry(220, 199, 60, 42);
    auto *swatchLabel = new QLabel(tr("Color"), this);
    swatchLabel->move(220, 244);
    swatchLabel->adjustSize();
}

// The buddy makes the letter marked with & in the caption move the focus to that field, so the
// field has to exist before its label.
QLabel *TColorForm::addLabel(const QString &text, QWidget *buddy, int x, int y, int width)
{
    auto *label = new QLabel(text, this);
    label->setGeometry(x, y, width, 21);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setBuddy(buddy);
    return label;
}

void TColorForm::createFields()
{
    m_hexField = field(this, QStringLiteral("Edit1"), QRect(331, 199, 102, 21), 6);
    // The field owns the validator. It only changes case, so letters that aren't hex digits still
    // get in and Edit1Change has to cope with them.
    m_hexField->setValidator(new UpperCaseValidator(m_hexField));
    m_hueField = field(this, QStringLiteral("Edit5"), QRect(331, 226, 28, 21), 3);
    m_satField = field(this, QStringLiteral("Edit6"), QRect(331, 250, 28, 21), 3);
    m_lumField = field(this, QStringLiteral("Edit7"), QRect(331, 274, 28, 21), 3);
    m_redField = field(this, QStringLiteral("Edit2"), QRect(404, 226, 28, 21), 3);
    m_greenField = field(this, QStringLiteral("Edit3"), QRect(404, 250, 28, 21), 3);
    m_blueField = field(this, QStringLiteral("Edit4"), QRect(404, 274, 28, 21), 3);

    m_nameBox = new QComboBox(this);
    m_nameBox->setObjectName(QStringLiteral("Combo"));
    m_nameBox->setGeometry(296, 300, 137, 21);
    // Comes before the completer and line edit calls below: this creates the inner line edit
    // together with a default completer, and lineEdit() is null until then.
    m_nameBox->setEditable(true);
    // Pressing Enter on a typed name must not add it to the list of known names.
    m_nameBox->setInsertPolicy(QComboBox::NoInsert);
    // Completion follows the dialog's own rule, not QCompleter's.
    m_nameBox->setCompleter(nullptr);
    m_nameBox->setMaxVisibleItems(12);

    // The marked letters differ from one another and from B, F and N on the radio buttons and the
    // check box. Two controls sharing a letter would only pass the focus between them.
    m_fieldLabels = {
        addLabel(tr("&Hex:"), m_hexField, 296, 199, 34),
        addLabel(tr("Hu&e:"), m_hueField, 296, 226, 34),
        addLabel(tr("&Sat:"), m_satField, 296, 250, 34),
        addLabel(tr("&Lum:"), m_lumField, 296, 274, 34),
        addLabel(tr("&Red:"), m_redField, 364, 226, 40),
        addLabel(tr("&Green:"), m_greenField, 364, 250, 40),
        addLabel(tr("Bl&ue:"), m_blueField, 364, 274, 40),
        addLabel(tr("Color na&me:"), m_nameBox, 220, 300, 76),
    };

    // textChanged also fires when code sets a field's text, so a handler that writes to another
    // field sets off that field's handler as well.
    connect(m_hexField, &QLineEdit::textChanged, this, &TColorForm::Edit1Change);
    for (QLineEdit *edit : {m_redField, m_greenField, m_blueField})
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { Edit2Change(edit); });
    connect(m_hueField, &QLineEdit::textChanged, this, &TColorForm::Edit5Change);
    for (QLineEdit *edit : {m_satField, m_lumField})
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { Edit6Change(edit); });
    for (QLineEdit *edit : {m_hexField, m_redField, m_greenField, m_blueField, m_hueField, m_satField, m_lumField})
        edit->installEventFilter(this);
    // The keyboard focus of an editable box is in its inner line edit, so a filter on the box
    // itself would miss the typing.
    m_nameBox->lineEdit()->installEventFilter(this);
    // Unlike the fields above, both name signals come from the user only: textEdited for typing,
    // activated for a choice from the list, even of the entry already current. Setting the name in
    // code triggers neither.
    connect(m_nameBox->lineEdit(), &QLineEdit::textEdited, this, &TColorForm::comboEdited);
    connect(m_nameBox, &QComboBox::activated, this,
            [this](int index) { ComboChange(m_nameBox->itemText(index)); });
}

void TColorForm::createButtons()
{
    m_okButton = new QPushButton(tr("OK"), this);
    m_okButton->setObjectName(QStringLiteral("OKBtn"));
    m_okButton->setGeometry(6, 296, 75, 26);
    m_okButton->setDefault(true);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    m_cancelButton = new QPushButton(tr("Cancel"), this);
    m_cancelButton->setObjectName(QStringLiteral("CancelBtn"));
    m_cancelButton->setGeometry(86, 296, 75, 26);
    // In a dialog a focused auto-default button takes over Enter. With this off, here and on Help,
    // Enter still means OK.
    m_cancelButton->setAutoDefault(false);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // The row has room for a narrow Help between Cancel and the colour name's label.
    m_helpButton = new QPushButton(tr("Help"), this);
    m_helpButton->setObjectName(QStringLiteral("HelpBtn"));
    m_helpButton->setGeometry(166, 296, 50, 26);
    m_helpButton->setAutoDefault(false);
    connect(m_helpButton, &QPushButton::clicked, this, &TColorForm::showHelp);
    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, &TColorForm::showHelp);

    QWidget *order[] = {m_hexField, m_redField, m_greenField, m_blueField, m_nameBox,
                        m_hueField, m_satField, m_lumField, rbBasic, rbSafe,
                        m_nearestSafeCheck, m_okButton, m_cancelButton, m_helpButton};
    // Each call places one widget right after its predecessor, so the pairs have to be linked from
    // front to back; the 14 widgets take 13 calls.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// Faces wider than the one the window was drawn for would clip the caption; the box
// may grow up to the separator's right end.
void TColorForm::fitCheckBox()
{
    // Reads x(), so the box must already be in place. At x = 16 the upper limit is 213 - 16 = 197:
    // a hint of 150 gives 166, 180 stays 180, and 230 is cut to 197. An x above 47 would put the
    // upper limit below the lower one, which std::clamp doesn't allow.
    m_nearestSafeCheck->resize(
        std::clamp(m_nearestSafeCheck->sizeHint().width(), 166, 213 - m_nearestSafeCheck->x()), 17);
}

// Child widgets that leave the context menu event unhandled pass it up, so one call on a panel can
// serve what lies inside it.
void TColorForm::addWhatsThis(QWidget *area, const QString &text)
{
    area->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(area, &QWidget::customContextMenuRequested, this, [this, area, text](const QPoint &pos) {
        QMenu menu(this);
        QAction *whatsThis = menu.addAction(tr("What's This?"));
        connect(whatsThis, &QAction::triggered, this, [this, text] { ShowTransientHint(text); });
        // The position arrives in the area's own coordinates. exec blocks until the menu closes,
        // which is why the menu can live on the stack.
        menu.exec(area->mapToGlobal(pos));
    });
}

// Runs after the create steps because it needs their widgets.
void TColorForm::setupContextHelp()
{
    addWhatsThis(m_basicPalette, tr(
        "Displays the basic colors available.\r\n\rYou can define a custom color by clicking\r"
        "the closest basic color and customizing\rit using the color matrix."));
    addWhatsThis(m_matrixFrame, tr(
        "Displays a color matrix. To define a\rcustom color, click or drag the mouse\r"
        "anywhere in the matrix."));
    const QString slider = tr(
        "Drag the slider to change the luminosity,\ror relative lightness and darkness, of a\r"
        "color.  The corresponding numerical value\rappears in Lum.");
    addWhatsThis(m_barFrame, slider);
    // The pointer is a child of the dialog, so a right click on it never reaches the bar's frame
    // and it needs the same text itself.
    addWhatsThis(Pointer, slider);
    addWhatsThis(rbBasic, tr(
        "Displays the set of basic colors and\rallows you to pick any color from the\r"
        "True Color palette."));
    addWhatsThis(rbSafe, tr(
        "Displays the set of web-safe colors and\ronly allows colors from the 216-color\r"
        "safe palette for web use."));
    addWhatsThis(m_nearestSafeCheck, tr(
        "Toggles between the color you selected\rand the nearest color from the web-safe\r"
        "palette. Remove the checkmark to revert\rto the original basic color."));
    addWhatsThis(Swatch, tr("Shows the color currently selected."));
    addWhatsThis(m_webSafePalette, tr(
        "Displays the 216 web-safe colors.\r\n\rIn this mode, only colors from this palette\r"
        "can be selected or created, ensuring full\rcross-platform compatibility for the web."));
}

void TColorForm::FormCreate()
{
    // Keeps the basic colours as hex text under the same indices as the swatches. The loop is
    // bounded by the array, so the table must be at least that long.
    for (int i = 0; i < int(m_basicHex.size()); ++i)
        m_basicHex[i] = ColorToHex(BasicColorTable()[i]);
    // The list goes in first: filling an editable box would otherwise overwrite its text.
    for (int i = 0; i < ColorNameCount; ++i)
        m_nameBox->addItem(colorNameAt(i));
    // The first item added to an empty box becomes current; -1 undoes that and leaves the text
    // empty.
    m_nameBox->setCurrentIndex(-1);
    // The dialog starts on white. This comes last, once the controls and the name list are in
    // place.
    SelectColor(rgbColor(255, 255, 255));
}
