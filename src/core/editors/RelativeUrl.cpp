/*
 * Builds the address of a file as seen from a sheet's folder. Both folders become lists of names,
 * the shared leading names are skipped, and the rest turns into "../" steps up and folder names
 * down.
 */
#include "core/editors/RelativeUrl.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace {

QStringList folderNames(const QString &absoluteFolder)
{
    return QDir::cleanPath(absoluteFolder).split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

} // namespace

QString sheetFolder(const QString &sheetFileName)
{
    return QFileInfo(sheetFileName).absolutePath();
}

QString relativeUrl(const QString &sheetFileName, const QString &file, Qt::CaseSensitivity folderCase)
{
    const QStringList base = folderNames(QFileInfo(sheetFileName).absolutePath());
    const QFileInfo target(file);
    const QStringList targetFolders = folderNames(target.absolutePath());

    // For /a/css/x.css and /a/img/b.png one name is shared, so the result is "../img/b.png".
    int common = 0;
    while (common < base.size() && common < targetFolders.size()
           && QString::compare(base.at(common), targetFolders.at(common), folderCase) == 0)
        ++common;

    QString result;
    for (int i = common; i < base.size(); ++i)
        result += QLatin1String("../");
    for (int i = common; i < targetFolders.size(); ++i)
        result += targetFolders.at(i) + QLatin1Char('/');
    return result + target.fileName();
}
