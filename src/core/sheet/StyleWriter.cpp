#include "core/sheet/StyleWriter.h"

#include "core/sheet/CssLexer.h"
#include "core/sheet/SourceText.h"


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

    void putRule(const SelectorRule &rule, Layout layout)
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

    void putSheet(const StyleSheet &sheet, Layout layout, EmptyRules emptyRules)
    {
        bool first = true;
        for (const SelectorRule &rule : sheet.rules) {
            if (emptyRules == EmptyRules::Ignore && ruleCountsAsEmpty(rule))
                continue;
            if (std::exchange(first, false) && needsExtraBrace(rule))
                put('}');
            putRule(rule, layout);
            put("\r\n");
        }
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
    for (const SelectorRule &rule : sheet.rules)
        bound += ruleTextSize(rule) + 2;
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
// the text piece by piece costs little.
QString writeWithComments(const StyleSheet &sheet, Layout layout, EmptyRules emptyRules)
{
    QString out;
    out.reserve(sheetTextSize(sheet) + 1024);
    const bool oneLine = layout == Layout::SingleLine;
    const auto putLines = [&](const QStringList &comments) {
        for (const QString &comment : comments) {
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
    putLines(headerComments(sheet));
    const std::vector<std::pair<qsizetype, QString>> kept = keptCommentsOfRemovedItems(sheet);
    size_t nextKept = 0;
    const auto putKept = [&](qsizetype before) {
        for (; nextKept < kept.size() && kept[nextKept].first == before; ++nextKept) {
            out += withCrLf(kept[nextKept].second);
            out += CrLf;
        }
    };
    bool first = true;
    for (qsizetype index = 0; index < sheet.rules.size(); ++index) {
        putKept(index);
        const SelectorRule &rule = sheet.rules.at(index);
        if (emptyRules == EmptyRules::Ignore && ruleCountsAsEmpty(rule))
            continue;
        const RuleComments comments = commentsOf(sheet, rule);
        putLines(comments.before);
        const qsizetype ruleStart = out.size();
        if (std::exchange(first, false) && needsExtraBrace(rule))
            out += QLatin1Char('}');
        if (rule.isVerbatim()) {
            out += withCrLf(rule.verbatim);
            putInline(comments.after);
            out += CrLf;
            continue;
        }
        const QLatin1String entryLead = oneLine ? QLatin1String(" ") : QLatin1String("\r\n\t");
        // Not made CR LF: a line break in a selector or value may be escaped, and is text.
        out += comments.selector.isEmpty() ? rule.selector : comments.selector;
        if (oneLine && valueEnd(rule.selector).open)
            out += CrLf;
        out += oneLine ? QLatin1String(" {") : QLatin1String("\r\n{");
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
                    out += entryLead;
                    out += withCrLf(comment);
                }
            };
            putBefore(comments.entryBefore);
            if (afterGoesBefore)
                putBefore(comments.entryAfter);
            out += entryLead;
            out += name;
            if (valueEnd(name).open)
                out += CrLf;
            out += QLatin1String(": ");
            out += at < comments.values.size() && !comments.values[at].isEmpty() ? comments.values[at] : value;
            if (end.open)
                out += CrLf;
            if (i + 1 < rule.entries.size() || !(end.inParentheses || valueEndsInBrace(value)))
                out += QLatin1Char(';');
            if (!afterGoesBefore && at < comments.entryAfter.size())
                putInline(comments.entryAfter[at]);
        }
        if (openAtEnd) {
            // Written before the rule instead, where no open parenthesis takes them in.
            QString rest = out.mid(ruleStart);
            out.truncate(ruleStart);
            putLines(comments.atEnd);
            out += rest;
        } else {
            for (const QString &comment : comments.atEnd) {
                out += entryLead;
                out += withCrLf(comment);
            }
        }
        out += oneLine ? QLatin1String(" }") : QLatin1String("\r\n}");
        putInline(comments.after);
        out += CrLf;
    }
    putKept(sheet.rules.size());
    putLines(trailingComments(sheet));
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
    QStringList lines;
    lines.reserve(sheet.rules.size() + 1);
    for (qsizetype i = 0; i < sheet.rules.size(); ++i) {
        const SelectorRule &rule = sheet.rules.at(i);
        if (!writtenInPreview(rule, emptyRules))
            continue;
        const QString text = ruleText(rule, layout);
        lines.append(lines.isEmpty() && needsExtraBrace(rule) ? QLatin1Char('}') + text : text);
        if (purpose == WritePurpose::Preview && i == currentRule && !rule.isVerbatim()) {
            if (twinLine)
                *twinLine = lines.size();
            lines.append(twinOf(rule, text));
        }
    }
    return lines;
}

QString previewTwin(const SelectorRule &rule, Layout layout, EmptyRules emptyRules)
{
    if (rule.isVerbatim() || !writtenInPreview(rule, emptyRules))
        return QString();
    if (layout == Layout::AsWritten)
        layout = Layout::SingleLine;
    return twinOf(rule, ruleText(rule, layout));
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

