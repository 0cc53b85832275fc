#pragma once

#include <QAbstractListModel>

class StyleDocument;

// Read-only view of the current rule's display lines for the property list.
class PropertyLineModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Roles {
        IsImportantRole = Qt::UserRole + 1,
    };

    explicit PropertyLineModel(StyleDocument *document);
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    friend class StyleDocument;
    StyleDocument *m_document;
};
