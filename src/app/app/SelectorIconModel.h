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
    // A line added under every item's tool tip (why dragging is off, say); empty for none.
    void setToolTipNote(const QString &note) { m_toolTipNote = note; }

private:
    QIcon m_ruleIcon;
    QIcon m_verbatimIcon;
    QString m_toolTipNote;
};
