#include "core/sheet/StyleWriter.h"

#include "core/sheet/CssLexer.h"
#include "core/sheet/SheetTree.h"
#include "core/sheet/SourceText.h"

#include <algorithm>
#include <utility>

namespace {

const QLatin1String CrLf("\r\n");
const QLatin1String PreviewClass(".curstylepreview");

// Items kept whole hold their line breaks as read; a file gets CR LF throughout.
QString withCrLf(const QString &text)
{
    if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString result;
    result.reserve(text.size() + text.size() / 8);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            result += CrLf;
            if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else {
            result += c;
        }
    }
    return result;
}

// The reader takes a "}" before the first item for the end of something before it, so a
// first rule whose selector starts with one is written with one more. So is one that
// starts with "@" and holds a ";": only a "}" before it kept the reader from ending a
// statement at the ";".
bool needsExtraBrace(const SelectorRule &rule)
{
    return !rule.isVerbatim()
        && (rule.selector.startsWith(QLatin1Char('}'))
            || (rule.selector.startsWith(QLatin1Char('@')) && rule.selector.contains(QLatin1Char(';'))));
}

// How a selector's, name's or value's text ends for the reader. One that leaves a string
// open, or ends in a backslash, would take the "{", ":" or ";" written after it along: a line break ends both, and the
// reader drops it again. One that leaves a parenthesis open can only have been the last of
// its rule (the reader's parenthesis runs to the closing brace): no ";" follows it.
struct ValueEnd
{
    bool open = false;           // a line break must follow
    bool inParentheses = false;  // no ";" may follow, if it is the last
};

ValueEnd valueEnd(QStringView value)
{
    if (!value.contains(QLatin1Char('"')) && !value.contains(QLatin1Char('\'')) && !value.contains(QLatin1Char('\\'))
        && !value.contains(QLatin1Char('(')))
        return {};
    CssLexer lexer;
    // The reader takes a "/*" that nothing closes as text: a parenthesis after it is open.
    const qsizetype comment = value.indexOf(QLatin1String("/*"));
    lexer.commentsOff = comment >= 0 && value.indexOf(QLatin1String("*/"), comment + 1) < 0;
    for (const QChar c : value)
        lexer.feed(c.unicode());
    return {lexer.mode == CssLexer::InString || lexer.escape, lexer.depth > 0};
}

// How an item of the sheet is written: whole, as the opening of a block whose children
// and closing line follow it, or as the entries of a Declarations item.
enum class ItemShape { Whole, Opening, Entries };

// An item left out: an empty rule when empty rules are ignored, and a Declarations item
// without entries, which has nothing to write. A block with children never is.
bool leftOut(const SelectorRule &item, EmptyRules emptyRules)
{
    return ruleCountsAsEmpty(item) && (emptyRules == EmptyRules::Ignore || item.isDeclarations());
}

// A rule with children. An item kept whole or a Declarations item never holds any: in a
// tree that says otherwise, what follows it is written after it.
bool isBlock(const QList<SelectorRule> &items, qsizetype i)
{
    return items.at(i).kind == RuleKind::Rule && SheetTree::hasChildren(items, i);
}

// Whether the last entry of the item at i is followed by the "}" of its block: a leaf
// rule's own, or the enclosing block's after its last Declarations item.
bool lastBeforeBrace(const QList<SelectorRule> &items, qsizetype i)
{
    if (!items.at(i).isDeclarations())
        return !isBlock(items, i);
    return i + 1 == items.size() || items.at(i + 1).depth < items.at(i).depth;
}

// Walks the sheet's tree in document order: before(i) ahead of each item (and
// before(size) at the end), once the blocks that end before it are closed; item(i, shape)
// for each item written; close(block) where a block ends, innermost first. A flat sheet
// is one item after the other.
template<typename Before, typename Item, typename Close>
void walkItems(const QList<SelectorRule> &items, EmptyRules emptyRules, Before before, Item item, Close close)
{
    std::vector<qsizetype> open;
    const qsizetype n = items.size();
    for (qsizetype i = 0; i < n; ++i) {
        const SelectorRule &rule = items.at(i);
        while (!open.empty() && items.at(open.back()).depth >= rule.depth) {
            close(open.back());
            open.pop_back();
        }
        before(i);
        if (isBlock(items, i)) {
            item(i, ItemShape::Opening);
            open.push_back(i);
        } else if (!leftOut(rule, emptyRules)) {
            item(i, rule.isDeclarations() ? ItemShape::Entries : ItemShape::Whole);
        }
    }
    while (!open.empty()) {
        close(open.back());
        open.pop_back();
    }
    before(n);
}

// Copies UTF-16 text into a buffer sized beforehand.
struct Utf16Out
{
    char16_t *at;

    void text(QStringView piece)
    {
        at = std::copy(piece.utf16(), piece.utf16() + piece.size(), at);
    }
    void ascii(char c) { *at++ = char16_t(c); }
};

// Encodes straight into UTF-8 as QString::toUtf8() does (a lone surrogate becomes "?"),
// which spares the whole text in UTF-16 and a second pass over it.
struct Utf8Out
{
    char *at;

    void text(QStringView piece)
    {
        const char16_t *p = piece.utf16();
        const char16_t *end = p + piece.size();
        while (p < end) {
            char32_t c = *p++;
            if (c < 0x80) {
                *at++ = char(c);
                continue;
            }
            if (QChar::isSurrogate(c)) {
                if (!QChar::isHighSurrogate(c) || p == end || !QChar::isLowSurrogate(*p)) {
                    *at++ = '?';
                    continue;
                }
                c = QChar::surrogateToUcs4(char16_t(c), *p++);
            }
            if (c < 0x800) {
                *at++ = char(0xC0 | (c >> 6));
            } else if (c < 0x10000) {
                *at++ = char(0xE0 | (c >> 12));
                *at++ = char(0x80 | ((c >> 6) & 0x3F));
            } else {
                *at++ = char(0xF0 | (c >> 18));
                *at++ = char(0x80 | ((c >> 12) & 0x3F));
                *at++ = char(0x80 | ((c >> 6) & 0x3F));
            }
            *at++ = char(0x80 | (c & 0x3F));
        }
    }
    void ascii(char c) { *at++ = c; }
};

// Writes rule texts through Out into a buffer sized by ruleTextSize(): the writer's whole
// cost is copying characters, so nothing else is done per piece.
template<typename Out>
class RuleSink
{
public:
    explicit RuleSink(Out out) : m_out(out) {}
    const Out &out() const { return m_out; }

    void put(QStringView text) { m_out.text(text); }
    template<qsizetype N>
    void put(const char (&literal)[N])
    {
        for (qsizetype i = 0; i < N - 1; ++i)
            m_out.ascii(literal[i]);
    }
    void put(char c) { m_out.ascii(c); }

    // name + ": " + value; whether a ";" may follow.
    bool putEntry(const PropertyEntry &entry, bool last)
    {
        const QStringView text(entry.text());
        const qsizetype eq = text.indexOf(QLatin1Char('='));
        const QStringView name = eq < 0 ? text : text.left(eq);
        put(name);
        if (valueEnd(name).open)
            put("\r\n");
        put(": ");
        if (eq < 0)
            return true;
        const QStringView value = text.mid(eq + 1);
        put(value);
        const ValueEnd end = valueEnd(value);
        if (end.open)
            put("\r\n");
        return !(last && (end.inParentheses || valueEndsInBrace(value)));
    }

    // Inlined where it is called, as it was when the flat writer was its one caller: it is
    // the writer's inner loop.
    Q_ALWAYS_INLINE void putRule(const SelectorRule &rule, Layout layout)
    {
        if (rule.isVerbatim()) {
            put(withCrLf(withoutComments(rule.verbatim)));
            return;
        }
        put(rule.selector);
        if (layout == Layout::SingleLine) {
            if (valueEnd(rule.selector).open)
                put("\r\n");
            put(" { ");
            for (qsizetype i = 0; i < rule.entries.size(); ++i) {
                if (putEntry(rule.entries.at(i), i + 1 == rule.entries.size()))
                    put(';');
                put(' ');
            }
            put('}');
        } else {
            put("\r\n{");
            for (qsizetype i = 0; i < rule.entries.size(); ++i) {
                put("\r\n\t");
                if (putEntry(rule.entries.at(i), i + 1 == rule.entries.size()))
                    put(';');
            }
            put("\r\n}");
        }
    }

    void putIndent(qint32 depth)
    {
        for (qint32 d = 0; d < depth; ++d)
            put('\t');
    }

    // An item of a tree, as its line of the sheet's lines (ItemShape). An item at the top
    // without children is written as putRule writes it.
    void putItem(const SelectorRule &item, Layout layout, ItemShape shape, bool lastBeforeBrace)
    {
        if (item.depth <= 0 && shape == ItemShape::Whole && !item.isDeclarations()) {
            putRule(item, layout);
            return;
        }
        const bool oneLine = layout == Layout::SingleLine;
        putIndent(item.depth);
        if (item.isVerbatim()) {
            put(withCrLf(withoutComments(item.verbatim)));
            return;
        }
        if (shape == ItemShape::Entries) {
            for (qsizetype i = 0; i < item.entries.size(); ++i) {
                if (i > 0) {
                    if (oneLine) {
                        put(' ');
                    } else {
                        put("\r\n");
                        putIndent(item.depth);
                    }
                }
                if (putEntry(item.entries.at(i), lastBeforeBrace && i + 1 == item.entries.size()))
                    put(';');
            }
            return;
        }
        const bool whole = shape == ItemShape::Whole;
        put(item.selector);
        if (oneLine) {
            if (valueEnd(item.selector).open)
                put("\r\n");
            put(" {");
            if (whole)
                put(' ');
        } else {
            put("\r\n");
            putIndent(item.depth);
            put('{');
        }
        for (qsizetype i = 0; i < item.entries.size(); ++i) {
            if (oneLine) {
                if (!whole)
                    put(' ');
            } else {
                put("\r\n");
                putIndent(item.depth + 1);
            }
            if (putEntry(item.entries.at(i), whole && i + 1 == item.entries.size()))
                put(';');
            if (oneLine && whole)
                put(' ');
        }
        if (!whole)
            return;
        if (!oneLine) {
            put("\r\n");
            putIndent(item.depth);
        }
        put('}');
    }

    // The line that closes a block.
    void putClose(const SelectorRule &block)
    {
        putIndent(block.depth);
        put('}');
    }

    void putSheet(const StyleSheet &sheet, Layout layout, EmptyRules emptyRules)
    {
        bool first = true;
        const QList<SelectorRule> &items = sheet.rules;
        // A flat sheet, the common case, is one rule after the other at the cost it always had.
        if (std::all_of(items.cbegin(), items.cend(), [](const SelectorRule &r) { return r.depth == 0 && !r.isDeclarations(); })) {
            for (const SelectorRule &rule : items) {
                if (emptyRules == EmptyRules::Ignore && ruleCountsAsEmpty(rule))
                    continue;
                if (std::exchange(first, false) && needsExtraBrace(rule))
                    put('}');
                putRule(rule, layout);
                put("\r\n");
            }
            return;
        }
        walkItems(
            items, emptyRules, [](qsizetype) {},
            [&](qsizetype i, ItemShape shape) {
                const SelectorRule &item = items.at(i);
                if (std::exchange(first, false) && needsExtraBrace(item))
                    put('}');
                putItem(item, layout, shape, lastBeforeBrace(items, i));
                put("\r\n");
            },
            [&](qsizetype block) {
                putClose(items.at(block));
                put("\r\n");
            });
    }

private:
    Out m_out;
};

// At least the length of the rule's text: line breaks of a kept item may double, an
// entry adds at most ": ", "; " or CR LF TAB and ";" to its own text and CR LF after an
// open name and value, the rule at most an extra brace, CR LF after an open selector and
// its braces with their blanks.
qsizetype ruleTextSize(const SelectorRule &rule)
{
    if (rule.isVerbatim())
        return rule.verbatim.size() * 2;
    qsizetype size = rule.selector.size() + 10;
    for (const PropertyEntry &entry : rule.entries)
        size += entry.text().size() + 10;
    return size;
}

// Fills text, sized to an upper bound, through a sink and cuts it to what was written.
template<typename Fill>
QString buildText(qsizetype bound, Fill fill)
{
    QString text(bound, Qt::Uninitialized);
    char16_t *begin = reinterpret_cast<char16_t *>(text.data());
    RuleSink<Utf16Out> sink(Utf16Out{begin});
    fill(sink);
    Q_ASSERT(sink.out().at - begin <= bound);
    text.truncate(sink.out().at - begin);
    return text;
}

qsizetype sheetTextSize(const StyleSheet &sheet)
{
    qsizetype bound = 0;
    const QList<SelectorRule> &items = sheet.rules;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const SelectorRule &rule = items.at(i);
        bound += ruleTextSize(rule) + 2;
        // Nested: the indents of the item's lines, and a block's closing line.
        if (rule.depth > 0 || SheetTree::hasChildren(items, i))
            bound += (qsizetype(qMax(rule.depth, 0)) + 2) * (rule.entries.size() + 6);
    }
    return bound;
}

} // namespace

QString ruleText(const SelectorRule &rule, Layout layout)
{
    return buildText(ruleTextSize(rule), [&](RuleSink<Utf16Out> &sink) { sink.putRule(rule, layout); });
}

// A rule without entries is the only rule whose text is "S { }" or "S\r\n{\r\n}" by
// construction; looking for those pieces in the text would also drop a rule whose value
// merely contains "{ }", losing its entries on save.
bool ruleCountsAsEmpty(const SelectorRule &rule)
{
    return !rule.isVerbatim() && rule.entries.isEmpty();
}

namespace {

// The rebuilt layouts with the source's comments: rare enough in a sheet that building
// the text piece by piece costs little. Nested items are indented as putItem does; a
// block's comments at its end and after it wait for its closing line.
QString writeWithComments(const StyleSheet &sheet, Layout layout, EmptyRules emptyRules)
{
    QString out;
    out.reserve(sheetTextSize(sheet) + 1024);
    const bool oneLine = layout == Layout::SingleLine;
    const auto putLines = [&](const QStringList &comments, const QString &indent) {
        for (const QString &comment : comments) {
            if (!indent.isEmpty())
                out += indent;
            out += withCrLf(comment);
            out += CrLf;
        }
    };
    const auto putInline = [&](const QStringList &comments) {
        for (const QString &comment : comments) {
            out += QLatin1Char(' ');
            out += withCrLf(comment);
        }
    };
    putLines(headerComments(sheet), QString());
    const std::vector<std::pair<qsizetype, QString>> kept = keptCommentsOfRemovedItems(sheet);
    size_t nextKept = 0;
    const auto putKept = [&](qsizetype before) {
        for (; nextKept < kept.size() && kept[nextKept].first == before; ++nextKept) {
            out += withCrLf(kept[nextKept].second);
            out += CrLf;
        }
    };
    struct OpenBlock
    {
        QStringList atEnd;
        QStringList after;
    };
    std::vector<OpenBlock> open;
    const QList<SelectorRule> &items = sheet.rules;
    bool first = true;
    const auto putItem = [&](qsizetype index, ItemShape shape) {
        const SelectorRule &rule = items.at(index);
        const RuleComments comments = commentsOf(sheet, rule);
        const QString indent = rule.depth > 0 ? QString(rule.depth, QLatin1Char('\t')) : QString();
        putLines(comments.before, indent);
        const qsizetype ruleStart = out.size();
        if (std::exchange(first, false) && needsExtraBrace(rule))
            out += QLatin1Char('}');
        if (!indent.isEmpty())
            out += indent;
        if (rule.isVerbatim()) {
            out += withCrLf(rule.verbatim);
            putInline(comments.after);
            out += CrLf;
            return;
        }
        const bool entriesOnly = shape == ItemShape::Entries;
        static const QString oneLineLead = QStringLiteral(" ");
        static const QString multiLineLead = QStringLiteral("\r\n\t");
        // A Declarations item's entries stand at its own depth, one step in from its block's line.
        QString nestedLead;
        if (!oneLine && (!indent.isEmpty() || entriesOnly))
            nestedLead = QLatin1String("\r\n") + indent + QLatin1String(entriesOnly ? "" : "\t");
        const QString &entryLead = oneLine ? oneLineLead : nestedLead.isEmpty() ? multiLineLead : nestedLead;
        const auto putLineStart = [&]() {
            out += CrLf;
            if (!indent.isEmpty())
                out += indent;
        };
        bool started = !entriesOnly; // whether a piece of the item stands before the next one
        const auto lead = [&]() {
            if (std::exchange(started, true))
                out += entryLead;
        };
        if (!entriesOnly) {
            // Not made CR LF: a line break in a selector or value may be escaped, and is text.
            out += comments.selector.isEmpty() ? rule.selector : comments.selector;
            if (oneLine && valueEnd(rule.selector).open)
                out += CrLf;
            if (oneLine) {
                out += QLatin1String(" {");
            } else {
                putLineStart();
                out += QLatin1Char('{');
            }
        }
        const bool lastBeforeEnd = lastBeforeBrace(items, index);
        bool openAtEnd = false; // the last value takes in what follows it up to the "}"
        for (qsizetype i = 0; i < rule.entries.size(); ++i) {
            const size_t at = size_t(i);
            const QString name = rule.entries.at(i).name();
            const QString value = rule.entries.at(i).value();
            const ValueEnd end = valueEnd(value);
            // After a value left open, a comment would be read as part of it, and after a
            // "/*" that nothing closed it would close it: it goes before.
            const bool afterGoesBefore = end.open || end.inParentheses || value.contains(QLatin1String("/*"));
            openAtEnd = afterGoesBefore;
            const auto putBefore = [&](const std::vector<QStringList> &lists) {
                if (at >= lists.size())
                    return;
                for (const QString &comment : lists[at]) {
                    lead();
                    out += withCrLf(comment);
                }
            };
            putBefore(comments.entryBefore);
            if (afterGoesBefore)
                putBefore(comments.entryAfter);
            lead();
            out += name;
            if (valueEnd(name).open)
                out += CrLf;
            out += QLatin1String(": ");
            out += at < comments.values.size() && !comments.values[at].isEmpty() ? comments.values[at] : value;
            if (end.open)
                out += CrLf;
            if (i + 1 < rule.entries.size() || !lastBeforeEnd || !(end.inParentheses || valueEndsInBrace(value)))
                out += QLatin1Char(';');
            if (!afterGoesBefore && at < comments.entryAfter.size())
                putInline(comments.entryAfter[at]);
        }
        if (shape == ItemShape::Opening) {
            out += CrLf;
            open.push_back({comments.atEnd, comments.after});
            return;
        }
        if (openAtEnd && lastBeforeEnd) {
            // Written before the rule instead, where no open parenthesis takes them in.
            QString rest = out.mid(ruleStart);
            out.truncate(ruleStart);
            putLines(comments.atEnd, indent);
            out += rest;
        } else {
            for (const QString &comment : comments.atEnd) {
                lead();
                out += withCrLf(comment);
            }
        }
        if (oneLine && !entriesOnly) {
            out += QLatin1String(" }");
        } else if (!entriesOnly) {
            putLineStart();
            out += QLatin1Char('}');
        }
        putInline(comments.after);
        out += CrLf;
    };
    const auto closeBlock = [&](qsizetype block) {
        const QString indent(qMax(items.at(block).depth, 0), QLatin1Char('\t'));
        putLines(open.back().atEnd, indent + QLatin1Char('\t'));
        out += indent;
        out += QLatin1Char('}');
        putInline(open.back().after);
        out += CrLf;
        open.pop_back();
    };
    walkItems(items, emptyRules, putKept, putItem, closeBlock);
    putLines(trailingComments(sheet), QString());
    return out;
}

// The text starts with the selector, so its first occurrence is at the start.
QString twinOf(const SelectorRule &rule, const QString &text)
{
    return PreviewClass + text.mid(rule.selector.size());
}

bool keepsComments(const StyleSheet &sheet, Comments comments)
{
    return comments == Comments::Keep && sheet.source;
}

// The item at i as its line of the sheet's lines; a block's line opens it.
QString itemText(const QList<SelectorRule> &items, qsizetype i, Layout layout, ItemShape shape)
{
    const SelectorRule &item = items.at(i);
    qsizetype bound = ruleTextSize(item);
    if (item.depth > 0 || shape != ItemShape::Whole)
        bound += (qsizetype(qMax(item.depth, 0)) + 2) * (item.entries.size() + 6);
    return buildText(bound, [&](RuleSink<Utf16Out> &sink) {
        sink.putItem(item, layout, shape, lastBeforeBrace(items, i));
    });
}

QString closingText(const SelectorRule &block)
{
    return QString(qMax(block.depth, 0), QLatin1Char('\t')) + QLatin1Char('}');
}

// The ".curstylepreview" twin of a nested item, or of a block: a rule with the item's
// entries, inside the at-rule blocks that hold it, at the top of the sheet, where no style
// rule around it makes it a descendant. Empty when its entries style no element, or when
// an at-rule around them is no grouping rule, whose meaning outside its place is unknown.
QString nestedTwin(const QList<SelectorRule> &items, qsizetype i, Layout layout)
{
    if (SheetTree::styleRuleOf(items, i) < 0)
        return QString();
    std::vector<qsizetype> chain = SheetTree::ancestors(items, i);
    chain.push_back(i);
    QList<SelectorRule> twin;
    for (const qsizetype k : chain) {
        const QString &prelude = items.at(k).selector;
        if (!prelude.startsWith(QLatin1Char('@')))
            continue;
        if (SheetTree::atRuleClass(SheetTree::atRuleName(prelude)) != SheetTree::AtRuleClass::Grouping)
            return QString();
        SelectorRule block = SelectorRule::makeRule(prelude);
        block.depth = qint32(twin.size());
        twin << block;
    }
    SelectorRule rule = SelectorRule::makeRule(PreviewClass, items.at(i).entries);
    rule.depth = qint32(twin.size());
    twin << rule;
    if (layout == Layout::SingleLine) {
        // One line, as every item of the preview's sheet.
        QString text;
        for (qsizetype k = 0; k + 1 < twin.size(); ++k)
            text += twin.at(k).selector + QLatin1String(" { ");
        text += ruleText(rule, layout);
        for (qsizetype k = 0; k + 1 < twin.size(); ++k)
            text += QLatin1String(" }");
        return text;
    }
    QString text = buildText(sheetTextSize(StyleSheet(twin)), [&](RuleSink<Utf16Out> &sink) {
        sink.putSheet(StyleSheet(twin), layout, EmptyRules::Keep);
    });
    text.chop(2);
    return text;
}

// The twin of the current item and where it goes: before the item at, past the block at
// the top of the sheet that holds the current item (right after a rule at the top).
struct TwinPlan
{
    QString text;
    qsizetype at = -1;
};

TwinPlan twinPlan(const StyleSheet &sheet, int currentRule, Layout layout, EmptyRules emptyRules)
{
    const QList<SelectorRule> &items = sheet.rules;
    if (currentRule < 0 || currentRule >= items.size())
        return {};
    const SelectorRule &rule = items.at(currentRule);
    const bool block = isBlock(items, currentRule);
    if (rule.isVerbatim() || (!block && leftOut(rule, emptyRules)))
        return {};
    if (layout == Layout::AsWritten)
        layout = Layout::SingleLine;
    if (rule.depth <= 0 && !block && !rule.isDeclarations())
        return {twinOf(rule, ruleText(rule, layout)), currentRule + 1};
    TwinPlan plan;
    plan.text = nestedTwin(items, currentRule, layout);
    if (plan.text.isEmpty())
        return {};
    qsizetype top = currentRule;
    while (top > 0 && items.at(top).depth > 0)
        --top;
    plan.at = SheetTree::subtreeEnd(items, top);
    return plan;
}

} // namespace

QStringList WriteStyleSheet(const StyleSheet &sheet, int currentRule, Layout layout,
                            EmptyRules emptyRules, WritePurpose purpose, qsizetype *twinLine)
{
    if (twinLine)
        *twinLine = -1;
    if (layout == Layout::AsWritten) {
        if (purpose == WritePurpose::File)
            return splitLines(writeStyleSheetText(sheet, layout, emptyRules));
        layout = Layout::SingleLine;
    }
    const QList<SelectorRule> &items = sheet.rules;
    const TwinPlan twin = purpose == WritePurpose::Preview ? twinPlan(sheet, currentRule, layout, emptyRules) : TwinPlan();
    QStringList lines;
    lines.reserve(items.size() + 1);
    walkItems(
        items, emptyRules,
        [&](qsizetype i) {
            if (i != twin.at)
                return;
            if (twinLine)
                *twinLine = lines.size();
            lines.append(twin.text);
        },
        [&](qsizetype i, ItemShape shape) {
            const SelectorRule &rule = items.at(i);
            const QString text = rule.depth <= 0 && shape == ItemShape::Whole ? ruleText(rule, layout)
                                                                               : itemText(items, i, layout, shape);
            lines.append(lines.isEmpty() && needsExtraBrace(rule) ? QLatin1Char('}') + text : text);
        },
        [&](qsizetype block) { lines.append(closingText(items.at(block))); });
    return lines;
}

PreviewTwin previewTwin(const StyleSheet &sheet, int currentRule, Layout layout, EmptyRules emptyRules)
{
    const TwinPlan plan = twinPlan(sheet, currentRule, layout, emptyRules);
    if (plan.at < 0)
        return {};
    // Every line before it: one per item written, and one more per block for its end,
    // which comes before the twin too.
    qsizetype line = 0;
    const QList<SelectorRule> &items = sheet.rules;
    for (qsizetype i = 0; i < plan.at; ++i) {
        if (isBlock(items, i))
            line += 2;
        else if (!leftOut(items.at(i), emptyRules))
            ++line;
    }
    return {plan.text, line};
}

QString writeStyleSheetText(const StyleSheet &sheet, Layout layout, EmptyRules emptyRules, Comments comments)
{
    if (layout == Layout::AsWritten)
        return QString::fromUtf8(asWrittenFileBytes(sheet, TextEncoding::Utf8));
    if (keepsComments(sheet, comments))
        return writeWithComments(sheet, layout, emptyRules);
    return buildText(sheetTextSize(sheet), [&](RuleSink<Utf16Out> &sink) {
        sink.putSheet(sheet, layout, emptyRules);
    });
}

QByteArray writeStyleSheetUtf8(const StyleSheet &sheet, Layout layout, EmptyRules emptyRules, Comments comments)
{
    if (layout == Layout::AsWritten)
        return asWrittenFileBytes(sheet, TextEncoding::Utf8);
    if (keepsComments(sheet, comments))
        return writeWithComments(sheet, layout, emptyRules).toUtf8();
    // A UTF-16 unit takes at most three bytes in UTF-8.
    const qsizetype bound = sheetTextSize(sheet) * 3;
    QByteArray bytes(bound, Qt::Uninitialized);
    RuleSink<Utf8Out> sink(Utf8Out{bytes.data()});
    sink.putSheet(sheet, layout, emptyRules);
    Q_ASSERT(sink.out().at - bytes.data() <= bound);
    bytes.truncate(sink.out().at - bytes.constData());
    return bytes;
}

QString joinLines(const QStringList &lines)
{
    qsizetype size = 0;
    for (const QString &line : lines)
        size += line.size() + 2;
    QString text;
    text.reserve(size);
    for (const QString &line : lines) {
        text += line;
        text += CrLf;
    }
    return text;
}

QStringList splitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines.append(text.mid(start, i - start));
        if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

