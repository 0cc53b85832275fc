#pragma once

#include "CssLexer.h"

#include <QtGlobal>

#include <cstring>
#include <type_traits>
#include <vector>

// The cleaning steps of the style text reader, before rules are cut: each drops markers,
// tags, comments or import statements in one pass over a buffer it edits in place.
//
// Each step below is one forward pass that edits the buffer in place (the write index never
// passes the read index). A step the reader describes as "while the text holds X, delete
// the first X" deletes, in one pass, exactly what the repeated search deletes: the lexer
// state before a deletion point is the state a fresh scan of the shortened text reaches
// there, because everything before that point is unchanged and the deleted text is never fed.

namespace StyleText {


template<typename C>
inline char16_t unit(C c)
{
    return char16_t(std::make_unsigned_t<C>(c));
}

template<typename C>
inline bool isBlank(C c)
{
    return unit(c) <= 0x20;
}

template<typename C>
bool matchesAt(const C *s, qsizetype n, qsizetype i, const char *lit, qsizetype len)
{
    if (i < 0 || n - i < len)
        return false;
    for (qsizetype k = 0; k < len; ++k) {
        if (unit(s[i + k]) != char16_t(uchar(lit[k])))
            return false;
    }
    return true;
}

template<typename C>
qsizetype indexOfChar(const C *s, qsizetype n, qsizetype from, char c)
{
    if constexpr (sizeof(C) == 1) {
        if (from >= n)
            return -1;
        const void *p = std::memchr(s + from, c, size_t(n - from));
        return p ? static_cast<const C *>(p) - s : -1;
    } else {
        for (qsizetype i = from; i < n; ++i) {
            if (s[i] == C(c))
                return i;
        }
        return -1;
    }
}

// Whether lit occurs in s, looking for its rarest character first (anchor: its index).
template<typename C>
bool contains(const C *s, qsizetype n, const char *lit, qsizetype anchor)
{
    const qsizetype len = qsizetype(std::strlen(lit));
    for (qsizetype i = indexOfChar(s, n, anchor, lit[anchor]); i >= 0; i = indexOfChar(s, n, i + 1, lit[anchor])) {
        if (matchesAt(s, n, i - anchor, lit, len))
            return true;
    }
    return false;
}

// How often c occurs in s; eight bytes at a time for bytes.
template<typename C>
qsizetype countChar(const C *s, qsizetype n, char c)
{
    qsizetype count = 0;
    qsizetype i = 0;
    if constexpr (sizeof(C) == 1) {
        const quint64 pattern = 0x0101010101010101ULL * uchar(c);
        for (; i + 8 <= n; i += 8) {
            quint64 block;
            std::memcpy(&block, s + i, 8);
            const quint64 x = block ^ pattern; // bytes equal to c are now zero
            const quint64 zero = ~(((x & 0x7F7F7F7F7F7F7F7FULL) + 0x7F7F7F7F7F7F7F7FULL) | x | 0x7F7F7F7F7F7F7F7FULL);
            count += qPopulationCount(zero);
        }
    }
    for (; i < n; ++i)
        count += s[i] == C(c);
    return count;
}

// Copies the input run [r, end) to the output at w (the output never passes the input).
template<typename C>
void keep(C *s, qsizetype &w, qsizetype &r, qsizetype end)
{
    if (w != r)
        std::memmove(s + w, s + r, size_t(end - r) * sizeof(C));
    w += end - r;
    r = end;
}

// Drops every marker that starts at a Plain position, left to right, without looking at
// the text again after a drop (a replace-all).
template<typename C>
qsizetype dropMarkers(C *s, qsizetype n, const char *marker)
{
    const qsizetype len = qsizetype(std::strlen(marker));
    const C first = C(marker[0]);
    const CssLexer::Stops stops = CssLexer::baseStops().with(marker[0]);
    const CssLexer::Stops outside = CssLexer::baseStopsOutsideParentheses().with(marker[0]);
    CssLexer lexer;
    qsizetype w = 0;
    qsizetype r = 0;
    while (r < n) {
        keep(s, w, r, lexer.skip(s, r, n, stops, {}, &outside));
        if (r >= n)
            break;
        const C c = s[r];
        if (c == first && lexer.atPlain() && matchesAt(s, n, r, marker, len)) {
            r += len;
            continue;
        }
        lexer.feed(unit(c));
        s[w++] = c;
        ++r;
    }
    return w;
}

// A tag runs from a Plain "<" to the first ">" after it. Once a "<" has no ">" after it,
// no later one has either, and the deleting is over.
template<typename C>
qsizetype dropTags(C *s, qsizetype n)
{
    qsizetype lastGt = n - 1;
    while (lastGt >= 0 && s[lastGt] != C('>'))
        --lastGt;
    qsizetype lastLt = lastGt;
    while (lastLt >= 0 && s[lastLt] != C('<'))
        --lastLt;
    const CssLexer::Stops stops = CssLexer::baseStops().with('<');
    const CssLexer::Stops outside = CssLexer::baseStopsOutsideParentheses().with('<');
    CssLexer lexer;
    qsizetype w = 0;
    qsizetype r = 0;
    while (r < n) {
        if (r > lastLt) {
            // No tag can start after the last "<" that has a ">" after it.
            keep(s, w, r, n);
            break;
        }
        keep(s, w, r, lexer.skip(s, r, n, stops, {}, &outside));
        if (r >= n)
            break;
        const C c = s[r];
        if (c == C('<') && r < lastGt && lexer.atPlain()) {
            r = indexOfChar(s, n, r + 1, '>') + 1;
            continue;
        }
        lexer.feed(unit(c));
        s[w++] = c;
        ++r;
    }
    return w;
}

// A comment runs from a Plain "/*" to the first "*/" after its "/". Deleting one can bring
// a "/" before it next to a "*" after it; the lexer's run of pending slashes covers that.
template<typename C>
qsizetype dropComments(C *s, qsizetype n)
{
    qsizetype lastOpen = n - 2;
    while (lastOpen >= 0 && !(s[lastOpen] == C('/') && s[lastOpen + 1] == C('*')))
        --lastOpen;
    const CssLexer::Stops stops = CssLexer::baseStops();
    const CssLexer::Stops outside = CssLexer::baseStopsOutsideParentheses();
    CssLexer lexer;
    qsizetype w = 0;
    qsizetype r = 0;
    while (r < n) {
        if (r > lastOpen + 1 && !lexer.pendingSlash) {
            // Past the last "/*" only a deletion could bring "/" and "*" together, and a
            // deletion needs a "/*" to start.
            keep(s, w, r, n);
            break;
        }
        keep(s, w, r, lexer.skip(s, r, n, stops, {}, &outside));
        if (r >= n)
            break;
        const C c = s[r];
        if (c == C('*') && lexer.mode == CssLexer::Normal && lexer.pendingSlash) {
            qsizetype end = r;
            while (end + 1 < n && !(s[end] == C('*') && s[end + 1] == C('/')))
                ++end;
            if (end + 1 >= n) {
                // No end after the first unended comment: nothing more is deleted.
                keep(s, w, r, n);
                return w;
            }
            --w; // the "/" already written
            --lexer.slashRun;
            lexer.pendingSlash = lexer.slashRun > 0;
            r = end + 2;
            continue;
        }
        lexer.feed(unit(c));
        s[w++] = c;
        ++r;
    }
    return w;
}

// An import statement runs from a Plain "@import" to the first Plain ";" after it, and is
// deleted only while no Plain ";" stands before it. Deleting one can join "@imp" before it
// with "ort" after it into a new "@import"; the recent Plain "@"s written are kept for that.
template<typename C>
qsizetype dropImports(C *s, qsizetype n)
{
    static const char Import[] = "@import";
    constexpr qsizetype Len = 7;
    struct At
    {
        qsizetype pos;
        CssLexer before;
    };
    std::vector<At> ats;
    CssLexer lexer;
    CssLexer saved;
    qsizetype w = 0;
    qsizetype deleteFrom = 0; // in the output
    qsizetype restFrom = 0;   // in the input: what to keep when no ";" comes
    bool deleting = false;
    const CssLexer::Stops stops = CssLexer::baseStops().with('@').with(';');
    const CssLexer::Stops outside = CssLexer::baseStopsOutsideParentheses().with('@').with(';');
    qsizetype r = 0;
    for (; r < n; ++r) {
        if (!deleting) {
            keep(s, w, r, lexer.skip(s, r, n, stops, {}, &outside));
            if (r >= n)
                break;
        } else {
            r = lexer.skip(s, r, n, stops, {}, &outside);
            if (r >= n)
                break;
        }
        const C c = s[r];
        if (deleting) {
            if (lexer.feed(unit(c)) != CssCharClass::Plain || c != C(';'))
                continue;
            w = deleteFrom;
            lexer = saved;
            deleting = false;
            while (!ats.empty() && ats.back().pos >= w)
                ats.pop_back();
            if (!ats.empty()) {
                const At &at = ats.back();
                const qsizetype tail = w - at.pos;
                if (tail <= Len - 1 && matchesAt(s, n, at.pos, Import, tail)
                    && matchesAt(s, n, r + 1, Import + tail, Len - tail)) {
                    saved = at.before;
                    deleteFrom = at.pos;
                    restFrom = r + 1;
                    deleting = true;
                    for (qsizetype k = 0; k < Len - tail; ++k)
                        lexer.feed(unit(s[r + 1 + k]));
                    r += Len - tail;
                }
            }
            continue;
        }
        if (c == C('@') && lexer.atPlain() && matchesAt(s, n, r, Import, Len)) {
            saved = lexer;
            deleteFrom = w;
            restFrom = r;
            deleting = true;
            for (qsizetype k = 0; k < Len; ++k)
                lexer.feed(unit(s[r + k]));
            r += Len - 1;
            continue;
        }
        const CssLexer before = lexer;
        if (lexer.feed(unit(c)) == CssCharClass::Plain) {
            if (c == C(';')) {
                // A ";" before the next import statement ends the deleting.
                s[w++] = c;
                std::memmove(s + w, s + r + 1, size_t(n - r - 1) * sizeof(C));
                return w + (n - r - 1);
            }
            if (c == C('@')) {
                // An "@" more than a few characters back can no longer start a joined
                // "@import": every deletion that could reach it must first remove the later one.
                if (!ats.empty() && ats.back().pos < w - (Len - 1))
                    ats.clear();
                ats.push_back({w, before});
            }
        }
        s[w++] = c;
    }
    if (deleting) {
        std::memmove(s + w, s + restFrom, size_t(n - restFrom) * sizeof(C));
        w += n - restFrom;
    }
    return w;
}

} // namespace StyleText
