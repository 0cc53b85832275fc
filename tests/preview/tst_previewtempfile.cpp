/*
 * Checks that MakePreviewTempFileName creates an empty file under the next free numbered name in a
 * folder and returns an empty string if the folder does not exist. The files stay, so each call
 * moves on past the earlier ones.
 */
#include "core/preview/PreviewTempFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

class TestPreviewTempFile : public QObject
{
    Q_OBJECT

private slots:
    void previewTempFile()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString first = MakePreviewTempFileName(dir.path());
        QCOMPARE(first, dir.path() + QStringLiteral("/csstemp1.htm"));
        QVERIFY(QFileInfo::exists(first));
        QCOMPARE(QFileInfo(first).size(), 0);
        QCOMPARE(MakePreviewTempFileName(dir.path()), dir.path() + QStringLiteral("/csstemp2.htm"));

        // A planted link, even one pointing nowhere, is passed over and never written through.
        const QString target = dir.filePath(QStringLiteral("victim.txt"));
        // The link's target does not exist, so exists() would call this name free although it is
        // taken.
        QVERIFY(QFile::link(target, dir.filePath(QStringLiteral("csstemp3.htm"))));
        QCOMPARE(MakePreviewTempFileName(dir.path()), dir.path() + QStringLiteral("/csstemp4.htm"));
        QVERIFY(!QFileInfo::exists(target));

        QCOMPARE(MakePreviewTempFileName(dir.filePath(QStringLiteral("no/such/folder"))), QString());
    }
};

QTEST_GUILESS_MAIN(TestPreviewTempFile)
#include "tst_previewtempfile.moc"
