#include "SourceText.h"

#include "DocumentSave.h"
#include "StyleTextPasses.h"
#include "util/TextFile.h"

#include <QByteArrayView>

namespace {

bool isBlank(char c)
{
    return StyleText::isBlank(c);
}

struct Range
{
    qsizetype from;
    qsizetype to;
};

// Walks s[from, to) as the reader's lexer sees it once closed comments are gone: strings
// and parentheses hide "/*". Calls comment(range) for each closed comment and text(i) for
// each other character that is not blank; an unclosed comment is text and ends the walk.
template<typename Comment, typename Text>
void walkComments(const char *s, qsizetype from, qsizetype to, Comment comment, Text text)
{
    qsizetype depth = 0;
    for (qsizetype i = from; i < to; ++i) {
        const char c = s[i];
        if (depth == 0 && c == '/' && i + 1 < to && s[i + 1] == '*') {
            qsizetype end = i + 1; // "/*/" is a whole comment, as the reader has it
            while (end + 1 < to && !(s[end] == '*' && s[end + 1] == '/'))
                ++end;
            if (end + 1 >= to) {
                text(i);
                return;
            }
            comment(Range{i, end + 2});
            i = end + 1;
            continue;
        }
        if (isBlank(c))
            continue;
        text(i);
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
    }
}

// The comments of s[from, to), split into those before the first and after the last
// character that is neither blank nor part of a comment; a comment between two such
// characters is inside a value or selector.
struct CommentScan
{
    std::vector<Range> leading;
    std::vector<Range> trailing;
};

CommentScan scanComments(const char *s, qsizetype from, qsizetype to)
{
    CommentScan scan;
    bool seenText = false;
    walkComments(
        s, from, to, [&](Range comment) { (seenText ? scan.trailing : scan.leading).push_back(comment); },
        [&](qsizetype) {
            seenText = true;
            scan.trailing.clear();
        });
    return scan;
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

void appendComments(QStringList &list, const QByteArray &text, const std::vector<Range> &ranges)
{
    for (const Range &r : ranges)
        list << utf8ToString(text.constData() + r.from, r.to - r.from);
}

// Where the source text of an entry as read starts and ends (without the ";").
Range entryRange(const SheetSource &source, const ItemOrigin &item, qint32 index)
{
    const qsizetype start = index == 0 ? item.open + 1 : [&] {
        const EntryOrigin before = source.entry(item, index - 1);
        return before.end + (before.semicolon ? 1 : 0);
    }();
    const EntryOrigin entry = source.entry(item, index);
    qsizetype end = entry.end;
    if (!entry.semicolon) {
        // The last entry runs to the "}": its blanks before it belong to the block's end.
        while (end > start && isBlank(source.text.at(end - 1)))
            --end;
    }
    return {start, end};
}

// Where the end of a rule's block starts: after its last entry as read, or after "{".
qsizetype blockEndFrom(const SheetSource &source, const ItemOrigin &item)
{
    if (item.entryCount == 0)
        return item.open + 1;
    const Range last = entryRange(source, item, item.entryCount - 1);
    return last.to + (source.entry(item, item.entryCount - 1).semicolon ? 1 : 0);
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
    const Range first = entryRange(source, item, 0);
    const QByteArray leading = blanksOf(t, first.from, first.to);
    if (style.multiLine) {
        const qsizetype lf = leading.lastIndexOf('\n');
        style.indent = lf < 0 ? QByteArray("\t") : leading.mid(lf + 1);
    } else {
        style.gap = leading.isEmpty() ? QByteArray() : QByteArray(" ");
    }
    const qsizetype colon = t.indexOf(':', first.from);
    if (colon >= 0 && colon < first.to)
        style.colon = colon + 1 < first.to && isBlank(t.at(colon + 1)) ? QByteArray(": ") : QByteArray(":");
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

// An edited rule in its own style: what was not edited keeps its text.
void appendEditedRule(QByteArray &out, const SheetSource &source, const ItemOrigin &item,
                      const SelectorRule &rule, const SelectorRule &original, const RuleStyle &style)
{
    const QByteArray &t = source.text;
    if (rule.isVerbatim() || original.isVerbatim()) {
        appendNewRule(out, rule, style);
        return;
    }
    if (rule.selector == original.selector) {
        out += QByteArrayView(t.constData() + item.text, item.open + 1 - item.text);
    } else {
        out += rule.selector.toUtf8();
        out += style.beforeBrace;
        out += '{';
    }
    const std::vector<qint32> matches = matchEntries(rule, original);
    for (qsizetype i = 0; i < rule.entries.size(); ++i) {
        const qint32 m = matches[size_t(i)];
        if (m >= 0) {
            const Range r = entryRange(source, item, m);
            out += QByteArrayView(t.constData() + r.from, r.to - r.from);
        } else {
            out += style.multiLine ? style.lineEnd + style.indent : style.gap;
            appendEntry(out, rule.entries.at(i), style);
        }
        if (i + 1 < rule.entries.size() || (style.lastSemicolon && !valueEndsInBrace(rule.entries.at(i).value())))
            out += ';';
    }
    const qsizetype endFrom = blockEndFrom(source, item);
    QByteArrayView end(t.constData() + endFrom, item.to - endFrom);
    if (original.entries.isEmpty() && !rule.entries.isEmpty() && style.multiLine && !end.contains('\n'))
        out += style.lineEnd;
    out += end;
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
    std::vector<qint32> matches(size_t(n), -1);
    if (rule.entries.constData() == original.entries.constData() || rule.entries == original.entries) {
        for (qsizetype i = 0; i < n; ++i)
            matches[size_t(i)] = qint32(i);
        return matches;
    }
    std::vector<bool> used(size_t(original.entries.size()), false);
    qsizetype next = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const PropertyEntry &entry = rule.entries.at(i);
        // Most edits leave the order: try the next original first.
        qsizetype found = -1;
        if (next < original.entries.size() && !used[size_t(next)] && original.entries.at(next) == entry) {
            found = next;
        } else {
            for (qsizetype j = 0; j < original.entries.size(); ++j) {
                if (!used[size_t(j)] && original.entries.at(j) == entry) {
                    found = j;
                    break;
                }
            }
        }
        if (found >= 0) {
            used[size_t(found)] = true;
            matches[size_t(i)] = qint32(found);
            next = found + 1;
        }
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
    appendComments(comments.before, t, commentsBetween(t.constData(), item->from, item->text));
    if (rule.isVerbatim() || item->open < 0)
        return comments;
    const SelectorRule &original = source.originals.at(rule.origin);
    if (original.isVerbatim())
        return comments;
    comments.entryBefore.resize(size_t(rule.entries.size()));
    const std::vector<qint32> matches = matchEntries(rule, original);
    for (size_t i = 0; i < matches.size(); ++i) {
        if (matches[i] < 0)
            continue;
        const Range r = entryRange(source, *item, matches[i]);
        const CommentScan scan = scanComments(t.constData(), r.from, r.to);
        appendComments(comments.entryBefore[i], t, scan.leading);
        // A comment after an entry's value, like one at the end of the block, belongs to it.
        if (!scan.trailing.empty()) {
            if (i + 1 < matches.size())
                appendComments(comments.entryBefore[i + 1], t, scan.trailing);
            else
                appendComments(comments.atEnd, t, scan.trailing);
        }
    }
    const qsizetype endFrom = blockEndFrom(source, *item);
    const CommentScan end = scanComments(t.constData(), endFrom, item->to - 1);
    appendComments(comments.atEnd, t, end.leading);
    appendComments(comments.atEnd, t, end.trailing);
    return comments;
}

QStringList trailingComments(const StyleSheet &sheet)
{
    QStringList comments;
    if (sheet.source) {
        const QByteArray &t = sheet.source->text;
        appendComments(comments, t, commentsBetween(t.constData(), sheet.source->tailFrom, t.size()));
    }
    return comments;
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
    RuleStyle sheetStyle;
    sheetStyle.lineEnd = lineEnd;
    if (lineEnd != "\r\n")
        sheetStyle.beforeBrace = lineEnd;
    // The style of the last item with a text of its own, looked at only when a rule is
    // written anew: most items are copied.
    std::optional<ItemOrigin> styleItem;
    const auto styleNow = [&] { return styleItem ? styleOf(*source, *styleItem, lineEnd) : sheetStyle; };
    QByteArray out;
    out.reserve(t.size() + 1024);
    qsizetype expectedFrom = 0; // where the source text goes on without a move
    for (const SelectorRule &rule : sheet.rules) {
        const std::optional<ItemOrigin> item = originOf(sheet, rule);
        if (!item) {
            const RuleStyle style = styleNow();
            if (!out.isEmpty())
                out += style.lineEnd;
            appendNewRule(out, rule, style);
            expectedFrom = -1;
            continue;
        }
        styleItem = item;
        QByteArrayView leading(t.constData() + item->from, item->text - item->from);
        // A moved item whose text had no line break before it must not run into the item before.
        if (item->from != expectedFrom && !out.isEmpty() && !out.endsWith('\n')
            && !(leading.size() > 0 && (leading.front() == '\n' || leading.front() == '\r')))
            out += lineEnd;
        expectedFrom = item->to;
        const SelectorRule &original = source->originals.at(rule.origin);
        if (sameContent(rule, original)) {
            out += QByteArrayView(t.constData() + item->from, item->to - item->from);
            continue;
        }
        out += leading;
        appendEditedRule(out, *source, *item, rule, original, styleNow());
    }
    if (source)
        out += QByteArrayView(t.constData() + source->tailFrom, t.size() - source->tailFrom);
    else if (!out.isEmpty())
        out += lineEnd;

    QByteArray bytes = encodeSheetUtf8(std::move(out), encoding);
    if (source && source->encoding == encoding && source->fileRestFrom >= 0)
        bytes += QByteArrayView(source->fileBytes).sliced(source->fileRestFrom);
    return bytes;
}
