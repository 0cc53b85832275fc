#pragma once

#include <QString>

// Edits of one property display line (name + ": " + value) that the property
// commands make, kept free of widgets.
namespace PropertyLineEdits {

// Edit Property Value Text: the head shown in the prompt (name + ":") and the value
// proposed for editing.
struct ValueText
{
    QString head;
    QString current;
};
ValueText valueTextOf(const QString &line);
// The line after the user answered; an empty answer leaves the line as it was.
QString withAnsweredValue(const QString &line, const QString &answer);

} // namespace PropertyLineEdits
