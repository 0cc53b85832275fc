#include "core/preview/PreviewPageFolder.h"

#include <QFileInfo>

namespace {
// The folder of a file named with its path, when that folder exists; an untitled sheet has none.
QString existingFolderOf(const QString &file)
{
    const QFileInfo info(file);
    if (file.isEmpty() || !info.isAbsolute())
        return QString();
    const QString folder = info.absolutePath();
    return QFileInfo(folder).isDir() ? folder : QString();
}
} // namespace

QString previewPageFolder(const QString &sheetFile, const QStringList &lastPages, const QString &home)
{
    if (const QString folder = existingFolderOf(sheetFile); !folder.isEmpty())
        return folder;
    for (const QString &page : lastPages) {
        if (const QString folder = existingFolderOf(page); !folder.isEmpty())
            return folder;
    }
    return home;
}
