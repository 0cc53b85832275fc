/*
 * Translates between a CSS font list held as text and a row of check boxes. One direction is a
 * loose text search that tells which boxes are ticked. The other splits the list into entries,
 * drops the toggled name, puts it back if ticked and joins the rest again. Both directions index
 * FontBoxCaptions by box number without a range check, so callers must pass 0 to 11.
 */
#include "core/editors/FontList.h"

#include <QStringList>

namespace {
// Last index in FontBoxCaptions. The general substring loop stops just before it, because "serif"
// also occurs inside "sans-serif" and needs its own test.
constexpr int SerifBox = 11;
}

FontBoxStates fontBoxStatesFor(const QString &list)
{
    FontBoxStates states{};
    const QString t = list.toLower();
    for (int box = 0; box < SerifBox; ++box)
        states[size_t(box)] = t.contains(QString::fromLatin1(FontBoxCaptions[size_t(box)]).toLower());

    const int serif = t.indexOf(QLatin1String("serif"));
    const int sansSerif = t.indexOf(QLatin1String("sans-serif"));
    // "sans-" is five characters long. In "arial, sans-serif" the two searches give 12 and 7, and
    // 12 == 7 + 5, so Serif stays unticked; in "serif, sans-serif" they give 0 and 7, so it is
    // ticked.
    states[SerifBox] = serif >= 0 && (sansSerif < 0 || serif != sansSerif + 5);
    return states;
}

namespace {

// A name holding an apostrophe keeps it inside double quotes.
QString quotedFontName(const QString &name)
{
    const QChar quote = name.contains(QLatin1Char('\'')) ? QLatin1Char('"') : QLatin1Char('\'');
    return quote + name + quote;
}

struct FontEntry
{
    QString name;  // without quotes, as compared with the boxes
    bool quoted = false;
};

struct FontEntries
{
    QList<FontEntry> entries;
    QString separator = QStringLiteral(","); // with a space when the list's first comma has one
};

// Splits at the commas outside quotes, so that a quoted name keeps its commas and spaces.
FontEntries fontEntries(const QString &list)
{
    FontEntries result;
    QList<FontEntry> &entries = result.entries;
    FontEntry entry;
    QChar quote;
    bool firstComma = true;
    // A quote that is never closed quotes nothing: it is dropped, as a stray character.
    const qsizetype lastSingle = list.lastIndexOf(QLatin1Char('\''));
    const qsizetype lastDouble = list.lastIndexOf(QLatin1Char('"'));
    auto finish = [&] {
        entry.name = entry.name.trimmed();
        // Empty entries vanish here, so doubled or trailing commas leave no gaps in the rebuilt
        // list.
        if (!entry.name.isEmpty())
            entries.append(entry);
        entry = FontEntry();
    };
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QChar c = list.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                entry.name += c;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            if ((c == QLatin1Char('\'') ? lastSingle : lastDouble) > i) {
                quote = c;
                entry.quoted = true;
            }
        } else if (c == QLatin1Char(',')) {
            if (firstComma && i + 1 < list.size() && list.at(i + 1).isSpace())
                result.separator = QStringLiteral(", ");
            firstComma = false;
            finish();
        } else {
            entry.name += c;
        }
    }
    finish();
    return result;
}

// The generic families stand last in a list: a browser never gets past one.
bool isGenericFamily(const FontEntry &entry)
{
    static const char *const generic[] = {"serif", "sans-serif", "monospace", "cursive", "fantasy",
                                          "system-ui", "ui-serif", "ui-sans-serif", "ui-monospace",
                                          "ui-rounded", "math", "emoji", "fangsong"};
    // A quoted 'serif' names an actual font, not the generic family, so new names need not stand
    // before it.
    if (entry.quoted)
        return false;
    for (const char *name : generic) {
        if (entry.name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

QString quoteFontName(const QString &name)
{
    const QString trimmed = name.trimmed();
    return trimmed.contains(QLatin1Char(' ')) ? quotedFontName(trimmed) : trimmed;
}

QString fontListAfterToggle(const QString &list, int box, bool checked)
{
    const QString caption = QString::fromLatin1(FontBoxCaptions[size_t(box)]);
    QStringList kept;
    int firstGeneric = -1;
    const FontEntries read = fontEntries(list);
    for (const FontEntry &entry : read.entries) {
        if (entry.name.compare(caption, Qt::CaseInsensitive) == 0)
            continue;
        // The position counts kept entries, not entries read, so it stays valid for the insert
        // below even when earlier ones were dropped.
        if (firstGeneric < 0 && isGenericFamily(entry))
            firstGeneric = int(kept.size());
        kept.append(entry.quoted ? quotedFontName(entry.name) : quoteFontName(entry.name));
    }
    if (checked) {
        const bool generic = isGenericFamily(FontEntry{caption, false});
        // Ticking Verdana in "Arial, sans-serif" finds the generic at 1 and gives "Arial, Verdana,
        // sans-serif". Ticking a name already listed moves it, since the loop has removed the old
        // entry.
        kept.insert(generic || firstGeneric < 0 ? kept.size() : firstGeneric, quoteFontName(caption));
    }
    return kept.join(read.separator);
}

QString exampleFontFor(int box)
{
    if (box == 10)
        return QStringLiteral("Arial");
    if (box == SerifBox)
        return QStringLiteral("Times New Roman");
    return QString::fromLatin1(FontBoxCaptions[size_t(box)]);
}
