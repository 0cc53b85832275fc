/*
 * Serves the document's current property lines to a view, fetching them from the document at each
 * call and keeping no copy.
 */
#include "core/sheet/PropertyLineModel.h"

#include "core/css/Importance.h"
#include "core/sheet/StyleDocument.h"

PropertyLineModel::PropertyLineModel(StyleDocument *document)
    : QAbstractListModel(document), m_document(document)
{
}

int PropertyLineModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: only the invalid root index has rows, and a line has no children.
    return parent.isValid() ? 0 : int(m_document->propertyLines().size());
}

QVariant PropertyLineModel::data(const QModelIndex &index, int role) const
{
    // Rejects an index outside the present lines before at() uses its row.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const QString &line = m_document->propertyLines().at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return line;
    case IsImportantRole:
        return isImportantLine(line);
    default:
        return {};
    }
}
