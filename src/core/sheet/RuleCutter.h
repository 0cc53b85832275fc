#pragma once

#include "core/sheet/CssLexer.h"
#include "core/sheet/SelectorRule.h"
#include "core/sheet/StyleTextPasses.h"
#include "core/util/TextFile.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace StyleText {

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

inline bool isAscii(const char *p, qsizetype n)
{
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 block;
        std::memcpy(&block, p + i, 8);
        if (block & 0x8080808080808080ULL)
            return false;
    }
    for (; i < n; ++i) {
        if (uchar(p[i]) >= 0x80)
            return false;
    }
    return true;
}

// Pieces of ASCII, the bulk of style text, go through Qt's fast Latin-1 widening rather
// than the general UTF-8 decoder.
template<typename C>
QString makeString(const C *p, qsizetype n)
{
    if constexpr (sizeof(C) == 1) {
        const char *bytes = reinterpret_cast<const char *>(p);
        if (isAscii(bytes, n))
            return QString::fromLatin1(bytes, n);
        return utf8ToString(bytes, n);
    } else {
        return QString(reinterpret_cast<const QChar *>(p), n);
    }
}

// name + "=" + value as one string, with one allocation of the result.
template<typename C>
QString makeEntryText(std::basic_string<C> &scratch, const C *name, qsizetype nameLength, const C *value,
                      qsizetype valueLength)
{
    scratch.assign(name, size_t(nameLength));
    scratch.push_back(C('='));
    scratch.append(value, size_t(valueLength));
    return makeString(scratch.data(), qsizetype(scratch.size()));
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

// What the cutter learned of one item's place in the cleaned text; its positions are a
// run of RuleCutter::positions(), in this order: the item's first character, its "{"
// (the first character again when it has none), the last character of each entry's
// source text (the ";" after it, or the closing "}"), and its last character.
struct CutItem
{
    qint32 entryCount = 0;
};

// Cuts the cleaned text into rules at Plain braces and into entries at Plain ";" and ":".
template<typename C>
class RuleCutter
{
public:
    RuleCutter(const C *s, qsizetype n, QList<SelectorRule> &rules) : m_s(s), m_n(n), m_rules(&rules) {}

    // Makes the cutter a fresh one for another text, keeping the room its buffers have
    // grown: the rules of a tree are read one at a time by one cutter.
    void restart(const C *s, qsizetype n)
    {
        m_s = s;
        m_n = n;
        reset();
        m_closedBefore = false;
        m_items.clear();
        m_positions.clear();
        m_outerParen = -1;
        m_spanEnd = -1;
        m_parensFound = false;
        m_parens.clear();
    }

    // One per item of rules, in order, and the positions they name (ascending).
    const std::vector<CutItem> &items() const { return m_items; }
    std::vector<quint32> &positions() { return m_positions; }
    // The closing braces of blocks read as trees, in text order (ascending), and the item
    // each one closes.
    std::vector<quint32> &closes() { return m_closes; }
    const std::vector<qint32> &closedItems() const { return m_closedItems; }
    // Off for the cutters that read one rule of a tree: their text holds no block.
    void setReadTrees(bool on) { m_readTrees = on; }

    void run()
    {
        CssLexer lexer;
        lexer.commentsOff = true;
        const CssLexer::Stops stops =
            CssLexer::baseStops().with(';').with(':').with('\r').with('\n').with('\t');
        const CssLexer::Stops commentStops = CssLexer::Stops().with('\r').with('\n').with('\t');
        for (qsizetype i = 0; i < m_n; ++i) {
            const qsizetype run = lexer.skip(m_s, i, m_n, stops, commentStops);
            if (run > i) {
                appendRun(i, run);
                i = run;
                if (i >= m_n)
                    break;
            }
            const C c = m_s[i];
            // A "{" inside parentheses that close after it (with its braces balanced) is part
            // of them, like «(--x({ "a": 1 }))»: the parentheses and all in them are one piece.
            if (i > m_spanEnd && c == C('{') && lexer.depth > 0 && lexer.mode == CssLexer::Normal && !lexer.escape)
                m_spanEnd = closingParenthesis(m_outerParen);
            const bool inSpan = i <= m_spanEnd;
            const qsizetype depthBefore = lexer.depth;
            CssCharClass k = lexer.feed(unit(c));
            if (inSpan) {
                if (k == CssCharClass::Plain)
                    k = CssCharClass::Nested;
                if (i == m_spanEnd)
                    lexer.depth = 0;
            } else if (c == C('(') && depthBefore == 0 && k == CssCharClass::Nested) {
                m_outerParen = i;
            }
            if (isRunChar(c) && k != CssCharClass::String && k != CssCharClass::Escaped) {
                // Line breaks and tabs vanish, except that between two word characters
                // they still part the words.
                qsizetype j = i + 1;
                while (j < m_n && isRunChar(m_s[j]))
                    lexer.feed(unit(m_s[j++]));
                if (i > 0 && j < m_n && isWordNeighbour(unit(m_s[i - 1])) && isWordNeighbour(unit(m_s[j])))
                    append(C(' '), CssCharClass::Plain, i);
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
                        if (!m_readTrees || !emitTree(i))
                            emitVerbatim(RuleKind::AtBlock, i + 1);
                    } else {
                        m_acc.push_back(c);
                        emitRule(i);
                    }
                    reset();
                } else if (plain && c == C('{')) {
                    ++m_depth;
                    m_nested = true;
                } else {
                    noteFieldStart(c, k);
                    append(c, k, i);
                }
                continue;
            }
            if (plain && c == C('{')) {
                if (m_itemStart < 0)
                    m_itemStart = i;
                m_open = qsizetype(m_acc.size());
                m_openAt = i;
                m_acc.push_back(c);
                m_inside = true;
                m_depth = 1;
                m_fieldStart = true;
            } else if (plain && c == C(';') && m_itemStart >= 0 && m_s[m_itemStart] == C('@')) {
                emitVerbatim(RuleKind::Statement, i + 1);
                reset();
            } else {
                if (m_itemStart < 0 && !isBlank(c))
                    m_itemStart = i;
                m_acc.push_back(c);
            }
        }
        // A block that the text leaves open runs to the end, as a style engine reads it;
        // text after the last item is kept whole too, so that saving does not lose it.
        if (m_inside)
            emitVerbatim(RuleKind::AtBlock, m_n);
        else if (m_itemStart >= 0)
            emitVerbatim(RuleKind::Statement, m_n);
    }

private:
    // Where the parenthesis opened at open closes, when braces inside it balance first;
    // else -1. The pairs are found once, in one pass over the text, when first asked for.
    qsizetype closingParenthesis(qsizetype open)
    {
        if (!m_parensFound) {
            findParentheses();
            m_parensFound = true;
        }
        const auto it = std::lower_bound(m_parens.begin(), m_parens.end(), std::make_pair(open, qsizetype(-1)));
        return it != m_parens.end() && it->first == open ? it->second : -1;
    }

    // Outermost parentheses and their closing ones, the braces inside them counted: a "}"
    // that no "{" inside opened ends every open parenthesis (they are unclosed), and a ")"
    // inside braces closes nothing.
    void findParentheses()
    {
        struct Open
        {
            qsizetype at;
            qsizetype braces;
        };
        std::vector<Open> open;
        CssLexer lexer;
        lexer.commentsOff = true;
        const CssLexer::Stops stops = CssLexer::baseStops();
        for (qsizetype i = 0; i < m_n; ++i) {
            i = lexer.skip(m_s, i, m_n, stops);
            if (i >= m_n)
                break;
            const C c = m_s[i];
            const CssCharClass k = lexer.feed(unit(c));
            if (k == CssCharClass::String || k == CssCharClass::Escaped)
                continue;
            if (c == C('(')) {
                open.push_back({i, 0});
            } else if (open.empty()) {
                continue;
            } else if (c == C('{')) {
                ++open.back().braces;
            } else if (c == C('}')) {
                if (open.back().braces > 0)
                    --open.back().braces;
                else
                    open.clear();
            } else if (c == C(')') && open.back().braces == 0) {
                if (open.size() == 1)
                    m_parens.push_back({open.back().at, i});
                open.pop_back();
            }
        }
    }

    // Characters that are neither cut nor split here: copied as they are.
    void appendRun(qsizetype from, qsizetype to)
    {
        if (m_inside && m_nested)
            return;
        if (m_inside && m_fieldStart) {
            for (qsizetype k = from; k < to && m_fieldStart; ++k)
                noteFieldStart(m_s[k], CssCharClass::Plain);
        }
        if (!m_inside && m_itemStart < 0) {
            for (qsizetype k = from; k < to; ++k) {
                if (!isBlank(m_s[k])) {
                    m_itemStart = k;
                    break;
                }
            }
        }
        m_acc.append(m_s + from, size_t(to - from));
    }

    // A statement at the start of a field ("a { @import ... }") makes the block one to
    // keep whole, like a block that holds blocks: its entries would lose it.
    void noteFieldStart(C c, CssCharClass k)
    {
        if (!m_fieldStart || m_nested || m_depth != 1)
            return;
        if (k == CssCharClass::Plain && c == C(';'))
            return;
        if (isBlank(c))
            return;
        m_fieldStart = false;
        if (k == CssCharClass::Plain && c == C('@'))
            m_nested = true;
    }

    void append(C c, CssCharClass k, qsizetype at)
    {
        if (m_inside && m_nested)
            return;
        if (m_inside && k == CssCharClass::Plain) {
            if (c == C(';')) {
                m_semicolons.push_back(qsizetype(m_acc.size()));
                m_semicolonAt.push_back(at);
                m_fieldStart = true;
            } else if (c == C(':'))
                m_colons.push_back(qsizetype(m_acc.size()));
        }
        m_acc.push_back(c);
    }

    void reset()
    {
        m_acc.clear();
        m_semicolons.clear();
        m_semicolonAt.clear();
        m_colons.clear();
        m_fieldStart = false;
        m_openAt = -1;
        m_inside = false;
        m_nested = false;
        m_depth = 0;
        m_itemStart = -1;
        m_open = -1;
        m_closedBefore = true;
    }

    void emitVerbatim(RuleKind kind, qsizetype end)
    {
        const Span span = trimmed(m_s, Span{m_itemStart < 0 ? end : m_itemStart, end});
        if (span.isEmpty())
            return;
        m_positions.push_back(quint32(span.from));
        m_positions.push_back(quint32(span.from));
        m_positions.push_back(quint32(span.to - 1));
        m_items.push_back(CutItem{0});
        QString text = makeString(m_s + span.from, span.to - span.from);
        if (text.contains(QLatin1Char('\r'))) {
            text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
            text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        }
        m_rules->append(SelectorRule::makeVerbatim(kind, verbatimCaption(kind, text), text));
    }

    // Blocks inside blocks deeper than this are kept whole: reading them would take the
    // stack with it.
    static constexpr qint32 MaxDepth = 200;

    // Where the next item inside a block starts, read from from: a nested block's "{", a
    // statement's ";", or the block's own "}".
    struct Stop
    {
        enum Kind { Block, Statement, Close, Fail } kind = Fail;
        qsizetype itemFrom = -1; // the nested item's first character
        qsizetype at = -1;       // its "{" or ";", or the block's "}"
    };

    Stop nextStop(qsizetype from, qsizetype limit) const
    {
        CssLexer lexer; // comments are gone: a "/*" left is one without an end
        qsizetype fieldStart = from;
        for (qsizetype i = from; i < limit; ++i) {
            const C c = m_s[i];
            const bool inParentheses = lexer.depth > 0 && lexer.mode == CssLexer::Normal && !lexer.escape;
            const CssCharClass k = lexer.feed(unit(c));
            if (k == CssCharClass::Comment)
                return {};
            if ((c == C('{') || c == C('}')) && k == CssCharClass::Plain && inParentheses)
                return {}; // braces inside parentheses: not a block a reader takes apart
            if (k != CssCharClass::Plain)
                continue;
            if (c == C(';') || c == C('{')) {
                qsizetype first = fieldStart;
                while (first < i && isBlank(m_s[first]))
                    ++first;
                if (c == C('{')) {
                    // A custom property may hold braces in its value: such text stays whole.
                    if (i - first >= 2 && m_s[first] == C('-') && m_s[first + 1] == C('-'))
                        return {};
                    return {Stop::Block, first, i};
                }
                if (first < i && m_s[first] == C('@'))
                    return {Stop::Statement, first, i};
                fieldStart = i + 1;
            } else if (c == C('}')) {
                return {Stop::Close, -1, i};
            }
        }
        return {};
    }

    // Reads text[0, n) (one rule: prelude, "{", entries, "}") with a cutter of its own and
    // moves its rule to the list at depth, its positions moved by offset; the position of
    // its last character becomes last. False when the text is not one rule.
    bool cutOne(const C *text, qsizetype n, qsizetype offset, qsizetype last, qint32 depth, RuleKind kind)
    {
        m_one.clear();
        if (!m_sub) {
            m_sub = std::make_unique<RuleCutter<C>>(text, n, m_one);
            m_sub->setReadTrees(false);
        } else {
            m_sub->restart(text, n);
        }
        RuleCutter<C> &cutter = *m_sub;
        cutter.run();
        QList<SelectorRule> &one = m_one;
        if (one.size() != 1 || one.constFirst().isVerbatim())
            return false;
        std::vector<quint32> &p = cutter.positions();
        if (p.size() < 3 || p.front() != 0)
            return false;
        for (size_t k = 0; k + 1 < p.size(); ++k)
            m_positions.push_back(quint32(qsizetype(p[k]) + offset));
        m_positions.push_back(quint32(last));
        // An entry that ends at the closing brace given to the cutter ends at last.
        if (p.size() > 3 && qsizetype(p[p.size() - 2]) == n - 1)
            m_positions[m_positions.size() - 2] = quint32(last);
        SelectorRule rule = std::move(one.first());
        rule.depth = depth;
        rule.kind = kind;
        m_items.push_back(CutItem{qint32(p.size() - 3)});
        m_rules->append(std::move(rule));
        return true;
    }

    // text[from, to) followed by "}", or "{" + that + "}", in m_piece.
    const C *piece(bool openBrace, qsizetype from, qsizetype to)
    {
        m_piece.clear();
        if (openBrace)
            m_piece.push_back(C('{'));
        m_piece.append(m_s + from, size_t(to - from));
        m_piece.push_back(C('}'));
        return m_piece.data();
    }

    // Reads the block whose prelude starts at from and whose "{" stands at open, with
    // everything in it, as items at depth; returns where its "}" stands, or -1 when it is
    // not a block read as a tree.
    qsizetype readBlock(qsizetype from, qsizetype open, qsizetype limit, qint32 depth)
    {
        if (depth > MaxDepth)
            return -1;
        Stop stop = nextStop(open + 1, limit);
        if (stop.kind == Stop::Fail)
            return -1;
        if (stop.kind == Stop::Close) {
            // No item inside: a rule like any other.
            return cutOne(m_s + from, stop.at + 1 - from, from, stop.at, depth, RuleKind::Rule) ? stop.at : -1;
        }
        const qsizetype self = qsizetype(m_items.size());
        if (!cutOne(piece(false, from, stop.itemFrom), stop.itemFrom - from + 1, from, stop.itemFrom, depth,
                    RuleKind::Rule))
            return -1;
        for (;;) {
            if (stop.kind == Stop::Block) {
                const qsizetype close = readBlock(stop.itemFrom, stop.at, limit, depth + 1);
                if (close < 0)
                    return -1;
                stop.at = close;
            } else {
                m_positions.push_back(quint32(stop.itemFrom));
                m_positions.push_back(quint32(stop.itemFrom));
                m_positions.push_back(quint32(stop.at));
                m_items.push_back(CutItem{0});
                const QString text = makeString(m_s + stop.itemFrom, stop.at + 1 - stop.itemFrom);
                SelectorRule statement =
                    SelectorRule::makeVerbatim(RuleKind::Statement, verbatimCaption(RuleKind::Statement, text), text);
                statement.depth = depth + 1;
                m_rules->append(std::move(statement));
            }
            const qsizetype after = stop.at + 1;
            stop = nextStop(after, limit);
            if (stop.kind == Stop::Fail)
                return -1;
            const qsizetype segmentEnd = stop.kind == Stop::Close ? stop.at : stop.itemFrom;
            qsizetype k = after;
            while (k < segmentEnd && isBlank(m_s[k]))
                ++k;
            if (k < segmentEnd) {
                // Entries after a nested item: they read as a rule's entries do.
                if (!cutOne(piece(true, after, segmentEnd), segmentEnd - after + 2, after - 1, segmentEnd,
                            depth + 1, RuleKind::Declarations))
                    return -1;
            }
            if (stop.kind == Stop::Close) {
                m_closes.push_back(quint32(stop.at));
                m_closedItems.push_back(qint32(self));
                return stop.at;
            }
        }
    }

    // The block that closes at closeAt, read as a tree of items; false, with nothing
    // added, when it is not one.
    bool emitTree(qsizetype closeAt)
    {
        const Span span = trimmed(m_s, Span{m_itemStart < 0 ? closeAt : m_itemStart, closeAt + 1});
        if (span.isEmpty() || m_s[span.from] == C('}') || m_openAt < span.from)
            return false;
        const qsizetype rules = m_rules->size();
        const size_t items = m_items.size();
        const size_t positions = m_positions.size();
        const size_t closes = m_closes.size();
        if (readBlock(span.from, m_openAt, closeAt + 1, 0) == closeAt)
            return true;
        m_rules->resize(rules);
        m_items.resize(items);
        m_positions.resize(positions);
        m_closes.resize(closes);
        m_closedItems.resize(closes);
        return false;
    }

    QString entryText(Span name, Span value)
    {
        return makeEntryText(m_scratch, m_acc.data() + name.from, name.to - name.from,
                             m_acc.data() + value.from, value.to - value.from);
    }

    static Span dropClosingBrace(const C *a, Span span)
    {
        if (!span.isEmpty() && a[span.to - 1] == C('}')) {
            --span.to;
            span = trimmed(a, span);
        }
        return span;
    }

    void emitRule(qsizetype closeAt)
    {
        const C *a = m_acc.data();
        const qsizetype size = qsizetype(m_acc.size());
        // A "}" that leads the text before the first rule is not part of it; later ones are
        // kept (the closing brace of the previous item stood there first and went instead).
        const qsizetype begin = !m_closedBefore && size > 0 && a[0] == C('}') ? 1 : 0;
        // A rule that an unclosed comment starts is no rule a style engine reads: keep it whole.
        qsizetype lead = begin;
        while (lead < size && isBlank(a[lead]))
            ++lead;
        if (size - lead >= 2 && a[lead] == C('/') && a[lead + 1] == C('*')) {
            emitVerbatim(RuleKind::AtBlock, closeAt + 1);
            return;
        }
        m_positions.push_back(quint32(m_itemStart));
        m_positions.push_back(quint32(m_openAt));
        const size_t firstBoundary = m_positions.size();
        auto fieldEnd = [&](size_t field) {
            return field < m_semicolonAt.size() ? m_semicolonAt[field] : closeAt;
        };
        SelectorRule rule;
        // At most one entry per field; a last field that is only the closing brace has none.
        const qsizetype lastFrom = m_semicolons.empty() ? m_open + 1 : m_semicolons.back() + 1;
        const Span lastField = trimmed(a, Span{lastFrom, size});
        const bool closesBare = lastField.to - lastField.from == 1 && a[lastField.from] == C('}');
        rule.entries.reserve(qsizetype(m_semicolons.size()) + (closesBare ? 0 : 1));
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
                m_positions.push_back(quint32(fieldEnd(semi)));
            } else if (!trimmed(a, value).isEmpty()) {
                value = dropClosingBrace(a, value);
                // A ";" that was part of a value: join the pieces again. A first field
                // without a name has nothing to join and is dropped.
                if (!rule.entries.isEmpty()) {
                    const PropertyEntry &last = rule.entries.constLast();
                    rule.entries.last() = PropertyEntry(last.text() + QLatin1String(", ")
                                                        + makeString(a + value.from, value.to - value.from));
                    m_positions.back() = quint32(fieldEnd(semi));
                }
            }
            if (semi >= m_semicolons.size())
                break;
            fieldFrom = m_semicolons[semi++] + 1;
        }
        m_items.push_back(CutItem{qint32(m_positions.size() - firstBoundary)});
        m_positions.push_back(quint32(closeAt));
        m_rules->append(std::move(rule));
    }

    const C *m_s;
    qsizetype m_n;
    QList<SelectorRule> *m_rules;
    std::basic_string<C> m_acc;
    std::basic_string<C> m_scratch;
    std::vector<qsizetype> m_semicolons;
    std::vector<qsizetype> m_semicolonAt; // where each of m_semicolons stands in the text
    std::vector<qsizetype> m_colons;
    std::vector<CutItem> m_items;
    std::vector<quint32> m_positions;
    qsizetype m_openAt = -1;
    qsizetype m_outerParen = -1; // the outermost open parenthesis, as the lexer counts them
    qsizetype m_spanEnd = -1;    // the ")" that ends parentheses holding braces
    bool m_parensFound = false;
    std::vector<std::pair<qsizetype, qsizetype>> m_parens;
    bool m_fieldStart = false; // inside a block, before the first character of a field
    bool m_inside = false;
    bool m_nested = false;
    qsizetype m_depth = 0;
    qsizetype m_itemStart = -1;
    qsizetype m_open = -1;
    bool m_closedBefore = false; // an item has ended before the current text
    bool m_readTrees = true;
    std::vector<quint32> m_closes;
    std::vector<qint32> m_closedItems;
    std::basic_string<C> m_piece; // one rule's own text, for the cutter that reads it
    std::unique_ptr<RuleCutter<C>> m_sub; // the cutter that reads the rules of trees
    QList<SelectorRule> m_one;            // the rule it read
};

} // namespace StyleText
