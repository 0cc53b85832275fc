/*
 * Pins down how ampersands are doubled and undoubled in captions and how path names are put into
 * full, tidy form. Each test slot calls the functions directly and compares whole strings; the
 * path test works on real files in a temporary folder, because the result depends on what exists
 * on disk. Its later steps rely on the file created at the start.
 */
#include "core/util/MenuCaption.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestMenuCaption : public QObject
{
    Q_OBJECT

private slots:
    void ampersands()
    {
        QCOMPARE(EscapeAmpersands(QStringLiteral("C:\\R&D\\a.css")), QStringLiteral("C:\\R&&D\\a.css"));
        QCOMPARE(UnescapeAmpersands(QStringLiteral("C:\\R&&D\\a.css")), QStringLiteral("C:\\R&D\\a.css"));
        // One pair collapses to a single ampersand and the odd one left over stays, so three give
        // two.
        QCOMPARE(UnescapeAmpersands(QStringLiteral("&&&")), QStringLiteral("&&"));
        QCOMPARE(EscapeAmpersands(QStringLiteral("&&")), QStringLiteral("&&&&"));
    }

    void expandLongPathName()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QDir(dir.path()).mkpath(QStringLiteral("Sub/Deep"));
        QFile file(dir.filePath(QStringLiteral("Sub/Deep/MixedCase.css")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const QString clean = dir.path() + QStringLiteral("/Sub/Deep/MixedCase.css");
        QCOMPARE(ExpandLongPathName(dir.path() + QStringLiteral("/Sub/./Deep/../Deep//MixedCase.css")), clean);
        QCOMPARE(ExpandLongPathName(dir.path() + QStringLiteral("/Sub/Deep/")),
                 dir.path() + QStringLiteral("/Sub/Deep/"));
        // A path that names nothing on disk comes back exactly as given, with its ".." still in
        // it.
        const QString missing = dir.path() + QStringLiteral("/Sub/../Nope.css");
        QCOMPARE(ExpandLongPathName(missing), missing);
        QCOMPARE(ExpandLongPathName(QStringLiteral("/")), QStringLiteral("/"));

        // Relative names become absolute.
        const QString old = QDir::currentPath();
        QDir::setCurrent(dir.path());
        QCOMPARE(ExpandLongPathName(QStringLiteral("Sub/Deep/MixedCase.css")), clean);
        QDir::setCurrent(old);

        // A link is named as stored, not followed.
        QVERIFY(QFile::link(clean, dir.filePath(QStringLiteral("link.css"))));
        QCOMPARE(ExpandLongPathName(dir.filePath(QStringLiteral("link.css"))), dir.path() + QStringLiteral("/link.css"));
    }
};

QTEST_GUILESS_MAIN(TestMenuCaption)
#include "tst_menucaption.moc"
