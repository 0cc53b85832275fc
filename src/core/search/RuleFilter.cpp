#include "core/search/RuleFilter.h"

#include "core/sheet/SheetTree.h"

#include <algorithm>

RuleFilter::RuleFilter(const QString &text, FilterScope scope) : m_text(text.trimmed()), m_scope(scope)
{
    const QStringList pieces = m_text.split(QLatin1Char('*'), Qt::SkipEmptyParts);
    for (const QString &piece : pieces)
        m_pieces << QStringMatcher(piece, Qt::CaseInsensitive);
    // A text of stars alone keeps every rule, as "*" matches any run.
    if (m_pieces.isEmpty() && !m_text.isEmpty())
        m_pieces << QStringMatcher(QString(), Qt::CaseInsensitive);
}

bool RuleFilter::matchesText(QStringView text) const
{
    qsizetype pos = 0;
    for (const QStringMatcher &piece : m_pieces) {
        const qsizetype at = piece.indexIn(text, pos);
        if (at < 0)
            return false;
        pos = at + piece.pattern().size();
    }
    return true;
}

bool RuleFilter::matches(const SelectorRule &rule) const
{
    if (isEmpty())
        return true;
    if (rule.isVerbatim())
        return matchesText(rule.verbatim);
    if (matchesText(rule.selector))
        return true;
    if (m_scope != FilterScope::SelectorsAndProperties)
        return false;
    // One buffer for every line: a filter keystroke may read a quarter of a million.
    QString &line = m_line;
    for (const PropertyEntry &entry : rule.entries) {
        const QStringView text(entry.text());
        const qsizetype eq = text.indexOf(QLatin1Char('='));
        line.clear();
        if (eq < 0)
            line += text;
        else
            line.append(text.left(eq)).append(QLatin1String(": ")).append(text.mid(eq + 1));
        if (matchesText(line))
            return true;
    }
    return false;
}

QList<int> RuleFilter::apply(const StyleSheet &sheet) const
{
    QList<int> rows;
    const qsizetype count = sheet.rules.size();
    if (isEmpty()) {
        rows.resize(count);
        for (qsizetype i = 0; i < count; ++i)
            rows[i] = int(i);
        return rows;
    }
    // A nested rule passes by the selector it stands for too: ".btn:hover" finds "&:hover"
    // inside ".btn", and ".btn" the rules nested in it.
    const QList<SelectorRule> &items = sheet.rules;
    QStringList resolved;
    if (std::any_of(items.cbegin(), items.cend(), [](const SelectorRule &r) { return r.depth > 0; }))
        resolved = SheetTree::resolvedSelectors(items);
    for (qsizetype i = 0; i < count; ++i) {
        const SelectorRule &rule = items.at(i);
        if (matches(rule)
            || (!resolved.isEmpty() && rule.depth > 0 && !rule.isVerbatim() && matchesText(resolved.at(i))))
            rows << int(i);
    }
    return rows;
}
