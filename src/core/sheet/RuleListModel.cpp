/*
 * Answers a view by asking the document on each call and caches nothing, so a row number is the
 * rule's index in the sheet.
 */
#include "core/sheet/RuleListModel.h"

#include "core/sheet/StyleDocument.h"

RuleListModel::RuleListModel(StyleDocument *document)
    : QAbstractListModel(document), m_document(document)
{
}

int RuleListModel::rowCount(const QModelIndex &parent) const
{
    // Rows have no children; nesting shows only through DepthRole.
    return parent.isValid() ? 0 : m_document->ruleCount();
}

QVariant RuleListModel::data(const QModelIndex &index, int role) const
{
    // Turns away indexes of another model or past the last row, so rule() is asked only for rows
    // below ruleCount().
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const SelectorRule &rule = m_document->rule(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        // Entries after a nested rule stand for their block, as "&" does in a selector.
        return rule.isDeclarations() ? QStringLiteral("&") : rule.selector;
    case DepthRole:
        return rule.depth;
    case KindRole:
        return int(rule.kind);
    case IsCurrentRole:
        return index.row() == m_document->currentRule();
    case RuleIndexRole:
        return index.row();
    default:
        return {};
    }
}
