/*
 * Finds a pattern with "*" wildcards by cutting it at the stars and looking for the pieces in
 * turn, each from where the one before ended. A missing piece ends the search with no match.
 */
#include "core/search/Wildcard.h"

#include "core/util/AsciiText.h"

#include <QStringList>

namespace {

// Only ASCII letters fold: other characters match nothing but themselves.
qsizetype indexOfPiece(const QString &text, const QString &piece, qsizetype from, bool ignoreCase)
{
    if (!ignoreCase)
        return text.indexOf(piece, from, Qt::CaseSensitive);
    const qsizetype n = text.size();
    const qsizetype m = piece.size();
    const char16_t *t = reinterpret_cast<const char16_t *>(text.constData());
    const char16_t *p = reinterpret_cast<const char16_t *>(piece.constData());
    if (m == 0)
        return from <= n ? from : -1;
    const char16_t first = AsciiText::toLower(p[0]);
    for (qsizetype i = from; i + m <= n; ++i) {
        if (AsciiText::toLower(t[i]) != first)
            continue;
        qsizetype k = 1;
        while (k < m && AsciiText::toLower(t[i + k]) == AsciiText::toLower(p[k]))
            ++k;
        if (k == m)
            return i;
    }
    return -1;
}

} // namespace

int FindWildcard(const QString &text, const QString &pattern, int &start)
{
    const bool ignoreCase = start < 0;
    // Widening to 64 bits first keeps the absolute value of the smallest int from overflowing; -5
    // becomes index 4, and 0 becomes -1, which is refused below.
    const qsizetype from = qsizetype(qAbs(qint64(start))) - 1;
    start = 0;
    if (text.isEmpty() || pattern.isEmpty() || from < 0 || from >= text.size())
        return 0;
    const QStringList pieces = pattern.split(QLatin1Char('*'));
    qsizetype matchStart = -1;
    qsizetype pos = from;
    for (const QString &piece : pieces) {
        const qsizetype at = indexOfPiece(text, piece, pos, ignoreCase);
        if (at < 0)
            return 0;
        if (matchStart < 0)
            matchStart = at;
        pos = at + piece.size();
    }
    // Searching "xaybz" for "a*b" ends with matchStart 1 and pos 4, so length 3 and start 2; a
    // pattern of stars alone gives length 0 and counts as no match.
    const qsizetype length = pos - matchStart;
    if (length <= 0)
        return 0;
    start = int(matchStart + 1);
    return int(length);
}
