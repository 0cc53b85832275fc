#pragma once

#include <QtGlobal>

#include <type_traits>

// What a character of style text is, seen from left to right. The reader's cutting,
// splitting and deleting act on Plain characters only, so that a ";" in a data: URL or a
// "{" in a quoted string never cuts a rule.
enum class CssCharClass : quint8 {
    Plain,   // outside strings, comments and parentheses, not escaped
    Nested,  // inside parentheses
    Escaped, // the character after a backslash
    String,  // inside quotes, the quotes included
    Comment, // inside /* ... */, the marks included
};

// A left-to-right automaton, fed one character at a time, so a pass that deletes text can
// keep lexing the text as it stands after the deletion. Rules:
// - "\" escapes the next character unless that is a line break;
// - a quote opens a string that ends at the same quote or, unclosed, before a line break;
//   inside a string "\" escapes anything, a line break included;
// - "/*" outside parentheses opens a comment up to the first "*/" after the "/"
//   ("/*/" is a whole comment); an unclosed comment runs to the end;
// - "(" and ")" nest; an unclosed parenthesis ends at the next "{" or "}".
// It shares nothing with the value tokenizer (core/grammar/CssValueTokens.h) on purpose:
// that one cuts a single value by CSS's own rules (a string runs past a line break, a
// comment opens inside parentheses too), so this lexer on top of it would change what the
// reader keeps; and this one classes each character of a whole sheet with a few tests,
// where building tokens would cost the reader's hottest loop.
struct CssLexer
{
    enum Mode : quint8 { Normal, InString, InComment };

    Mode mode = Normal;
    bool escape = false;
    bool stringEscapedCr = false; // "\" + CR in a string: an LF after it belongs to it
    bool pendingSlash = false;    // the last character was a plain "/"
    bool commentStar = false;     // in a comment, the last character was "*"
    char16_t quote = 0;
    qsizetype slashRun = 0;       // plain slashes in a row at the end of what was fed
    qsizetype depth = 0;          // parentheses
    // Set once every comment that has an end is gone: "/*" then opens nothing, so that an
    // unclosed comment does not hide the rest of the text.
    bool commentsOff = false;

    // True when a character fed now and not "*" would be Plain (and not escaped).
    bool atPlain() const { return mode == Normal && depth == 0 && !escape; }

    Q_ALWAYS_INLINE CssCharClass feed(char16_t c)
    {
        // Most characters mean nothing to the lexer: letters, digits, blanks.
        if (mode == Normal && !escape && !pendingSlash && !isSpecial(c)) {
            slashRun = 0;
            return depth ? CssCharClass::Nested : CssCharClass::Plain;
        }
        if (mode == InString && !escape && !stringEscapedCr && c != quote && c != u'\\' && c != u'\r'
            && c != u'\n')
            return CssCharClass::String;
        return feedSpecial(c);
    }

    static bool isSpecial(char16_t c)
    {
        // \ " ' ( ) * / { }
        static constexpr quint64 low = (quint64(1) << '"') | (quint64(1) << '\'') | (quint64(1) << '(')
            | (quint64(1) << ')') | (quint64(1) << '*') | (quint64(1) << '/');
        static constexpr quint64 high = (quint64(1) << ('\\' - 64)) | (quint64(1) << ('{' - 64))
            | (quint64(1) << ('}' - 64));
        return c < 64 ? (low >> c) & 1 : c < 128 && ((high >> (c - 64)) & 1);
    }

    // A set of ASCII characters, as a table: the inner loops test one byte per character.
    struct Stops
    {
        bool table[256] = {}; // only ASCII entries are ever set
        Stops with(char c) const
        {
            Stops s = *this;
            s.table[uchar(c)] = true;
            return s;
        }
        bool has(char16_t c) const { return c < 256 && table[c]; }
        bool has(char c) const { return table[uchar(c)]; }
    };

    // The characters that change the lexer's state in normal text: every set of stops
    // given to skip starts from these.
    static Stops baseStops()
    {
        Stops s;
        for (char c : {'\\', '"', '\'', '(', ')', '/', '{', '}'})
            s.table[uchar(c)] = true;
        return s;
    }

    // baseStops() less what changes nothing outside parentheses.
    static Stops baseStopsOutsideParentheses()
    {
        Stops s = baseStops();
        for (char c : {')', '{', '}'})
            s.table[uchar(c)] = false;
        return s;
    }

    // The end of the run of characters from i on that feeding would pass without any change
    // of state but slashRun (and without meeting one of stops, which must include
    // baseStops(), in normal text, or of commentStops, in a comment). Outside parentheses,
    // outsideParentheses may replace stops: there "{", "}" and ")" change nothing, and a
    // pass that does not look at them need not stop at them. The caller copies the run and
    // feeds on from there.
    template<typename C>
    qsizetype skip(const C *s, qsizetype i, qsizetype n, const Stops &stops)
    {
        // Not a default argument: clang reads those before Stops is complete.
        static const Stops none;
        return skip(s, i, n, stops, none);
    }
    template<typename C>
    qsizetype skip(const C *s, qsizetype i, qsizetype n, const Stops &stops, const Stops &commentStops,
                   const Stops *outsideParentheses = nullptr)
    {
        const qsizetype from = i;
        auto u = [](C c) { return char16_t(std::make_unsigned_t<C>(c)); };
        if (mode == Normal && !escape && !pendingSlash) {
            const Stops &normal = depth == 0 && outsideParentheses ? *outsideParentheses : stops;
            while (i < n && !normal.has(s[i]))
                ++i;
            if (i > from)
                slashRun = 0;
        } else if (mode == InString && !escape && !stringEscapedCr) {
            while (i < n) {
                const char16_t c = u(s[i]);
                if (c == quote || c == u'\\' || c == u'\r' || c == u'\n')
                    break;
                ++i;
            }
        } else if (mode == InComment && !commentStar) {
            while (i < n && u(s[i]) != u'*' && !commentStops.has(s[i]))
                ++i;
        }
        return i;
    }

    CssCharClass feedSpecial(char16_t c)
    {
        if (mode == InComment) {
            if (commentStar && c == u'/') {
                mode = Normal;
                commentStar = false;
                return CssCharClass::Comment;
            }
            commentStar = c == u'*';
            return CssCharClass::Comment;
        }
        if (mode == InString) {
            if (stringEscapedCr) {
                stringEscapedCr = false;
                if (c == u'\n')
                    return CssCharClass::String;
            }
            if (escape) {
                escape = false;
                stringEscapedCr = c == u'\r';
                return CssCharClass::String;
            }
            if (c == u'\\') {
                escape = true;
                return CssCharClass::String;
            }
            if (c == quote) {
                mode = Normal;
                return CssCharClass::String;
            }
            if (c != u'\r' && c != u'\n')
                return CssCharClass::String;
            mode = Normal; // an unclosed string ends at the end of its line
        }
        if (escape) {
            escape = false;
            if (c != u'\r' && c != u'\n') {
                slashRun = 0;
                return CssCharClass::Escaped;
            }
        }
        const bool slashBefore = pendingSlash;
        const qsizetype runBefore = slashRun;
        pendingSlash = false;
        if (slashBefore && c == u'*' && !commentsOff) {
            mode = InComment;
            commentStar = true;
            slashRun = 0;
            return CssCharClass::Comment;
        }
        const CssCharClass here = depth ? CssCharClass::Nested : CssCharClass::Plain;
        slashRun = 0;
        switch (c) {
        case u'\\':
            escape = true;
            return here;
        case u'"':
        case u'\'':
            mode = InString;
            quote = c;
            return CssCharClass::String;
        case u'(':
            ++depth;
            return CssCharClass::Nested;
        case u')':
            if (depth) {
                --depth;
                return CssCharClass::Nested;
            }
            return CssCharClass::Plain;
        case u'{':
        case u'}':
            depth = 0;
            return CssCharClass::Plain;
        case u'/':
            if (depth == 0) {
                pendingSlash = true;
                slashRun = slashBefore ? runBefore + 1 : 1;
            }
            return here;
        default:
            return here;
        }
    }
};
