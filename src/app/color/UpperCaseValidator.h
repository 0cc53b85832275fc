#pragma once

#include <QValidator>

// Turns typed letters to upper case as they arrive; accepts everything else.
class UpperCaseValidator : public QValidator
{
    Q_OBJECT
public:
    using QValidator::QValidator;

    State validate(QString &input, int &pos) const override;
};
