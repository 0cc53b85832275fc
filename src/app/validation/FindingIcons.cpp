#include "app/validation/FindingIcons.h"

QIcon findingIcon(FindingKind kind)
{
    // Drawings of our own: the kinds are told apart by shape and colour in the report.
    switch (kind) {
    case FindingKind::Advice:
        return QIcon(QStringLiteral(":/icons/finding-advice.svg"));
    case FindingKind::Query:
        return QIcon(QStringLiteral(":/icons/finding-query.svg"));
    default:
        return QIcon(QStringLiteral(":/icons/finding-error.svg"));
    }
}
