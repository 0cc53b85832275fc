#include "SelectorRule.h"


QString verbatimCaption(RuleKind kind, const QString &text)
{
    QString head = text;
    if (kind == RuleKind::AtBlock) {
        const qsizetype brace = head.indexOf(QLatin1Char('{'));
        if (brace >= 0)
            head.truncate(brace);
    }
    return head.simplified();
}

namespace {

bool sameText(const QString &a, const QString &b)
{
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

} // namespace

bool sameContent(const SelectorRule &a, const SelectorRule &b)
{
    if (a.kind != b.kind || !sameText(a.selector, b.selector) || !sameText(a.verbatim, b.verbatim))
        return false;
    return (a.entries.constData() == b.entries.constData() && a.entries.size() == b.entries.size())
        || a.entries == b.entries;
}
