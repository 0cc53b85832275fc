// The writer in every layout, comment handling, empty-rule choice and encoding: what it
// writes reads back as the same sheet, and an unedited sheet written as it was read is
// its own file.
#include "FuzzSupport.h"

#include "core/sheet/CssLexer.h"
#include "core/sheet/DocumentSave.h"
#include "core/sheet/SheetJson.h"
#include "core/sheet/SourceText.h"
#include "core/sheet/StyleTextParser.h"
#include "core/preview/WebPagePreview.h"
#include "core/sheet/ClipboardHtml.h"
#include "core/sheet/StyleWriter.h"
#include "core/util/TextFile.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

StyleSheet withoutEmptyRules(StyleSheet sheet)
{
    sheet.rules.removeIf([](const SelectorRule &rule) { return ruleCountsAsEmpty(rule); });
    return sheet;
}

// Items kept whole come back with CR LF line ends, and without their comments when those
// are left out. Their caption is a label taken from the text, not written: not compared.
StyleSheet normalized(StyleSheet sheet, Comments comments)
{
    for (SelectorRule &rule : sheet.rules) {
        if (rule.isVerbatim())
            rule.selector.clear();
        if (comments == Comments::Drop)
            rule.verbatim = withoutComments(rule.verbatim);
        rule.verbatim.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        rule.verbatim.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }
    return sheet;
}

// Where the bytes after the text start, as the file reader finds it.
qsizetype restFrom(const QByteArray &bytes, TextEncoding encoding)
{
    if (encoding == TextEncoding::Utf16LE || encoding == TextEncoding::Utf16BE) {
        for (qsizetype i = 2; i + 1 < bytes.size(); i += 2) {
            if (bytes.at(i) == 0 && bytes.at(i + 1) == 0)
                return i;
        }
        return -1;
    }
    return bytes.indexOf('\0');
}

// Whether a string in text runs unclosed to the end of its line. The reader ends it there
// and the line break then vanishes, so the text it keeps lexes differently on its own:
// no writer can give back what was read, and the comparison is left out.
// The same holds for a backslash before a line break outside a string: the break ends the
// escape as read, and once it is dropped the backslash escapes a parenthesis, quote, brace
// or backslash after it.
bool dropsLineBreakThatLexes(const QString &text)
{
    // As the reader sees it: comments gone, and a comment left unclosed opens nothing.
    CssLexer lexer;
    lexer.commentsOff = true;
    const QString cleaned = withoutComments(text);
    const auto isBreak = [](QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); };
    for (qsizetype i = 0; i < cleaned.size(); ++i) {
        const QChar c = cleaned.at(i);
        // An escaped CR takes the LF after it along; another CR is a line break of its own.
        if (lexer.mode == CssLexer::InString && !lexer.escape && isBreak(c)
            && !(lexer.stringEscapedCr && c == QLatin1Char('\n')))
            return true;
        if (lexer.mode != CssLexer::InString && lexer.escape && isBreak(c)) {
            qsizetype next = i;
            while (next < cleaned.size() && (isBreak(cleaned.at(next)) || cleaned.at(next) == QLatin1Char('\t')))
                ++next;
            if (next < cleaned.size() && QStringLiteral("()\"'{}\\").contains(cleaned.at(next)))
                return true;
        }
        lexer.feed(c.unicode());
    }
    return false;
}

// Whether leaving out comments makes a "<!--" or "-->" that the text did not have. The
// reader drops those marks before the comments, so the text it keeps holds them, and
// read again without its comments the marks go. (Marks the reader kept, after a "/*" that
// nothing closes, say, are in what it read: see keepsMarker.)
bool commentsHideMarkers(const QString &text)
{
    const QString cleaned = withoutComments(text);
    for (const QLatin1String mark : {QLatin1String("<!--"), QLatin1String("-->")}) {
        if (cleaned.count(mark) > text.count(mark))
            return true;
    }
    return false;
}

// Whether a tag ("<" up to the next ">") holds characters that change how the text around
// it is lexed (parentheses, quotes, braces, comment marks or an escape), or makes a comment
// mark of the "/" and "*" beside it once dropped. The reader lexes
// with the tag in place for some passes and without it for others, and the written sheet
// no longer has the tag, so reading that again can cut the text around it elsewhere.
// The same holds for a tag after a "/*" that nothing closes: the tags are dropped while
// that comment still hides them, and the comment is text by the time the rules are cut.
bool hasTagHidingSyntax(const QString &text)
{
    const qsizetype lastEnd = text.lastIndexOf(QLatin1String("*/"));
    const qsizetype unclosed = text.indexOf(QLatin1String("/*"), lastEnd < 0 ? 0 : lastEnd + 1);
    if (unclosed >= 0 && text.indexOf(QLatin1Char('<'), unclosed) >= 0)
        return true;
    static const QString syntax = QStringLiteral("()\"'{}\\*");
    for (qsizetype lt = text.indexOf(QLatin1Char('<')); lt >= 0; lt = text.indexOf(QLatin1Char('<'), lt + 1)) {
        const qsizetype gt = text.indexOf(QLatin1Char('>'), lt + 1);
        if (gt < 0)
            return false;
        for (qsizetype i = lt + 1; i < gt; ++i) {
            if (syntax.contains(text.at(i)))
                return true;
        }
        // Dropped, it brings a "/" and "*" together into a comment mark.
        if (lt > 0 && gt + 1 < text.size()) {
            const QChar before = text.at(lt - 1);
            const QChar after = text.at(gt + 1);
            if ((before == u'/' && after == u'*') || (before == u'*' && after == u'/'))
                return true;
        }
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    const DecodedText decoded = decodeText(bytes);
    QByteArray utf8 = bytes;
    toUtf8InPlace(utf8);
    const StyleSheet read = parseStyleSource(bytes, restFrom(bytes, decoded.encoding), utf8, decoded.encoding);

    FUZZ_CHECK(styleSheetFileBytes(read, Layout::AsWritten, EmptyRules::Ignore, decoded.encoding)
                       == bytes,
                   "an unedited sheet written as read is its file", decoded.text);

    // An entry is held as name "=" value, so a name holding "=" reads back split elsewhere
    // (an empty name, blanks left where it was split, a quote or parenthesis of the value in
    // the name), and a value the reader ends in a blank (joined with a part that had no
    // colon) loses it when read again: a limit of the entry's form that the
    // writer cannot mend either.
    const bool nameWithEquals = std::any_of(read.rules.cbegin(), read.rules.cend(), [](const SelectorRule &rule) {
        return std::any_of(rule.entries.cbegin(), rule.entries.cend(),
                           [](const PropertyEntry &entry) {
                               const QString name = entry.name();
                               const QString value = entry.value();
                               // Blank as the reader has it: any character up to U+0020.
                               const auto blank = [](QChar c) { return c.unicode() <= 0x20; };
                               return name.isEmpty() || blank(name.back())
                                   || std::any_of(name.cbegin(), name.cend(), [](QChar c) {
                                          return c == u'"' || c == u'\'' || c == u'(' || c == u'\\';
                                      })
                                   || (!value.isEmpty() && (blank(value.front()) || blank(value.back())));
                           });
    });

    // A selector or item kept whole that leaves a parenthesis open, and an empty rule after
    // it (or itself): the reader dropped that rule's block text, which may have held an
    // open parenthesis that ended the one before at its "}" and went on shaping how the
    // rest was cut; and a rule left out as empty takes its "}" away. The sheet no longer
    // says what the block held, so no writer can give back what was read.
    const auto leavesParenthesisOpen = [](const SelectorRule &rule) {
        if (!rule.isVerbatim()) {
            // As the writer lexes a selector: a "/*" that nothing closes is text.
            CssLexer lexer;
            const qsizetype comment = rule.selector.indexOf(QLatin1String("/*"));
            lexer.commentsOff = comment >= 0 && rule.selector.indexOf(QLatin1String("*/"), comment + 1) < 0;
            for (const QChar c : rule.selector)
                lexer.feed(c.unicode());
            if (lexer.depth > 0)
                return true;
            // The reader, which takes comments out in passes of its own, may have seen
            // the parentheses otherwise ("/*/" and the like).
        }
        // As the reader pairs them: a ")" inside braces opened after its "(" closes nothing,
        // and a "}" that no "{" inside opened ends every open parenthesis.
        std::vector<int> open; // the braces opened inside each open parenthesis
        bool escaped = false;
        for (const QChar c : rule.isVerbatim() ? rule.verbatim : rule.selector) {
            if (std::exchange(escaped, false))
                continue;
            if (c == u'\\')
                escaped = true;
            else if (c == u'(')
                open.push_back(0);
            else if (open.empty())
                continue;
            else if (c == u'{')
                ++open.back();
            else if (c == u'}' && open.back() > 0)
                --open.back();
            else if (c == u'}')
                open.clear();
            else if (c == u')' && open.back() == 0)
                open.pop_back();
        }
        return !open.empty();
    };
    const auto openSelector = std::find_if(read.rules.cbegin(), read.rules.cend(), leavesParenthesisOpen);
    const bool droppedBlockMayMatter =
        std::any_of(openSelector, read.rules.cend(), [](const SelectorRule &rule) { return ruleCountsAsEmpty(rule); });
    // A "<!--" or "-->" in what the reader kept (made by dropping another in its one pass, or
    // hidden by a "/*" that nothing closes) goes when the written text is read again.
    const auto holdsMarker = [](const QString &text) {
        return text.contains(QLatin1String("<!--")) || text.contains(QLatin1String("-->"));
    };
    const bool keepsMarker = std::any_of(read.rules.cbegin(), read.rules.cend(), [&](const SelectorRule &rule) {
        return holdsMarker(rule.selector) || holdsMarker(rule.verbatim)
            || std::any_of(rule.entries.cbegin(), rule.entries.cend(),
                           [&](const PropertyEntry &entry) { return holdsMarker(entry.text()); });
    });
    const bool readsBackDifferently = dropsLineBreakThatLexes(decoded.text) || commentsHideMarkers(decoded.text)
        || keepsMarker || nameWithEquals || hasTagHidingSyntax(decoded.text) || droppedBlockMayMatter;
    for (const Layout layout : {Layout::SingleLine, Layout::MultiLine}) {
        for (const EmptyRules emptyRules : {EmptyRules::Keep, EmptyRules::Ignore}) {
            for (const Comments comments : {Comments::Drop, Comments::Keep}) {
                // The text, not the bytes: a first U+FEFF in UTF-8 reads as a byte order mark,
                // and that is the encoding's business.
                const QString writtenText = writeStyleSheetText(read, layout, emptyRules, comments);
                const QByteArray written = styleSheetFileBytes(read, layout, emptyRules, TextEncoding::Utf8, comments);
                const StyleSheet again = normalized(ParseStyleText(writtenText), comments);
                const StyleSheet expected =
                    normalized(emptyRules == EmptyRules::Keep ? read : withoutEmptyRules(read), comments);
                FUZZ_CHECK(readsBackDifferently || dumpSheetJson(again) == dumpSheetJson(expected),
                           "written reads back the same",
                           decoded.text + QStringLiteral("\n--- written:\n") + writtenText
                               + QStringLiteral("\n--- read:\n") + QString::fromUtf8(dumpSheetJson(expected))
                               + QStringLiteral("\n--- read again:\n") + QString::fromUtf8(dumpSheetJson(again)));
                FUZZ_CHECK(writtenText.toUtf8() == written,
                           "text and bytes agree", decoded.text);
                if (comments == Comments::Drop)
                    FUZZ_CHECK(joinLines(WriteStyleSheet(read, -1, layout, emptyRules, WritePurpose::File))
                                   == writeStyleSheetText(read, layout, emptyRules),
                               "lines and text agree", decoded.text);
            }
        }
        // The preview's writing, with the current rule and its twin.
        (void)WriteStyleSheet(read, read.rules.isEmpty() ? -1 : 0, layout, EmptyRules::Ignore,
                              WritePurpose::Preview);
        (void)htmlClipboardText(read, layout, EmptyRules::Keep);
    }
    (void)WritePreviewPage(read, decoded.text, QStringLiteral("/tmp"));

    // An edited sheet as written: the edited rule in its own style, the rest as read.
    if (!read.rules.isEmpty()) {
        StyleSheet edited = read;
        SelectorRule &last = edited.rules.last();
        if (!last.isVerbatim()) {
            if (last.entries.isEmpty())
                last.entries.append(PropertyEntry::fromNameValue(QStringLiteral("color"), QStringLiteral("red")));
            else
                last.entries.removeFirst();
            const QByteArray written = styleSheetFileBytes(edited, Layout::AsWritten, EmptyRules::Keep,
                                                           TextEncoding::Utf8, Comments::Keep);
            (void)ParseStyleText(decodeText(written).text);
        }
    }
    return 0;
}
