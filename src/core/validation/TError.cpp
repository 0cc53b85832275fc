/*
 * Names finding kinds in fixed English words and orders two findings by position, then by which of
 * their texts are empty.
 */
#include "core/validation/TError.h"

QString findingKindName(FindingKind kind)
{
    switch (kind) {
    case FindingKind::Error:
        return QStringLiteral("Error");
    case FindingKind::Advice:
        return QStringLiteral("Advice");
    case FindingKind::Query:
        return QStringLiteral("Query");
    }
    return QString();
}

bool CompareFindings(const TError &a, const TError &b)
{
    if (a.SelectorIndex != b.SelectorIndex)
        return a.SelectorIndex < b.SelectorIndex;
    if (a.ValueText.isEmpty() != b.ValueText.isEmpty())
        return a.ValueText.isEmpty();
    if (a.PropertyName.isEmpty() != b.PropertyName.isEmpty())
        return a.PropertyName.isEmpty();
    // Equal keys give false both ways, as a strict weak ordering requires.
    return false;
}
