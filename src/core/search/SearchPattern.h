#pragma once

#include <QFlags>
#include <QRegularExpression>
#include <QStringMatcher>
#include <QString>
#include <QStringList>
#include <QStringView>

enum class SearchOption {
    MatchCase = 0x1,
    WholeWord = 0x2,
    RegularExpression = 0x4,
};
Q_DECLARE_FLAGS(SearchOptions, SearchOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(SearchOptions)

// What Find looks for: plain text or a regular expression, with or without letter case,
// anywhere or as a whole word. In style text a word runs over letters, digits, "_" and
// "-", so "red" is not a whole word inside "darkred" or "red-ish".
// Empty matches are never reported: a pattern such as "a*" finds only its non-empty runs,
// which keeps every loop over matches moving forward.
class SearchPattern
{
public:
    SearchPattern() = default;
    SearchPattern(const QString &text, SearchOptions options);

    QString text() const { return m_text; }
    SearchOptions options() const { return m_options; }
    bool isEmpty() const { return m_text.isEmpty(); }
    // False for a regular expression that does not compile; errorString says why.
    bool isValid() const { return m_valid; }
    QString errorString() const { return m_error; }

    struct Match
    {
        qsizetype start = -1;
        qsizetype length = 0;
        // Captured groups of a regular expression, for the replacement's "\1" ...
        QStringList captures;
        explicit operator bool() const { return start >= 0; }
    };
    // The first non-empty match at or after from.
    Match match(QStringView text, qsizetype from = 0) const;
    bool matches(QStringView text) const { return bool(match(text)); }

    // Replaces every match in text; a regular expression's replacement may name its
    // groups as "\1" to "\9" ("\0" is the whole match, "\\" a backslash). Returns the
    // number of matches replaced.
    int replaceAll(QString &text, const QString &replacement) const;

private:
    bool atWordEdges(QStringView text, qsizetype start, qsizetype length) const;
    QString expand(const QString &replacement, const Match &match) const;

    QString m_text;
    SearchOptions m_options;
    QRegularExpression m_regex;
    // Plain text is found by a skipping matcher: letter case costs no per-character folding.
    QStringMatcher m_matcher;
    bool m_valid = true;
    QString m_error;
};
