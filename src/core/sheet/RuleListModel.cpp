#include "core/sheet/RuleListModel.h"

#include "core/sheet/StyleDocument.h"

RuleListModel::RuleListModel(StyleDocument *document)
    : QAbstractListModel(document), m_document(document)
{
}

int RuleListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_document->ruleCount();
}

QVariant RuleListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const SelectorRule &rule = m_document->rule(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return rule.selector;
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
