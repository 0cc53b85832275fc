/*
 * Checks that a save either replaces a file completely or leaves it as it was, with no stray files
 * beside it. Each test works in a fresh temporary folder made by init(), puts files there, calls
 * SafeSave::writeFile and then looks at contents, permissions and the folder's listing. Failures
 * come from real obstacles on disk, from a SaveSystem that makes one chosen call fail, or from a
 * child process that kills itself in the middle of a write. The tests that need POSIX calls are
 * skipped elsewhere.
 */
#include "FailingSaveSystem.h"
#include "core/util/SafeSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

QByteArray contents(const QString &path)
{
    // A file that cannot be opened gives a marker text, so a missing file does not pass for an
    // empty one.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void put(const QString &path, const QByteArray &bytes)
{
    // The file is closed when this function returns, so the bytes are written out before the
    // caller goes on. A failed QVERIFY ends put, not the test that called it.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QStringList filesIn(const QString &folder)
{
    // Hidden is needed because the temporary files start with a dot. The order by name lets the
    // result be compared with a sorted list.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

#ifdef Q_OS_UNIX
// A save that dies by SIGKILL halfway through writing its bytes.
class KilledSaveSystem : public SaveSystem
{
public:
    qint64 write(int fd, const char *data, qint64 size) override
    {
        // Half of the bytes really reach the file. SIGKILL cannot be caught, so no destructor or
        // clean-up code runs afterwards and the temporary file stays behind, as it would after a
        // crash.
        SaveSystem::write(fd, data, size / 2);
        ::kill(::getpid(), SIGKILL);
        return -1;
    }
};
#endif

} // namespace

class TestSafeSave : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void createsAndReplaces();
    void keepsPermissions();
    void writesThroughSymbolicLinks();
    void failureLeavesTheOldFile_data();
    void failureLeavesTheOldFile();
    void failedCallLeavesTheOldFile_data();
    void failedCallLeavesTheOldFile();
    void leavesNoTemporaryFiles();
    void temporaryNames_data();
    void temporaryNames();
    void removesTemporariesOfKilledSaves();
    void keepsOtherFilesAndSavesInProgress();
    void longNames();
    void refusesDevices();
    void refusesReadOnlyFiles();
    void keepsTheOwner();

private:
    // Held by pointer so that init() can replace it: assigning a new folder destroys the old one,
    // which deletes that folder with all it holds.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Qt Test calls this before each test and before each row of a data-driven one, so no row sees the
// files of another.
void TestSafeSave::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestSafeSave::createsAndReplaces()
{
    const QString path = m_dir->filePath(QStringLiteral("a.css"));
    QString error;
    QVERIFY2(SafeSave::writeFile(path, "P { }\r\n", &error), qPrintable(error));
    QCOMPARE(contents(path), QByteArray("P { }\r\n"));
    QVERIFY(SafeSave::writeFile(path, "B { }\r\n", &error));
    QCOMPARE(contents(path), QByteArray("B { }\r\n"));
}

void TestSafeSave::keepsPermissions()
{
    const QString path = m_dir->filePath(QStringLiteral("a.css"));
    put(path, "old");
    // Mode 0604 gives others more than the group, which a newly created file would hardly get by
    // default, so a match means the mode was carried over.
    const QFile::Permissions unusual = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther;
    QVERIFY(QFile::setPermissions(path, unusual));
    QString error;
    QVERIFY2(SafeSave::writeFile(path, "new", &error), qPrintable(error));
    QCOMPARE(contents(path), QByteArray("new"));
    // The "user" bits describe the process, not the file.
    const QFile::Permissions fileBits(0x7000 | 0x0070 | 0x0007);
    QCOMPARE(QFileInfo(path).permissions() & fileBits, unusual);
}

void TestSafeSave::writesThroughSymbolicLinks()
{
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("real")));
    const QString target = m_dir->filePath(QStringLiteral("real/site.css"));
    const QString link = m_dir->filePath(QStringLiteral("link.css"));
    const QString linkToLink = m_dir->filePath(QStringLiteral("link2.css"));
    put(target, "old");
    // The chain is link2.css, link.css, real/site.css. The relative target counts from the link's
    // own folder, not from the working directory. Renaming over either link would turn it into a
    // plain file, which the isSymLink checks below would catch.
    QVERIFY(QFile::link(QStringLiteral("real/site.css"), link)); // relative, as users make them
    QVERIFY(QFile::link(link, linkToLink));

    QString error;
    QVERIFY2(SafeSave::writeFile(linkToLink, "new", &error), qPrintable(error));
    QVERIFY(QFileInfo(link).isSymLink());
    QVERIFY(QFileInfo(linkToLink).isSymLink());
    QCOMPARE(contents(target), QByteArray("new"));
    QCOMPARE(SafeSave::resolveTarget(linkToLink), target);
}

void TestSafeSave::failureLeavesTheOldFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");

    QTest::addRow("folder does not exist") << QStringLiteral("missing/a.css") << QStringLiteral("folder does not exist");
    QTest::addRow("path through a file") << QStringLiteral("plain.txt/a.css") << QStringLiteral("folder does not exist");
    QTest::addRow("folder at the target") << QStringLiteral("dir.css") << QStringLiteral("folder");
    QTest::addRow("link loop") << QStringLiteral("loop.css") << QStringLiteral("symbolic links");
}

void TestSafeSave::failureLeavesTheOldFile()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    put(m_dir->filePath(QStringLiteral("plain.txt")), "old");
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("dir.css")));
    // A link that points to itself can never be resolved. All three obstacles are made for every
    // row, so the checks at the end hold whichever name was tried.
    QVERIFY(QFile::link(m_dir->filePath(QStringLiteral("loop.css")), m_dir->filePath(QStringLiteral("loop.css"))));

    QString error;
    QVERIFY(!SafeSave::writeFile(m_dir->filePath(name), "new", &error));
    QVERIFY2(error.contains(reason), qPrintable(error));
    // The message has to name the path the caller gave, in the platform's separators.
    QVERIFY2(error.contains(QDir::toNativeSeparators(m_dir->filePath(name))), qPrintable(error));
    QCOMPARE(contents(m_dir->filePath(QStringLiteral("plain.txt"))), QByteArray("old"));
    QVERIFY(QFileInfo(m_dir->filePath(QStringLiteral("dir.css"))).isDir());
}

void TestSafeSave::failedCallLeavesTheOldFile_data()
{
    using Call = FailingSaveSystem::Call;
    QTest::addColumn<Call>("call");
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("existing");
    QTest::addColumn<QString>("reason");

    // The last column is compared in full, not as a fragment. The wording is that of glibc for
    // these errno values with a full stop added, and another C library may word some of them
    // differently.
    QTest::addRow("no room for the temporary file") << Call::Create << ENOSPC << true << "No space left on device.";
    QTest::addRow("folder not writable") << Call::Create << EACCES << true << "Permission denied.";
    QTest::addRow("read-only file system") << Call::Create << EROFS << false << "Read-only file system.";
    QTest::addRow("disk full at once") << Call::Write << ENOSPC << true << "No space left on device.";
    QTest::addRow("disk full halfway") << Call::PartialWrite << ENOSPC << true << "No space left on device.";
    QTest::addRow("disk full halfway, new file") << Call::PartialWrite << ENOSPC << false << "No space left on device.";
    QTest::addRow("quota exceeded halfway") << Call::PartialWrite << EDQUOT << true << "Disk quota exceeded.";
    QTest::addRow("write error") << Call::Write << EIO << true << "Input/output error.";
    QTest::addRow("flush error") << Call::Sync << EIO << true << "Input/output error.";
    QTest::addRow("error reported at close") << Call::Close << EIO << true << "Input/output error.";
    QTest::addRow("rename across file systems") << Call::Rename << EXDEV << true << "Invalid cross-device link.";
    QTest::addRow("rename error, new file") << Call::Rename << EIO << false << "Input/output error.";
    QTest::addRow("target busy") << Call::Rename << EBUSY << true << "Device or resource busy.";
}

// Whichever call fails, the file is as it was (or still absent), nothing is left beside
// it, and the message names the file and the system's reason.
void TestSafeSave::failedCallLeavesTheOldFile()
{
#ifdef Q_OS_UNIX
    QFETCH(FailingSaveSystem::Call, call);
    QFETCH(int, error);
    QFETCH(bool, existing);
    QFETCH(QString, reason);
    const QString path = m_dir->filePath(QStringLiteral("a.css"));
    const QByteArray old("P { color: red }\r\n\xe9");
    if (existing) {
        put(path, old);
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    }
    const QDateTime before = QFileInfo(path).lastModified();

    FailingSaveSystem system(call, error);
    QString message;
    QVERIFY(!SafeSave::writeFile(path, QByteArray(100000, 'n'), &message, system));
    // Both values go into one arg call, so a "%1" or "%2" inside the path would not be replaced in
    // turn.
    QCOMPARE(message, QStringLiteral("Cannot save \"%1\": %2").arg(QDir::toNativeSeparators(path), reason));
    if (existing) {
        QCOMPARE(contents(path), old);
        // Equal bytes alone would not show a file that was rewritten with its old contents; the
        // time does.
        QCOMPARE(QFileInfo(path).lastModified(), before);
        QCOMPARE(QFileInfo(path).permissions() & QFile::Permissions(0x7077),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        QCOMPARE(filesIn(m_dir->path()), QStringList{QStringLiteral("a.css")});
    } else {
        QCOMPARE(filesIn(m_dir->path()), QStringList());
    }
    // Shows that the save got as far as making a temporary file, so the clean listing above means
    // it was removed. When Create itself fails there is nothing to record.
    if (call != FailingSaveSystem::Call::Create)
        QVERIFY(!system.created().isEmpty());

    // The same save with nothing failing goes through.
    QVERIFY2(SafeSave::writeFile(path, "new", &message), qPrintable(message));
    QCOMPARE(contents(path), QByteArray("new"));
    QCOMPARE(filesIn(m_dir->path()), QStringList{QStringLiteral("a.css")});
#else
    QSKIP("the system calls of POSIX only");
#endif
}

void TestSafeSave::leavesNoTemporaryFiles()
{
    const QString path = m_dir->filePath(QStringLiteral("a.css"));
    QString error;
    QVERIFY(SafeSave::writeFile(path, "x", &error));
    // a.css is a file here, so nothing can be saved below it.
    QVERIFY(!SafeSave::writeFile(m_dir->filePath(QStringLiteral("a.css/b.css")), "y", &error));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{QStringLiteral("a.css")});
}

void TestSafeSave::refusesDevices()
{
    if (!QFileInfo::exists(QStringLiteral("/dev/null")))
        QSKIP("no /dev/null here");
    QString error;
    QVERIFY(!SafeSave::writeFile(QStringLiteral("/dev/null"), "x", &error));
    QVERIFY2(error.contains(QLatin1String("not a regular file")), qPrintable(error));
    // For an administrator a rename over /dev/null would succeed and put a plain file in its place
    // for the whole system, so the device is looked at once more.
    QVERIFY(!QFileInfo(QStringLiteral("/dev/null")).isFile());
}

// Renaming would replace a read-only file; it stays as it is, as writing into it would,
// for an administrator too.
void TestSafeSave::refusesReadOnlyFiles()
{
    const QString path = m_dir->filePath(QStringLiteral("a.css"));
    put(path, "old");
    // Mode 0444. The permission bits do not stop an administrator from opening the file, so the
    // refusal has to come from looking at them.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    QString error;
    QVERIFY(!SafeSave::writeFile(path, "new", &error));
    QVERIFY2(error.contains(QLatin1String("read-only")), qPrintable(error));
    QCOMPARE(contents(path), QByteArray("old"));
}

void TestSafeSave::temporaryNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("temporary");

    // The accepted shape is a dot, the target's name, ".save-" and exactly six letters or digits.
    // The rows below each break one part of it.
    QTest::addRow("ours") << ".a.css.save-Ab3xY9" << "a.css" << true;
    QTest::addRow("another file's") << ".b.css.save-Ab3xY9" << "a.css" << false;
    QTest::addRow("a longer name's") << ".a.css.bak.save-Ab3xY9" << "a.css" << false;
    QTest::addRow("not hidden") << "a.css.save-Ab3xY9" << "a.css" << false;
    QTest::addRow("random part too short") << ".a.css.save-Ab3xY" << "a.css" << false;
    QTest::addRow("random part too long") << ".a.css.save-Ab3xY90" << "a.css" << false;
    QTest::addRow("not a letter or digit") << ".a.css.save-Ab3x-9" << "a.css" << false;
    QTest::addRow("the target itself") << "a.css" << "a.css" << false;
    QTest::addRow("hidden target") << "..a.save-000000" << ".a" << true;
    QTest::addRow("non-ASCII") << ".\u00e9t\u00e9.css.save-zzzzzz" << "\u00e9t\u00e9.css" << true;
    // 150 letters of two bytes each and four of one. The first row below keeps 100 letters, 200
    // bytes, which with the dot and the 12 bytes of ".save-abcdef" makes 213 and stays below the
    // usual limit of 255.
    const QString longName = QString(150, QChar(0x00e9)) + QStringLiteral(".css"); // 304 bytes
    QTest::addRow("long name, cut short")
        << QLatin1Char('.') + QString(100, QChar(0x00e9)) + QStringLiteral(".save-abcdef") << longName << true;
    // One letter less is refused: a cut name counts when it is cut exactly where this target's
    // would be.
    QTest::addRow("long name, another cut")
        << QLatin1Char('.') + QString(99, QChar(0x00e9)) + QStringLiteral(".save-abcdef") << longName << false;
}

void TestSafeSave::temporaryNames()
{
    QFETCH(QString, name);
    QFETCH(QString, target);
    QFETCH(bool, temporary);
    QCOMPARE(SafeSave::isTemporaryOf(name, target), temporary);
}

// A save killed while it writes leaves the old file whole and a temporary file beside it;
// the next save of that file removes it.
void TestSafeSave::removesTemporariesOfKilledSaves()
{
#ifdef Q_OS_UNIX
    const QString path = m_dir->filePath(QStringLiteral("a.css"));
    put(path, "old");
    // The first round leaves a temporary file; the second removes it and leaves its own. So two
    // files remain afterwards, where three would mean that nothing was cleaned up.
    for (int round = 0; round < 2; ++round) {
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            KilledSaveSystem system;
            // The kill happens inside this call. Should it return, _exit ends the child without
            // running destructors or exit handlers, which would delete the parent's folder, and
            // the parent then fails on WIFSIGNALED.
            SafeSave::writeFile(path, QByteArray(1 << 20, 'n'), nullptr, system);
            ::_exit(0);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    }
    QCOMPARE(contents(path), QByteArray("old"));
    // The second save removed what the first left before it was killed in turn.
    const QStringList left = filesIn(m_dir->path());
    QCOMPARE(left.size(), 2);
    for (const QString &name : left)
        QVERIFY2(name == QLatin1String("a.css") || SafeSave::isTemporaryOf(name, QStringLiteral("a.css")), qPrintable(name));

    QString error;
    QVERIFY2(SafeSave::writeFile(path, "new", &error), qPrintable(error));
    QCOMPARE(contents(path), QByteArray("new"));
    QCOMPARE(filesIn(m_dir->path()), QStringList{QStringLiteral("a.css")});
#else
    QSKIP("POSIX processes only");
#endif
}

// Only our own abandoned temporaries of the file saved go: not those of other files, not
// look-alikes, not links, and not the file of a save still under way (it holds a lock).
void TestSafeSave::keepsOtherFilesAndSavesInProgress()
{
#ifdef Q_OS_UNIX
    const QString path = m_dir->filePath(QStringLiteral("a.css"));
    put(path, "old");
    // In order: a locked temporary, one of another file, a name without the dot, a random part of
    // eight characters, a symbolic link, and the target. Only ".a.css.save-Stale1", made below, is
    // to go.
    const QStringList kept = {QStringLiteral(".a.css.save-Busy01"), QStringLiteral(".b.css.save-Ab3xY9"),
                              QStringLiteral("a.css.save-Ab3xY9"), QStringLiteral(".a.css.save-toolong7"),
                              QStringLiteral(".a.css.save-Link01"), QStringLiteral("a.css")};
    for (const QString &name : {kept.at(0), kept.at(1), kept.at(2), kept.at(3), QStringLiteral(".a.css.save-Stale1")})
        put(m_dir->filePath(name), "temporary");
    put(m_dir->filePath(QStringLiteral("elsewhere")), "keep me");
    QVERIFY(QFile::link(m_dir->filePath(QStringLiteral("elsewhere")), m_dir->filePath(kept.at(4))));
    const int busy = ::open(QFile::encodeName(m_dir->filePath(kept.at(0))).constData(), O_RDONLY);
    QVERIFY(busy >= 0);
    // A flock lock belongs to the open file, not to the process, so it stands against a second
    // open in this same process and can play another program's save. The descriptor must stay open
    // until writeFile has returned.
    QCOMPARE(::flock(busy, LOCK_EX), 0);

    QString error;
    QVERIFY2(SafeSave::writeFile(path, "new", &error), qPrintable(error));
    ::close(busy);
    QStringList expected = kept;
    expected << QStringLiteral("elsewhere");
    expected.sort();
    QCOMPARE(filesIn(m_dir->path()), expected);
    QCOMPARE(contents(m_dir->filePath(QStringLiteral("elsewhere"))), QByteArray("keep me"));
#else
    QSKIP("POSIX locks only");
#endif
}

// 251 letters and ".css" make 255 bytes, and a dot and ".save-" with six characters would bring
// that to 268, so the temporary name has to be cut. The second save covers replacing as well as
// creating.
void TestSafeSave::longNames()
{
    // The longest name a file system takes: the temporary file's name must fit too.
    const QString path = m_dir->filePath(QString(251, QLatin1Char('a')) + QStringLiteral(".css"));
    QString error;
    QVERIFY2(SafeSave::writeFile(path, "one", &error), qPrintable(error));
    QVERIFY2(SafeSave::writeFile(path, "two", &error), qPrintable(error));
    QCOMPARE(contents(path), QByteArray("two"));
    QCOMPARE(filesIn(m_dir->path()).size(), 1);
}

void TestSafeSave::keepsTheOwner()
{
#ifdef Q_OS_UNIX
    if (::geteuid() != 0)
        QSKIP("only an administrator can give a file to someone else");
    const QString path = m_dir->filePath(QStringLiteral("a.css"));
    put(path, "old");
    // chown takes plain numbers, so no such accounts need to exist. A file newly made by this
    // process would belong to user 0, so finding these ids afterwards means the save gave the new
    // file the old owner and group.
    QVERIFY(::chown(QFile::encodeName(path).constData(), 12345, 23456) == 0);
    QString error;
    QVERIFY2(SafeSave::writeFile(path, "new", &error), qPrintable(error));
    const QFileInfo info(path);
    QCOMPARE(info.ownerId(), 12345u);
    QCOMPARE(info.groupId(), 23456u);
#else
    QSKIP("POSIX owners only");
#endif
}

// Runs with a QCoreApplication and needs no display.
QTEST_GUILESS_MAIN(TestSafeSave)
#include "tst_safesave.moc"
