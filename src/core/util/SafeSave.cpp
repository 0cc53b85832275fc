#include "core/util/SafeSave.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QSaveFile>
#endif

namespace {

constexpr int MaxLinkDepth = 40;
constexpr char TemporaryMark[] = ".save-";
constexpr int RandomLength = 6;
// Room for the mark, the dot and the random part within the usual 255-byte name limit.
constexpr qsizetype MaxStemBytes = 200;

bool fail(QString *errorMessage, const QString &path, const QString &reason)
{
    if (errorMessage) {
        *errorMessage = QCoreApplication::translate("TextFile", "Cannot save \"%1\": %2")
                            .arg(QDir::toNativeSeparators(path), reason);
    }
    return false;
}

// The start of every temporary name of target: "." + the name (cut short when long) + mark.
QByteArray temporaryPrefix(const QString &target)
{
    QByteArray stem = QFile::encodeName(target);
    if (stem.size() > MaxStemBytes) {
        qsizetype cut = MaxStemBytes;
        while (cut > 0 && (uchar(stem.at(cut)) & 0xC0) == 0x80) // not inside a UTF-8 sequence
            --cut;
        stem.truncate(cut);
    }
    return '.' + stem + TemporaryMark;
}

bool isRandomPart(const QByteArray &part)
{
    if (part.size() != RandomLength)
        return false;
    for (const char c : part) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

QByteArray randomPart()
{
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray part(RandomLength, Qt::Uninitialized);
    for (char &c : part)
        c = letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
    return part;
}

#ifdef Q_OS_UNIX

QString reasonOf(int error)
{
    return qt_error_string(error) + QLatin1Char('.');
}

// A save holds a lock on its temporary file until it is renamed or removed, so one that
// nobody holds was left by a save that was killed. Only regular files of this user that
// follow the pattern of this target are touched.
void removeStaleTemporaries(const QString &folder, const QString &targetName)
{
    const QByteArray folderPath = QFile::encodeName(folder) + '/';
    const QStringList candidates =
        QDir(folder).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : candidates) {
        if (!SafeSave::isTemporaryOf(name, targetName))
            continue;
        const QByteArray path = folderPath + QFile::encodeName(name);
        struct stat info;
        if (::lstat(path.constData(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid())
            continue;
        const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat opened;
        // Removed while the lock is held, so a save taking its new file sees it go.
        if (::fstat(fd, &opened) == 0 && opened.st_ino == info.st_ino && opened.st_dev == info.st_dev
            && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.constData());
        ::close(fd);
    }
}

// A new temporary file beside the target, locked. Returns its descriptor or -1 (errno set).
int createTemporary(SaveSystem &system, const QString &target, QByteArray *temporaryPath)
{
    const QFileInfo info(target);
    const QByteArray prefix = QFile::encodeName(info.absolutePath()) + '/' + temporaryPrefix(info.fileName());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray path = prefix + randomPart();
        // Private until written; the target's own permissions come last.
        const int fd = system.create(path, info.exists() ? 0600 : 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return -1;
        }
        ::flock(fd, LOCK_EX);
        // A cleaner of another save may have taken it in the moment before the lock.
        struct stat opened, named;
        if (::fstat(fd, &opened) == 0 && ::stat(path.constData(), &named) == 0
            && opened.st_ino == named.st_ino && opened.st_dev == named.st_dev) {
            *temporaryPath = path;
            return fd;
        }
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

// Writes bytes to the temporary file, makes them durable and gives the file its mode.
// Returns 0 or the error number.
int fillTemporary(SaveSystem &system, int fd, const QByteArray &bytes, const QFileInfo &info)
{
    const char *data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const qint64 written = system.write(fd, data, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return errno;
        if (written == 0)
            return ENOSPC;
        data += written;
        left -= written;
    }
    if (system.sync(fd) != 0)
        return errno;
    if (info.exists()) {
        struct stat old;
        if (::stat(QFile::encodeName(info.filePath()).constData(), &old) == 0)
            ::fchmod(fd, old.st_mode & 07777);
    }
    return 0;
}

// The folder's entry for the new file is made durable too; a failure here changes nothing
// the user can act on.
void syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

#endif

} // namespace

#ifdef Q_OS_UNIX

int SaveSystem::create(const QByteArray &path, int mode)
{
    return ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
}

qint64 SaveSystem::write(int fd, const char *data, qint64 size)
{
    return ::write(fd, data, size_t(size));
}

int SaveSystem::sync(int fd)
{
    return ::fsync(fd);
}

int SaveSystem::close(int fd)
{
    return ::close(fd);
}

int SaveSystem::rename(const QByteArray &from, const QByteArray &to)
{
    return ::rename(from.constData(), to.constData());
}

#else

int SaveSystem::create(const QByteArray &, int)
{
    return -1;
}

qint64 SaveSystem::write(int, const char *, qint64)
{
    return -1;
}

int SaveSystem::sync(int)
{
    return -1;
}

int SaveSystem::close(int)
{
    return -1;
}

int SaveSystem::rename(const QByteArray &, const QByteArray &)
{
    return -1;
}

#endif

SaveSystem &SaveSystem::real()
{
    static SaveSystem system;
    return system;
}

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

bool SafeSave::isTemporaryOf(const QString &name, const QString &target)
{
    const QByteArray prefix = temporaryPrefix(target);
    const QByteArray encoded = QFile::encodeName(name);
    return encoded.startsWith(prefix) && isRandomPart(encoded.mid(prefix.size()));
}

bool SafeSave::writeFile(const QString &path, const QByteArray &bytes, QString *errorMessage,
                         SaveSystem &system)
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
    // The owner's write bit is the read-only mark the reader shows, for an administrator too.
    if (info.exists() && (!info.isWritable() || !info.permission(QFileDevice::WriteOwner)))
        return fail(errorMessage, path, QStringLiteral("the file is read-only."));

#ifdef Q_OS_UNIX
    removeStaleTemporaries(info.absolutePath(), info.fileName());
    QByteArray temporary;
    const int fd = createTemporary(system, target, &temporary);
    if (fd < 0)
        return fail(errorMessage, path, reasonOf(errno));
    int error = fillTemporary(system, fd, bytes, info);
    // Some file systems report a failed write only when the file is closed.
    if (system.close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && system.rename(temporary, QFile::encodeName(target)) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.constData());
        return fail(errorMessage, path, reasonOf(error));
    }
    syncFolder(info.absolutePath());
    // The new file belongs to whoever saves; give it back to the old file's owner where
    // allowed (only an administrator may), as writing in place would have left it.
    if (info.exists() && (info.ownerId() != ::geteuid() || info.groupId() != ::getegid())) {
        const int refused = ::chown(QFile::encodeName(target).constData(), info.ownerId(), info.groupId());
        Q_UNUSED(refused) // then the file stays the saver's, as with any editor
    }
#else
    Q_UNUSED(system)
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
#endif
    return true;
}
