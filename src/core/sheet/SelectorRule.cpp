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
