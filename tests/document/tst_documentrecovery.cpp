// The recovery file: written soon after a change while the document is modified, removed
// when it is not, one per process, and read back into a modified document.
#include "core/session/DocumentRecovery.h"
#include "core/sheet/DocumentReader.h"
#include "core/sheet/DocumentSave.h"
#include "core/sheet/StyleDocument.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Rule 0 is body and rule 1 is h1; the tests below select, rename and remove them by these
// positions.
StyleSheet sampleSheet()
{
    StyleSheet sheet;
    sheet.rules << SelectorRule::makeRule(QStringLiteral("body"), {PropertyEntry(QStringLiteral("color=black"))});
    sheet.rules << SelectorRule::makeRule(QStringLiteral("h1"), {PropertyEntry(QStringLiteral("font-size=2em"))});
    return sheet;
}

// SetModified(false) comes last, so the document starts unmodified whatever the calls before it do
// to the flag. Rule 0 is selected because SetPropertyValue works on the current rule.
void openSample(StyleDocument &document)
{
    document.replaceSheet(sampleSheet());
    document.setDocumentFileName(QStringLiteral("/sites/main.css"));
    document.setEncoding(TextEncoding::Windows1252);
    document.setCurrentRule(0);
    document.SetModified(false);
}

} // namespace

class TestDocumentRecovery : public QObject
{
    Q_OBJECT

private slots:
    void writtenWhileModifiedAndRemovedWhenNot();
    void readsBackAsTheModifiedDocument_data();
    void readsBackAsTheModifiedDocument();
    void eachInstanceKeepsItsOwnFile();
    void recoveredSheetKeepsTheFileLayout();
    void unreadableFilesAreRefused_data();
    void unreadableFilesAreRefused();
};

void TestDocumentRecovery::writtenWhileModifiedAndRemovedWhenNot()
{
    // Declared first, so the folder outlives the recovery object that keeps its files there.
    QTemporaryDir dir;
    StyleDocument document;
    openSample(document);
    DocumentRecovery recovery(document, dir.path());
    QSignalSpy written(&recovery, &DocumentRecovery::written);
    // Watching an unmodified document must not create a file.
    QVERIFY(!QFile::exists(recovery.ownFile()));

    QElapsedTimer clock;
    clock.start();
    document.SetPropertyValue(QStringLiteral("color: "), QStringLiteral("red"));
    // The wait runs the event loop, which lets the delayed write happen. Its limit is longer than
    // the two seconds checked next, so a write after 2.5 seconds fails with that message and not
    // as a missing signal.
    QVERIFY(written.wait(3000));
    QVERIFY2(clock.elapsed() < 2000, "written within two seconds of the change");
    QVERIFY(QFile::exists(recovery.ownFile()));
    const auto recovered = readRecoveryFile(recovery.ownFile());
    QVERIFY(recovered);
    QVERIFY(recovered->sheetBytes.contains("color: red"));

    // Saving (the flag cleared) removes it at once.
    document.SetModified(false);
    // No event loop runs between clearing the flag and this check, so the removal cannot be left
    // to a timer.
    QVERIFY(!QFile::exists(recovery.ownFile()));

    // A later change is written again, and a clean end removes it.
    document.renameRule(1, QStringLiteral("h2"));
    // The rename has not been flushed, so the flag is set by hand; flush then writes the file
    // without waiting for the delay.
    document.SetModified(true);
    recovery.flush();
    QVERIFY(QFile::exists(recovery.ownFile()));
    // The name is kept so that the check after removeOwn does not depend on what ownFile gives by
    // then.
    const QString own = recovery.ownFile();
    recovery.removeOwn();
    QVERIFY(!QFile::exists(own));
}

// The name is stored as given: a full path and a bare name must both come back unchanged.
void TestDocumentRecovery::readsBackAsTheModifiedDocument_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("expectedName");
    QTest::newRow("a saved file keeps its name") << "/sites/main.css" << "/sites/main.css";
    QTest::newRow("an untitled sheet stays untitled") << "Untitled.css" << "Untitled.css";
}

// Recovered and saved as written, the sheet is what saving before the crash gave.
void TestDocumentRecovery::recoveredSheetKeepsTheFileLayout()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("site.css"));
    {
        // The inner block closes the file, so its bytes are on disk before OpenDocument reads
        // them.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // One rule is spread over lines with comments and the other is packed on one line, so
        // writing the sheet in a single fixed style would show in the comparison.
        file.write("/* site */\np {\n  color: navy; /* brand */\n}\nem{margin:0}\n");
    }
    StyleDocument document;
    QVERIFY(OpenDocument(document, path).opened());
    // No rule is selected here, so this relies on opening to make p the current rule.
    document.SetPropertyValue(QStringLiteral("color: "), QStringLiteral("red"));
    const QByteArray expected("/* site */\np {\n  color: red; /* brand */\n}\nem{margin:0}\n");
    QCOMPARE(recoverySheetBytes(document.committedSheet()), expected);

    RecoveredDocument recovered;
    recovered.fileName = path;
    // The bytes go straight into the structure, which tests the layout without a recovery file in
    // between.
    recovered.sheetBytes = recoverySheetBytes(document.committedSheet());
    StyleDocument again;
    loadRecoveredDocument(again, recovered);
    // Comments do not count as rules, so em is rule 1. Editing it shows that a recovered sheet can
    // be changed further and still keep the packed form, giving em{margin:1px}.
    again.setCurrentRule(1);
    again.SetPropertyValue(QStringLiteral("margin: "), QStringLiteral("1px"));
    QCOMPARE(styleSheetFileBytes(again.committedSheet(), Layout::AsWritten, EmptyRules::Keep, TextEncoding::Utf8),
             QByteArray("/* site */\np {\n  color: red; /* brand */\n}\nem{margin:1px}\n"));
}

void TestDocumentRecovery::readsBackAsTheModifiedDocument()
{
    QFETCH(QString, fileName);
    QFETCH(QString, expectedName);
    QTemporaryDir dir;
    QString path;
    StyleSheet edited;
    {
        // This block stands for the first run. The path and the edited sheet are declared outside
        // it because the second run is compared with them.
        StyleDocument document;
        openSample(document);
        document.setDocumentFileName(fileName);
        DocumentRecovery recovery(document, dir.path());
        document.SetPropertyValue(QStringLiteral("margin: "), QStringLiteral("0 auto"));
        document.removeRule(1);
        document.SetModified(true);
        recovery.flush();
        edited = document.committedSheet();
        path = recovery.ownFile();
        // Keep the file as a killed process would.
        QVERIFY(QFile::copy(path, path + QStringLiteral(".kept")));
    }
    // QFile::rename does not overwrite, so this succeeds only if the end of the block removed the
    // original. Afterwards the folder looks as it would after a crash: a recovery file with no
    // running owner.
    QVERIFY(QFile::rename(path + QStringLiteral(".kept"), path));

    StyleDocument restored;
    DocumentRecovery next(restored, dir.path());
    QCOMPARE(next.orphans(), QStringList{path});
    const auto recovered = readRecoveryFile(path);
    QVERIFY(recovered);
    loadRecoveredDocument(restored, *recovered);
    QCOMPARE(restored.committedSheet(), edited);
    QCOMPARE(restored.documentFileName(), expectedName);
    // Windows-1252 was set in openSample, and a new document is given no encoding here, so the
    // value has to come from the recovery file.
    QCOMPARE(int(restored.encoding()), int(TextEncoding::Windows1252));
    // The recovered text is not yet in the user's own file, so it must count as unsaved.
    QVERIFY(restored.isModified());
    QCOMPARE(restored.currentRule(), 0);
    next.discard(path);
    QVERIFY(next.orphans().isEmpty());
}

void TestDocumentRecovery::eachInstanceKeepsItsOwnFile()
{
    QTemporaryDir dir;
    StyleDocument first;
    StyleDocument second;
    openSample(first);
    openSample(second);
    DocumentRecovery one(first, dir.path());
    DocumentRecovery two(second, dir.path());
    // Both objects live in one process, so the process id alone would not tell their files apart.
    QVERIFY(one.ownFile() != two.ownFile());
    first.SetPropertyValue(QStringLiteral("color: "), QStringLiteral("red"));
    second.SetPropertyValue(QStringLiteral("color: "), QStringLiteral("blue"));
    one.flush();
    two.flush();
    QVERIFY(readRecoveryFile(one.ownFile())->sheetBytes.contains("red"));
    QVERIFY(readRecoveryFile(two.ownFile())->sheetBytes.contains("blue"));
    // A running instance's file is never offered to another.
    QVERIFY(one.orphans().isEmpty());
    QVERIFY(two.orphans().isEmpty());

    // A lock left alone by a process that is gone is cleared by the next start; the
    // locks of running instances stay.
    const QString stale = dir.filePath(QStringLiteral("999999-gone.lock"));
    {
        // The lock carries this machine's host name because a process id can only be checked on
        // the machine it belongs to. The id is chosen to match no running process.
        QFile lock(stale);
        QVERIFY(lock.open(QIODevice::WriteOnly));
        // The lock file's own form: process id, program name, host name.
        lock.write("999999\n" + QCoreApplication::applicationName().toUtf8() + '\n'
                   + QSysInfo::machineHostName().toUtf8() + '\n');
    }
    StyleDocument third;
    DocumentRecovery three(third, dir.path());
    QVERIFY(!QFile::exists(stale));
    // One lock remains for each of the three live objects, so the third start cleared the stale
    // one and left the other two alone.
    QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("*.lock")}, QDir::Files).size(), 3);
}

// The rows fail at different points: no data, text that does not parse, valid JSON with another
// format name, and the right format name in JSON that breaks off inside a string.
void TestDocumentRecovery::unreadableFilesAreRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not JSON") << QByteArray("body { color: red }");
    QTest::newRow("JSON of another kind") << QByteArray(R"({"format": "other", "sheet": "a{}"})");
    QTest::newRow("cut short") << QByteArray(R"({"format": "velmara-recovery", "sheet": "a{)");
}

void TestDocumentRecovery::unreadableFilesAreRefused()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("1-1.recovery")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Closing writes out the buffered bytes; otherwise the reader could find an empty file and the
    // other rows would pass for the wrong reason.
    file.close();
    QVERIFY(!readRecoveryFile(file.fileName()));
}

// No window is needed, but the application object is: the wait for the written signal runs its
// event loop.
QTEST_GUILESS_MAIN(TestDocumentRecovery)
#include "tst_documentrecovery.moc"
