#include "core/palette/ColorPalette.h"

#include "core/css/Importance.h"

#include "core/color/ColorTables.h"
#include "core/color/CssColor.h"
#include "core/palette/SheetDeclarations.h"
#include "core/palette/SheetRewrite.h"
#include "core/palette/ValueScanner.h"
#include "core/util/CharClass.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <optional>
#include <vector>

namespace {

bool allLetters(QStringView word)
{
    return std::all_of(word.begin(), word.end(), [](QChar c) { return CharClass::isAsciiLetter(c); });
}

// Whether some colour name has this first letter and length: most words of a value
// ("solid", "none", "auto") are passed over without a look-up.
bool mayBeColorName(QStringView word)
{
    // The longest name is 20 letters ("lightgoldenrodyellow").
    constexpr int Longest = 20;
    static const std::array<quint32, 26> lengths = [] {
        std::array<quint32, 26> table{};
        for (const NamedColor &named : ColorNameTable()) {
            const int first = QChar::toLower(named.name[0]) - 'a';
            table[size_t(first)] |= 1u << qstrlen(named.name);
        }
        table[size_t('t' - 'a')] |= 1u << 11; // transparent
        return table;
    }();
    if (word.size() < 3 || word.size() > Longest || !allLetters(word))
        return false;
    const int first = QChar::toLower(word[0].unicode()) - 'a';
    return (lengths[size_t(first)] >> word.size()) & 1u;
}

// Colour words read once per spelling: a sheet writes the same few colours many times.
// Each spelling gets a number, so that what callers keep per spelling is an array.
class ColorReader
{
public:
    // The number of the spelling of a token that is a colour, or -1.
    int read(ValueScanner::Kind kind, QStringView word)
    {
        switch (kind) {
        case ValueScanner::Kind::Hash: {
            const qsizetype digits = word.size() - 1;
            if ((digits != 3 && digits != 4 && digits != 6 && digits != 8)
                || !std::all_of(word.begin() + 1, word.end(), [](QChar c) { return CharClass::isHexDigit(c); }))
                return -1;
            break;
        }
        case ValueScanner::Kind::Word:
            if (!mayBeColorName(word))
                return -1;
            break;
        case ValueScanner::Kind::ColorFunction:
            break;
        case ValueScanner::Kind::VarReference:
            return -1;
        }
        const auto it = m_known.constFind(word);
        if (it != m_known.cend())
            return *it;
        std::optional<CssColor> color = parseCssColor(word.toString());
        // Keywords name no colour of their own: currentColor paints in another. A word
        // is a colour only as a name ("add" is no hex colour without its "#").
        const bool none = !color || color->style.form == CssColorForm::Keyword
            || (kind == ValueScanner::Kind::Word && color->style.form != CssColorForm::Name);
        int id = -1;
        if (!none) {
            id = int(m_colors.size());
            m_colors.push_back(std::move(*color));
        }
        m_known.insert(word, id);
        return id;
    }
    const CssColor &color(int id) const { return m_colors[size_t(id)]; }
    int count() const { return int(m_colors.size()); }

private:
    // Keys point into the sheet's texts, which outlive the reader.
    QHash<QStringView, int> m_known;
    // A deque: growing it moves no colour already read.
    std::deque<CssColor> m_colors;
};

// Calls found(token, spelling number) for each colour in a declaration's value.
template <typename Found>
void forEachColor(ColorReader &reader, QStringView name, QStringView value, Found &&found)
{
    // Asked only of values that hold words at all.
    int names = -1;
    ValueScanner::scan(value, [&](const ValueScanner::Token &t) {
        if (t.kind == ValueScanner::Kind::VarReference)
            return;
        if (t.kind == ValueScanner::Kind::Word) {
            if (names < 0)
                names = propertyTakesColorNames(name) ? 1 : 0;
            if (names == 0)
                return;
        }
        const int id = reader.read(t.kind, value.mid(t.start, t.length));
        if (id >= 0)
            found(t, id);
    });
}

bool startsWithAny(QStringView name, std::initializer_list<const char *> prefixes)
{
    for (const char *prefix : prefixes) {
        if (name.startsWith(QLatin1String(prefix), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// Achromatic colours first by lightness, then the others round the hue circle.
struct HueOrder
{
    bool grey;
    double hue;
    double lightness;
};

HueOrder hueOrderOf(const ColorKey &key)
{
    double h = 0, s = 0, l = 0;
    cssRgbToHsl(key.rgb, &h, &s, &l);
    return {s < 0.02, h, l};
}

} // namespace

ColorKey ColorKey::of(Color rgb, double alpha)
{
    return {rgb & 0xFFFFFF, int(std::lround(std::clamp(alpha, 0.0, 1.0) * 255.0))};
}

std::optional<CssColor> valueColor(QStringView value)
{
    std::optional<CssColor> color = parseCssColor(withoutImportant(value).toString());
    if (!color || color->style.form == CssColorForm::Keyword
        || (color->style.form == CssColorForm::Hex && !color->text.startsWith(QLatin1Char('#'))))
        return std::nullopt;
    return color;
}

bool propertyTakesColorNames(QStringView propertyName)
{
    const QStringView name = propertyName.trimmed();
    if (name.startsWith(QLatin1String("--")))
        return true;
    // Where an identifier names a font, an animation, a grid area, a counter or a
    // property, it is no colour even when it reads as one.
    return !startsWithAny(name, {"font", "animation", "grid", "counter", "transition", "will-change",
                                 "list-style-type", "content", "quotes", "view-transition",
                                 "container", "page", "anchor", "position-anchor", "timeline",
                                 "scroll-timeline", "view-timeline"});
}

struct ColorPalette::Collector::Data
{
    ColorPalette palette;
    QHash<quint32, int> byColor;
    ColorReader reader;
    // Per spelling number: its entry and its place among the entry's spellings.
    std::vector<int> entryOf;
    std::vector<int> slotOf;
    int rule = -1;
    QStringView name;
    int names = -1; // whether the declaration's words may be names; -1 until asked
};

ColorPalette::Collector::Collector() : d(std::make_unique<Data>()) {}
ColorPalette::Collector::~Collector() = default;

void ColorPalette::Collector::beginDeclaration(int rule, QStringView name)
{
    d->rule = rule;
    d->name = name;
    d->names = -1;
}

void ColorPalette::Collector::token(QStringView value, const ValueScanner::Token &t)
{
    if (t.kind == ValueScanner::Kind::VarReference)
        return;
    if (t.kind == ValueScanner::Kind::Word) {
        // Asked only of values that hold words at all.
        if (d->names < 0)
            d->names = propertyTakesColorNames(d->name) ? 1 : 0;
        if (d->names == 0)
            return;
    }
    const int id = d->reader.read(t.kind, value.mid(t.start, t.length));
    if (id < 0)
        return;
    QList<PaletteEntry> &entries = d->palette.m_entries;
    if (size_t(id) >= d->entryOf.size()) {
        const CssColor &color = d->reader.color(id);
        const ColorKey key = ColorKey::of(color.rgb, color.alpha);
        auto found = d->byColor.constFind(key.packed());
        if (found == d->byColor.cend()) {
            PaletteEntry entry;
            entry.color = key;
            entries.append(entry);
            found = d->byColor.insert(key.packed(), int(entries.size()) - 1);
        }
        PaletteEntry &entry = entries[*found];
        entry.spellings.append(value.mid(t.start, t.length).toString());
        entry.spellingCounts.append(0);
        d->entryOf.push_back(*found);
        d->slotOf.push_back(int(entry.spellings.size()) - 1);
    }
    PaletteEntry &entry = entries[d->entryOf[size_t(id)]];
    ++entry.count;
    ++entry.spellingCounts[d->slotOf[size_t(id)]];
    if (entry.rules.isEmpty() || entry.rules.constLast() != d->rule)
        entry.rules.append(d->rule);
}

ColorPalette ColorPalette::Collector::finish(Order order)
{
    ColorPalette palette = std::move(d->palette);
    // Items kept whole come in sheet order too, but one may hold a colour twice apart.
    for (PaletteEntry &entry : palette.m_entries) {
        if (!std::is_sorted(entry.rules.begin(), entry.rules.end()))
            std::sort(entry.rules.begin(), entry.rules.end());
        entry.rules.erase(std::unique(entry.rules.begin(), entry.rules.end()), entry.rules.end());
    }
    palette.sort(order);
    d = std::make_unique<Data>();
    return palette;
}

ColorPalette ColorPalette::build(const StyleSheet &sheet, Order order)
{
    Collector collector;
    SheetDeclarations::forEach(sheet, [&](const SheetDeclarations::Declaration &d, QStringView text) {
        const QStringView value = text.mid(d.valueStart, d.valueLength);
        collector.beginDeclaration(d.rule, text.mid(d.nameStart, d.nameLength));
        ValueScanner::scan(value, [&](const ValueScanner::Token &t) { collector.token(value, t); });
    });
    return collector.finish(order);
}

int ColorPalette::indexOf(ColorKey color) const
{
    for (int i = 0; i < size(); ++i) {
        if (m_entries.at(i).color == color)
            return i;
    }
    return -1;
}

void ColorPalette::sort(Order order)
{
    const auto byPacked = [](const PaletteEntry &a, const PaletteEntry &b) {
        return a.color.packed() < b.color.packed();
    };
    if (order == Order::ByCount) {
        std::sort(m_entries.begin(), m_entries.end(), [&](const PaletteEntry &a, const PaletteEntry &b) {
            if (a.count != b.count)
                return a.count > b.count;
            return byPacked(a, b);
        });
        return;
    }
    std::vector<std::pair<HueOrder, int>> keys;
    keys.reserve(size_t(m_entries.size()));
    for (int i = 0; i < size(); ++i)
        keys.emplace_back(hueOrderOf(m_entries.at(i).color), i);
    std::sort(keys.begin(), keys.end(), [&](const auto &a, const auto &b) {
        const HueOrder &x = a.first;
        const HueOrder &y = b.first;
        if (x.grey != y.grey)
            return x.grey;
        if (!x.grey && x.hue != y.hue)
            return x.hue < y.hue;
        if (x.lightness != y.lightness)
            return x.lightness < y.lightness;
        return byPacked(m_entries.at(a.second), m_entries.at(b.second));
    });
    QList<PaletteEntry> sorted;
    sorted.reserve(m_entries.size());
    for (const auto &k : keys)
        sorted.append(std::move(m_entries[k.second]));
    m_entries = std::move(sorted);
}

int replaceColor(StyleDocument &document, ColorKey from, Color toRgb, double toAlpha,
                 const ColorNotationRule &notation)
{
    int places = 0;
    ColorReader reader;
    rewriteDeclarations(
        document, QStringLiteral("Replace Colour"),
        [&](const SheetDeclarations::Declaration &d, QStringView text) -> std::optional<RewrittenDeclaration> {
            const QStringView name = text.mid(d.nameStart, d.nameLength);
            const QStringView value = text.mid(d.valueStart, d.valueLength);
            QString next;
            qsizetype copied = 0;
            forEachColor(reader, name, value, [&](const ValueScanner::Token &t, int id) {
                const CssColor &color = reader.color(id);
                if (t.start < copied || ColorKey::of(color.rgb, color.alpha) != from)
                    return;
                next += value.mid(copied, t.start - copied);
                next += writeChangedColor(toRgb, toAlpha, color.style, notation);
                copied = t.start + t.length;
                ++places;
            });
            if (copied == 0)
                return std::nullopt;
            next += value.mid(copied);
            return RewrittenDeclaration{name.toString(), next};
        });
    return places;
}
