/*
 * Encodes the page's lines and writes them over the page file. On Unix the file is opened, checked
 * and emptied through one descriptor, so the file checked is the file written.
 */
#include "core/preview/PreviewFile.h"

#include "core/sheet/StyleWriter.h"

#include <QFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace PreviewFile {

QByteArray pageBytes(const QStringList &lines)
{
    return joinLines(lines).toUtf8();
}

bool savePage(const QString &fileName, const QByteArray &bytes)
{
    if (fileName.isEmpty())
        return false;
    QFile file;
#ifdef Q_OS_UNIX
    const QByteArray native = QFile::encodeName(fileName);
    int fd = ::open(native.constData(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    // Gone (a cleaner of the temporary folder): made anew, again only if nobody else has.
    if (fd < 0 && errno == ENOENT)
        fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // The open above leaves out O_TRUNC, so a file refused here keeps its contents.
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
        ::close(fd);
        return false;
    }
    if (::ftruncate(fd, 0) != 0 || !file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
#else
    file.setFileName(fileName);
    if (!file.exists() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
#endif
    // write() may only fill a buffer; flush() brings out an error such as a full disk.
    return file.write(bytes) == bytes.size() && file.flush();
}

} // namespace PreviewFile
