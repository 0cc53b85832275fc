#pragma once

#include "core/catalogue/PropertyFacts.h"
#include "core/color/CssColor.h"
#include "core/editors/EditorColor.h"
#include "core/editors/NumberField.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

enum class BorderWidthKind { Preset, Exact };

struct BorderWidth
{
    BorderWidthKind kind = BorderWidthKind::Preset;
    QString preset = QStringLiteral("thin");
    QString number = QStringLiteral("0");
    NumberMode numberMode = NumberMode::Integer;
    // A caption of the unit table, or what the user typed instead.
    QString unit = QStringLiteral("Pixels (px)");

    // The same width, however the number field is set to show it.
    bool operator==(const BorderWidth &o) const;
    bool operator!=(const BorderWidth &o) const { return !(*this == o); }
};

// A border shorthand value as the border dialog shows it: width, style and colour. A part
// that is not set is one the value lacks, or writes in a way the dialog cannot show
// (var(), calc(), "hidden"); the dialog shows it empty and an edit leaves it as it was.
// A new value starts with a thin solid border in the colour of the text.
struct BorderValue
{
    std::optional<BorderWidth> width = BorderWidth();
    std::optional<QString> style = QStringLiteral("solid");
    std::optional<quint32> color;

    bool operator==(const BorderValue &o) const
    {
        return width == o.width && style == o.style && color == o.color;
    }
};

// A value read for the dialog: what it shows, and which of the value's words holds each
// part (-1 when none does), so that an edit rewrites only the parts the user changed.
struct BorderReading
{
    QString text;
    QStringList words;
    // What was read: the resolved words where they stand for the value's, else the same.
    QStringList readWords;
    int widthWord = -1;
    int styleWord = -1;
    int colorWord = -1;
    BorderValue shown;
};

const QStringList &borderPresetWidths();

// "border-top" -> "Border-Top".
QString borderDialogCaption(const QString &propertyName);

// Reads the words in any order, as CSS does: a border style, a width (a preset or a
// number with a unit) and a colour each take their part; a word none of these reads
// (var(), calc() ...) takes the part of its place (first width, then style, then colour)
// when that is free, else the first free part. `resolved` is the value with its var()
// resolved: when it has as many words, each var() stands for one word and the dialog
// shows what it reads there.
BorderReading readBorderValue(const QString &text, const std::optional<QString> &resolved = std::nullopt);
inline BorderValue parseBorderValue(const QString &text) { return readBorderValue(text).shown; }

// The parts that are set, width, style and colour in hex ("thin solid #FF0000").
QString composeBorderValue(const BorderValue &value);

// Whether the fields set a part to something else than the value read as.
bool borderValueChanged(const BorderValue &read, const BorderValue &now);

// The value after an edit: a part the user changed replaces its word, or follows the
// value's words when it had none; every other word stays as written. A changed colour
// keeps the alpha of the colour it replaces, and its notation unless notation says
// otherwise: the border's colour is then "#" and hex digits. The value itself when
// nothing changed.
QString composeBorderEdit(const BorderReading &read, const BorderValue &now,
                          ColorNotationUse notation = ColorNotationUse::KeepEach);
