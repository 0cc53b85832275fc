#pragma once

#include "core/editors/NumberField.h"

#include <QAbstractSpinBox>

// A number field with up and down buttons that keeps its text exactly as shown:
// no limits, steps of one, whole numbers unless switched to decimal mode.
class NumberSpinBox : public QAbstractSpinBox
{
    Q_OBJECT

public:
    explicit NumberSpinBox(QWidget *parent = nullptr);

    NumberMode mode() const { return m_mode; }
    void setMode(NumberMode mode) { m_mode = mode; }

    void setText(const QString &text);
    void selectAll();
    void stepBy(int steps) override;

signals:
    void textEdited(const QString &text);

protected:
    QValidator::State validate(QString &input, int &pos) const override;
    StepEnabled stepEnabled() const override;

private:
    NumberMode m_mode = NumberMode::Integer;
};
