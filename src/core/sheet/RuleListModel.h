#pragma once

#include <QAbstractListModel>

class StyleDocument;

// Read-only view of the document's rules for the selector list; the document
// drives the begin/end notifications, so the list follows every command.
class RuleListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Roles {
        KindRole = Qt::UserRole + 1, // RuleKind as int
        IsCurrentRole,
        RuleIndexRole, // the rule's index in the sheet, also through a filtering proxy
        DepthRole,     // how many blocks enclose the rule
    };

    explicit RuleListModel(StyleDocument *document);
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    friend class StyleDocument;
    StyleDocument *m_document;
};
