#include "editors/BorderValue.h"

#include "color/CssColor.h"
#include "editors/CurrentValue.h"
#include "editors/UnitTable.h"

bool BorderValue::operator==(const BorderValue &o) const
{
    return widthKind == o.widthKind && preset == o.preset && number == o.number
        && numberMode == o.numberMode && unit == o.unit && style == o.style && color == o.color;
}

const QStringList &borderPresetWidths()
{
    static const QStringList widths = {
        QStringLiteral("thin"), QStringLiteral("medium"), QStringLiteral("thick")};
    return widths;
}

QString borderDialogCaption(const QString &propertyName)
{
    QString caption = propertyName;
    if (caption.isEmpty())
        return caption;
    caption[0] = caption.at(0).toUpper();
    const int dash = caption.indexOf(QLatin1Char('-'));
    if (dash >= 0 && dash + 1 < caption.size())
        caption[dash + 1] = caption.at(dash + 1).toUpper();
    return caption;
}

namespace {

// Split at every single space, as before (two in a row leave an empty word), but not
// inside parentheses, so that "rgba(0, 0, 0, .5)" stays one word.
QStringList borderWords(const QString &text)
{
    QStringList words;
    QString word;
    int depth = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')') && depth > 0)
            --depth;
        if (c == QLatin1Char(' ') && depth == 0) {
            words << word;
            word.clear();
        } else {
            word += c;
        }
    }
    words << word;
    return words;
}

} // namespace

BorderValue parseBorderValue(const QString &text)
{
    BorderValue value;
    if (text.isEmpty())
        return value;
    const QStringList words = borderWords(text);

    const QString width = words.at(0).toLower();
    if (borderPresetWidths().contains(width)) {
        value.preset = width;
    } else {
        const NumberAndUnit parsed = splitNumberAndUnit(width);
        const NumberPreset preset = numberPresetFor(parsed.number);
        value.widthKind = BorderWidthKind::Exact;
        value.numberMode = preset.mode;
        value.number = numberTextOnShow(preset.text);
        value.unit = unitCaption(parsed.unitIndex >= 0 ? parsed.unitIndex : 2);
    }

    if (words.size() > 1) {
        const QString style = words.at(1).toLower();
        value.style = borderStyles().contains(style) ? style : QStringLiteral("solid");
    }
    if (words.size() > 2) {
        quint32 color = EditorColor::White;
        value.color = readColorWord(words.at(2), &color) ? color : EditorColor::White;
    }
    return value;
}

QString composeBorderValue(const BorderValue &value)
{
    const QString width = value.widthKind == BorderWidthKind::Preset
        ? value.preset
        : ComposeNumberValue(value.number, value.unit, UnitUse::WithUnit);
    return width + QLatin1Char(' ') + value.style + QStringLiteral(" #") + EditorColor::toHex(value.color);
}

namespace {

bool sameWidth(const BorderValue &a, const BorderValue &b)
{
    if (a.widthKind != b.widthKind)
        return false;
    if (a.widthKind == BorderWidthKind::Preset)
        return a.preset == b.preset;
    return a.number == b.number && a.unit == b.unit;
}

} // namespace

bool borderValueChanged(const BorderValue &read, const BorderValue &now)
{
    return !sameWidth(read, now) || read.style != now.style || read.color != now.color;
}

QString composeBorderEdit(const QString &original, const BorderValue &read, const BorderValue &now,
                          ColorNotationUse notation)
{
    const QStringList words = original.isEmpty() ? QStringList() : borderWords(original);
    const auto kept = [&](int i, bool same, const QString &composed) {
        return same && i < words.size() && !words.at(i).isEmpty() ? words.at(i) : composed;
    };
    const QString width = now.widthKind == BorderWidthKind::Preset
        ? now.preset
        : ComposeNumberValue(now.number, now.unit, UnitUse::WithUnit);

    QString color = QLatin1Char('#') + EditorColor::toHex(now.color);
    if (words.size() > 2) {
        if (const std::optional<CssColor> word = parseCssColor(words.at(2)))
            color = writeChangedColor(now.color, word->alpha, word->style, {notation, FallbackNotation::Hex});
    }

    QStringList parts = {kept(0, sameWidth(read, now), width), kept(1, read.style == now.style, now.style),
                         kept(2, read.color == now.color, color)};
    parts += words.mid(3);
    return parts.join(QLatin1Char(' '));
}
