#pragma once

#include <QString>
#include <QStringList>

// The folder the Select Preview Page dialog opens in: the sheet's own folder once it has
// one, else the folder of the first of the last previewed pages (newest first) whose folder
// is still there, else home. Pages of a site usually sit beside its sheet.
QString previewPageFolder(const QString &sheetFile, const QStringList &lastPages, const QString &home);
