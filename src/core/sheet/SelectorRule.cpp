/*
 * Makes the one-line caption of an item kept whole, and compares two items, trying shared data
 * before contents.
 */
#include "core/sheet/SelectorRule.h"


QString verbatimCaption(RuleKind kind, const QString &text)
{
    QString head = text;
    if (kind == RuleKind::AtBlock) {
        // The block's own "{", not one inside parentheses of its prelude.
        qsizetype depth = 0;
        // For "@x (a{b) c { d }" the first "{" is met at depth 1 and passed over, the second at
        // depth 0 cuts, leaving "@x (a{b) c". A stray ")" cannot take depth below 0.
        for (qsizetype i = 0; i < head.size(); ++i) {
            const QChar c = head.at(i);
            if (c == QLatin1Char('('))
                ++depth;
            else if (c == QLatin1Char(')') && depth > 0)
                --depth;
            else if (c == QLatin1Char('{') && depth == 0) {
                head.truncate(i);
                break;
            }
        }
    }
    return head.simplified();
}

namespace {

bool sameText(const QString &a, const QString &b)
{
    // Unshared copies of the same text still match through the full comparison.
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

} // namespace

bool sameContent(const SelectorRule &a, const SelectorRule &b)
{
    if (a.kind != b.kind || a.depth != b.depth || !sameText(a.selector, b.selector) || !sameText(a.verbatim, b.verbatim))
        return false;
    return (a.entries.constData() == b.entries.constData() && a.entries.size() == b.entries.size())
        || a.entries == b.entries;
}
