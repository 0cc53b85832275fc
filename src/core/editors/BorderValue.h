#pragma once

#include "catalogue/PropertyFacts.h"
#include "color/CssColor.h"
#include "editors/EditorColor.h"
#include "editors/NumberField.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

enum class BorderWidthKind { Preset, Exact };

// A border shorthand value: width, style and colour, as the border dialog edits it.
struct BorderValue
{
    BorderWidthKind widthKind = BorderWidthKind::Preset;
    QString preset = QStringLiteral("thin");
    QString number = QStringLiteral("0");
    NumberMode numberMode = NumberMode::Integer;
    // A caption of the unit table, or what the user typed instead.
    QString unit = QStringLiteral("Pixels (px)");
    QString style = QStringLiteral("solid");
    quint32 color = EditorColor::White;

    bool operator==(const BorderValue &o) const;
};

const QStringList &borderPresetWidths();

// "border-top" -> "Border-Top".
QString borderDialogCaption(const QString &propertyName);

// Reads the words by position: width, style, colour; what is not understood keeps its default.
BorderValue parseBorderValue(const QString &text);
QString composeBorderValue(const BorderValue &value);

// Whether the dialog's fields say something else than the value they were read from.
bool borderValueChanged(const BorderValue &read, const BorderValue &now);

// The value after an edit: each part the user left as read keeps the value's own word
// (so what the dialog could not read is not rewritten), words past the third stay, and
// a changed colour keeps the alpha of the word it replaces, and its notation unless
// `notation` says otherwise: the border's colour is then "#" and hex digits.
QString composeBorderEdit(const QString &original, const BorderValue &read, const BorderValue &now,
                          ColorNotationUse notation = ColorNotationUse::KeepEach);
