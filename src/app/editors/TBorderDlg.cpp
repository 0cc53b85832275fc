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
    rb1 = new QRadioButton(tr("Preset"), widthGroup);
    cbPreset = new QComboBox(widthGroup);
    cbPreset->addItems(borderPresetWidths());
    rb2 = new QRadioButton(tr("Exact"), widthGroup);
    Spin = new NumberSpinBox(widthGroup);
    cbType = new QComboBox(widthGroup);
    cbType->setEditable(true);
    cbType->setInsertPolicy(QComboBox::NoInsert);
    cbType->setMaxVisibleItems(int(UnitTable.size()));
    for (int i = 0; i < int(UnitTable.size()); ++i)
        cbType->addItem(unitCaption(i));
    rb1->setChecked(true);

    auto *widthLayout = new QGridLayout(widthGroup);
    widthLayout->addWidget(rb1, 0, 0);
    widthLayout->addWidget(cbPreset, 0, 1);
    widthLayout->addWidget(rb2, 1, 0);
    widthLayout->addWidget(Spin, 1, 1);
    widthLayout->addWidget(cbType, 2, 1);
    widthLayout->setRowStretch(3, 1);

    auto *styleGroup = new QGroupBox(tr(" Style "), this);
    cbStyle = new QComboBox(styleGroup);
    cbStyle->addItems(borderStyles());
    cbStyle->setMaxVisibleItems(12);
    auto *styleLayout = new QVBoxLayout(styleGroup);
    styleLayout->addWidget(cbStyle);
    styleLayout->addStretch();

    auto *colorGroup = new QGroupBox(tr(" Color "), this);
    Col = new SwatchButton(colorGroup);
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

    setTabOrder(rb1, cbPreset);
    setTabOrder(cbPreset, rb2);
    setTabOrder(rb2, Spin);
    setTabOrder(Spin, cbType);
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
        rb1->setChecked(true);
    else if (now == Spin || Spin->isAncestorOf(now) || now == cbType || cbType->isAncestorOf(now))
        rb2->setChecked(true);
}

void TBorderDlg::preset(const QString &propertyName, const QString &currentValue)
{
    setWindowTitle(borderDialogCaption(propertyName));
    if (currentValue.isEmpty())
        return;
    const BorderValue v = parseBorderValue(currentValue);
    if (v.widthKind == BorderWidthKind::Preset) {
        cbPreset->setCurrentIndex(borderPresetWidths().indexOf(v.preset));
        rb1->setChecked(true);
    } else {
        Spin->setMode(v.numberMode);
        Spin->setText(v.number);
        cbType->setCurrentIndex(unitIndexOfCaption(v.unit));
        rb2->setChecked(true);
        Spin->setFocus(Qt::OtherFocusReason);
    }
    cbStyle->setCurrentIndex(borderStyles().indexOf(v.style));
    Col->setColor(v.color);
}

bool TBorderDlg::Execute(const QString &propertyName, const QString &currentValue)
{
    preset(propertyName, currentValue);
    return exec() == QDialog::Accepted;
}

BorderValue TBorderDlg::fields() const
{
    BorderValue v;
    v.widthKind = rb1->isChecked() ? BorderWidthKind::Preset : BorderWidthKind::Exact;
    v.preset = cbPreset->currentText();
    v.number = Spin->text();
    v.numberMode = Spin->mode();
    v.unit = cbType->currentText();
    v.style = cbStyle->currentText();
    v.color = Col->color();
    return v;
}

void TBorderDlg::done(int result)
{
    if (result == QDialog::Accepted) {
        // A cleared number field would otherwise write a unit alone.
        Spin->setText(numberTextOnShow(Spin->text()));
        m_value = composeBorderValue(fields());
    }
    EditorDialog::done(result);
}

std::optional<quint32> TBorderDlg::ColBeforeDialog(QWidget *parent, quint32 current)
{
    if (m_colors && m_colors->configuredKind() == ColorDialogKind::Advanced)
        return m_colors->choose(parent, current, ColorDialogKind::Advanced);
    return ColorChooser::standardDialog(parent, current);
}
