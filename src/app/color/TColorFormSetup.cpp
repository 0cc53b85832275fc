// Building the controls of the advanced colour dialog.
#include "color/TColorForm.h"

#include "color/ColorDialogRules.h"
#include "color/ColorFormPictures.h"
#include "color/ColorSwatch.h"
#include "color/ColorTables.h"
#include "color/ColorConversions.h"
#include "color/PictureView.h"
#include "color/SelectionFrame.h"
#include "color/TransientHint.h"
#include "color/UpperCaseValidator.h"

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

TColorForm *s_instance = nullptr;


QFrame *sunkenPanel(QWidget *parent, const QString &name, const QRect &geometry)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(1);
    panel->setGeometry(geometry);
    return panel;
}

QFrame *plainPanel(QWidget *parent, const QString &name, const QRect &geometry)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setGeometry(geometry);
    panel->setAutoFillBackground(true);
    return panel;
}

QLineEdit *field(QWidget *parent, const QString &name, const QRect &geometry, int maxLength)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(geometry);
    edit->setMaxLength(maxLength);
    return edit;
}

} // namespace

TColorForm::TColorForm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("ColorForm"));
    setWindowTitle(QStringLiteral("Color"));
    setFixedSize(445, 327);
    // The window is laid out in pixels for an 8-point face.
    QFont face = font();
    face.setPixelSize(11);
    setFont(face);

    createPalettes();
    createMatrixAndSlider();
    createFields();
    createButtons();
    setupContextHelp();
    m_hint = new TransientHint(this);
    m_hint->setObjectName(QStringLiteral("TransientHint"));
    FormCreate();
    s_instance = this;
}

TColorForm::~TColorForm()
{
    if (s_instance == this)
        s_instance = nullptr;
}

TColorForm *TColorForm::instance()
{
    return s_instance;
}

void TColorForm::createPalettes()
{
    Panel49 = plainPanel(this, QStringLiteral("Panel49"), QRect(2, 5, 201, 149));
    const auto &basic = BasicColorTable();
    for (int i = 0; i < int(basic.size()); ++i) {
        const int row = i / BasicColorColumns;
        const int column = i % BasicColorColumns;
        auto *swatch = new ColorSwatch(Panel49, ColorSwatch::Look::Sunken);
        swatch->setObjectName(QStringLiteral("Panel48_%1_%2").arg(row).arg(column));
        // The last swatch stands one pixel left of the grid.
        const int x = i == BasicColorRows * BasicColorColumns - 1 ? 173 : 6 + 24 * column;
        swatch->setGeometry(x, 6 + 24 * row, 20, 17);
        swatch->setColor(basic[i]);
        connect(swatch, &ColorSwatch::clicked, this, [this, i] { Panel48Click(i); });
        m_basicSwatches[i] = swatch;
    }
    Marker = new SelectionFrame(Qt::black, Panel49);
    Marker->setObjectName(QStringLiteral("Marker"));
    Marker->resize(24, 21);
    Marker->hide();

    rbBasic = new QRadioButton(QStringLiteral("&Basic colors"), this);
    rbBasic->setObjectName(QStringLiteral("rbBasic"));
    rbBasic->move(16, 162);
    rbBasic->adjustSize();
    rbBasic->setChecked(true);
    rbSafe = new QRadioButton(QStringLiteral("Web-sa&fe colors"), this);
    rbSafe->setObjectName(QStringLiteral("rbSafe"));
    rbSafe->move(16, 182);
    rbSafe->adjustSize();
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
    SafePanel->setToolTip(QStringLiteral("Indicates that the current color is web-safe"));
    SafePanel->hide();

    cb = new QCheckBox(QStringLiteral("Show &nearest web-safe color"), this);
    cb->setObjectName(QStringLiteral("cb"));
    cb->setGeometry(16, 212, 166, 17);
    fitCheckBox();
    connect(cb, &QCheckBox::clicked, this, &TColorForm::cbClick);

    auto *separator = new QFrame(this);
    separator->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    separator->setGeometry(4, 239, 209, 2);

    // Created after the basic palette so that, when raised onto it, it covers it.
    Panel52 = plainPanel(this, QStringLiteral("Panel52"), QRect(2, HiddenPaletteTop, 201, 149));
    const auto &safe = WebSafePalette();
    for (int i = 0; i < int(safe.size()); ++i) {
        const int row = i / WebSafeColumns;
        const int column = i % WebSafeColumns;
        auto *swatch = new ColorSwatch(Panel52, ColorSwatch::Look::Plain);
        swatch->setObjectName(QStringLiteral("Panel53_%1_%2").arg(row).arg(column));
        swatch->setGeometry(2 + 11 * column, 3 + 12 * row, 10, 11);
        // The swatches are described by their hex values.
        swatch->setColor(*HexToColor(ColorToHex(safe[i])));
        connect(swatch, &ColorSwatch::clicked, this, [this, i] { Panel53Click(i); });
        m_webSafeSwatches[i] = swatch;
    }
    Shape3 = new SelectionFrame(Qt::white, Panel52);
    Shape3->setObjectName(QStringLiteral("Shape3"));
    Shape3->resize(12, 13);
    Shape3->hide();
}

void TColorForm::createMatrixAndSlider()
{
    Panel50 = sunkenPanel(this, QStringLiteral("Panel50"), QRect(220, 5, 177, 189));
    Image1 = new PictureView(Panel50);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(1, 1, ColorDialogRules::MatrixWidth, ColorDialogRules::MatrixHeight);
    m_matrixImage = ColorFormPictures::matrix();
    Image1->setImage(m_matrixImage);
    // A child of the picture, so that its place is in picture coordinates.
    Locator = new PictureView(Image1);
    Locator->setObjectName(QStringLiteral("Locator"));
    Locator->setImage(ColorFormPictures::locator());
    Locator->resize(19, 19);
    connect(Image1, &PictureView::mousePressed, this, &TColorForm::Image1MouseDown);
    connect(Image1, &PictureView::mouseMoved, this, &TColorForm::Image1MouseMove);
    connect(Image1, &PictureView::mouseReleased, this, &TColorForm::Image1MouseUp);
    connect(Locator, &PictureView::mousePressed, this, &TColorForm::LocatorMouseDown);
    connect(Locator, &PictureView::mouseMoved, this, &TColorForm::LocatorMouseMove);
    connect(Locator, &PictureView::mouseReleased, this, &TColorForm::LocatorMouseUp);

    Panel51 = sunkenPanel(this, QStringLiteral("Panel51"), QRect(408, 5, 17, 189));
    Image2 = new PictureView(Panel51);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(1, 1, 15, ColorDialogRules::BarHeight);
    m_barImage = QImage(15, ColorDialogRules::BarHeight, QImage::Format_RGB32);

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
    auto *swatchLabel = new QLabel(QStringLiteral("Color"), this);
    swatchLabel->move(220, 244);
    swatchLabel->adjustSize();
}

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
    Edit1 = field(this, QStringLiteral("Edit1"), QRect(331, 199, 102, 21), 6);
    Edit1->setValidator(new UpperCaseValidator(Edit1));
    Edit5 = field(this, QStringLiteral("Edit5"), QRect(331, 226, 28, 21), 3);
    Edit6 = field(this, QStringLiteral("Edit6"), QRect(331, 250, 28, 21), 3);
    Edit7 = field(this, QStringLiteral("Edit7"), QRect(331, 274, 28, 21), 3);
    Edit2 = field(this, QStringLiteral("Edit2"), QRect(404, 226, 28, 21), 3);
    Edit3 = field(this, QStringLiteral("Edit3"), QRect(404, 250, 28, 21), 3);
    Edit4 = field(this, QStringLiteral("Edit4"), QRect(404, 274, 28, 21), 3);

    Combo = new QComboBox(this);
    Combo->setObjectName(QStringLiteral("Combo"));
    Combo->setGeometry(296, 300, 137, 21);
    Combo->setEditable(true);
    Combo->setInsertPolicy(QComboBox::NoInsert);
    // Completion follows the dialog's own rule, not QCompleter's.
    Combo->setCompleter(nullptr);
    Combo->setMaxVisibleItems(12);

    m_fieldLabels = {
        addLabel(QStringLiteral("&Hex:"), Edit1, 296, 199, 34),
        addLabel(QStringLiteral("Hu&e:"), Edit5, 296, 226, 34),
        addLabel(QStringLiteral("&Sat:"), Edit6, 296, 250, 34),
        addLabel(QStringLiteral("&Lum:"), Edit7, 296, 274, 34),
        addLabel(QStringLiteral("&Red:"), Edit2, 364, 226, 40),
        addLabel(QStringLiteral("&Green:"), Edit3, 364, 250, 40),
        addLabel(QStringLiteral("Bl&ue:"), Edit4, 364, 274, 40),
        addLabel(QStringLiteral("Color na&me:"), Combo, 220, 300, 76),
    };

    connect(Edit1, &QLineEdit::textChanged, this, &TColorForm::Edit1Change);
    for (QLineEdit *edit : {Edit2, Edit3, Edit4})
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { Edit2Change(edit); });
    connect(Edit5, &QLineEdit::textChanged, this, &TColorForm::Edit5Change);
    for (QLineEdit *edit : {Edit6, Edit7})
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { Edit6Change(edit); });
    for (QLineEdit *edit : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7})
        edit->installEventFilter(this);
    Combo->lineEdit()->installEventFilter(this);
    connect(Combo->lineEdit(), &QLineEdit::textEdited, this, &TColorForm::comboEdited);
    connect(Combo, &QComboBox::activated, this,
            [this](int index) { ComboChange(Combo->itemText(index)); });
}

void TColorForm::createButtons()
{
    m_okButton = new QPushButton(QStringLiteral("OK"), this);
    m_okButton->setObjectName(QStringLiteral("OKBtn"));
    m_okButton->setGeometry(6, 296, 75, 26);
    m_okButton->setDefault(true);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    m_cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancelButton->setObjectName(QStringLiteral("CancelBtn"));
    m_cancelButton->setGeometry(86, 296, 75, 26);
    m_cancelButton->setAutoDefault(false);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] { emit helpRequested(helpTopic()); });

    QWidget *order[] = {Edit1, Edit2, Edit3, Edit4, Combo, Edit5, Edit6, Edit7,
                        rbBasic, rbSafe, cb, m_okButton, m_cancelButton};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// Faces wider than the one the window was drawn for would clip the caption; the box
// may grow up to the separator's right end.
void TColorForm::fitCheckBox()
{
    cb->resize(std::clamp(cb->sizeHint().width(), 166, 213 - cb->x()), 17);
}

void TColorForm::addWhatsThis(QWidget *area, const QString &text)
{
    area->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(area, &QWidget::customContextMenuRequested, this, [this, area, text](const QPoint &pos) {
        QMenu menu(this);
        QAction *whatsThis = menu.addAction(QStringLiteral("What's This?"));
        connect(whatsThis, &QAction::triggered, this, [this, text] { ShowTransientHint(text); });
        menu.exec(area->mapToGlobal(pos));
    });
}

void TColorForm::setupContextHelp()
{
    addWhatsThis(Panel49, QStringLiteral(
        "Displays the basic colors available.\r\n\rYou can define a custom color by clicking\r"
        "the closest basic color and customizing\rit using the color matrix."));
    addWhatsThis(Panel50, QStringLiteral(
        "Displays a color matrix. To define a\rcustom color, click or drag the mouse\r"
        "anywhere in the matrix."));
    const QString slider = QStringLiteral(
        "Drag the slider to change the luminosity,\ror relative lightness and darkness, of a\r"
        "color.  The corresponding numerical value\rappears in Lum.");
    addWhatsThis(Panel51, slider);
    addWhatsThis(Pointer, slider);
    addWhatsThis(rbBasic, QStringLiteral(
        "Displays the set of basic colors and\rallows you to pick any color from the\r"
        "True Color palette."));
    addWhatsThis(rbSafe, QStringLiteral(
        "Displays the set of web-safe colors and\ronly allows colors from the 216-color\r"
        "safe palette for web use."));
    addWhatsThis(cb, QStringLiteral(
        "Toggles between the color you selected\rand the nearest color from the web-safe\r"
        "palette. Remove the checkmark to revert\rto the original basic color."));
    addWhatsThis(Swatch, QStringLiteral("Shows the color currently selected."));
    addWhatsThis(Panel52, QStringLiteral(
        "Displays the 216 web-safe colors.\r\n\rIn this mode, only colors from this palette\r"
        "can be selected or created, ensuring full\rcross-platform compatibility for the web."));
}

void TColorForm::FormCreate()
{
    for (int i = 0; i < int(m_basicHex.size()); ++i)
        m_basicHex[i] = ColorToHex(BasicColorTable()[i]);
    // The list goes in first: filling an editable box would otherwise overwrite its text.
    for (int i = 0; i < ColorNameCount; ++i)
        Combo->addItem(colorNameAt(i));
    Combo->setCurrentIndex(-1);
    SelectColor(rgbColor(255, 255, 255));
}
