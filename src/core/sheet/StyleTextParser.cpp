#include "StyleTextParser.h"

#include "CssLexer.h"
#include "util/TextFile.h"

#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

// Each step below is one forward pass that edits the buffer in place (the write index never
// passes the read index). A step the reader describes as "while the text holds X, delete
// the first X" deletes, in one pass, exactly what the repeated search deletes: the lexer
// state before a deletion point is the state a fresh scan of the shortened text reaches
// there, because everything before that point is unchanged and the deleted text is never fed.

namespace {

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

template<typename C>
bool contains(const C *s, qsizetype n, const char *lit)
{
    const qsizetype len = qsizetype(std::strlen(lit));
    for (qsizetype i = indexOfChar(s, n, 0, lit[0]); i >= 0; i = indexOfChar(s, n, i + 1, lit[0])) {
        if (matchesAt(s, n, i, lit, len))
            return true;
    }
    return false;
}

// Drops every marker that starts at a Plain position, left to right, without looking at
// the text again after a drop (a replace-all).
template<typename C>
qsizetype dropMarkers(C *s, qsizetype n, const char *marker)
{
    const qsizetype len = qsizetype(std::strlen(marker));
    const C first = C(marker[0]);
    CssLexer lexer;
    qsizetype w = 0;
    for (qsizetype r = 0; r < n; ++r) {
        const C c = s[r];
        if (c == first && lexer.atPlain() && matchesAt(s, n, r, marker, len)) {
            r += len - 1;
            continue;
        }
        lexer.feed(unit(c));
        s[w++] = c;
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
    CssLexer lexer;
    qsizetype w = 0;
    for (qsizetype r = 0; r < n; ++r) {
        const C c = s[r];
        if (c == C('<') && r < lastGt && lexer.atPlain()) {
            r = indexOfChar(s, n, r + 1, '>');
            continue;
        }
        lexer.feed(unit(c));
        s[w++] = c;
    }
    return w;
}

// A comment runs from a Plain "/*" to the first "*/" after its "/". Deleting one can bring
// a "/" before it next to a "*" after it; the lexer's run of pending slashes covers that.
template<typename C>
qsizetype dropComments(C *s, qsizetype n)
{
    CssLexer lexer;
    qsizetype w = 0;
    for (qsizetype r = 0; r < n; ++r) {
        const C c = s[r];
        if (c == C('*') && lexer.mode == CssLexer::Normal && lexer.pendingSlash) {
            qsizetype end = r;
            while (end + 1 < n && !(s[end] == C('*') && s[end + 1] == C('/')))
                ++end;
            if (end + 1 >= n) {
                // No end after the first unended comment: nothing more is deleted.
                std::memmove(s + w, s + r, size_t(n - r) * sizeof(C));
                return w + (n - r);
            }
            --w; // the "/" already written
            --lexer.slashRun;
            lexer.pendingSlash = lexer.slashRun > 0;
            r = end + 1;
            continue;
        }
        lexer.feed(unit(c));
        s[w++] = c;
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
    for (qsizetype r = 0; r < n; ++r) {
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

inline bool isWordNeighbour(char16_t c)
{
    if (c <= 0x20)
        return false;
    switch (c) {
    case u',':
    case u':':
    case u';':
    case u'{':
    case u'}':
    case u'(':
    case u')':
        return false;
    default:
        return true;
    }
}

template<typename C>
inline bool isRunChar(C c)
{
    return c == C('\r') || c == C('\n') || c == C('\t');
}

template<typename C>
QString makeString(const C *p, qsizetype n)
{
    if constexpr (sizeof(C) == 1)
        return utf8ToString(reinterpret_cast<const char *>(p), n);
    else
        return QString(reinterpret_cast<const QChar *>(p), n);
}

struct Span
{
    qsizetype from;
    qsizetype to;
    bool isEmpty() const { return from >= to; }
};

template<typename C>
Span trimmed(const C *s, Span span)
{
    while (span.from < span.to && isBlank(s[span.from]))
        ++span.from;
    while (span.to > span.from && isBlank(s[span.to - 1]))
        --span.to;
    return span;
}

// Cuts the cleaned text into rules at Plain braces and into entries at Plain ";" and ":".
template<typename C>
class RuleCutter
{
public:
    RuleCutter(const C *s, qsizetype n, QList<SelectorRule> &rules) : m_s(s), m_n(n), m_rules(rules) {}

    void run()
    {
        CssLexer lexer;
        for (qsizetype i = 0; i < m_n; ++i) {
            const C c = m_s[i];
            const CssCharClass k = lexer.feed(unit(c));
            if (isRunChar(c) && k != CssCharClass::String && k != CssCharClass::Escaped) {
                // Line breaks and tabs vanish, except that between two word characters
                // they still part the words.
                qsizetype j = i + 1;
                while (j < m_n && isRunChar(m_s[j]))
                    lexer.feed(unit(m_s[j++]));
                if (i > 0 && j < m_n && isWordNeighbour(unit(m_s[i - 1])) && isWordNeighbour(unit(m_s[j])))
                    append(C(' '), CssCharClass::Plain);
                i = j - 1;
                continue;
            }
            const bool plain = k == CssCharClass::Plain;
            if (m_inside) {
                if (plain && c == C('}')) {
                    if (m_depth > 1) {
                        --m_depth;
                        continue;
                    }
                    if (m_nested) {
                        emitVerbatim(RuleKind::AtBlock, i + 1);
                    } else {
                        m_acc.push_back(c);
                        emitRule();
                    }
                    reset();
                } else if (plain && c == C('{')) {
                    ++m_depth;
                    m_nested = true;
                } else {
                    append(c, k);
                }
                continue;
            }
            if (plain && c == C('{')) {
                if (m_itemStart < 0)
                    m_itemStart = i;
                m_open = qsizetype(m_acc.size());
                m_acc.push_back(c);
                m_inside = true;
                m_depth = 1;
            } else if (plain && c == C(';') && m_itemStart >= 0 && m_s[m_itemStart] == C('@')) {
                emitVerbatim(RuleKind::Statement, i + 1);
                reset();
            } else {
                if (m_itemStart < 0 && !isBlank(c))
                    m_itemStart = i;
                m_acc.push_back(c);
            }
        }
        // Text after the last closing brace is dropped; a block with nested blocks that
        // the text leaves open runs to the end, as a style engine reads it.
        if (m_inside && m_nested)
            emitVerbatim(RuleKind::AtBlock, m_n);
    }

private:
    void append(C c, CssCharClass k)
    {
        if (m_inside && m_nested)
            return;
        if (m_inside && k == CssCharClass::Plain) {
            if (c == C(';'))
                m_semicolons.push_back(qsizetype(m_acc.size()));
            else if (c == C(':'))
                m_colons.push_back(qsizetype(m_acc.size()));
        }
        m_acc.push_back(c);
    }

    void reset()
    {
        m_acc.clear();
        m_semicolons.clear();
        m_colons.clear();
        m_inside = false;
        m_nested = false;
        m_depth = 0;
        m_itemStart = -1;
        m_open = -1;
        m_closedBefore = true;
    }

    void emitVerbatim(RuleKind kind, qsizetype end)
    {
        const Span span = trimmed(m_s, Span{m_itemStart, end});
        QString text = makeString(m_s + span.from, span.to - span.from);
        if (text.contains(QLatin1Char('\r'))) {
            text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
            text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        }
        m_rules.append(SelectorRule::makeVerbatim(kind, verbatimCaption(kind, text), text));
    }

    QString entryText(Span name, Span value)
    {
        m_scratch.clear();
        m_scratch.append(m_acc.data() + name.from, size_t(name.to - name.from));
        m_scratch.push_back(C('='));
        m_scratch.append(m_acc.data() + value.from, size_t(value.to - value.from));
        return makeString(m_scratch.data(), qsizetype(m_scratch.size()));
    }

    static Span dropClosingBrace(const C *a, Span span)
    {
        if (!span.isEmpty() && a[span.to - 1] == C('}')) {
            --span.to;
            span = trimmed(a, span);
        }
        return span;
    }

    void emitRule()
    {
        const C *a = m_acc.data();
        const qsizetype size = qsizetype(m_acc.size());
        // A "}" that leads the text before the first rule is not part of it; later ones are
        // kept (the closing brace of the previous item stood there first and went instead).
        const qsizetype begin = !m_closedBefore && size > 0 && a[0] == C('}') ? 1 : 0;
        // What follows an unclosed comment is not a rule.
        if (size - begin >= 2 && a[begin] == C('/') && a[begin + 1] == C('*'))
            return;
        SelectorRule rule;
        rule.selector = [&] {
            const Span sel = trimmed(a, Span{begin, m_open});
            return makeString(a + sel.from, sel.to - sel.from);
        }();
        size_t semi = 0;
        size_t colon = 0;
        qsizetype fieldFrom = m_open + 1;
        for (;;) {
            const qsizetype fieldTo = semi < m_semicolons.size() ? m_semicolons[semi] : size;
            const Span field = trimmed(a, Span{fieldFrom, fieldTo});
            if (field.to - field.from == 1 && a[field.from] == C('}'))
                break;
            while (colon < m_colons.size() && m_colons[colon] < field.from)
                ++colon;
            const bool hasColon = colon < m_colons.size() && m_colons[colon] < field.to;
            const Span name = hasColon ? trimmed(a, Span{field.from, m_colons[colon]}) : Span{0, 0};
            Span value = hasColon ? Span{m_colons[colon] + 1, field.to} : field;
            if (!name.isEmpty()) {
                const Span n = dropClosingBrace(a, name);
                value = dropClosingBrace(a, trimmed(a, value));
                rule.entries.append(PropertyEntry(entryText(n, value)));
            } else if (!trimmed(a, value).isEmpty()) {
                value = dropClosingBrace(a, value);
                // A ";" that was part of a value: join the pieces again. A first field
                // without a name has nothing to join and is dropped.
                if (!rule.entries.isEmpty()) {
                    const PropertyEntry &last = rule.entries.constLast();
                    rule.entries.last() = PropertyEntry(last.text() + QLatin1String(", ")
                                                        + makeString(a + value.from, value.to - value.from));
                }
            }
            if (semi >= m_semicolons.size())
                break;
            fieldFrom = m_semicolons[semi++] + 1;
        }
        m_rules.append(rule);
    }

    const C *m_s;
    qsizetype m_n;
    QList<SelectorRule> &m_rules;
    std::basic_string<C> m_acc;
    std::basic_string<C> m_scratch;
    std::vector<qsizetype> m_semicolons;
    std::vector<qsizetype> m_colons;
    bool m_inside = false;
    bool m_nested = false;
    qsizetype m_depth = 0;
    qsizetype m_itemStart = -1;
    qsizetype m_open = -1;
    bool m_closedBefore = false; // an item has ended before the current text
};

template<typename C>
StyleSheet parseInPlace(C *s, qsizetype n)
{
    const qsizetype nul = indexOfChar(s, n, 0, '\0');
    if (nul >= 0)
        n = nul;
    if (contains(s, n, "<!--"))
        n = dropMarkers(s, n, "<!--");
    if (contains(s, n, "-->"))
        n = dropMarkers(s, n, "-->");
    const Span body = trimmed(s, Span{0, n});
    s += body.from;
    n = body.to - body.from;
    if (indexOfChar(s, n, 0, '<') >= 0 && indexOfChar(s, n, 0, '>') >= 0)
        n = dropTags(s, n);
    if (contains(s, n, "/*"))
        n = dropComments(s, n);
    if (contains(s, n, "@import"))
        n = dropImports(s, n);
    StyleSheet sheet;
    RuleCutter<C>(s, n, sheet.rules).run();
    return sheet;
}

} // namespace

StyleSheet ParseStyleText(const QString &text)
{
    QString buffer = text;
    return parseInPlace(reinterpret_cast<char16_t *>(buffer.data()), buffer.size());
}

StyleSheet parseStyleUtf8(QByteArray &&utf8)
{
    QByteArray buffer = std::move(utf8);
    return parseInPlace(buffer.data(), buffer.size());
}
