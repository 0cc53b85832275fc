/*
 * Parses style sheet text into a StyleSheet by running separate passes over the whole text,
 * favouring plain steps over speed. lex() gives a kind for every character, and only characters of
 * kind Plain act as structure; the passes call it again after an edit because a removal can change
 * what the remaining characters mean. Markers, tags and comments are taken out in that order, then
 * one loop cuts the rest into items. Simple rules go to readRule() to be split into entries, while
 * statements, blocks with nested content and unfinished text are stored verbatim.
 */
#include "LiteralStyleReader.h"

#include "core/util/FieldSplitter.h"
#include "core/util/AsciiText.h"

#include <QList>

namespace {

// Nested means inside parentheses, and Escaped is only the character after a backslash; the
// backslash itself is Plain or Nested. String covers the quotes as well as any escapes between
// them.
enum Kind { Plain, Nested, Escaped, String, Comment };

// kinds runs parallel to the text, index for index, so it is out of date as soon as the text is
// edited.
struct Lexed
{
    QList<Kind> kinds;
    struct Span
    {
        qsizetype from;
        qsizetype to; // past the end
        bool closed;
    };
    // In text order. Only the last one can be unclosed, since such a comment runs to the end of
    // the text.
    QList<Span> comments;
};

bool isBreak(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// Classifies every character of s, looking ahead where the rules do. With commentsOff,
// "/*" opens nothing (once the closed comments are gone, an unclosed one is text).
Lexed lex(const QString &s, bool commentsOff = false)
{
    const qsizetype n = s.size();
    Lexed out;
    out.kinds.resize(n);
    QList<Kind> &k = out.kinds;
    qsizetype depth = 0;
    qsizetype i = 0;
    while (i < n) {
        const QChar c = s.at(i);
        // The escaped character is skipped, so "\{" or "\"" opens nothing. A backslash before a
        // line break or at the very end of the text is an ordinary character.
        if (c == QLatin1Char('\\') && i + 1 < n && !isBreak(s.at(i + 1))) {
            k[i] = depth ? Nested : Plain;
            k[i + 1] = Escaped;
            i += 2;
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            k[i] = String;
            qsizetype j = i + 1;
            while (j < n) {
                const QChar d = s.at(j);
                if (d == QLatin1Char('\\') && j + 1 < n) {
                    // An escaped CR LF is taken as one break of three characters with its
                    // backslash. With only two taken, the LF left over would end the string.
                    const qsizetype len = (s.at(j + 1) == QLatin1Char('\r') && j + 2 < n
                                           && s.at(j + 2) == QLatin1Char('\n')) ? 3 : 2;
                    for (qsizetype m = 0; m < len; ++m)
                        k[j + m] = String;
                    j += len;
                    continue;
                }
                // An unescaped break ends an unclosed string, so a stray quote affects no more
                // than its own line. The break is not part of the string; the outer loop
                // classifies it next.
                if (isBreak(d))
                    break;
                k[j] = String;
                ++j;
                if (d == c)
                    break;
            }
            i = j;
            continue;
        }
        if (!commentsOff && depth == 0 && c == QLatin1Char('/') && i + 1 < n && s.at(i + 1) == QLatin1Char('*')) {
            const qsizetype close = s.indexOf(QLatin1String("*/"), i + 1);
            const qsizetype end = close < 0 ? n : close + 2;
            for (qsizetype m = i; m < end; ++m)
                k[m] = Comment;
            out.comments.append({i, end, close >= 0});
            i = end;
            continue;
        }
        if (c == QLatin1Char('(')) {
            k[i] = Nested;
            ++depth;
        } else if (c == QLatin1Char(')')) {
            k[i] = depth ? Nested : Plain;
            if (depth)
                --depth;
        } else if (c == QLatin1Char('{') || c == QLatin1Char('}')) {
            // A brace is Plain even inside parentheses and sets the depth back to zero, so that
            // one unclosed "(" can't swallow the rest of the sheet. nestBracesInParentheses()
            // later corrects the cases where the parenthesis is in fact closed.
            k[i] = Plain;
            depth = 0;
        } else {
            k[i] = depth ? Nested : Plain;
        }
        ++i;
    }
    return out;
}

// Removes every occurrence of marker whose "<" or "-" is Plain in the text as it stands
// with the earlier removals made, in one left-to-right sweep (no second look at the result).
QString removeMarkers(const QString &s, const QString &marker, bool commentsOff = false)
{
    // One sweep only: in "a<!<!----b" the inner "<!--" goes, and the "a<!--b" that this leaves is
    // not searched again.
    QString out;
    qsizetype r = 0;
    while (r < s.size()) {
        if (s.mid(r, marker.size()) == marker) {
            const QString probe = out + s.mid(r);
            // out.size() is where the marker starts in probe, because probe is the text kept so
            // far followed by the unread rest. Testing against probe rather than s takes the
            // earlier removals into account.
            if (lex(probe, commentsOff).kinds.at(out.size()) == Plain) {
                r += marker.size();
                continue;
            }
        }
        out += s.at(r++);
    }
    return out;
}

QString removeTags(QString s, bool commentsOff = false)
{
    for (;;) {
        // Classified afresh after each removal, since a tag taken out may have held a quote or
        // parenthesis that governed what follows.
        const Lexed lexed = lex(s, commentsOff);
        qsizetype lt = -1;
        for (qsizetype i = 0; i < s.size(); ++i) {
            if (s.at(i) == QLatin1Char('<') && lexed.kinds.at(i) == Plain) {
                lt = i;
                break;
            }
        }
        if (lt < 0)
            return s;
        // The next ">" counts whatever its kind, even inside a string. If there is none after the
        // first Plain "<", no later "<" can have one either, so the search ends.
        const qsizetype gt = s.indexOf(QLatin1Char('>'), lt + 1);
        if (gt < 0)
            return s;
        s.remove(lt, gt - lt + 1);
    }
}

bool isWordCharacter(QChar c)
{
    // Everything from 0x80 up counts, so names with accented letters are treated like ASCII ones.
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'-'
        || u == u'_' || u >= 0x80;
}

QString removeComments(QString s)
{
    for (;;) {
        const Lexed lexed = lex(s);
        if (lexed.comments.isEmpty() || !lexed.comments.first().closed)
            return s;
        const Lexed::Span c = lexed.comments.first();
        const bool between = c.from > 0 && c.to < s.size() && isWordCharacter(s.at(c.from - 1))
            && isWordCharacter(s.at(c.to));
        s.replace(c.from, c.to - c.from, between ? QStringLiteral(" ") : QString());
    }
}

// Parentheses that hold braces: from a "{" inside parentheses to the ")" that closes the
// outermost of them, found by counting, everything Plain becomes Nested. A "}" that no "{"
// inside opened ends every open parenthesis; a ")" inside braces closes nothing.
void nestBracesInParentheses(const QString &s, QList<Kind> &kinds)
{
    // For an outermost "(", the index of the ")" that closes it; -1 for other positions and for
    // one that is never closed. In "a(b{c}d)e" closing[1] is 7, as the braces inside cancel out,
    // and the second pass then turns positions 3 to 7 to Nested.
    QList<qsizetype> closing(s.size(), -1);
    {
        QList<std::pair<qsizetype, qsizetype>> open; // position, braces inside
        for (qsizetype i = 0; i < s.size(); ++i) {
            if (kinds.at(i) == String || kinds.at(i) == Escaped)
                continue;
            const QChar c = s.at(i);
            if (c == QLatin1Char('(')) {
                open.append({i, 0});
            } else if (open.isEmpty()) {
                continue;
            } else if (c == QLatin1Char('{')) {
                ++open.last().second;
            } else if (c == QLatin1Char('}')) {
                if (open.last().second > 0)
                    --open.last().second;
                else
                    open.clear();
            } else if (c == QLatin1Char(')') && open.last().second == 0) {
                if (open.size() == 1)
                    closing[open.last().first] = i;
                open.removeLast();
            }
        }
    }
    // The second pass counts depth as lex() does, going back to zero at a brace, so that it finds
    // the same outer "(" that was in force when the brace was met.
    qsizetype depth = 0;
    qsizetype outer = -1;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (kinds.at(i) == String || kinds.at(i) == Escaped)
            continue;
        const QChar c = s.at(i);
        if (c == QLatin1Char('(')) {
            if (depth == 0)
                outer = i;
            ++depth;
        } else if (c == QLatin1Char(')')) {
            if (depth > 0)
                --depth;
        } else if (c == QLatin1Char('{') || c == QLatin1Char('}')) {
            // closing is -1 for a parenthesis left open, which fails the comparison, so such a
            // brace stays Plain and still opens a block.
            if (c == QLatin1Char('{') && depth > 0 && outer >= 0 && closing.at(outer) > i) {
                const qsizetype end = closing.at(outer);
                for (qsizetype j = i; j <= end; ++j) {
                    if (kinds.at(j) == Plain)
                        kinds[j] = Nested;
                }
                // Goes on after the closing ")", as everything up to it has been settled.
                i = end;
            }
            depth = 0;
        }
    }
}

bool isWord(QChar c)
{
    // Decides whether a line break between two characters has to leave a space. Beside a separator
    // such as ":" or "{" none is needed.
    return c.unicode() > 0x20 && !QStringLiteral(",:;{}()").contains(c);
}

bool isRun(QChar c)
{
    return isBreak(c) || c == QLatin1Char('\t');
}

// plain has one entry per character of text. Code that adds to or removes from one must do the
// same to the other.
struct Line
{
    QString text;
    QList<bool> plain;
};

QString verbatimText(const QString &s, qsizetype from, qsizetype to)
{
    // to is exclusive. CR LF has to be replaced before a lone CR, or every such break would turn
    // into two.
    QString text = AsciiText::trimmed(s.mid(from, to - from));
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// Step 7 for one rule line.
void readRule(const Line &line, QList<SelectorRule> &rules)
{
    QString l = line.text;
    QList<bool> plain = line.plain;
    if (AsciiText::trimmed(l).isEmpty() || !l.contains(QLatin1Char('{')) || !l.contains(QLatin1Char('}')))
        return;
    // Tabs outside strings and escapes are gone already; none is removed here.
    qsizetype open = -1;
    for (qsizetype i = 0; i < l.size(); ++i) {
        if (l.at(i) == QLatin1Char('{') && plain.at(i)) {
            open = i;
            break;
        }
    }
    // The selector is everything before the first Plain "{", so a brace in a string or in
    // parentheses remains part of it.
    SelectorRule rule = SelectorRule::makeRule(AsciiText::trimmed(l.left(open)));
    // Hide the ";" and ":" that do not split, so that the plain field splitter can run.
    QString masked = l;
    // In "url(data:a;b)" neither sign may split the entry, so both are swapped for private-use
    // characters and put back by unmask(). The swap is one for one, which keeps open valid as an
    // index into masked.
    for (qsizetype i = 0; i < masked.size(); ++i) {
        if (plain.at(i))
            continue;
        if (masked.at(i) == QLatin1Char(';'))
            masked[i] = QChar(0xE000);
        else if (masked.at(i) == QLatin1Char(':'))
            masked[i] = QChar(0xE001);
    }
    auto unmask = [](QString t) {
        t.replace(QChar(0xE000), QLatin1Char(';'));
        t.replace(QChar(0xE001), QLatin1Char(':'));
        return t;
    };
    const QString body = AsciiText::trimmed(masked.mid(open + 1));
    FieldSplitter fields;
    // Fields are numbered from 1. The closing brace of the rule is still in body: "b:c}" is one
    // field with the brace at its end, while "b:c;}" has a second field that is only "}" and ends
    // the loop.
    const int count = fields.CountFields(body, QLatin1Char(';'));
    for (int f = 1; f <= count; ++f) {
        const QString field = AsciiText::trimmed(fields.GetField(f));
        if (field == QLatin1String("}"))
            break;
        const qsizetype colon = field.indexOf(QLatin1Char(':'));
        QString name = colon < 0 ? QString() : AsciiText::trimmed(field.left(colon));
        // Only the first colon left unmasked separates, so later ones belong to the value. Without
        // a colon the name is empty and the whole field is the value.
        QString value = colon < 0 ? field : field.mid(colon + 1);
        if (!name.isEmpty()) {
            if (name.endsWith(QLatin1Char('}')))
                name = AsciiText::trimmed(name.chopped(1));
            value = AsciiText::trimmed(value);
            if (!value.isEmpty() && value.endsWith(QLatin1Char('}')))
                value = AsciiText::trimmed(value.chopped(1));
            rule.entries.append(PropertyEntry::fromNameValue(unmask(name), unmask(value)));
        } else if (!AsciiText::trimmed(value).isEmpty()) {
            if (value.endsWith(QLatin1Char('}')))
                value = AsciiText::trimmed(value.chopped(1));
            // A field without a name continues the entry before it: in "a{b:c;d}" the text of the
            // entry for b gets ", d" added. With no entry before it, the field is dropped.
            if (!rule.entries.isEmpty()) {
                PropertyEntry &last = rule.entries.last();
                last = PropertyEntry(last.text() + QLatin1String(", ") + unmask(value));
            }
        }
    }
    rules.append(rule);
}

} // namespace

StyleSheet literalParseStyleText(const QString &input)
{
    QString text = input;
    // The text ends at the first null character, whatever follows it.
    const qsizetype nul = text.indexOf(QChar(0));
    if (nul >= 0)
        text.truncate(nul);

    // 1-5
    text = removeMarkers(text, QStringLiteral("<!--"));
    text = removeMarkers(text, QStringLiteral("-->"));
    QString s = AsciiText::trimmed(text);
    // Tags go only after the markers. In "<!-- a{b:c} -->" a "<" still there would open a tag
    // reaching to the ">" of "-->" and take the rule with it.
    s = removeTags(s);
    s = removeComments(s);
    // The closed comments are gone: a "/*" left has no end and is no comment, and the
    // markers and tags after it go as steps 1 and 3 take them elsewhere.
    const Lexed left = lex(s);
    // removeComments() only leaves a comment behind if it is unclosed, so the first one found here
    // runs to the end. The tail can be classified on its own because a comment opens only outside
    // parentheses and strings.
    if (!left.comments.isEmpty()) {
        const qsizetype from = left.comments.first().from;
        QString tail = s.mid(from);
        tail = removeMarkers(tail, QStringLiteral("<!--"), true);
        tail = removeMarkers(tail, QStringLiteral("-->"), true);
        tail = removeTags(tail, true);
        s = s.left(from) + tail;
    }

    // 6, with items kept whole and line breaks that part words
    QList<Kind> kinds = lex(s, true).kinds;
    nestBracesInParentheses(s, kinds);
    StyleSheet sheet;
    // The text of the current item, with aPlain kept in step character by character. Verbatim
    // items are not taken from here but cut from s, so that their line breaks and tabs survive.
    QString a;
    QList<bool> aPlain;
    bool inside = false;
    // Set once the block holds an inner brace or a field starting with "@". Such a block is stored
    // whole instead of being split into entries.
    bool nested = false;
    qsizetype depth = 0;
    // Index in s of the first visible character of the item, or -1 between items.
    qsizetype itemStart = -1;
    bool fieldStart = false;
    auto closeItem = [&] {
        fieldStart = false;
        // The next item begins with the "}" of the one just closed. It is taken off again when
        // that item ends as a simple rule, before readRule() sees it, so it doesn't get into the
        // selector.
        a = QStringLiteral("}");
        aPlain = {true};
        inside = false;
        nested = false;
        depth = 0;
        itemStart = -1;
    };
    for (qsizetype i = 0; i < s.size(); ++i) {
        QChar c = s.at(i);
        bool plain = kinds.at(i) == Plain;
        auto inRun = [&](qsizetype at) {
            return isRun(s.at(at)) && kinds.at(at) != String && kinds.at(at) != Escaped;
        };
        if (inRun(i)) {
            // A run of breaks and tabs is dealt with once, at its last character. "a\r\n\tb" gives
            // "a b", while in "a\n{" the run simply disappears. A space next to the run is no word
            // character, so no second one is added.
            const bool lastOfRun = i + 1 >= s.size() || !inRun(i + 1);
            if (!lastOfRun)
                continue;
            qsizetype first = i;
            while (first > 0 && inRun(first - 1))
                --first;
            if (first == 0 || i + 1 >= s.size() || !isWord(s.at(first - 1)) || !isWord(s.at(i + 1)))
                continue;
            c = QLatin1Char(' ');
            plain = true;
        }
        bool justClosed = false;
        if (inside) {
            if (c == QLatin1Char('}') && plain) {
                // Closes an inner block only. In "@media x{a{b:c}}" the depth goes 1, 2, 1, and
                // the last brace ends the item, which is stored as one AtBlock.
                if (depth > 1) {
                    --depth;
                    continue;
                }
                if (a.startsWith(QLatin1Char('}')) && !nested) {
                    a.remove(0, 1);
                    aPlain.removeFirst();
                }
                if (nested || AsciiText::trimmed(a).startsWith(QLatin1String("/*"))) {
                    const QString v = verbatimText(s, itemStart, i + 1);
                    sheet.rules.append(SelectorRule::makeVerbatim(RuleKind::AtBlock, verbatimCaption(RuleKind::AtBlock, v), v));
                } else {
                    // readRule() returns without adding a rule unless both braces are in the line,
                    // so the closing one is put back.
                    a += QLatin1Char('}');
                    aPlain.append(true);
                    readRule(Line{a, aPlain}, sheet.rules);
                }
                closeItem();
                justClosed = true;
            } else if (c == QLatin1Char('{') && plain) {
                ++depth;
                nested = true;
            } else {
                // A statement that starts a field makes the block one to keep whole.
                if (fieldStart && !nested && c.unicode() > 0x20 && !(plain && c == QLatin1Char(';'))) {
                    fieldStart = false;
                    if (plain && c == QLatin1Char('@'))
                        nested = true;
                }
                // Set again after each separator, so "a{b:c;@x y;}" is recognised at the "@" and
                // stored whole.
                if (plain && c == QLatin1Char(';'))
                    fieldStart = true;
                a += c;
                aPlain.append(plain);
            }
        }
        // justClosed keeps the "}" that ended a block from being taken a second time as the start
        // of the next item, since inside is already false by now.
        if (!inside && !justClosed) {
            if (c == QLatin1Char('{') && plain) {
                if (itemStart < 0)
                    itemStart = i;
                a += c;
                aPlain.append(true);
                inside = true;
                depth = 1;
                fieldStart = true;
            } else if (c == QLatin1Char(';') && plain && itemStart >= 0 && s.at(itemStart) == QLatin1Char('@')) {
                const QString v = verbatimText(s, itemStart, i + 1);
                sheet.rules.append(SelectorRule::makeVerbatim(RuleKind::Statement, verbatimCaption(RuleKind::Statement, v), v));
                closeItem();
            } else {
                if (itemStart < 0 && c.unicode() > 0x20)
                    itemStart = i;
                a += c;
                aPlain.append(plain);
            }
        }
    }
    // What the text leaves open, or has after the last item, is kept whole.
    if (inside || itemStart >= 0) {
        // "a{b:c" without its brace becomes an AtBlock and is not split into entries, while
        // trailing text that never opened a block becomes a Statement.
        const RuleKind kind = inside ? RuleKind::AtBlock : RuleKind::Statement;
        const QString v = verbatimText(s, itemStart < 0 ? s.size() : itemStart, s.size());
        if (!v.isEmpty())
            sheet.rules.append(SelectorRule::makeVerbatim(kind, verbatimCaption(kind, v), v));
    }
    return sheet;
}
