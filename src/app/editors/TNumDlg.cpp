/*
 * Edits a number and its unit, and can convert the number when another unit is chosen. preset
 * fills the fields, showEvent tidies the number and records what is shown, and done compares
 * against that record before tidying once more. Callers read numberText and unitText after OK.
 * m_unitIndex remembers the unit the number is currently expressed in, which each conversion
 * starts from.
 */
#include "app/editors/TNumDlg.h"

#include "app/editors/NumberSpinBox.h"
#include "core/editors/UnitTable.h"
#include "core/settings/SettingsStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

TNumDlg::TNumDlg(QWidget *parent, std::optional<int> baseFontSize)
    : EditorDialog(parent, QStringLiteral("NumberDialog"))
{
    setWindowTitle(tr("Numeric Value"));

    auto *text = new QLabel(tr("Enter a number and choose the required \nunit of measurement (if applicable)."),
                            this);
    auto *top = new QHBoxLayout;
    top->addWidget(dialogIcon(this, QStyle::SP_MessageBoxQuestion), 0, Qt::AlignTop);
    top->addSpacing(8);
    top->addWidget(text, 1);

    m_numberField = new NumberSpinBox(this);
    m_unitBox = new QComboBox(this);
    m_unitBox->setEditable(true);
    // A typed unit is not added to the list, so list indexes stay equal to UnitTable indexes.
    m_unitBox->setInsertPolicy(QComboBox::NoInsert);
    m_unitBox->setMaxVisibleItems(int(UnitTable.size()));
    for (int i = 0; i < int(UnitTable.size()); ++i)
        m_unitBox->addItem(unitCaption(i));
    m_unitBox->setMinimumContentsLength(16);

    auto *valueLabel = new QLabel(tr("Val&ue:"), this);
    valueLabel->setBuddy(m_numberField);
    auto *typeLabel = new QLabel(tr("Value &type:"), this);
    typeLabel->setBuddy(m_unitBox);

    m_convertCheck = new QCheckBox(tr("&Convert"), this);
    m_convertCheck->setObjectName(QStringLiteral("Convert"));
    m_convertCheck->setToolTip(tr("Changing the unit converts the number between px, em, rem and %"
                                  " (also with Ctrl held)."));
    m_baseFontField = new QSpinBox(this);
    m_baseFontField->setObjectName(QStringLiteral("Base"));
    m_baseFontField->setRange(1, 999);
    m_baseFontField->setSuffix(QStringLiteral(" px"));
    // The caller's base wins over the stored setting. The spin box limits either to 1 to 999, so a
    // base of 0 becomes 1.
    m_baseFontField->setValue(baseFontSize.value_or(Settings().BaseFontSize));
    m_baseFontField->setToolTip(tr("The font size one em or rem stands for."));
    auto *baseLabel = new QLabel(tr("&Base:"), this);
    baseLabel->setBuddy(m_baseFontField);
    auto *convertRow = new QHBoxLayout;
    convertRow->addWidget(m_convertCheck);
    convertRow->addStretch();
    convertRow->addWidget(baseLabel);
    convertRow->addWidget(m_baseFontField);
    // activated is emitted only for a choice made by the user. The setCurrentIndex calls in preset
    // and done therefore never convert the number.
    connect(m_unitBox, &QComboBox::activated, this, &TNumDlg::unitChosen);

    auto *fields = new QGridLayout;
    fields->addWidget(valueLabel, 0, 0);
    fields->addWidget(m_numberField, 0, 1);
    fields->addWidget(typeLabel, 1, 0);
    fields->addWidget(m_unitBox, 1, 1);
    fields->addLayout(convertRow, 2, 1);
    fields->setColumnStretch(1, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    addButtons(buttons, HelpButton::Shown);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(fields);
    layout->addStretch();
    layout->addLayout(buttons);

    setTabOrder(m_numberField, m_unitBox);
    setTabOrder(m_unitBox, m_convertCheck);
    setTabOrder(m_convertCheck, m_baseFontField);
    fixSize(268, 149);
}

void TNumDlg::preset(const QString &numberText, int unitIndex)
{
    const NumberPreset p = numberPresetFor(numberText);
    m_unitIndex = unitIndex;
    m_numberField->setMode(p.mode);
    m_numberField->setText(p.text);
    // Any index outside the table, not just -1, means no unit. It has to be set explicitly because
    // a combo box selects its first entry by itself when it is filled.
    if (unitIndex < 0 || unitIndex >= int(UnitTable.size())) {
        m_unitBox->setCurrentIndex(-1);
        m_unitBox->setEditText(QString());
    } else {
        m_unitBox->setCurrentIndex(unitIndex);
    }
}

void TNumDlg::unitChosen(int index)
{
    // Ctrl is read at the moment of the choice, so it converts once without ticking the box.
    const bool convert = m_convertCheck->isChecked()
        || QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier);
    if (convert) {
        const std::optional<QString> converted =
            convertNumberText(m_numberField->text(), m_unitIndex, index, m_baseFontField->value());
        // When no conversion is possible the number stays as it is and only the unit changes.
        if (converted) {
            // A whole number can turn into a fraction: with a base of 16 px, 24 px is 1.5 em. The
            // field is switched to decimals before it receives such a text.
            if (converted->contains(QLatin1Char('.')))
                m_numberField->setMode(NumberMode::Decimal);
            m_numberField->setText(*converted);
        }
    }
    // Updated even when nothing was converted, because the number now counts as being in the new
    // unit.
    m_unitIndex = index;
}

bool TNumDlg::Execute(const QString &numberText, int unitIndex)
{
    preset(numberText, unitIndex);
    return exec() == QDialog::Accepted;
}

QString TNumDlg::numberText() const
{
    return m_numberField->text();
}

// The text of the edit line, so a unit typed by hand is returned as well.
QString TNumDlg::unitText() const
{
    return m_unitBox->currentText();
}

void TNumDlg::showEvent(QShowEvent *event)
{
    EditorDialog::showEvent(event);
    m_numberField->setText(numberTextOnShow(m_numberField->text()));
    // Recorded after the number was tidied, so that this correction does not count as a change by
    // the user.
    m_shownNumber = numberText();
    m_shownUnit = unitText();
    m_numberField->setFocus(Qt::OtherFocusReason);
    m_numberField->selectAll();
    // Leaves only the number selected, ready to be overtyped, and shows the unit caption from its
    // start.
    if (QLineEdit *edit = m_unitBox->lineEdit()) {
        edit->deselect();
        edit->setCursorPosition(0);
    }
}

int TNumDlg::baseFontSize() const
{
    return m_baseFontField->value();
}

void TNumDlg::done(int result)
{
    if (result == QDialog::Accepted) {
        // Compared before the corrections below, which would otherwise be taken for the user's own
        // changes.
        m_changed = numberText() != m_shownNumber || unitText() != m_shownUnit;
        // A cleared field or a lone sign would otherwise be written as the value.
        m_numberField->setText(numberTextOnShow(m_numberField->text()));
        // Uses the corrected number, so it must follow the setText above.
        const QString unit = unitTextOnClose(numberText(), unitText());
        if (unit != unitText())
            m_unitBox->setCurrentIndex(unitIndexOfCaption(unit));
    }
    // Comes last, so the fields hold their final texts when the base class closes the dialog.
    // After Cancel they are left as they were.
    EditorDialog::done(result);
}
