#include "SafeSave.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {

constexpr int MaxLinkDepth = 40;

bool fail(QString *errorMessage, const QString &path, const QString &reason)
{
    if (errorMessage) {
        *errorMessage = QStringLiteral("Cannot save \"%1\": %2")
                            .arg(QDir::toNativeSeparators(path), reason);
    }
    return false;
}

} // namespace

QString SafeSave::resolveTarget(const QString &path)
{
    QString target = QFileInfo(path).absoluteFilePath();
    for (int depth = 0; depth < MaxLinkDepth; ++depth) {
        const QFileInfo info(target);
        if (!info.isSymLink())
            return target;
        // A dangling link still names the file to create.
        target = info.symLinkTarget();
    }
    return QString();
}

bool SafeSave::writeFile(const QString &path, const QByteArray &bytes, QString *errorMessage)
{
    const QString target = resolveTarget(path);
    if (target.isEmpty())
        return fail(errorMessage, path, QStringLiteral("too many levels of symbolic links."));

    const QFileInfo info(target);
    if (info.isDir())
        return fail(errorMessage, path, QStringLiteral("a folder of that name exists."));
    const QFileInfo folder(info.absolutePath());
    if (!folder.isDir())
        return fail(errorMessage, path, QStringLiteral("the folder does not exist."));
    // Renaming over a read-only file would succeed; the user asked for it to stay as it is.
    if (info.exists() && !info.isWritable())
        return fail(errorMessage, path, QStringLiteral("the file is read-only."));

    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return fail(errorMessage, path, file.errorString() + QLatin1Char('.'));
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return fail(errorMessage, path, reason + QLatin1Char('.'));
    }
    if (!file.commit())
        return fail(errorMessage, path, file.errorString() + QLatin1Char('.'));
    return true;
}
