/*
 * Passes the rule list through unchanged except for two roles: decoration is answered with one of
 * two icons made once in the constructor, and the tool tip gains the note as a last line.
 */
#include "app/app/SelectorIconModel.h"

#include "app/app/AppIcons.h"
#include "core/sheet/RuleListModel.h"
#include "core/sheet/SelectorRule.h"

SelectorIconModel::SelectorIconModel(QObject *parent)
    : QIdentityProxyModel(parent),
      m_ruleIcon(AppIcons::selector()),
      m_verbatimIcon(AppIcons::verbatim())
{
}

QVariant SelectorIconModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::DecorationRole && index.isValid()) {
        const auto kind = RuleKind(QIdentityProxyModel::data(index, RuleListModel::KindRole).toInt());
        return kind == RuleKind::Rule || kind == RuleKind::Declarations ? m_ruleIcon : m_verbatimIcon;
    }
    // An empty note falls through to the plain tool tip, so no stray newline is added.
    if (role == Qt::ToolTipRole && index.isValid() && !m_toolTipNote.isEmpty())
        return QIdentityProxyModel::data(index, role).toString() + QLatin1Char('\n') + m_toolTipNote;
    return QIdentityProxyModel::data(index, role);
}
