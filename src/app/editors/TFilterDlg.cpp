/*
 * Shows one page of fields for each filter kind and turns the open page into filter text. An
 * incoming text goes through readFilter into a FilterSettings, setSettings spreads that over the
 * fields, and on OK settings gathers them again for composeFilter. The page index and the
 * FilterKind value are cast to each other both ways, so the pages must be added in the numeric
 * order of FilterKind. The current page is held by both the tab widget and the tab rows, and their
 * signals keep the two in step.
 */
#include "app/editors/TFilterDlg.h"

#include "app/editors/SwatchButton.h"
#include "app/editors/TabRows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QShortcut>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The range also guards values set from code: QSpinBox pulls a number outside the limits to the
// nearest bound, so what settings() reads back can differ from what setSettings was given.
QSpinBox *spinBox(QWidget *parent, FieldLimits limits)
{
    auto *spin = new QSpinBox(parent);
    spin->setRange(limits.minimum, limits.maximum);
    spin->setMinimumWidth(80);
    return spin;
}

// The order of the entries matters, because the dialog stores and restores the chosen index and
// not the text.
QComboBox *listBox(QWidget *parent, const QStringList &entries)
{
    auto *combo = new QComboBox(parent);
    combo->addItems(entries);
    return combo;
}

void addRow(QGridLayout *grid, const QString &label, QWidget *field, const QString &unit = QString())
{
    // The row is read once, before anything is added, so caption, field and unit share it. An
    // empty QGridLayout already reports one row, so the first field lands in row 1 and row 0 stays
    // empty.
    const int row = grid->rowCount();
    auto *caption = new QLabel(label, field->parentWidget());
    caption->setBuddy(field);
    grid->addWidget(caption, row, 0);
    grid->addWidget(field, row, 1);
    if (!unit.isEmpty())
        grid->addWidget(new QLabel(unit, field->parentWidget()), row, 2);
}

void addCheck(QGridLayout *grid, QCheckBox *check)
{
    // Spans the caption, field and unit columns, so a long check box text does not widen the
    // caption column.
    grid->addWidget(check, grid->rowCount(), 0, 1, 3);
}

} // namespace

TFilterDlg::TFilterDlg(QWidget *parent)
    : EditorDialog(parent, QStringLiteral("FilterDialog"))
{
    setWindowTitle(tr("Advanced Filter"));
    m_filterPages = new QTabWidget(this);
    // Nine captions do not fit one row of a dialog this size; TabRows wraps them.
    m_filterPages->tabBar()->hide();
    // Must exist before the first addPage call, which adds each caption here as well as to the tab
    // widget.
    tabRows = new TabRows(this);
    tabRows->setAccessibleName(tr("Filter"));

    const QString degrees = tr("degrees");
    const QString pixels = tr("pixels");
    const QString percent = tr("percent");
    // Each addPage call points this at the grid of the page it has just made, so the addRow and
    // addCheck calls that follow fill that page.
    QGridLayout *g = nullptr;

    QWidget *page = addPage(FilterKind::Shadow, &g);
    cbShadow = listBox(page, filterDirections());
    SpinShadow = spinBox(page, FilterLimits::ShadowStrength);
    colShadow = new SwatchButton(page);
    addRow(g, tr("Direction:"), cbShadow, degrees);
    addRow(g, tr("Strength:"), SpinShadow, pixels);
    addRow(g, tr("Color:"), colShadow);

    page = addPage(FilterKind::DropShadow, &g);
    SpinDropX = spinBox(page, FilterLimits::Offset);
    SpinDropY = spinBox(page, FilterLimits::Offset);
    ColDrop = new SwatchButton(page);
    cbDrop = new QCheckBox(tr("Drop downward"), page);
    addRow(g, tr("X Offset:"), SpinDropX, pixels);
    addRow(g, tr("Y Offset:"), SpinDropY, pixels);
    addRow(g, tr("Color:"), ColDrop);
    addCheck(g, cbDrop);

    page = addPage(FilterKind::MotionBlur, &g);
    cbMotion = listBox(page, filterDirections());
    SpinMotion = spinBox(page, FilterLimits::MotionStrength);
    CombineMotion = new QCheckBox(tr("Combine with plain image"), page);
    addRow(g, tr("Direction:"), cbMotion, degrees);
    addRow(g, tr("Strength:"), SpinMotion, pixels);
    addCheck(g, CombineMotion);

    page = addPage(FilterKind::Opacity, &g);
    SpinOpaque = spinBox(page, FilterLimits::Opacity);
    SpinOpaqueEnd = spinBox(page, FilterLimits::Opacity);
    cbOpaque = listBox(page, opacityStyles());
    addRow(g, tr("Start\nOpacity:"), SpinOpaque);
    addRow(g, tr("End\nOpacity:"), SpinOpaqueEnd);
    addRow(g, tr("Style:"), cbOpaque);

    page = addPage(FilterKind::Glow, &g);
    SpinGlow = spinBox(page, FilterLimits::GlowStrength);
    ColGlow = new SwatchButton(page);
    addRow(g, tr("Strength:"), SpinGlow, pixels);
    addRow(g, tr("Color:"), ColGlow);

    page = addPage(FilterKind::Wave, &g);
    SpinWaveNum = spinBox(page, FilterLimits::WaveCount);
    SpinWaveInt = spinBox(page, FilterLimits::WaveIntensity);
    SpinWaveOff = spinBox(page, FilterLimits::Percent);
    SpinWaveLight = spinBox(page, FilterLimits::Percent);
    CombineWave = new QCheckBox(tr("Combine with plain image"), page);
    addRow(g, tr("Waves:"), SpinWaveNum);
    addRow(g, tr("Intensity:"), SpinWaveInt);
    addRow(g, tr("Offset:"), SpinWaveOff, percent);
    addRow(g, tr("Light:"), SpinWaveLight, percent);
    addCheck(g, CombineWave);

    page = addPage(FilterKind::Chroma, &g);
    ColChroma = new SwatchButton(page);
    addRow(g, tr("Transparent\ncolor:"), ColChroma);

    page = addPage(FilterKind::Mask, &g);
    ColMask = new SwatchButton(page);
    addRow(g, tr("Mask color:"), ColMask);

    page = addPage(FilterKind::GradientFill, &g);
    cbGradDirection = listBox(page, gradientDirections());
    ColGradStart = new SwatchButton(page);
    ColGradEnd = new SwatchButton(page);
    addRow(g, tr("Direction:"), cbGradDirection);
    addRow(g, tr("Start color:"), ColGradStart);
    addRow(g, tr("End color:"), ColGradEnd);

    auto *buttons = new QVBoxLayout;
    addButtons(buttons, HelpButton::Shown);
    buttons->addStretch();

    // The two connections form a ring: a click in the rows opens the page, and the page change is
    // reported back to the rows. It comes to rest because QTabWidget emits currentChanged only
    // when the index really changes.
    connect(tabRows, &TabRows::currentChanged, m_filterPages, &QTabWidget::setCurrentIndex);
    connect(m_filterPages, &QTabWidget::currentChanged, tabRows, &TabRows::setCurrentIndex);
    auto *next = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), this);
    // The remainder wraps from the last page to the first: with nine pages, (8 + 1) % 9 is 0.
    connect(next, &QShortcut::activated, this, [this] {
        m_filterPages->setCurrentIndex((m_filterPages->currentIndex() + 1) % m_filterPages->count());
    });
    // Qt reports Tab pressed with Shift as Key_Backtab, so the backward shortcut is bound to that
    // key.
    auto *previous = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), this);
    connect(previous, &QShortcut::activated, this, [this] {
        // The count is added before the remainder is taken, because -1 % 9 is -1 in C++ and not a
        // page. From page 0 this gives (0 + 9 - 1) % 9 = 8, the last one.
        m_filterPages->setCurrentIndex((m_filterPages->currentIndex() + m_filterPages->count() - 1)
                                       % m_filterPages->count());
    });

    auto *tabs = new QVBoxLayout;
    tabs->setSpacing(0);
    tabs->addWidget(tabRows);
    tabs->addWidget(m_filterPages, 1);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(tabs, 1);
    layout->addLayout(buttons);

    // FormCreate: start values, "Shadow" open with the focus in its direction list.
    setSettings(FilterSettings());
    // setSettings has just opened the page of the default kind; this opens the first page whatever
    // that default is.
    m_filterPages->setCurrentIndex(0);
    cbShadow->setFocus(Qt::OtherFocusReason);
    fixSize(413, 268);
}

// Builds an empty page with its description, adds it to both tab widgets and hands back two
// things: the page, as parent for the fields, and through `fields` the grid that lays them out.
QWidget *TFilterDlg::addPage(FilterKind kind, QGridLayout **fields)
{
    // The table is indexed by the kind's value, so its entries must keep the order of FilterKind
    // too.
    const FilterTab &tab = FilterTabs[size_t(kind)];
    auto *page = new QWidget(m_filterPages);
    // The table holds untranslated text, so it is looked up here under the "FilterValue" context
    // and not through tr(), which would search under this class's name.
    auto *description = new QLabel(QCoreApplication::translate("FilterValue", tab.description), page);
    description->setWordWrap(true);
    auto *grid = new QGridLayout;
    // Columns 0 to 2 hold caption, field and unit. The empty column 3 takes the spare width, which
    // keeps the fields together at the left.
    grid->setColumnStretch(3, 1);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(description);
    layout->addSpacing(6);
    layout->addLayout(grid);
    layout->addStretch();
    // The caption goes into both widgets in the same step, so that one index means the same page
    // in each.
    m_filterPages->addTab(page, QCoreApplication::translate("FilterValue", tab.caption));
    tabRows->addTab(QCoreApplication::translate("FilterValue", tab.caption));
    m_pages.append(page);
    *fields = grid;
    return page;
}

// Fills the fields of all pages, not just the page of s.kind, so the other pages show the values
// in `s` when the user switches to them.
void TFilterDlg::setSettings(const FilterSettings &s)
{
    cbShadow->setCurrentIndex(s.shadowDirection);
    colShadow->setColor(s.shadowColor);
    SpinShadow->setValue(s.shadowStrength);

    SpinDropX->setValue(s.dropX);
    SpinDropY->setValue(s.dropY);
    ColDrop->setColor(s.dropColor);
    cbDrop->setChecked(s.dropDownward);

    cbMotion->setCurrentIndex(s.motionDirection);
    SpinMotion->setValue(s.motionStrength);
    CombineMotion->setChecked(s.motionCombine);

    SpinOpaque->setValue(s.opacityStart);
    SpinOpaqueEnd->setValue(s.opacityEnd);
    cbOpaque->setCurrentIndex(s.opacityStyle);

    SpinGlow->setValue(s.glowStrength);
    ColGlow->setColor(s.glowColor);

    SpinWaveNum->setValue(s.waveCount);
    SpinWaveInt->setValue(s.waveIntensity);
    SpinWaveOff->setValue(s.waveOffset);
    SpinWaveLight->setValue(s.waveLight);
    CombineWave->setChecked(s.waveCombine);

    ColChroma->setColor(s.chromaColor);
    ColMask->setColor(s.maskColor);

    cbGradDirection->setCurrentIndex(s.gradientDirection);
    ColGradStart->setColor(s.gradientStart);
    ColGradEnd->setColor(s.gradientEnd);

    // Opening the page is also what records the kind, since settings() takes it from the current
    // index. The tab rows follow through the currentChanged connection.
    m_filterPages->setCurrentIndex(int(s.kind));
}

// Reads all pages back, the counterpart of setSettings. A field added to FilterSettings needs a
// line in both, or its value is lost between opening and OK.
FilterSettings TFilterDlg::settings() const
{
    FilterSettings s;
    s.kind = FilterKind(m_filterPages->currentIndex());
    s.shadowDirection = cbShadow->currentIndex();
    s.shadowColor = colShadow->color();
    s.shadowStrength = SpinShadow->value();
    s.dropX = SpinDropX->value();
    s.dropY = SpinDropY->value();
    s.dropColor = ColDrop->color();
    s.dropDownward = cbDrop->isChecked();
    s.motionDirection = cbMotion->currentIndex();
    s.motionStrength = SpinMotion->value();
    s.motionCombine = CombineMotion->isChecked();
    s.opacityStart = SpinOpaque->value();
    s.opacityEnd = SpinOpaqueEnd->value();
    s.opacityStyle = cbOpaque->currentIndex();
    s.glowStrength = SpinGlow->value();
    s.glowColor = ColGlow->color();
    s.waveCount = SpinWaveNum->value();
    s.waveIntensity = SpinWaveInt->value();
    s.waveOffset = SpinWaveOff->value();
    s.waveLight = SpinWaveLight->value();
    s.waveCombine = CombineWave->isChecked();
    s.chromaColor = ColChroma->color();
    s.maskColor = ColMask->color();
    s.gradientDirection = cbGradDirection->currentIndex();
    s.gradientStart = ColGradStart->color();
    s.gradientEnd = ColGradEnd->color();
    return s;
}

// Puts the focus on the first field of the page, or on the tab rows for the last three kinds. Each
// kind needs a case here, since `target` has no other value than null to fall back on.
void TFilterDlg::focusTab(FilterKind kind)
{
    QWidget *target = nullptr;
    switch (kind) {
    case FilterKind::Shadow: target = cbShadow; break;
    case FilterKind::DropShadow: target = SpinDropX; break;
    case FilterKind::MotionBlur: target = cbMotion; break;
    case FilterKind::Opacity: target = SpinOpaque; break;
    case FilterKind::Glow: target = SpinGlow; break;
    case FilterKind::Wave: target = SpinWaveNum; break;
    case FilterKind::Chroma:
    case FilterKind::Mask:
    case FilterKind::GradientFill: target = tabRows; break;
    }
    target->setFocus(Qt::OtherFocusReason);
}

void TFilterDlg::preset(const QString &currentText)
{
    // With no text the fields, the open page and the focus stay as they are; in a new dialog those
    // are the constructor's start values.
    if (currentText.isEmpty())
        return;
    const FilterSettings s = readFilter(currentText);
    // The page is opened first, because the widget focusTab chooses sits on it for most kinds.
    setSettings(s);
    focusTab(s.kind);
}

QString TFilterDlg::Execute(const QString &currentText)
{
    preset(currentText);
    // The starting point is composed from the fields and not taken from currentText. A text that
    // is merely written differently, for example with a leading "filter:", therefore does not
    // count as a change when OK is pressed at once.
    const QString opened = composeFilter(settings());
    if (exec() != QDialog::Accepted)
        return QString();
    const QString result = composeFilter(settings());
    // Set only after OK; a cancelled run returns earlier and leaves the previous value.
    m_changed = result != opened;
    return result;
}

void TFilterDlg::setThemedLook()
{
    const QColor page(252, 252, 254);
    // Both roles are set because page backgrounds are drawn with Window and buttons with Button.
    // Without autoFillBackground a plain child widget would let its parent's background show
    // through.
    auto paint = [&page](QWidget *w) {
        QPalette palette = w->palette();
        palette.setColor(QPalette::Window, page);
        palette.setColor(QPalette::Button, page);
        w->setPalette(palette);
        w->setAutoFillBackground(true);
    };
    for (QWidget *p : std::as_const(m_pages))
        paint(p);
    // findChildren searches all levels below the dialog, so buttons on every page are found
    // without a list of their own.
    for (SwatchButton *button : findChildren<SwatchButton *>())
        paint(button);
    for (QCheckBox *check : findChildren<QCheckBox *>())
        paint(check);
}
