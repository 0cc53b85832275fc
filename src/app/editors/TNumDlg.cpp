#include "editors/TNumDlg.h"

#include "editors/NumberSpinBox.h"
#include "editors/UnitTable.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

TNumDlg::TNumDlg(QWidget *parent)
    : EditorDialog(parent, QStringLiteral("NumberDialog"))
{
    setWindowTitle(tr("Numeric Value"));

    auto *text = new QLabel(tr("Enter a number and choose the required \nunit of measurement (if applicable)."),
                            this);
    auto *top = new QHBoxLayout;
    top->addWidget(dialogIcon(this, QStyle::SP_MessageBoxQuestion), 0, Qt::AlignTop);
    top->addSpacing(8);
    top->addWidget(text, 1);

    Spin = new NumberSpinBox(this);
    Combo = new QComboBox(this);
    Combo->setEditable(true);
    Combo->setInsertPolicy(QComboBox::NoInsert);
    Combo->setMaxVisibleItems(int(UnitTable.size()));
    for (int i = 0; i < int(UnitTable.size()); ++i)
        Combo->addItem(unitCaption(i));
    Combo->setMinimumContentsLength(16);

    auto *valueLabel = new QLabel(tr("Val&ue:"), this);
    valueLabel->setBuddy(Spin);
    auto *typeLabel = new QLabel(tr("Value &type:"), this);
    typeLabel->setBuddy(Combo);

    auto *fields = new QGridLayout;
    fields->addWidget(valueLabel, 0, 0);
    fields->addWidget(Spin, 0, 1);
    fields->addWidget(typeLabel, 1, 0);
    fields->addWidget(Combo, 1, 1);
    fields->setColumnStretch(1, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    addButtons(buttons, HelpButton::Hidden);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(fields);
    layout->addStretch();
    layout->addLayout(buttons);

    setTabOrder(Spin, Combo);
    fixSize(268, 149);
}

void TNumDlg::preset(const QString &numberText, int unitIndex)
{
    const NumberPreset p = numberPresetFor(numberText);
    Spin->setMode(p.mode);
    Spin->setText(p.text);
    if (unitIndex < 0 || unitIndex >= int(UnitTable.size())) {
        Combo->setCurrentIndex(-1);
        Combo->setEditText(QString());
    } else {
        Combo->setCurrentIndex(unitIndex);
    }
}

bool TNumDlg::Execute(const QString &numberText, int unitIndex)
{
    preset(numberText, unitIndex);
    return exec() == QDialog::Accepted;
}

QString TNumDlg::numberText() const
{
    return Spin->text();
}

QString TNumDlg::unitText() const
{
    return Combo->currentText();
}

void TNumDlg::showEvent(QShowEvent *event)
{
    EditorDialog::showEvent(event);
    Spin->setText(numberTextOnShow(Spin->text()));
    Spin->setFocus(Qt::OtherFocusReason);
    Spin->selectAll();
    if (QLineEdit *edit = Combo->lineEdit()) {
        edit->deselect();
        edit->setCursorPosition(0);
    }
}

void TNumDlg::done(int result)
{
    if (result == QDialog::Accepted) {
        // A cleared field or a lone sign would otherwise be written as the value.
        Spin->setText(numberTextOnShow(Spin->text()));
        const QString unit = unitTextOnClose(numberText(), unitText());
        if (unit != unitText())
            Combo->setCurrentIndex(unitIndexOfCaption(unit));
    }
    EditorDialog::done(result);
}
