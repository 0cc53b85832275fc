#include "SheetJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

QByteArray dumpSheetJson(const StyleSheet &sheet)
{
    QJsonArray items;
    for (const SelectorRule &rule : sheet.rules) {
        QJsonObject item;
        item.insert(QStringLiteral("selector"), rule.selector);
        if (rule.isVerbatim()) {
            item.insert(QStringLiteral("verbatim"), rule.verbatim);
        } else {
            QJsonArray entries;
            for (const PropertyEntry &entry : rule.entries)
                entries.append(QJsonArray{entry.name(), entry.value()});
            item.insert(QStringLiteral("entries"), entries);
        }
        items.append(item);
    }
    return QJsonDocument(items).toJson(QJsonDocument::Indented);
}
