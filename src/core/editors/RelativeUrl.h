#pragma once

#include <QString>

// The folder of a sheet file, without a trailing separator unless it is the root.
QString sheetFolder(const QString &sheetFileName);

// The address of `file` relative to the folder of `sheetFileName`, with "/" between
// names and "../" for every folder of the sheet's that the file lies outside of.
QString relativeUrl(const QString &sheetFileName, const QString &file,
                    Qt::CaseSensitivity folderCase = Qt::CaseSensitive);
