// Cuts a declaration value into CSS tokens.
#include "core/grammar/CssValueTokens.h"

#include "core/grammar/CssGrammarGraph.h"

namespace CssGrammarGraph {

// Works in two passes. The first cuts the text and gathers a separate list for each function or
// parenthesis; the second copies those lists into tokens and turns list numbers into token
// indexes. Problems only set flags, so there is a usable token array even for a broken value.
void ValueTokens::read(QStringView value)
{
    lower = AsciiText::toLower(value);
    const QString &s = lower;
    const qsizetype n = s.size();
    // Clearing the inner lists one by one keeps their capacity for the next value. List 0 holds
    // the top level and has to exist before the first push.
    for (auto &l : m_lists)
        l.clear();
    if (m_lists.empty())
        m_lists.emplace_back();
    // m_lists may still hold more lists from an earlier, more nested value, so its size says
    // nothing about this one. Only the first listCount lists belong to this value.
    size_t listCount = 1;
    // Numbers of the lists now open, innermost last. The top-level 0 is never popped, so back() is
    // valid throughout.
    std::vector<int> stack{0};
    int extraDepth = 0;           // nesting past kMaxNesting: only counted
    unbalanced = tooDeep = unchecked = vendor = false;

    auto push = [&](Token t) {
        if (extraDepth == 0)
            m_lists[size_t(stack.back())].push_back(t);
    };
    auto openList = [&](Token t) {
        // The stack starts at one entry, so 64 nested blocks fit and the 65th is refused. Its
        // opening token is dropped too, and push() ignores everything until the matching
        // parenthesis closes.
        if (stack.size() > size_t(kMaxNesting)) {
            tooDeep = true;
            ++extraDepth;
            return;
        }
        if (listCount == m_lists.size())
            m_lists.emplace_back();
        const int id = int(listCount++);
        m_lists[size_t(id)].clear();
        // For now child is a list number; the last pass turns it into a token index. The token
        // goes into the parent list, so it must be pushed before the new list becomes the
        // innermost.
        t.child = id;
        push(t);
        stack.push_back(id);
    };
    // Returns the position just past the name. A backslash takes the next character with it,
    // whatever that is, but a backslash ending the value stops the name.
    auto readName = [&](qsizetype i) {
        while (i < n) {
            const char16_t c = s.at(i).unicode();
            if (isNameChar(c))
                ++i;
            else if (c == u'\\' && i + 1 < n)
                i += 2;
            else
                break;
        }
        return i;
    };
    // A hyphen alone starts no name: it needs a name start, a second hyphen or an escape after it.
    // Otherwise it ends up as a Delim.
    auto nameStartsAt = [&](qsizetype i) {
        if (i >= n)
            return false;
        const char16_t c = s.at(i).unicode();
        if (isNameStart(c) || (c == u'\\' && i + 1 < n))
            return true;
        if (c == u'-' && i + 1 < n) {
            const char16_t d = s.at(i + 1).unicode();
            return isNameStart(d) || d == u'-' || (d == u'\\' && i + 2 < n);
        }
        return false;
    };

    qsizetype i = 0;
    while (i < n) {
        const char16_t c = s.at(i).unicode();
        if (c <= u' ') {
            ++i;
            continue;
        }
        if (c == u'/' && i + 1 < n && s.at(i + 1) == u'*') {
            const qsizetype end = s.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
            continue;
        }
        Token t;
        t.start = int(i);
        if (c == u'"' || c == u'\'') {
            qsizetype j = i + 1;
            // An escaped quote does not end the string. With a backslash as the last character j
            // passes n by one, hence the test with >= below. The token keeps length 0, so text()
            // is empty for strings.
            while (j < n && s.at(j) != c) {
                if (s.at(j) == u'\\')
                    ++j;
                ++j;
            }
            if (j >= n)
                unbalanced = true;
            t.type = Tok::String;
            i = j + 1;
            push(t);
            continue;
        }
        // The sign belongs to the number only when a digit, or a point and a digit, follows.
        // Numbers are tried before names, so "-5px" is a Dimension while "-x" goes on to the name
        // branch.
        const bool signedStart = (c == u'+' || c == u'-') && i + 1 < n
            && (isDigit(s.at(i + 1).unicode())
                || (s.at(i + 1) == u'.' && i + 2 < n && isDigit(s.at(i + 2).unicode())));
        if (isDigit(c) || signedStart || (c == u'.' && i + 1 < n && isDigit(s.at(i + 1).unicode()))) {
            qsizetype j = i + 1;
            bool integer = c != u'.';
            while (j < n && isDigit(s.at(j).unicode()))
                ++j;
            if (j + 1 < n && s.at(j) == u'.' && isDigit(s.at(j + 1).unicode())) {
                integer = false;
                j += 2;
                while (j < n && isDigit(s.at(j).unicode()))
                    ++j;
            }
            // An "e" is an exponent only if digits follow, with or without a sign. In "1e3" it is,
            // and the number is no longer an integer; in "2em" j stays on the "e" and the unit is
            // read as "em".
            if (j < n && s.at(j) == u'e') {
                qsizetype k = j + 1;
                if (k < n && (s.at(k) == u'+' || s.at(k) == u'-'))
                    ++k;
                if (k < n && isDigit(s.at(k).unicode())) {
                    integer = false;
                    j = k;
                    while (j < n && isDigit(s.at(j).unicode()))
                        ++j;
                }
            }
            t.number = QStringView(s).mid(i, j - i).toDouble();
            t.integer = integer;
            if (j < n && s.at(j) == u'%') {
                t.type = Tok::Percentage;
                ++j;
            } else if (nameStartsAt(j)) {
                // start and length cover the unit alone, as the number is already in t.number:
                // "12px" at position 0 gives number 12, start 2 and length 2.
                t.type = Tok::Dimension;
                const qsizetype end = readName(j);
                t.start = int(j);
                t.length = int(end - j);
                j = end;
            } else {
                t.type = Tok::Number;
            }
            i = j;
            push(t);
            continue;
        }
        // Has to come before the name branch, which would otherwise take the "u" as an identifier
        // and leave the "+" behind.
        if ((c == u'u') && i + 2 < n && s.at(i + 1) == u'+'
            && (isHexDigit(s.at(i + 2).unicode()) || s.at(i + 2) == u'?')) {
            qsizetype j = i + 2;
            while (j < n && (isHexDigit(s.at(j).unicode()) || s.at(j) == u'?' || s.at(j) == u'-'))
                ++j;
            t.type = Tok::UnicodeRange;
            i = j;
            push(t);
            continue;
        }
        if (nameStartsAt(i)) {
            const qsizetype end = readName(i);
            t.length = int(end - i);
            const QStringView word = QStringView(s).mid(i, end - i);
            // Internet Explorer's own: filter: progid:DX..., width: expression(...).
            if ((c == u'-' && isAsciiLetter(s.at(i + 1).unicode()))
                || (word == QLatin1String("progid") && end < n && s.at(end) == u':')
                || (word == QLatin1String("expression") && end < n && s.at(end) == u'('))
                vendor = true;
            i = end;
            if (i < n && s.at(i) == u'(') {
                const QStringView name = QStringView(s).mid(t.start, t.length);
                ++i;
                // The function is still cut into tokens like any other; only the flag records that
                // it was there.
                if (name == QLatin1String("var") || name == QLatin1String("env") || name == QLatin1String("attr"))
                    unchecked = true;
                // Only an unquoted address becomes a Url token, whose start and length still cover
                // the function's name. url("a.png") falls through and becomes a Function with a
                // String in its list. Cutting an unquoted address into tokens would split it at
                // slashes, colons and commas.
                if (name == QLatin1String("url") || name == QLatin1String("-webkit-url")) {
                    qsizetype j = i;
                    while (j < n && s.at(j) <= u' ')
                        ++j;
                    if (j >= n || (s.at(j) != u'"' && s.at(j) != u'\'')) {
                        // An unquoted address runs to the closing parenthesis.
                        while (j < n && s.at(j) != u')') {
                            if (s.at(j) == u'\\')
                                ++j;
                            ++j;
                        }
                        if (j >= n)
                            unbalanced = true;
                        t.type = Tok::Url;
                        i = j + 1;
                        push(t);
                        continue;
                    }
                }
                t.type = Tok::Function;
                openList(t);
                continue;
            }
            t.type = Tok::Ident;
            push(t);
            continue;
        }
        // start skips the "#", so "#fff" at position 0 gives start 1 and length 3. A "#" with no
        // name after it becomes a Delim.
        if (c == u'#' && i + 1 < n && (isNameChar(s.at(i + 1).unicode()) || s.at(i + 1) == u'\\')) {
            const qsizetype end = readName(i + 1);
            t.type = Tok::Hash;
            t.start = int(i + 1);
            t.length = int(end - i - 1);
            i = end;
            push(t);
            continue;
        }
        ++i;
        if (c == u'(') {
            t.type = Tok::Paren;
            openList(t);
        } else if (c == u')') {
            // Blocks past the nesting limit are the innermost, so they close first. A closing
            // parenthesis with nothing open is flagged and adds no token.
            if (extraDepth > 0)
                --extraDepth;
            else if (stack.size() > 1)
                stack.pop_back();
            else
                unbalanced = true;
        } else if (c == u',') {
            t.type = Tok::Comma;
            push(t);
        } else {
            // alpha(opacity=50): no standard value has "=".
            if (c == u'=')
                vendor = true;
            t.type = Tok::Delim;
            t.delim = c;
            push(t);
        }
    }
    if (stack.size() > 1 || extraDepth > 0)
        unbalanced = true;

    // The lists end to end (see ValueTokens).
    std::vector<int> offset(listCount);
    // Each list takes its size plus one place for its End. "a f(b) c" has the lists a, f, c and b,
    // so the offsets are 0 and 4 and the array reads a, f, c, End, b, End, with f's child at 4.
    size_t total = 0;
    for (size_t l = 0; l < listCount; ++l) {
        offset[l] = int(total);
        total += m_lists[l].size() + 1;
    }
    // Old tokens may remain after the resize, but the loops below write every place.
    tokens.resize(total);
    for (size_t l = 0; l < listCount; ++l) {
        const int base = offset[l];
        const int end = base + int(m_lists[l].size());
        for (size_t k = 0; k < m_lists[l].size(); ++k) {
            Token t = m_lists[l][k];
            if (t.child >= 0)
                t.child = offset[size_t(t.child)];
            t.listEnd = end;
            t.listStart = k == 0;
            tokens[size_t(base) + k] = t;
        }
        // An empty list is just this End, marked as its start as well, so the child of "f()" still
        // points at a real token.
        Token e;
        e.type = Tok::End;
        e.listEnd = end;
        e.listStart = m_lists[l].empty();
        tokens[size_t(end)] = e;
    }
}

} // namespace CssGrammarGraph
