/*
 * Checks the small text helpers: splitting text into numbered fields, wildcard search, dropping
 * importance markers, doubling ampersands, tidying path names and claiming a name for a temporary
 * preview file. The first three run mainly from tables, where each row holds the input and the
 * expected result; the last two need real files, so they work in a temporary folder that is
 * removed when the test ends. Fields and search positions count from 1.
 */
#include "core/util/FieldSplitter.h"
#include "core/util/TextHelpers.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestTextHelpers : public QObject
{
    Q_OBJECT

private slots:
    void fields_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("field");
        const QString body = QStringLiteral("color: red; margin: 0}");
        QTest::addRow("first") << body << 2 << 1 << QStringLiteral("color: red");
        QTest::addRow("second") << body << 2 << 2 << QStringLiteral(" margin: 0}");
        QTest::addRow("past the count gives the last") << body << 2 << 3 << QStringLiteral(" margin: 0}");
        QTest::addRow("zero gives nothing") << body << 2 << 0 << QString();
        QTest::addRow("negative gives nothing") << body << 2 << -1 << QString();
        QTest::addRow("empty middle field") << QStringLiteral("a;;b") << 3 << 2 << QString();
        QTest::addRow("empty text") << QString() << 1 << 1 << QString();
        // With a single field the number is ignored, so 0 gives the whole text here though it
        // gives nothing once there are two fields.
        QTest::addRow("single field whatever n") << QStringLiteral("abc") << 1 << 0 << QStringLiteral("abc");
        QTest::addRow("trailing delimiter") << QStringLiteral("a;") << 2 << 2 << QString();
    }

    void fields()
    {
        QFETCH(QString, text);
        QFETCH(int, count);
        QFETCH(int, n);
        QFETCH(QString, field);
        FieldSplitter splitter;
        // CountFields must run first: it gives the splitter the text and delimiter that GetField,
        // which takes a number alone, works from.
        QCOMPARE(splitter.CountFields(text, QLatin1Char(';')), count);
        QCOMPARE(splitter.GetField(n), field);
    }

    // Both splitters are loaded before either is read, so state shared between objects would show:
    // the first would answer from the second's text.
    void twoSplittersDoNotMeet()
    {
        FieldSplitter a;
        FieldSplitter b;
        a.CountFields(QStringLiteral("x;y"), QLatin1Char(';'));
        b.CountFields(QStringLiteral("p|q|r"), QLatin1Char('|'));
        QCOMPARE(a.GetField(2), QStringLiteral("y"));
        QCOMPARE(b.GetField(3), QStringLiteral("r"));
    }

    // The start argument carries two things: its size is the position to search from, counted from
    // 1, and a minus sign asks for ASCII case to be ignored. The length of the match is returned
    // and start is overwritten with its position; both are 0 when nothing matches.
    void wildcard_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("position");
        const QString page = QStringLiteral("x<STYLE>a</Style>y<style>b</style>");
        const QString pattern = QStringLiteral("<style*</style>");
        QTest::addRow("first match ignoring case") << page << pattern << -1 << 16 << 2;
        // The first match begins at 2 and is 16 long, so the search resumes at 2 + 16 = 18,
        // negated to keep ignoring case, and finds the next tag at 19.
        QTest::addRow("next match from after the first") << page << pattern << -18 << 16 << 19;
        QTest::addRow("case-sensitive finds the second") << page << pattern << 1 << 16 << 19;
        QTest::addRow("start past the text") << page << pattern << -100 << 0 << 0;
        QTest::addRow("start zero") << page << pattern << 0 << 0 << 0;
        QTest::addRow("empty text") << QString() << pattern << 1 << 0 << 0;
        QTest::addRow("empty pattern") << page << QString() << 1 << 0 << 0;
        QTest::addRow("no closing part") << QStringLiteral("<style>a") << pattern << -1 << 0 << 0;
        // The star stops at the first closing tag: 7 + 1 + 8 = 16 characters, not the 25 up to the
        // last one.
        QTest::addRow("shortest match") << QStringLiteral("<style>a</style>b</style>") << pattern << -1 << 16 << 1;
        QTest::addRow("star matches nothing") << QStringLiteral("<style></style>") << pattern << -1 << 15 << 1;
        QTest::addRow("only ASCII letters fold") << QStringLiteral("\u00c9") << QStringLiteral("\u00e9") << -1 << 0 << 0;
        // The b that ends "ab" is already used by the part before the star, so it can't also serve
        // as the part after it.
        QTest::addRow("closing part may not overlap")
            << QStringLiteral("ab") << QStringLiteral("ab*b") << 1 << 0 << 0;
    }

    void wildcard()
    {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(int, position);
        QCOMPARE(FindWildcard(text, pattern, start), length);
        QCOMPARE(start, position);
    }

    void removeImportant_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        QTest::addRow("marker") << QStringLiteral("color: red !important") << QStringLiteral("color: red");
        QTest::addRow("spaced marker") << QStringLiteral("margin: 0 ! important") << QStringLiteral("margin: 0");
        QTest::addRow("upper case kept") << QStringLiteral("x: IMPORTANT") << QStringLiteral("x: IMPORTANT");
        QTest::addRow("every bang goes") << QStringLiteral("a!b!") << QStringLiteral("ab");
    }

    void removeImportant()
    {
        QFETCH(QString, text);
        QFETCH(QString, result);
        QCOMPARE(RemoveImportant(text), result);
    }

    void ampersands()
    {
        QCOMPARE(EscapeAmpersands(QStringLiteral("C:\\R&D\\a.css")), QStringLiteral("C:\\R&&D\\a.css"));
        QCOMPARE(UnescapeAmpersands(QStringLiteral("C:\\R&&D\\a.css")), QStringLiteral("C:\\R&D\\a.css"));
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

    // Each successful call creates the file it names, empty, which claims the name: the second
    // call finds csstemp1.htm taken and moves on to csstemp2.htm.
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
        // The link's target does not exist, so an existence check that follows links would call
        // the name free. Creating the file through it would then make victim.txt, which the check
        // below rules out.
        QVERIFY(QFile::link(target, dir.filePath(QStringLiteral("csstemp3.htm"))));
        QCOMPARE(MakePreviewTempFileName(dir.path()), dir.path() + QStringLiteral("/csstemp4.htm"));
        QVERIFY(!QFileInfo::exists(target));

        // A folder that does not exist yields an empty name rather than an endless search for a
        // free number.
        QCOMPARE(MakePreviewTempFileName(dir.filePath(QStringLiteral("no/such/folder"))), QString());
    }
};

QTEST_GUILESS_MAIN(TestTextHelpers)
#include "tst_texthelpers.moc"
