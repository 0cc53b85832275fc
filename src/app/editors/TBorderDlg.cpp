/*
 * Edits a border's width, style and colour. Execute fills the controls through preset, which keeps
 * the parsed original in m_read, and then runs the dialog. On OK, done collects the controls with
 * fields and gives both to composeBorderEdit, whose result lands in m_value. An empty control
 * stands for a part the value does not have, both when filling and when reading back.
 */
#include "app/editors/TBorderDlg.h"

#include "app/editors/ColorChooser.h"
#include "app/editors/NumberSpinBox.h"
#include "app/editors/SwatchButton.h"
#include "core/editors/UnitTable.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

TBorderDlg::TBorderDlg(QWidget *parent, ColorChooser *colors)
    : EditorDialog(parent, QStringLiteral("BorderDialog"))
    , m_colors(colors)
{
    auto *widthGroup = new QGroupBox(tr(" Width "), this);
    m_presetWidthOption = new QRadioButton(tr("Preset"), widthGroup);
    cbPreset = new QComboBox(widthGroup);
    cbPreset->setAccessibleName(tr("Preset width"));
    cbPreset->addItems(borderPresetWidths());
    m_exactWidthOption = new QRadioButton(tr("Exact"), widthGroup);
    m_exactWidthField = new NumberSpinBox(widthGroup);
    m_exactWidthField->setAccessibleName(tr("Exact width"));
    cbType = new QComboBox(widthGroup);
    cbType->setAccessibleName(tr("Unit"));
    // A unit outside the list can be typed, and NoInsert keeps it from becoming an item, so item i
    // remains entry i of UnitTable.
    cbType->setEditable(true);
    cbType->setInsertPolicy(QComboBox::NoInsert);
    cbType->setMaxVisibleItems(int(UnitTable.size()));
    for (int i = 0; i < int(UnitTable.size()); ++i)
        cbType->addItem(unitCaption(i));
    m_presetWidthOption->setChecked(true);

    auto *widthLayout = new QGridLayout(widthGroup);
    widthLayout->addWidget(m_presetWidthOption, 0, 0);
    widthLayout->addWidget(cbPreset, 0, 1);
    widthLayout->addWidget(m_exactWidthOption, 1, 0);
    widthLayout->addWidget(m_exactWidthField, 1, 1);
    widthLayout->addWidget(cbType, 2, 1);
    widthLayout->setRowStretch(3, 1);

    auto *styleGroup = new QGroupBox(tr(" Style "), this);
    cbStyle = new QComboBox(styleGroup);
    cbStyle->setAccessibleName(tr("Style"));
    cbStyle->addItems(borderStyles());
    cbStyle->setMaxVisibleItems(12);
    auto *styleLayout = new QVBoxLayout(styleGroup);
    styleLayout->addWidget(cbStyle);
    styleLayout->addStretch();

    auto *colorGroup = new QGroupBox(tr(" Color "), this);
    Col = new SwatchButton(colorGroup);
    Col->setAccessibleName(tr("Color"));
    // A new border takes the colour of the text until the user picks one.
    Col->clearColor();
    // Col belongs to this dialog, so the captured pointer is valid whenever a click runs the
    // chooser.
    Col->setChooser([this](QWidget *p, quint32 current) { return ColBeforeDialog(p, current); });
    auto *colorLayout = new QVBoxLayout(colorGroup);
    colorLayout->addWidget(Col);
    colorLayout->addStretch();

    auto *groups = new QHBoxLayout;
    groups->addWidget(widthGroup, 3);
    groups->addWidget(styleGroup, 2);
    groups->addWidget(colorGroup, 2);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    addButtons(buttons, HelpButton::Shown);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(groups, 1);
    layout->addLayout(buttons);

    // Each call places the second widget right after the first, so the pairs must follow one
    // another as a chain.
    setTabOrder(m_presetWidthOption, cbPreset);
    setTabOrder(cbPreset, m_exactWidthOption);
    setTabOrder(m_exactWidthOption, m_exactWidthField);
    setTabOrder(m_exactWidthField, cbType);
    setTabOrder(cbType, cbStyle);
    setTabOrder(cbStyle, Col);

    // FormCreate's selections.
    cbPreset->setCurrentIndex(0);
    cbStyle->setCurrentIndex(borderStyles().indexOf(QStringLiteral("solid")));
    cbType->setCurrentIndex(2);

    // One watch on the application covers the width fields and the widgets inside them. With this
    // dialog as context the connection ends with it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { focusMoved(now); });
    fixSize(439, 208);
}

// A null widget means the application has no focus at the moment, and the choice stays. It also
// stays when the focus goes to the style, the colour or a button, so moving on to OK does not
// alter the width.
void TBorderDlg::focusMoved(QWidget *now)
{
    if (!now)
        return;
    // cbPresetEnter and SpinEnter: moving into a width field picks its way of giving the width.
    if (now == cbPreset || cbPreset->isAncestorOf(now))
        m_presetWidthOption->setChecked(true);
    else if (now == m_exactWidthField || m_exactWidthField->isAncestorOf(now) || now == cbType
             || cbType->isAncestorOf(now))
        m_exactWidthOption->setChecked(true);
}

// Sets every part on each call, so nothing of an earlier run shows through.
void TBorderDlg::preset(const QString &propertyName, const QString &currentValue,
                        const std::optional<QString> &resolved)
{
    setWindowTitle(borderDialogCaption(propertyName));
    m_read = readBorderValue(currentValue, resolved);
    const BorderValue &v = m_read.shown;
    // With no entry selected and the preset option checked, fields reports no width until the user
    // gives one.
    if (!v.width) {
        // Nothing is shown that the value does not say.
        cbPreset->setCurrentIndex(-1);
        m_exactWidthField->setText(QString());
        m_presetWidthOption->setChecked(true);
    } else if (v.width->kind == BorderWidthKind::Preset) {
        // A name missing from the list gives index -1, which leaves the box empty.
        cbPreset->setCurrentIndex(borderPresetWidths().indexOf(v.width->preset));
        m_presetWidthOption->setChecked(true);
    } else {
        m_exactWidthField->setMode(v.width->numberMode);
        m_exactWidthField->setText(v.width->number);
        cbType->setCurrentIndex(unitIndexOfCaption(v.width->unit));
        m_exactWidthOption->setChecked(true);
        // When the field receives the focus, focusMoved checks the exact option too, so both
        // agree.
        m_exactWidthField->setFocus(Qt::OtherFocusReason);
    }
    // Index -1 shows an empty box, which fields reads back as no style.
    cbStyle->setCurrentIndex(v.style ? int(borderStyles().indexOf(*v.style)) : -1);
    if (v.color)
        Col->setColor(*v.color);
    else
        Col->clearColor();
}

// After Cancel this returns false and m_value is as it was before the run.
bool TBorderDlg::Execute(const QString &propertyName, const QString &currentValue,
                         const std::optional<QString> &resolved)
{
    preset(propertyName, currentValue, resolved);
    return exec() == QDialog::Accepted;
}

// Reads the controls as they stand. With the exact option, "2" and "px" give number "2" and unit
// "px"; text that is not a decimal number gives no width at all.
BorderValue TBorderDlg::fields() const
{
    BorderValue v;
    // Cleared first, so the width is present only if one of the two branches below fills it.
    v.width.reset();
    if (m_presetWidthOption->isChecked() && cbPreset->currentIndex() >= 0) {
        // The kind is left at BorderWidth's default here, while the exact branch sets it.
        v.width = BorderWidth();
        v.width->preset = cbPreset->currentText();
    } else if (m_exactWidthOption->isChecked() && readsAsDecimalNumber(m_exactWidthField->text())) {
        v.width = BorderWidth();
        v.width->kind = BorderWidthKind::Exact;
        v.width->number = m_exactWidthField->text();
        v.width->numberMode = m_exactWidthField->mode();
        v.width->unit = cbType->currentText();
    }
    v.style.reset();
    if (cbStyle->currentIndex() >= 0)
        v.style = cbStyle->currentText();
    if (Col->hasColor())
        v.color = Col->color();
    return v;
}

// OK, Cancel and Esc all pass through here. The value is composed before the base class ends the
// dialog, so it is ready when exec returns.
void TBorderDlg::done(int result)
{
    if (result == QDialog::Accepted) {
        // A cleared number field would otherwise write a unit alone.
        m_exactWidthField->setText(numberTextOnShow(m_exactWidthField->text()));
        // Must follow the correction of the number text, because fields reads that same control.
        m_value = composeBorderEdit(m_read, fields(), m_notationUse);
    }
    EditorDialog::done(result);
}

// The shared chooser is used only if there is one and the setting asks for the advanced dialog.
// Otherwise the standard dialog opens on the swatch's own colour, not on the last one the chooser
// remembers. An empty result leaves the swatch unchanged.
std::optional<quint32> TBorderDlg::ColBeforeDialog(QWidget *parent, quint32 current)
{
    if (m_colors && m_colors->configuredKind() == ColorDialogKind::Advanced)
        return m_colors->choose(parent, current, ColorDialogKind::Advanced);
    return ColorChooser::standardDialog(parent, current);
}
