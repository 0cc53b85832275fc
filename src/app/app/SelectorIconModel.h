#pragma once

#include <QIcon>
#include <QIdentityProxyModel>

// Gives each item of the selector list its icon: a selector, or an item kept whole.
class SelectorIconModel : public QIdentityProxyModel
{
    Q_OBJECT
public:
    explicit SelectorIconModel(QObject *parent = nullptr);
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QIcon m_ruleIcon;
    QIcon m_verbatimIcon;
};
