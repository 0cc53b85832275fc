#include "editors/TBorderDlg.h"

#include "editors/ColorChooser.h"
#include "editors/NumberSpinBox.h"
#include "editors/SwatchButton.h"
#include "editors/UnitTable.h"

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
    Col->setColor(EditorColor::White);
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

    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { focusMoved(now); });
    fixSize(439, 208);
}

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

void TBorderDlg::preset(const QString &propertyName, const QString &currentValue)
{
    setWindowTitle(borderDialogCaption(propertyName));
    m_original = currentValue;
    m_read = fields();
    if (currentValue.isEmpty())
        return;
    const BorderValue v = parseBorderValue(currentValue);
    if (v.widthKind == BorderWidthKind::Preset) {
        cbPreset->setCurrentIndex(borderPresetWidths().indexOf(v.preset));
        m_presetWidthOption->setChecked(true);
    } else {
        m_exactWidthField->setMode(v.numberMode);
        m_exactWidthField->setText(v.number);
        cbType->setCurrentIndex(unitIndexOfCaption(v.unit));
        m_exactWidthOption->setChecked(true);
        m_exactWidthField->setFocus(Qt::OtherFocusReason);
    }
    cbStyle->setCurrentIndex(borderStyles().indexOf(v.style));
    Col->setColor(v.color);
    m_read = fields();
}

bool TBorderDlg::Execute(const QString &propertyName, const QString &currentValue)
{
    preset(propertyName, currentValue);
    return exec() == QDialog::Accepted;
}

BorderValue TBorderDlg::fields() const
{
    BorderValue v;
    v.widthKind = m_presetWidthOption->isChecked() ? BorderWidthKind::Preset : BorderWidthKind::Exact;
    v.preset = cbPreset->currentText();
    v.number = m_exactWidthField->text();
    v.numberMode = m_exactWidthField->mode();
    v.unit = cbType->currentText();
    v.style = cbStyle->currentText();
    v.color = Col->color();
    return v;
}

void TBorderDlg::done(int result)
{
    if (result == QDialog::Accepted) {
        // A cleared number field would otherwise write a unit alone.
        m_exactWidthField->setText(numberTextOnShow(m_exactWidthField->text()));
        m_value = composeBorderEdit(m_original, m_read, fields(), m_notationUse);
    }
    EditorDialog::done(result);
}

std::optional<quint32> TBorderDlg::ColBeforeDialog(QWidget *parent, quint32 current)
{
    if (m_colors && m_colors->configuredKind() == ColorDialogKind::Advanced)
        return m_colors->choose(parent, current, ColorDialogKind::Advanced);
    return ColorChooser::standardDialog(parent, current);
}
