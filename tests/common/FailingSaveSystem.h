#pragma once

#include "core/util/SafeSave.h"

#include <QMetaType>

#include <cerrno>

// The system a save writes with, except that one call fails with the chosen error. A
// failing write may first write part of the bytes, as a disk that fills up does; a failing
// close still closes, as a file system that reports a lost write at close does.
class FailingSaveSystem : public SaveSystem
{
public:
    enum class Call { None, Create, Write, PartialWrite, Sync, Close, Rename };

    FailingSaveSystem(Call call, int error) : m_call(call), m_error(error) {}

    int create(const QByteArray &path, int mode) override
    {
        if (m_call == Call::Create)
            return failed();
        const int fd = SaveSystem::create(path, mode);
        if (fd >= 0)
            m_created = path;
        return fd;
    }
    qint64 write(int fd, const char *data, qint64 size) override
    {
        if (m_call == Call::Write || (m_call == Call::PartialWrite && m_wrote))
            return failed();
        if (m_call == Call::PartialWrite) {
            m_wrote = true;
            return SaveSystem::write(fd, data, qMax<qint64>(1, size / 2));
        }
        return SaveSystem::write(fd, data, size);
    }
    int sync(int fd) override { return m_call == Call::Sync ? failed() : SaveSystem::sync(fd); }
    int close(int fd) override
    {
        const int result = SaveSystem::close(fd);
        return m_call == Call::Close ? failed() : result;
    }
    int rename(const QByteArray &from, const QByteArray &to) override
    {
        return m_call == Call::Rename ? failed() : SaveSystem::rename(from, to);
    }

    // The temporary file the save made, if any.
    const QByteArray &created() const { return m_created; }

private:
    int failed()
    {
        errno = m_error;
        return -1;
    }

    Call m_call;
    int m_error;
    bool m_wrote = false;
    QByteArray m_created;
};

Q_DECLARE_METATYPE(FailingSaveSystem::Call)
