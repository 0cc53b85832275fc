/*
 * Checks how the lines of a preview page become bytes and how those are saved: a plain file is
 * replaced or created, while a link, a folder or an empty name is refused and reported as false.
 */
#include "core/preview/PreviewFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestPreviewFile : public QObject
{
    Q_OBJECT
private slots:
    void linesEndInCrLf();
    void replacesOwnFile();
    void recreatesMissingFile();
    void neverWritesThroughLink();
};

void TestPreviewFile::linesEndInCrLf()
{
    // Each entry gets a CRLF after it, the last included, and breaks already inside an entry pass
    // unchanged. The empty third entry accounts for the double CRLF.
    QCOMPARE(PreviewFile::pageBytes({QStringLiteral("<HTML>"), QStringLiteral("P\r\n{\r\n}"), QString(), QStringLiteral("é")}),
             QByteArray("<HTML>\r\nP\r\n{\r\n}\r\n\r\n\xc3\xa9\r\n"));
    QCOMPARE(PreviewFile::pageBytes({}), QByteArray());
}

void TestPreviewFile::replacesOwnFile()
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("csstemp1.htm"));
    QFile f(name);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Longer than the new page, so a save that did not cut the file would leave a tail to be read
    // below.
    f.write("a much longer old page than the new one");
    f.close();
    QVERIFY(PreviewFile::savePage(name, QByteArrayLiteral("new\r\n")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("new\r\n"));
}

void TestPreviewFile::recreatesMissingFile()
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("csstemp1.htm"));
    QVERIFY(PreviewFile::savePage(name, QByteArrayLiteral("x\r\n")));
    QFile f(name);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("x\r\n"));
    QVERIFY(!PreviewFile::savePage(QString(), QByteArrayLiteral("x\r\n")));
}

void TestPreviewFile::neverWritesThroughLink()
{
#ifdef Q_OS_UNIX
    QTemporaryDir dir;
    const QString victim = dir.filePath(QStringLiteral("victim.txt"));
    QFile v(victim);
    QVERIFY(v.open(QIODevice::WriteOnly));
    v.write("keep");
    v.close();
    const QString name = dir.filePath(QStringLiteral("csstemp1.htm"));
    // The target comes first: name becomes a link to victim, so a plain open and write on name
    // would change the other file.
    QVERIFY(QFile::link(victim, name));
    QVERIFY(!PreviewFile::savePage(name, QByteArrayLiteral("overwritten\r\n")));
    QVERIFY(v.open(QIODevice::ReadOnly));
    QCOMPARE(v.readAll(), QByteArray("keep"));

    // A folder in the way is not written either.
    const QString folder = dir.filePath(QStringLiteral("csstemp2.htm"));
    QVERIFY(QDir().mkdir(folder));
    QVERIFY(!PreviewFile::savePage(folder, QByteArrayLiteral("x\r\n")));
#else
    QSKIP("symbolic links are a Unix matter here");
#endif
}

// These tests need no event loop, so no application object is created.
QTEST_APPLESS_MAIN(TestPreviewFile)
#include "tst_previewfile.moc"
