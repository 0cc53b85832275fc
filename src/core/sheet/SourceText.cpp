#include "core/sheet/SourceText.h"
#include "core/sheet/SheetTree.h"

#include "core/sheet/DocumentSave.h"
#include "core/sheet/StyleTextPasses.h"
#include "core/util/TextFile.h"

#include <QByteArrayView>
#include <QHash>

#include <algorithm>
#include <utility>

namespace {

template<typename C>
bool isBlank(C c)
{
    return StyleText::isBlank(c);
}

struct Range
{
    qsizetype from;
    qsizetype to;
};

// Walks s[from, to) as the reader's lexer sees it once closed comments are gone: strings
// and parentheses hide "/*". Calls comment(range) for each closed comment and
// text(from, to) for each other token that is not blank (a character, an escape, a whole
// string); an unclosed comment is text to the end and ends the walk.
template<typename C, typename Comment, typename Text>
void walkComments(const C *s, qsizetype from, qsizetype to, Comment comment, Text text)
{
    qsizetype depth = 0;
    for (qsizetype i = from; i < to; ++i) {
        const C c = s[i];
        if (depth == 0 && c == '/' && i + 1 < to && s[i + 1] == '*') {
            qsizetype end = i + 1; // "/*/" is a whole comment, as the reader has it
            while (end + 1 < to && !(s[end] == '*' && s[end + 1] == '/'))
                ++end;
            if (end + 1 >= to) {
                text(i, to);
                return;
            }
            comment(Range{i, end + 2});
            i = end + 1;
            continue;
        }
        if (isBlank(c))
            continue;
        const qsizetype start = i;
        if (c == '\\') {
            ++i;
        } else if (c == '"' || c == '\'') {
            for (++i; i < to && s[i] != c && s[i] != '\n' && s[i] != '\r'; ++i) {
                if (s[i] != '\\')
                    continue;
                ++i;
                // An escaped CR LF is one line break.
                if (i + 1 < to && s[i] == '\r' && s[i + 1] == '\n')
                    ++i;
            }
        } else if (c == '(') {
            ++depth;
        } else if (c == ')' && depth > 0) {
            --depth;
        }
        text(start, std::min(i + 1, to));
    }
}

// Every closed comment of text between items: only blanks, comments and dropped markup
// stand there.
std::vector<Range> commentsBetween(const char *s, qsizetype from, qsizetype to)
{
    std::vector<Range> comments;
    for (qsizetype i = from; i + 1 < to; ++i) {
        if (s[i] != '/' || s[i + 1] != '*')
            continue;
        qsizetype end = i + 1;
        while (end + 1 < to && !(s[end] == '*' && s[end + 1] == '/'))
            ++end;
        if (end + 1 >= to)
            break;
        comments.push_back({i, end + 2});
        i = end + 1;
    }
    return comments;
}

// The comments of s[from, to) that the reader drops: not those inside strings or
// parentheses, which it keeps as text.
std::vector<Range> droppedComments(const char *s, qsizetype from, qsizetype to)
{
    std::vector<Range> comments;
    walkComments(
        s, from, to, [&](Range c) { comments.push_back(c); }, [](qsizetype, qsizetype) {});
    return comments;
}

void appendComments(QStringList &list, const QByteArray &text, const std::vector<Range> &ranges)
{
    for (const Range &r : ranges)
        list << utf8ToString(text.constData() + r.from, r.to - r.from);
}

// Where the end of a run of blanks and comments that stands on the line of what came
// before it lies: comments after an entry's ";" (or its value) or after a rule's "}" up to
// the line's end belong to what they follow, as a reader sees them. Returns from when no
// comment stands there, or when more text follows on the same line (a one-line rule
// whose next entry or rule follows: the comment leads what follows). Reaching limit counts
// as a line's end: the block's "}" closes the line for its last entry.
qsizetype sameLineCommentsEnd(const QByteArray &t, qsizetype from, qsizetype limit, bool limitEndsLine)
{
    qsizetype last = from;
    qsizetype i = from;
    while (i < limit) {
        const char c = t.at(i);
        if (c == '\r' || c == '\n')
            return last;
        if (c == '/' && i + 1 < limit && t.at(i + 1) == '*') {
            qsizetype end = i + 1;
            while (end + 1 < limit && !(t.at(end) == '*' && t.at(end + 1) == '/'))
                ++end;
            if (end + 1 >= limit)
                return from;
            i = last = end + 2;
            continue;
        }
        if (!isBlank(c))
            return from;
        ++i;
    }
    return limitEndsLine ? last : from;
}

// Where an entry as read stands in the source. Its own text runs from lead to trailEnd:
// the comments on lines of their own before it, the entry, its ";" and the comments on its
// line after it.
struct EntrySpan
{
    qsizetype lead = 0;      // its leading blanks and comments
    qsizetype text = 0;      // its first character
    qsizetype textEnd = 0;   // just past its last character that is not blank or a comment
    qsizetype end = 0;       // its ";", or where the block's end starts
    bool semicolon = false;
    qsizetype trailFrom = 0; // after the ";" (or the value, without one)
    qsizetype trailEnd = 0;  // past the comments on its line
};

// Where the first and past the last character that is neither blank nor a comment stand in
// s[from, to), as the reader's lexer sees them; both to when there is none.
Range textWithin(const char *s, qsizetype from, qsizetype to)
{
    Range r{to, to};
    bool any = false;
    walkComments(
        s, from, to, [](Range) {},
        [&](qsizetype start, qsizetype end) {
            if (!std::exchange(any, true))
                r.from = start;
            r.to = end;
        });
    return r;
}

EntrySpan entrySpan(const SheetSource &source, const ItemOrigin &item, qint32 index)
{
    const QByteArray &t = source.text;
    EntrySpan span;
    if (index == 0) {
        span.lead = item.bodyFrom;
    } else {
        const EntryOrigin before = source.entry(item, index - 1);
        // Only an entry with a ";" has one after it.
        span.lead = sameLineCommentsEnd(t, before.end + 1, source.entry(item, index).end, false);
    }
    const EntryOrigin entry = source.entry(item, index);
    span.end = entry.end;
    span.semicolon = entry.semicolon;
    const Range text = textWithin(t.constData(), span.lead, entry.end);
    span.text = text.from;
    span.textEnd = text.to;
    if (span.semicolon) {
        span.trailFrom = entry.end + 1;
        const bool last = index + 1 == item.entryCount;
        const qsizetype limit = last ? item.bodyEnd : source.entry(item, index + 1).end;
        span.trailEnd = sameLineCommentsEnd(t, span.trailFrom, limit, last);
    } else {
        // The last entry runs to the "}": what follows its value on its line is its own,
        // the rest belongs to the block's end.
        span.trailFrom = span.textEnd;
        span.trailEnd = sameLineCommentsEnd(t, span.trailFrom, entry.end, true);
    }
    return span;
}

// Where the end of a rule's block starts: after its last entry as read, or after "{".
qsizetype blockEndFrom(const SheetSource &source, const ItemOrigin &item)
{
    if (item.entryCount == 0)
        return item.bodyFrom;
    return entrySpan(source, item, item.entryCount - 1).trailEnd;
}

// Where an item's own text ends: past the comments on the line of its "}" or ";", when
// another item follows in its block (the last item's at the top are the sheet's tail; the
// last one's in a block stop at the block's "}").
qsizetype itemTrailEnd(const SheetSource &source, qsizetype index)
{
    const ItemOrigin item = source.item(index);
    const qsizetype after = source.subtreeEnd(index);
    const qint32 depth = source.originals.at(index).depth;
    if (after < source.itemCount() && source.originals.at(after).depth == depth)
        return sameLineCommentsEnd(source.text, item.end, source.item(after).text, false);
    const qint32 parent = source.parentOf(index);
    if (parent < 0)
        return item.end;
    return sameLineCommentsEnd(source.text, item.end, source.item(parent).close, false);
}

// Where an item's leading blanks and comments start: past the item before it in its
// block, or where the block's own part ends.
qsizetype itemLeadFrom(const SheetSource &source, qsizetype index)
{
    const qsizetype before = source.previousSibling(index);
    if (before >= 0)
        return itemTrailEnd(source, before);
    return index == 0 ? 0 : source.item(index).from;
}

// The last child of the block at index as read, or -1.
qsizetype lastChildOf(const SheetSource &source, qsizetype index)
{
    qsizetype last = -1;
    const qsizetype end = source.subtreeEnd(index);
    for (qsizetype k = index + 1; k < end; k = source.subtreeEnd(k))
        last = k;
    return last;
}

// The comments at the top of the file belong to the sheet, not to its first item: they
// stay at the top whatever happens to that item. The header runs to the end of the last
// comment before the first item.
qsizetype headerEnd(const SheetSource &source)
{
    if (source.itemCount() == 0)
        return 0;
    const std::vector<Range> comments = commentsBetween(source.text.constData(), 0, source.item(0).text);
    return comments.empty() ? 0 : comments.back().to;
}

bool isPinnedComment(const QByteArray &t, const Range &r)
{
    return r.to - r.from >= 3 && t.at(r.from + 2) == '!';
}

// How a rule of the source is laid out, for writing one like it.
struct RuleStyle
{
    bool multiLine = true;
    QByteArray lineEnd = "\r\n";
    QByteArray indent = "\t";
    QByteArray beforeBrace = "\r\n"; // between the selector and "{"
    QByteArray gap = " ";            // in one line: after "{", between entries, before "}"
    QByteArray colon = ": ";
    bool lastSemicolon = true;
};

QByteArray blanksOf(const QByteArray &text, qsizetype from, qsizetype to)
{
    qsizetype end = from;
    while (end < to && isBlank(text.at(end)))
        ++end;
    return text.mid(from, end - from);
}

QByteArray sheetLineEnd(const QByteArray &text)
{
    const qsizetype lf = text.indexOf('\n');
    if (lf < 0)
        return "\n";
    return lf > 0 && text.at(lf - 1) == '\r' ? QByteArray("\r\n") : QByteArray("\n");
}

RuleStyle styleOf(const SheetSource &source, const ItemOrigin &item, const QByteArray &lineEnd)
{
    const QByteArray &t = source.text;
    RuleStyle style;
    style.lineEnd = lineEnd;
    if (item.open < 0)
        return style;
    const QByteArrayView body(t.constData() + item.open, item.to - item.open);
    style.multiLine = body.contains('\n');
    qsizetype selectorEnd = item.open;
    while (selectorEnd > item.text && isBlank(t.at(selectorEnd - 1)))
        --selectorEnd;
    style.beforeBrace = t.mid(selectorEnd, item.open - selectorEnd);
    if (item.entryCount == 0)
        return style;
    const EntrySpan first = entrySpan(source, item, 0);
    const QByteArray leading = blanksOf(t, first.lead, first.text);
    if (style.multiLine) {
        const qsizetype lf = leading.lastIndexOf('\n');
        style.indent = lf < 0 ? QByteArray("\t") : leading.mid(lf + 1);
    } else {
        style.gap = leading.isEmpty() ? QByteArray() : QByteArray(" ");
    }
    const qsizetype colon = t.indexOf(':', first.text);
    if (colon >= 0 && colon < first.textEnd)
        style.colon = colon + 1 < first.textEnd && isBlank(t.at(colon + 1)) ? QByteArray(": ") : QByteArray(":");
    style.lastSemicolon = source.entry(item, item.entryCount - 1).semicolon;
    return style;
}

QByteArray withLineEnds(const QString &text, const QByteArray &lineEnd)
{
    QByteArray out;
    const QByteArray utf8 = text.toUtf8();
    out.reserve(utf8.size());
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const char c = utf8.at(i);
        if (c == '\r' || c == '\n') {
            out += lineEnd;
            if (c == '\r' && i + 1 < utf8.size() && utf8.at(i + 1) == '\n')
                ++i;
        } else {
            out += c;
        }
    }
    return out;
}

void appendEntry(QByteArray &out, const PropertyEntry &entry, const RuleStyle &style)
{
    out += entry.name().toUtf8();
    out += style.colon;
    out += entry.value().toUtf8();
}

// A rule with no text of its own, in style.
void appendNewRule(QByteArray &out, const SelectorRule &rule, const RuleStyle &style)
{
    if (rule.isVerbatim()) {
        out += withLineEnds(rule.verbatim, style.lineEnd);
        return;
    }
    out += rule.selector.toUtf8();
    out += style.beforeBrace;
    out += '{';
    for (qsizetype i = 0; i < rule.entries.size(); ++i) {
        out += style.multiLine ? style.lineEnd + style.indent : style.gap;
        appendEntry(out, rule.entries.at(i), style);
        if (i + 1 < rule.entries.size() || (style.lastSemicolon && !valueEndsInBrace(rule.entries.at(i).value())))
            out += ';';
    }
    out += style.multiLine ? style.lineEnd : style.gap;
    out += '}';
}

// Where an entry's value starts in its source text: just past its first ":" outside
// strings, parentheses and comments, or its end when it has none.
qsizetype valueFromOf(const char *s, const EntrySpan &span)
{
    qsizetype at = span.textEnd;
    walkComments(
        s, span.text, span.textEnd, [](Range) {},
        [&](qsizetype start, qsizetype) {
            if (at == span.textEnd && s[start] == ':')
                at = start + 1;
        });
    return at;
}

// Whether ";" follows the entry at i of n in a rule written in style.
bool semicolonAfter(const SelectorRule &rule, qsizetype i, const RuleStyle &style)
{
    return i + 1 < rule.entries.size()
        || (style.lastSemicolon && !valueEndsInBrace(rule.entries.at(i).value()));
}

// An edited rule in its own style: what was not edited keeps its text, and an edited entry
// keeps its comments and, when its name is the same, the text up to its value.
void appendEditedRule(QByteArray &out, const SheetSource &source, const ItemOrigin &item,
                      const SelectorRule &rule, const SelectorRule &original, const RuleStyle &style)
{
    const QByteArray &t = source.text;
    const auto copy = [&](qsizetype from, qsizetype to) {
        if (to > from)
            out += QByteArrayView(t.constData() + from, to - from);
    };
    if (rule.isVerbatim() || original.isVerbatim()) {
        appendNewRule(out, rule, style);
        return;
    }
    if (rule.selector == original.selector) {
        copy(item.text, item.open + 1);
    } else {
        out += rule.selector.toUtf8();
        out += style.beforeBrace;
        out += '{';
    }
    const std::vector<qint32> matches = matchEntries(rule, original);
    for (qsizetype i = 0; i < rule.entries.size(); ++i) {
        const qint32 m = matches[size_t(i)];
        const bool semicolon = semicolonAfter(rule, i, style);
        if (m < 0) {
            out += style.multiLine ? style.lineEnd + style.indent : style.gap;
            appendEntry(out, rule.entries.at(i), style);
            if (semicolon)
                out += ';';
            continue;
        }
        const EntrySpan span = entrySpan(source, item, m);
        const PropertyEntry &entry = rule.entries.at(i);
        const PropertyEntry &was = original.entries.at(m);
        if (entry == was) {
            copy(span.lead, span.semicolon ? span.end : span.textEnd);
        } else {
            copy(span.lead, span.text);
            if (entry.name() == was.name()) {
                const qsizetype valueFrom = valueFromOf(t.constData(), span);
                copy(span.text, valueFrom);
                // The blanks after the colon as they were.
                qsizetype blanks = valueFrom;
                while (blanks < span.textEnd && (t.at(blanks) == ' ' || t.at(blanks) == '\t'))
                    ++blanks;
                if (valueFrom < span.textEnd)
                    copy(valueFrom, blanks);
                else
                    out += style.colon.mid(1);
                out += entry.value().toUtf8();
            } else {
                appendEntry(out, entry, style);
            }
            // Comments after the value and before its ";" stay after it.
            if (span.semicolon)
                copy(span.textEnd, span.end);
        }
        if (semicolon)
            out += ';';
        copy(span.trailFrom, span.trailEnd);
    }
    const qsizetype endFrom = blockEndFrom(source, item);
    QByteArrayView end(t.constData() + endFrom, item.to - endFrom);
    if (original.entries.isEmpty() && !rule.entries.isEmpty() && style.multiLine && !end.contains('\n'))
        out += style.lineEnd;
    out += end;
}

// Which items as read the sheet still holds: for each, the index of the first rule that
// stands for it, or -1.
std::vector<qsizetype> presentItems(const StyleSheet &sheet)
{
    const SheetSource &source = *sheet.source;
    std::vector<qsizetype> present(size_t(source.itemCount()), -1);
    for (qsizetype i = 0; i < sheet.rules.size(); ++i) {
        const SelectorRule &rule = sheet.rules.at(i);
        if (rule.source == source.id && rule.origin >= 0 && rule.origin < source.itemCount()
            && present[size_t(rule.origin)] < 0)
            present[size_t(rule.origin)] = i;
    }
    return present;
}

// The "/*!" comments before items that are gone: they stay where they stood, before the
// next item as read that is still there (by its rule's index; sheet.rules.size(): at the
// end), in their order.
std::vector<std::pair<qsizetype, Range>> pinnedCommentsOfRemoved(const StyleSheet &sheet)
{
    std::vector<std::pair<qsizetype, Range>> pinned;
    const SheetSource &source = *sheet.source;
    const std::vector<qsizetype> present = presentItems(sheet);
    const qsizetype header = headerEnd(source);
    qsizetype next = sheet.rules.size();
    std::vector<std::pair<qsizetype, Range>> reversed;
    for (qsizetype k = source.itemCount() - 1; k >= 0; --k) {
        if (present[size_t(k)] >= 0) {
            next = present[size_t(k)];
            continue;
        }
        const qsizetype from = std::max(itemLeadFrom(source, k), header);
        const std::vector<Range> comments = commentsBetween(source.text.constData(), from, source.item(k).text);
        for (auto c = comments.rbegin(); c != comments.rend(); ++c) {
            if (isPinnedComment(source.text, *c))
                reversed.push_back({next, *c});
        }
    }
    pinned.assign(reversed.rbegin(), reversed.rend());
    return pinned;
}

// plain (a selector or value as the reader keeps it) with the comments that stood inside
// its source text s put back where they stood. No value when the source's text is not
// plain's, so that a comment is never put where it would change what is read.
std::optional<QString> withCommentsInside(const QString &plain, const QString &s)
{
    const char16_t *u = reinterpret_cast<const char16_t *>(s.utf16());
    struct Insert
    {
        qsizetype at;
        Range comment;
        bool blankBefore;
        bool blankAfter;
    };
    std::vector<Insert> inserts;
    qsizetype j = 0;
    bool aligned = true;
    walkComments(
        u, 0, s.size(),
        [&](Range c) {
            inserts.push_back({j, c, c.from > 0 && isBlank(u[c.from - 1]),
                               c.to < s.size() && isBlank(u[c.to])});
        },
        [&](qsizetype start, qsizetype end) {
            for (qsizetype k = start; k < end && aligned; ++k) {
                if (isBlank(u[k]))
                    continue;
                while (j < plain.size() && isBlank(plain.at(j).unicode()))
                    ++j;
                aligned = j < plain.size() && plain.at(j).unicode() == u[k];
                ++j;
            }
        });
    if (!aligned || inserts.empty())
        return std::nullopt;
    QString out;
    out.reserve(plain.size() + s.size());
    qsizetype copied = 0;
    for (const Insert &insert : inserts) {
        qsizetype at = insert.at;
        if (insert.blankBefore && at < plain.size() && isBlank(plain.at(at).unicode()))
            ++at;
        at = std::max(at, copied);
        out += QStringView(plain).mid(copied, at - copied);
        copied = at;
        if (insert.blankBefore && at == plain.size() && !out.isEmpty() && !isBlank(out.back().unicode()))
            out += QLatin1Char(' ');
        out += QStringView(s).mid(insert.comment.from, insert.comment.to - insert.comment.from);
        if (insert.blankAfter && at == 0 && !plain.isEmpty() && !isBlank(plain.at(0).unicode()))
            out += QLatin1Char(' ');
    }
    out += QStringView(plain).mid(copied);
    // Read again, it must be plain: the reader drops the comments and trims.
    QString again = withoutComments(out);
    qsizetype from = 0;
    qsizetype to = again.size();
    while (from < to && isBlank(again.at(from).unicode()))
        ++from;
    while (to > from && isBlank(again.at(to - 1).unicode()))
        --to;
    if (QStringView(again).mid(from, to - from) != plain)
        return std::nullopt;
    return out;
}

} // namespace

std::optional<ItemOrigin> originOf(const StyleSheet &sheet, const SelectorRule &rule)
{
    const SheetSource *source = sheet.source.get();
    if (!source || rule.source != source->id || rule.origin < 0 || rule.origin >= source->itemCount())
        return std::nullopt;
    return source->item(rule.origin);
}

std::vector<qint32> matchEntries(const SelectorRule &rule, const SelectorRule &original)
{
    const qsizetype n = rule.entries.size();
    const qsizetype m = original.entries.size();
    std::vector<qint32> matches(size_t(n), -1);
    if (rule.entries.constData() == original.entries.constData() || rule.entries == original.entries) {
        for (qsizetype i = 0; i < n; ++i)
            matches[size_t(i)] = qint32(i);
        return matches;
    }
    std::vector<bool> used(size_t(m), false);
    // Unchanged entries first: the same text, the first unused one, trying the next
    // original first since most edits leave the order. The originals of each text are
    // listed once, so that a rule whose entries all changed costs no more than one pass.
    QHash<QString, std::vector<qint32>> byText;
    QHash<QString, size_t> firstUnused;
    const auto build = [&] {
        if (!byText.isEmpty() || m == 0)
            return;
        byText.reserve(m);
        for (qsizetype j = 0; j < m; ++j)
            byText[original.entries.at(j).text()].push_back(qint32(j));
    };
    qsizetype next = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const PropertyEntry &entry = rule.entries.at(i);
        qsizetype found = -1;
        if (next < m && !used[size_t(next)] && original.entries.at(next) == entry) {
            found = next;
        } else {
            build();
            const auto list = byText.constFind(entry.text());
            if (list != byText.cend()) {
                size_t &k = firstUnused[entry.text()];
                while (k < list->size() && used[size_t((*list)[k])])
                    ++k;
                if (k < list->size())
                    found = (*list)[k];
            }
        }
        if (found >= 0) {
            used[size_t(found)] = true;
            matches[size_t(i)] = qint32(found);
            next = found + 1;
        }
    }
    // An edited entry is the original it replaced: in each run of entries without a match,
    // between the originals that the entries around it kept, the one of the same name, or
    // else, when as many entries as originals are left, the one in the same place. That way
    // a changed value, a renamed property or a toggled importance keeps its comments.
    for (qsizetype i = 0; i < n;) {
        if (matches[size_t(i)] >= 0) {
            ++i;
            continue;
        }
        qsizetype runEnd = i;
        while (runEnd < n && matches[size_t(runEnd)] < 0)
            ++runEnd;
        const qsizetype lo = i > 0 ? matches[size_t(i - 1)] + 1 : 0;
        const qsizetype hi = runEnd < n ? matches[size_t(runEnd)] : m;
        if (lo < hi) {
            QHash<QString, std::vector<qint32>> byName;
            std::vector<qint32> free;
            for (qsizetype j = lo; j < hi; ++j) {
                if (!used[size_t(j)]) {
                    byName[original.entries.at(j).name().trimmed().toLower()].push_back(qint32(j));
                    free.push_back(qint32(j));
                }
            }
            QHash<QString, size_t> taken;
            for (qsizetype k = i; k < runEnd && !free.empty(); ++k) {
                const QString name = rule.entries.at(k).name().trimmed().toLower();
                const auto list = byName.constFind(name);
                if (list == byName.cend())
                    continue;
                size_t &at = taken[name];
                if (at < list->size()) {
                    matches[size_t(k)] = (*list)[at++];
                    used[size_t(matches[size_t(k)])] = true;
                }
            }
            std::vector<qsizetype> left;
            for (qsizetype k = i; k < runEnd; ++k) {
                if (matches[size_t(k)] < 0)
                    left.push_back(k);
            }
            std::vector<qint32> unused;
            for (const qint32 j : free) {
                if (!used[size_t(j)])
                    unused.push_back(j);
            }
            if (!left.empty() && left.size() == unused.size()) {
                for (size_t k = 0; k < left.size(); ++k) {
                    matches[size_t(left[k])] = unused[k];
                    used[size_t(unused[k])] = true;
                }
            }
        }
        i = runEnd;
    }
    return matches;
}

RuleComments commentsOf(const StyleSheet &sheet, const SelectorRule &rule)
{
    RuleComments comments;
    const std::optional<ItemOrigin> item = originOf(sheet, rule);
    if (!item)
        return comments;
    const SheetSource &source = *sheet.source;
    const QByteArray &t = source.text;
    const qsizetype leadFrom = rule.origin == 0 ? headerEnd(source) : itemLeadFrom(source, rule.origin);
    appendComments(comments.before, t, commentsBetween(t.constData(), leadFrom, item->text));
    const qsizetype trailEnd = itemTrailEnd(source, rule.origin);
    appendComments(comments.after, t, commentsBetween(t.constData(), item->end, trailEnd));
    if (rule.isVerbatim() || item->open < 0)
        return comments;
    const SelectorRule &original = source.originals.at(rule.origin);
    if (original.isVerbatim())
        return comments;
    if (rule.selector == original.selector) {
        const QString text = utf8ToString(t.constData() + item->text, item->open - item->text);
        if (text.contains(QLatin1String("/*"))) {
            if (const std::optional<QString> inside = withCommentsInside(rule.selector, text))
                comments.selector = *inside;
            else
                appendComments(comments.before, t, droppedComments(t.constData(), item->text, item->open));
        }
    }
    const qsizetype n = rule.entries.size();
    comments.entryBefore.resize(size_t(n));
    comments.entryAfter.resize(size_t(n));
    comments.values.resize(size_t(n));
    const std::vector<qint32> matches = matchEntries(rule, original);
    for (size_t i = 0; i < matches.size(); ++i) {
        if (matches[i] < 0)
            continue;
        const EntrySpan span = entrySpan(source, *item, matches[i]);
        appendComments(comments.entryBefore[i], t, commentsBetween(t.constData(), span.lead, span.text));
        std::vector<Range> after = commentsBetween(t.constData(), span.textEnd, span.end);
        if (span.semicolon) {
            const std::vector<Range> more = commentsBetween(t.constData(), span.trailFrom, span.trailEnd);
            after.insert(after.end(), more.begin(), more.end());
        }
        appendComments(comments.entryAfter[i], t, after);
        const qsizetype valueFrom = valueFromOf(t.constData(), span);
        if (valueFrom >= span.textEnd)
            continue;
        const QString value = utf8ToString(t.constData() + valueFrom, span.textEnd - valueFrom);
        if (!value.contains(QLatin1String("/*")))
            continue;
        std::optional<QString> inside;
        if (rule.entries.at(qsizetype(i)) == original.entries.at(matches[i]))
            inside = withCommentsInside(rule.entries.at(qsizetype(i)).value(), value);
        if (inside)
            comments.values[i] = *inside;
        else
            appendComments(comments.entryAfter[i], t, droppedComments(t.constData(), valueFrom, span.textEnd));
    }
    const qsizetype endFrom = blockEndFrom(source, *item);
    appendComments(comments.atEnd, t, commentsBetween(t.constData(), endFrom, item->bodyEnd));
    return comments;
}

QStringList headerComments(const StyleSheet &sheet)
{
    QStringList comments;
    if (sheet.source)
        appendComments(comments, sheet.source->text, commentsBetween(sheet.source->text.constData(), 0, headerEnd(*sheet.source)));
    return comments;
}

QStringList trailingComments(const StyleSheet &sheet)
{
    QStringList comments;
    if (sheet.source) {
        const SheetSource &source = *sheet.source;
        const QByteArray &t = source.text;
        // With no item left to lead, the header is still the sheet's.
        const qsizetype from = source.itemCount() == 0 ? 0 : source.tailFrom;
        appendComments(comments, t, commentsBetween(t.constData(), from, t.size()));
    }
    return comments;
}

std::vector<std::pair<qsizetype, QString>> keptCommentsOfRemovedItems(const StyleSheet &sheet)
{
    std::vector<std::pair<qsizetype, QString>> kept;
    if (!sheet.source)
        return kept;
    const QByteArray &t = sheet.source->text;
    for (const auto &[before, range] : pinnedCommentsOfRemoved(sheet))
        kept.push_back({before, utf8ToString(t.constData() + range.from, range.to - range.from)});
    return kept;
}

QString withoutComments(const QString &text)
{
    if (!text.contains(QLatin1String("/*")))
        return text;
    // The reader's own pass: a "/" and "*" that a deletion brings together open a comment
    // there too, and strings and escapes hide "/*" alike.
    QString copy = text;
    StyleText::PositionMap unused;
    copy.truncate(StyleText::dropComments(reinterpret_cast<char16_t *>(copy.data()), copy.size(), unused));
    return copy;
}

namespace {

// Writes the sheet as written: items and entries that no edit touched keep their text,
// blocks at any depth included; an edited item keeps all of its text that the edit did
// not change.
class AsWrittenWriter
{
public:
    AsWrittenWriter(const StyleSheet &sheet, QByteArray &out) : m_sheet(sheet), m_rules(sheet.rules), m_out(out)
    {
        m_source = sheet.source.get();
        m_text = m_source ? &m_source->text : &m_empty;
        m_lineEnd = m_source ? sheetLineEnd(*m_text) : QByteArray("\r\n");
        m_sheetStyle.lineEnd = m_lineEnd;
        if (m_lineEnd != "\r\n")
            m_sheetStyle.beforeBrace = m_lineEnd;
        m_header = m_source ? headerEnd(*m_source) : 0;
        if (m_source)
            m_pinned = pinnedCommentsOfRemoved(sheet);
        m_expectedFrom = m_header;
    }

    void write()
    {
        const QByteArray &t = *m_text;
        m_out += QByteArrayView(t.constData(), m_header);
        writeSiblings(0, m_rules.size(), true);
        putPinned(m_rules.size());
    }

private:
    void copy(qsizetype from, qsizetype to)
    {
        if (to > from)
            m_out += QByteArrayView(m_text->constData() + from, to - from);
    }

    // The style of the last item with a text of its own, looked at only when an item is
    // written anew: most items are copied.
    RuleStyle styleNow() const
    {
        return m_styleItem ? styleOf(*m_source, *m_styleItem, m_lineEnd) : m_sheetStyle;
    }

    void putPinned(qsizetype before)
    {
        for (; m_nextPinned < m_pinned.size() && m_pinned[m_nextPinned].first == before; ++m_nextPinned) {
            if (!m_out.isEmpty() && !m_out.endsWith('\n'))
                m_out += m_lineEnd;
            const Range r = m_pinned[m_nextPinned].second;
            copy(r.from, r.to);
            m_expectedFrom = -1;
        }
    }

    qsizetype subtreeEnd(qsizetype index) const { return SheetTree::subtreeEnd(m_rules, index); }

    // Whether the items from index on, to the end of its subtree, are the subtree as read.
    bool subtreeAsRead(qsizetype index, qsizetype end) const
    {
        const SelectorRule &rule = m_rules.at(index);
        const qsizetype k = rule.origin;
        if (m_source->subtreeEnd(k) - k != end - index)
            return false;
        for (qsizetype j = index; j < end; ++j) {
            const SelectorRule &r = m_rules.at(j);
            if (r.source != m_source->id || r.origin != k + (j - index)
                || !sameContent(r, m_source->originals.at(r.origin)))
                return false;
        }
        return true;
    }

    // A line break, and the block's depth in indents, before an item written anew.
    void newLine(const RuleStyle &style, qint32 depth)
    {
        if (!m_out.isEmpty())
            m_out += style.lineEnd;
        for (qint32 d = 0; d < depth; ++d)
            m_out += style.indent;
    }

    void writeSiblings(qsizetype begin, qsizetype end, bool top)
    {
        for (qsizetype index = begin; index < end;) {
            const qsizetype next = subtreeEnd(index);
            if (top)
                putPinned(index);
            writeItem(index, next, next < end);
            index = next;
        }
    }

    // Whether the item's last entry as read has no ";" after it while something now follows
    // its entries in the same block: its children, or (entries after a nested item) the
    // sibling after it. Without one, what follows would read as part of its value.
    bool needsLastSemicolon(const SelectorRule &rule, const ItemOrigin &item, bool children, bool followed) const
    {
        if (rule.entries.isEmpty() || item.entryCount == 0 || !(children || (rule.isDeclarations() && followed)))
            return false;
        return !m_source->entry(item, item.entryCount - 1).semicolon;
    }

    void writeItem(qsizetype index, qsizetype next, bool followed)
    {
        const QByteArray &t = *m_text;
        const SelectorRule &rule = m_rules.at(index);
        const std::optional<ItemOrigin> item = originOf(m_sheet, rule);
        if (!item) {
            writeNew(index, next);
            return;
        }
        const bool children = next > index + 1;
        const bool addSemicolon = needsLastSemicolon(rule, *item, children, followed);
        m_styleItem = item;
        RuleStyle style = styleNow();
        if (addSemicolon)
            style.lastSemicolon = true;
        const qsizetype leadFrom = std::max(itemLeadFrom(*m_source, rule.origin), m_header);
        const qsizetype trailEnd = itemTrailEnd(*m_source, rule.origin);
        QByteArrayView leading(t.constData() + leadFrom, std::max<qsizetype>(item->text - leadFrom, 0));
        // A moved item whose text had no line break before it must not run into the item before.
        if (leadFrom != m_expectedFrom && !m_out.isEmpty() && !m_out.endsWith('\n')
            && !(leading.size() > 0 && (leading.front() == '\n' || leading.front() == '\r')))
            m_out += m_lineEnd;
        m_expectedFrom = trailEnd;
        const SelectorRule &original = m_source->originals.at(rule.origin);
        if (!addSemicolon && subtreeAsRead(index, next)) {
            copy(leadFrom, trailEnd);
            return;
        }
        m_out += leading;
        const bool hadChildren = item->close >= 0;
        const bool asRead = !addSemicolon && sameContent(rule, original);
        if (!children && !hadChildren) {
            if (asRead)
                copy(item->text, item->to);
            else
                appendEditedRule(m_out, *m_source, *item, rule, original, style);
            copy(item->to, trailEnd);
            m_expectedFrom = trailEnd;
            return;
        }
        // A block: its own part, its children, then its end as read.
        QByteArray own;
        if (asRead)
            own = QByteArray(t.constData() + item->text, item->to - item->text);
        else
            appendEditedRule(own, *m_source, *item, rule, original, style);
        qsizetype endFrom = item->close;
        if (!hadChildren) {
            // It had none: its "}" closes what is written inside it now.
            if (own.endsWith('}'))
                own.chop(1);
            endFrom = item->to - 1;
        } else {
            const qsizetype last = lastChildOf(*m_source, rule.origin);
            endFrom = last >= 0 ? itemTrailEnd(*m_source, last) : item->to;
        }
        m_out += own;
        m_expectedFrom = hadChildren ? m_source->item(rule.origin).to : -1;
        writeSiblings(index + 1, next, false);
        if (!hadChildren || children != hadChildren || m_expectedFrom != endFrom) {
            // What stands before the "}" as read may be another block's: write a line end
            // of the block's own before it when the children moved.
            if (!m_out.endsWith('\n') && !QByteArrayView(t.constData() + endFrom, item->end - endFrom).contains('\n'))
                newLine(styleNow(), rule.depth);
        }
        copy(endFrom, hadChildren ? item->end : item->to);
        copy(item->end, trailEnd);
        m_expectedFrom = trailEnd;
    }

    // An item with no text of its own, and all it holds.
    void writeNew(qsizetype index, qsizetype next)
    {
        const SelectorRule &rule = m_rules.at(index);
        const RuleStyle style = styleNow();
        m_expectedFrom = -1;
        if (rule.isDeclarations()) {
            for (qsizetype i = 0; i < rule.entries.size(); ++i) {
                newLine(style, rule.depth);
                appendEntry(m_out, rule.entries.at(i), style);
                m_out += ';';
            }
            return;
        }
        newLine(style, rule.depth);
        if (next == index + 1) {
            appendNewRule(m_out, rule, style);
            return;
        }
        QByteArray own;
        appendNewRule(own, rule, style);
        if (own.endsWith('}'))
            own.chop(1);
        m_out += own;
        writeSiblings(index + 1, next, false);
        newLine(style, rule.depth);
        m_out += '}';
        m_expectedFrom = -1;
    }

    const StyleSheet &m_sheet;
    const QList<SelectorRule> &m_rules;
    QByteArray &m_out;
    const SheetSource *m_source = nullptr;
    const QByteArray m_empty;
    const QByteArray *m_text = nullptr;
    QByteArray m_lineEnd;
    RuleStyle m_sheetStyle;
    std::optional<ItemOrigin> m_styleItem;
    qsizetype m_header = 0;
    std::vector<std::pair<qsizetype, Range>> m_pinned;
    size_t m_nextPinned = 0;
    qsizetype m_expectedFrom = 0; // where the source text goes on without a move
};

} // namespace

QByteArray asWrittenFileBytes(const StyleSheet &sheet, TextEncoding encoding)
{
    const SheetSource *source = sheet.source.get();
    if (source && source->encoding == encoding && source->itemCount() == sheet.rules.size()) {
        bool unedited = true;
        for (qsizetype i = 0; i < sheet.rules.size() && unedited; ++i) {
            const SelectorRule &rule = sheet.rules.at(i);
            unedited = rule.source == source->id && rule.origin == i
                && sameContent(rule, source->originals.at(i));
        }
        if (unedited)
            return source->fileBytes;
    }

    const QByteArray empty;
    const QByteArray &t = source ? source->text : empty;
    const QByteArray lineEnd = source ? sheetLineEnd(t) : QByteArray("\r\n");
    QByteArray out;
    out.reserve(t.size() + 1024);
    AsWrittenWriter(sheet, out).write();
    if (source) {
        const qsizetype header = headerEnd(*source);
        const qsizetype tailFrom = source->itemCount() == 0 ? header : source->tailFrom;
        out += QByteArrayView(t.constData() + tailFrom, t.size() - tailFrom);
    } else if (!out.isEmpty()) {
        out += lineEnd;
    }

    QByteArray bytes = encodeSheetUtf8(std::move(out), encoding);
    if (source && source->encoding == encoding && source->fileRestFrom >= 0)
        bytes += QByteArrayView(source->fileBytes).sliced(source->fileRestFrom);
    return bytes;
}
