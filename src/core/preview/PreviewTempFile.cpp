#include "core/preview/PreviewTempFile.h"

#include <QFile>
#include <QFileInfo>

QString MakePreviewTempFileName(const QString &tempDir)
{
    QString dir = tempDir;
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    // A bound, so that a full or hostile folder ends the search.
    for (int n = 1; n <= 100000; ++n) {
        const QString name = dir + QStringLiteral("csstemp%1.htm").arg(n);
        QFile file(name);
        // NewOnly is O_CREAT|O_EXCL: it fails on an existing file and on any link.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            file.close();
            return name;
        }
        if (!QFileInfo(name).isSymLink() && !QFileInfo::exists(name))
            return QString(); // the folder itself refuses files
    }
    return QString();
}
