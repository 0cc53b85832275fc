/*
 * Finds and replaces text by one of two engines: a string matcher for plain text, or a compiled
 * regular expression. The constructor sets up the one the options ask for, match() steps past
 * candidates that are empty or not whole words, and replaceAll() loops over match() and builds the
 * new text with expand().
 */
#include "core/search/SearchPattern.h"

namespace {

// Serves plain text only. Expressions get their word edges from the lookarounds in the
// constructor, so a change to what makes up a word belongs in both places.
bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-');
}

} // namespace

SearchPattern::SearchPattern(const QString &text, SearchOptions options) : m_text(text), m_options(options)
{
    if (!options.testFlag(SearchOption::RegularExpression)) {
        m_matcher.setPattern(text);
        m_matcher.setCaseSensitivity(options.testFlag(SearchOption::MatchCase) ? Qt::CaseSensitive
                                                                                : Qt::CaseInsensitive);
        return;
    }
    // An empty expression is left uncompiled and counts as valid; match() then finds nothing.
    if (text.isEmpty())
        return;
    QString source = text;
    // The group keeps alternatives together: in "red|blue" the edges would otherwise bind to one
    // side each. It does not capture, so "\1" still means the user's first group.
    if (options.testFlag(SearchOption::WholeWord))
        source = QStringLiteral("(?<![\\w-])(?:") + text + QStringLiteral(")(?![\\w-])");
    QRegularExpression::PatternOptions patternOptions = QRegularExpression::UseUnicodePropertiesOption;
    if (!options.testFlag(SearchOption::MatchCase))
        patternOptions |= QRegularExpression::CaseInsensitiveOption;
    m_regex.setPattern(source);
    m_regex.setPatternOptions(patternOptions);
    m_valid = m_regex.isValid();
    if (!m_valid)
        m_error = m_regex.errorString();
    else
        m_regex.optimize();
}

bool SearchPattern::atWordEdges(QStringView text, qsizetype start, qsizetype length) const
{
    // Either end of the text counts as an edge. In "darkred", "red" starts at 4 after a "k" and is
    // refused.
    const qsizetype end = start + length;
    return (start == 0 || !isWordChar(text.at(start - 1))) && (end >= text.size() || !isWordChar(text.at(end)));
}

SearchPattern::Match SearchPattern::match(QStringView text, qsizetype from) const
{
    Match result;
    if (m_text.isEmpty() || !m_valid || from < 0 || from > text.size())
        return result;
    if (m_options.testFlag(SearchOption::RegularExpression)) {
        qsizetype pos = from;
        while (pos <= text.size()) {
            // The whole text is passed with an offset, not cut at pos, so lookbehinds still see
            // the characters before it.
            const QRegularExpressionMatch m = m_regex.match(text, pos);
            if (!m.hasMatch())
                return result;
            if (m.capturedLength() > 0) {
                result.start = m.capturedStart();
                result.length = m.capturedLength();
                result.captures = m.capturedTexts();
                return result;
            }
            // An empty match is skipped by one character so the search moves on.
            pos = m.capturedStart() + 1;
        }
        return result;
    }
    const bool whole = m_options.testFlag(SearchOption::WholeWord);
    qsizetype pos = from;
    while (true) {
        const qsizetype at = m_matcher.indexIn(text, pos);
        if (at < 0)
            return result;
        if (!whole || atWordEdges(text, at, m_text.size())) {
            result.start = at;
            result.length = m_text.size();
            return result;
        }
        // Advancing by one keeps overlapping candidates: "a a" as a whole word in "ba a a" fails
        // at 1 and is found at 3.
        pos = at + 1;
    }
}

QString SearchPattern::expand(const QString &replacement, const Match &match) const
{
    if (!m_options.testFlag(SearchOption::RegularExpression) || !replacement.contains(QLatin1Char('\\')))
        return replacement;
    QString out;
    out.reserve(replacement.size());
    for (qsizetype i = 0; i < replacement.size(); ++i) {
        const QChar c = replacement.at(i);
        if (c != QLatin1Char('\\') || i + 1 >= replacement.size()) {
            out += c;
            continue;
        }
        const QChar next = replacement.at(i + 1);
        // One digit is read, so "\10" is group 1 followed by "0". A group the expression lacks
        // adds nothing.
        if (next.isDigit()) {
            const int group = next.digitValue();
            if (group < match.captures.size())
                out += match.captures.at(group);
            ++i;
        } else if (next == QLatin1Char('\\')) {
            out += next;
            ++i;
        } else {
            // A backslash before any other character stays as written, and that character is
            // copied on the next turn.
            out += c;
        }
    }
    return out;
}

int SearchPattern::replaceAll(QString &text, const QString &replacement) const
{
    Match m = match(text);
    if (!m)
        return 0;
    // One forward pass: text between matches is copied, each match replaced once.
    QString out;
    out.reserve(text.size());
    qsizetype copied = 0;
    int count = 0;
    while (m) {
        out += QStringView(text).mid(copied, m.start - copied);
        out += expand(replacement, m);
        copied = m.start + m.length;
        ++count;
        m = match(text, copied);
    }
    out += QStringView(text).mid(copied);
    // Assigned only after the loop, since matches and word edges are judged on the original text.
    text = out;
    return count;
}
