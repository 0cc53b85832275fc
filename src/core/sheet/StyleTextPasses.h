#pragma once

#include "core/sheet/CssLexer.h"
#include "core/util/CharClass.h"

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

// Where the output of a pass that deletes came from in its input: runs of kept text,
// each noted at its first output position with the input position it was copied from.
// Positions of kept characters map back exactly.
struct PositionMap
{
    std::vector<std::pair<qsizetype, qsizetype>> runs; // (output, input)

    // The output at out continues the input at in.
    void note(qsizetype out, qsizetype in)
    {
        // A deletion can take back output that a run already covers (the "/" of a comment
        // that a later "*" opens): that output is written again, so those runs are gone.
        while (!runs.empty() && runs.back().first > out)
            runs.pop_back();
        if (!runs.empty() && runs.back().first == out) {
            runs.back().second = in;
            return;
        }
        if (!runs.empty() && runs.back().second - runs.back().first == in - out)
            return;
        runs.push_back({out, in});
    }

    // Maps positions, sorted ascending, in place.
    template<typename T>
    void mapBack(std::vector<T> &positions) const
    {
        size_t k = 0;
        for (T &p : positions) {
            while (k + 1 < runs.size() && runs[k + 1].first <= qsizetype(p))
                ++k;
            if (!runs.empty() && runs[k].first <= qsizetype(p))
                p = T(runs[k].second + (qsizetype(p) - runs[k].first));
        }
    }
};


template<typename C>
inline char16_t unit(C c)
{
    return char16_t(std::make_unsigned_t<C>(c));
}

using CharClass::isBlank;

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
// the text again after a drop (a replace-all). The text before `from` stays as it is;
// `lexer` is the state the text reaches there.
template<typename C>
qsizetype dropMarkers(C *s, qsizetype n, const char *marker, PositionMap &map, qsizetype from = 0,
                      CssLexer lexer = CssLexer())
{
    const qsizetype len = qsizetype(std::strlen(marker));
    const C first = C(marker[0]);
    const CssLexer::Stops stops = CssLexer::baseStops().with(marker[0]);
    const CssLexer::Stops outside = CssLexer::baseStopsOutsideParentheses().with(marker[0]);
    qsizetype w = from;
    qsizetype r = from;
    while (r < n) {
        keep(s, w, r, lexer.skip(s, r, n, stops, {}, &outside));
        if (r >= n)
            break;
        const C c = s[r];
        if (c == first && lexer.atPlain() && matchesAt(s, n, r, marker, len)) {
            r += len;
            map.note(w, r);
            continue;
        }
        lexer.feed(unit(c));
        s[w++] = c;
        ++r;
    }
    return w;
}

// A tag runs from a Plain "<" to the first ">" after it. Once a "<" has no ">" after it,
// no later one has either, and the deleting is over. `from` and `lexer` as for dropMarkers.
template<typename C>
qsizetype dropTags(C *s, qsizetype n, PositionMap &map, qsizetype from = 0, CssLexer lexer = CssLexer())
{
    qsizetype lastGt = n - 1;
    while (lastGt >= 0 && s[lastGt] != C('>'))
        --lastGt;
    qsizetype lastLt = lastGt;
    while (lastLt >= 0 && s[lastLt] != C('<'))
        --lastLt;
    const CssLexer::Stops stops = CssLexer::baseStops().with('<');
    const CssLexer::Stops outside = CssLexer::baseStopsOutsideParentheses().with('<');
    qsizetype w = from;
    qsizetype r = from;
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
            map.note(w, r);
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
// A comment between two word characters leaves one space, so that the words stay apart.
// *unclosed, when given, becomes where the first "/*" without an end stands in the result,
// or -1.
template<typename C>
qsizetype dropComments(C *s, qsizetype n, PositionMap &map, qsizetype *unclosed = nullptr)
{
    if (unclosed)
        *unclosed = -1;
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
                if (unclosed)
                    *unclosed = w - 1;
                keep(s, w, r, n);
                return w;
            }
            --w; // the "/" already written
            --lexer.slashRun;
            lexer.pendingSlash = lexer.slashRun > 0;
            r = end + 2;
            if (w > 0 && r < n && CharClass::isNameChar(unit(s[w - 1])) && CharClass::isNameChar(unit(s[r]))) {
                // The space is only ever read as a blank: it cannot start a mark.
                s[w++] = C(' ');
                lexer.feed(u' ');
            }
            map.note(w, r);
            continue;
        }
        lexer.feed(unit(c));
        s[w++] = c;
        ++r;
    }
    return w;
}

} // namespace StyleText
