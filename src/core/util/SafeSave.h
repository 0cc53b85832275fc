#pragma once

#include <QByteArray>
#include <QString>

// The calls a save makes to the system, each returning -1 and setting errno on failure as
// the POSIX call it stands for does. A test puts in one that fails where it chooses.
class SaveSystem
{
public:
    virtual ~SaveSystem() = default;
    // Creates a new file (never opens an existing one) and returns its descriptor.
    virtual int create(const QByteArray &path, int mode);
    virtual qint64 write(int fd, const char *data, qint64 size);
    virtual int sync(int fd);
    virtual int close(int fd);
    virtual int rename(const QByteArray &from, const QByteArray &to);

    // The system itself.
    static SaveSystem &real();
};

// Writes a file so that it is either wholly replaced or left as it was: the bytes go to a
// temporary file beside the target, which is then renamed over it. A symbolic link stays
// a link and the file it points to is replaced; the file's permissions are kept.
class SafeSave
{
public:
    // Returns false and a message saying why when the file was not replaced. Temporary
    // files that an earlier save of the same file left behind (it was killed) go first.
    static bool writeFile(const QString &path, const QByteArray &bytes, QString *errorMessage,
                          SaveSystem &system = SaveSystem::real());

    // The file a write of path replaces: path itself, or where its links lead.
    static QString resolveTarget(const QString &path);

    // Whether name is that of a temporary file of a save of the file named target (file
    // names without folders).
    static bool isTemporaryOf(const QString &name, const QString &target);
};
