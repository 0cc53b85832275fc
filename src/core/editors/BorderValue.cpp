/*
 * Splits a border shorthand into the parts a dialog can show and writes edits back with as little
 * change to the text as possible. readBorderValue cuts the text into words, gives words to width,
 * style or colour, and records their indexes in a BorderReading. composeBorderEdit later uses
 * those indexes to replace single words, so it needs the reading made from the very text being
 * edited. When a resolved value stands in for var(), the parts are judged by the resolved words,
 * while the edit rewrites the original ones.
 */
#include "core/editors/BorderValue.h"

#include "core/color/CssColor.h"
#include "core/editors/UnitTable.h"

#include <algorithm>
#include <array>

bool BorderWidth::operator==(const BorderWidth &o) const
{
    if (kind != o.kind)
        return false;
    // Only the fields the kind uses count: two equal presets match whatever number and unit they
    // carry, and numberMode is not compared at all.
    if (kind == BorderWidthKind::Preset)
        return preset == o.preset;
    // Numbers compare as text, so "1" and "1.0" are different widths.
    return number == o.number && unit == o.unit;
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
    // Only the first dash counts: "border-top-color" becomes "Border-Top-color". A dash at the
    // very end has no letter to raise.
    const int dash = caption.indexOf(QLatin1Char('-'));
    if (dash >= 0 && dash + 1 < caption.size())
        caption[dash + 1] = caption.at(dash + 1).toUpper();
    return caption;
}

namespace {

// Split at blanks, but not inside parentheses, so that "rgba(0, 0, 0, .5)" stays one word.
QStringList borderWords(const QString &text)
{
    QStringList words;
    QString word;
    // A stray ")" cannot take the depth below zero, so later blanks still split; after an unclosed
    // "(" the rest of the text stays one word.
    int depth = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')') && depth > 0)
            --depth;
        if (depth == 0 && (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n')
                           || c == QLatin1Char('\r') || c == QLatin1Char('\f'))) {
            if (!word.isEmpty())
                words << word;
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.isEmpty())
        words << word;
    return words;
}

// The first three values index partWords and shown in readBorderValue, in the order width, style,
// colour; OtherPart must stay outside that range.
enum Part { WidthPart, StylePart, ColorPart, OtherPart };

std::optional<BorderWidth> readWidth(const QString &word)
{
    const QString lower = word.toLower();
    BorderWidth width;
    if (borderPresetWidths().contains(lower)) {
        width.preset = lower;
        return width;
    }
    const NumberAndUnit parsed = splitNumberAndUnit(lower);
    // A negative unitIndex means no unit was found; the empty suffix then lets a bare number pass
    // the check below.
    const QLatin1String suffix(parsed.unitIndex >= 0 ? UnitTable.at(parsed.unitIndex).suffix : "");
    // Only a number and its unit: "auto", "1pxx" and calc() are no width the dialog can show.
    if (!readsAsDecimalNumber(parsed.number) || parsed.number + suffix != lower)
        return std::nullopt;
    const NumberPreset preset = numberPresetFor(parsed.number);
    width.kind = BorderWidthKind::Exact;
    width.numberMode = preset.mode;
    width.number = numberTextOnShow(preset.text);
    // A point with nothing after it ("0.") is composed without its zero: ".px" reads back as
    // no width.
    if (width.number.endsWith(QLatin1Char('.')))
        width.number.chop(1);
    // If no digit is left after the cut, "0" keeps the composed width a number.
    if (!std::any_of(width.number.cbegin(), width.number.cend(), [](QChar c) { return c.isDigit(); }))
        width.number = QStringLiteral("0");
    width.unit = unitCaption(parsed.unitIndex >= 0 ? parsed.unitIndex : UnitIndex::Px);
    return width;
}

// Which part a word is, and whether the dialog can show it.
Part partOf(const QString &word, bool *shown)
{
    *shown = true;
    const QString lower = word.toLower();
    if (borderStyles().contains(lower))
        return StylePart;
    // "hidden" still claims the style part although nothing is shown for it, so a style picked in
    // the dialog replaces that word instead of being added beside it.
    if (lower == QLatin1String("hidden")) {
        *shown = false;
        return StylePart;
    }
    if (readWidth(word))
        return WidthPart;
    if (const std::optional<CssColor> color = parseCssColor(word)) {
        // currentColor and the system colours have no colour of their own to show.
        *shown = color->style.form != CssColorForm::Keyword;
        return ColorPart;
    }
    *shown = false;
    return OtherPart;
}

} // namespace

BorderReading readBorderValue(const QString &text, const std::optional<QString> &resolved)
{
    BorderReading reading;
    reading.text = text;
    reading.words = borderWords(text);
    reading.readWords = reading.words;
    if (reading.words.isEmpty())
        return reading;
    if (resolved) {
        // Indexes must mean the same word in both lists, hence the equal count. "var(--w) solid
        // red" resolved to "2px solid red" has three words each, so word 0 is read as the width
        // 2px; were var(--w) to give "2px solid", the counts would differ and the original words
        // would be read.
        const QStringList resolvedWords = borderWords(*resolved);
        if (resolvedWords.size() == reading.words.size())
            reading.readWords = resolvedWords;
    }

    const int count = int(reading.words.size());
    std::array<int *, 3> partWords = {&reading.widthWord, &reading.styleWord, &reading.colorWord};
    std::array<bool, 3> shown = {false, false, false};
    // Unknown words wait until every word has been looked at, so they cannot take a part that a
    // later word plainly is.
    QVector<int> unknown;
    for (int i = 0; i < count; ++i) {
        bool canShow = false;
        const Part part = partOf(reading.readWords.at(i), &canShow);
        if (part == OtherPart)
            unknown << i;
        else if (*partWords[part] < 0) {
            *partWords[part] = i;
            shown[part] = canShow;
        }
        // A second word of a part already taken stays as it is.
    }
    // In "var(--a) 1px solid" word 0 would be the width by its place, but word 1 has that part and
    // word 2 the style, so word 0 becomes the colour. Its shown flag stays false: the dialog shows
    // no colour, yet a chosen one replaces the var().
    for (int i : unknown) {
        int part = i < 3 && *partWords[i] < 0 ? i : -1;
        for (int p = 0; part < 0 && p < 3; ++p) {
            if (*partWords[p] < 0)
                part = p;
        }
        if (part >= 0)
            *partWords[part] = i;
    }

    // All three parts are overwritten because a fresh BorderValue starts as thin solid; a part
    // without a readable word must end up unset. A true shown flag implies that the part's word
    // index is valid.
    BorderValue &value = reading.shown;
    value.width = shown[WidthPart] ? readWidth(reading.readWords.at(reading.widthWord)) : std::nullopt;
    value.style = shown[StylePart] ? std::optional<QString>(reading.readWords.at(reading.styleWord).toLower())
                               : std::nullopt;
    value.color.reset();
    if (shown[ColorPart]) {
        // Only the RGB value is kept here; composeBorderEdit parses the word again to get its
        // alpha and notation.
        if (const std::optional<CssColor> color = parseCssColor(reading.readWords.at(reading.colorWord)))
            value.color = color->rgb;
    }
    return reading;
}

namespace {

QString widthText(const BorderWidth &width)
{
    return width.kind == BorderWidthKind::Preset ? width.preset
                                                 : ComposeNumberValue(width.number, width.unit, UnitUse::WithUnit);
}

} // namespace

QString composeBorderValue(const BorderValue &value)
{
    QStringList parts;
    if (value.width)
        parts << widthText(*value.width);
    if (value.style)
        parts << *value.style;
    if (value.color)
        parts << QLatin1Char('#') + EditorColor::toHex(*value.color);
    return parts.join(QLatin1Char(' '));
}

bool borderValueChanged(const BorderValue &read, const BorderValue &now)
{
    // An unset part in now is never a change, so an empty field does not remove anything from the
    // value.
    return (now.width && now.width != read.width) || (now.style && now.style != read.style)
        || (now.color && now.color != read.color);
}

QString composeBorderEdit(const BorderReading &read, const BorderValue &now, ColorNotationUse notation)
{
    // A new value has no words to keep: it is what the dialog shows.
    const BorderValue before = read.words.isEmpty() ? BorderValue{std::nullopt, std::nullopt, std::nullopt}
                                                    : read.shown;
    // These are the words as written, not the resolved ones, so a var() the user did not touch
    // survives the edit.
    QStringList words = read.words;
    QStringList added;
    bool changed = false;
    // New parts gather in a separate list, which keeps the recorded indexes valid. Choosing "thin"
    // for "solid red" finds widthWord at -1 and gives "solid red thin".
    const auto put = [&](int word, const QString &text) {
        changed = true;
        if (word >= 0)
            words[word] = text;
        else
            added << text;
    };
    if (now.width && now.width != before.width)
        put(read.widthWord, widthText(*now.width));
    if (now.style && now.style != before.style)
        put(read.styleWord, *now.style);
    if (now.color && now.color != before.color) {
        QString color = QLatin1Char('#') + EditorColor::toHex(*now.color);
        // The resolved word is parsed, so a colour behind a var() passes on its alpha and notation
        // too. If it does not read as a colour, the plain hex text stands.
        if (read.colorWord >= 0) {
            // A colour chosen for "transparent" is meant to be seen.
            if (const std::optional<CssColor> word = parseCssColor(read.readWords.at(read.colorWord)))
                color = writeChangedColor(*now.color, word->alpha > 0 ? word->alpha : 1.0, word->style,
                                          {notation, FallbackNotation::Hex});
        }
        put(read.colorWord, color);
    }
    // Returning the text itself keeps its original spacing, which the join below would reduce to
    // single blanks.
    if (!changed)
        return read.text;
    return (words + added).join(QLatin1Char(' '));
}
