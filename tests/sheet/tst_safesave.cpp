#include "util/SafeSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void put(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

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
    void leavesNoTemporaryFiles();
    void refusesDevices();
    void refusesReadOnlyFiles();
    void keepsTheOwner();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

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
    QVERIFY(QFile::link(m_dir->filePath(QStringLiteral("loop.css")), m_dir->filePath(QStringLiteral("loop.css"))));

    QString error;
    QVERIFY(!SafeSave::writeFile(m_dir->filePath(name), "new", &error));
    QVERIFY2(error.contains(reason), qPrintable(error));
    QVERIFY2(error.contains(QDir::toNativeSeparators(m_dir->filePath(name))), qPrintable(error));
    QCOMPARE(contents(m_dir->filePath(QStringLiteral("plain.txt"))), QByteArray("old"));
    QVERIFY(QFileInfo(m_dir->filePath(QStringLiteral("dir.css"))).isDir());
}

void TestSafeSave::leavesNoTemporaryFiles()
{
    const QString path = m_dir->filePath(QStringLiteral("a.css"));
    QString error;
    QVERIFY(SafeSave::writeFile(path, "x", &error));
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
    QVERIFY(!QFileInfo(QStringLiteral("/dev/null")).isFile());
}

// Renaming would replace a read-only file; it stays as it is, as writing into it would.
void TestSafeSave::refusesReadOnlyFiles()
{
#ifdef Q_OS_UNIX
    if (::geteuid() == 0)
        QSKIP("an administrator may write any file");
#endif
    const QString path = m_dir->filePath(QStringLiteral("a.css"));
    put(path, "old");
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    QString error;
    QVERIFY(!SafeSave::writeFile(path, "new", &error));
    QVERIFY2(error.contains(QLatin1String("read-only")), qPrintable(error));
    QCOMPARE(contents(path), QByteArray("old"));
}

void TestSafeSave::keepsTheOwner()
{
#ifdef Q_OS_UNIX
    if (::geteuid() != 0)
        QSKIP("only an administrator can give a file to someone else");
    const QString path = m_dir->filePath(QStringLiteral("a.css"));
    put(path, "old");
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

QTEST_GUILESS_MAIN(TestSafeSave)
#include "tst_safesave.moc"
