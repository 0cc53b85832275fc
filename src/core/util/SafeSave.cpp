#include "SafeSave.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

constexpr int MaxLinkDepth = 40;

bool fail(QString *errorMessage, const QString &path, const QString &reason)
{
    if (errorMessage) {
        *errorMessage = QCoreApplication::translate("TextFile", "Cannot save \"%1\": %2")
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
    // Renaming over a device or a pipe would replace it with a plain file.
    if (info.exists() && !info.isFile())
        return fail(errorMessage, path, QStringLiteral("it is not a regular file."));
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
#ifdef Q_OS_UNIX
    // The new file belongs to whoever saves; give it back to the old file's owner where
    // allowed (only an administrator may), as writing in place would have left it.
    if (info.exists() && (info.ownerId() != ::geteuid() || info.groupId() != ::getegid())) {
        const int refused = ::chown(QFile::encodeName(target).constData(), info.ownerId(), info.groupId());
        Q_UNUSED(refused) // then the file stays the saver's, as with any editor
    }
#endif
    return true;
}
