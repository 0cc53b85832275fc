/*
 * Ties a spin box to the number text rules, with the line edit's text as the only value. Typing is
 * checked by validate and the buttons go through stepBy, both following m_mode.
 */
#include "app/editors/NumberSpinBox.h"

#include <QLineEdit>

NumberSpinBox::NumberSpinBox(QWidget *parent)
    : QAbstractSpinBox(parent)
{
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    setAccelerated(true);
    lineEdit()->setText(QStringLiteral("0"));
    // Passes on the user's typing only; text set by setText or stepBy does not raise it.
    connect(lineEdit(), &QLineEdit::textEdited, this, &NumberSpinBox::textEdited);
}

void NumberSpinBox::setText(const QString &text)
{
    lineEdit()->setText(text);
}

void NumberSpinBox::selectAll()
{
    lineEdit()->selectAll();
}

void NumberSpinBox::stepBy(int steps)
{
    lineEdit()->setText(stepNumberText(text(), steps, m_mode));
    lineEdit()->selectAll();
}

QValidator::State NumberSpinBox::validate(QString &input, int &) const
{
    // Anything on the way to a number stands; the dialogs read the text as shown.
    return isPartialNumber(input, m_mode) ? QValidator::Acceptable : QValidator::Invalid;
}

QAbstractSpinBox::StepEnabled NumberSpinBox::stepEnabled() const
{
    return StepUpEnabled | StepDownEnabled;
}
