/*
 * Checks the bytes that a save produces, and that a failed save leaves files and document as they
 * were. One test hands styleSheetFileBytes a sheet built in memory; the others edit a
 * StyleDocument, and nearly all of these save it with SaveStyleDocument and read the file back to
 * compare it byte for byte. The reformatting layouts end lines with CR LF, while the as-written
 * layout has to give back the file's own text around an edit. Failures are injected through a
 * FailingSaveSystem passed to the save, or arise from the folders and permissions of the temporary
 * directory.
 */
#include "FailingSaveSystem.h"
#include "core/sheet/DocumentReader.h"
#include "core/sheet/DocumentSave.h"
#include "core/sheet/StyleDocument.h"
#include "core/util/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A file that cannot be opened gives a marker text instead of an empty array, so that it cannot
// pass for an empty file in a comparison.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// True only if the file took every byte. The QFile is closed when it goes out of scope, so the
// data is flushed before a caller opens the path again.
bool writeContents(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// One rule with an entry and one without, so that the EmptyRules argument makes a difference: Keep
// writes "EM { }" and Ignore leaves the rule out.
StyleSheet sampleSheet()
{
    StyleSheet sheet;
    sheet.rules.append(SelectorRule::makeRule(QStringLiteral("P"), {PropertyEntry(QStringLiteral("color=red"))}));
    sheet.rules.append(SelectorRule::makeRule(QStringLiteral("EM")));
    return sheet;
}

} // namespace

class TestDocumentSave : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void bytesKeepTheEncoding_data();
    void bytesKeepTheEncoding();
    void savesInTheEncodingRead_data();
    void savesInTheEncodingRead();
    void savesTheCommittedSheet();
    void saveAndSaveAs_data();
    void saveAndSaveAs();
    void failedSaveKeepsFileAndDocument_data();
    void failedSaveKeepsFileAndDocument();
    void asWrittenKeepsTheFile_data();
    void asWrittenKeepsTheFile();
    void asWrittenFollowsTheDocument_data();
    void asWrittenFollowsTheDocument();
    void oneValueChangedInALargeSheet();

private:
    // Replaced by init() before each row; the old object deletes its folder as it goes, so no file
    // reaches the next row.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestDocumentSave::init()
{
    // A new folder also matters to the failed saves, which compare the complete list of files in
    // it.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestDocumentSave::bytesKeepTheEncoding_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<TextEncoding>("encoding");
    QTest::addColumn<QByteArray>("expected");

    QTest::addRow("UTF-8") << QStringLiteral("\"\u00e9\"") << TextEncoding::Utf8
                           << QByteArray("B { content: \"\xc3\xa9\"; }\r\n");
    // The literal is split before the B, because B is a hexadecimal digit and would otherwise be
    // read as part of the escape "\xbf".
    QTest::addRow("UTF-8 with BOM") << QStringLiteral("x") << TextEncoding::Utf8Bom
                                    << QByteArray("\xef\xbb\xbf" "B { content: x; }\r\n");
    // The length is given because the text contains zero bytes, at which a plain literal would
    // end. It is 2 bytes of BOM and 19 characters of 2 bytes each, 40 in all.
    QTest::addRow("UTF-16LE") << QStringLiteral("x") << TextEncoding::Utf16LE
                              << QByteArray("\xff\xfe" "B\0 \0{\0 \0c\0o\0n\0t\0e\0n\0t\0:\0 \0x\0;\0 \0}\0\r\0\n\0", 40);
    // Both characters exist in this code page, e acute as E9 and the euro sign as 80, so they are
    // written as single bytes and not as escapes.
    QTest::addRow("Windows-1252") << QStringLiteral("\"\u00e9\u20ac\"") << TextEncoding::Windows1252
                                  << QByteArray("B { content: \"\xe9\x80\"; }\r\n");
    // Characters the file's code page lacks would become "?": they are written as escapes.
    QTest::addRow("Windows-1252, escaped") << QStringLiteral("\"\u2192\U0001F600\"") << TextEncoding::Windows1252
                                           << QByteArray("B { content: \"\\2192 \\1F600 \"; }\r\n");
}

// In the escaped row U+1F600 has to come out as one escape, though QString holds it as two UTF-16
// units. The space after each escape ends it, so that a following character is not read as one
// more hexadecimal digit.
void TestDocumentSave::bytesKeepTheEncoding()
{
    QFETCH(QString, value);
    QFETCH(TextEncoding, encoding);
    QFETCH(QByteArray, expected);
    StyleSheet sheet;
    sheet.rules.append(SelectorRule::makeRule(QStringLiteral("B"), {PropertyEntry::fromNameValue(QStringLiteral("content"), value)}));
    // The sheet was built in memory and has no source text, so the encoding argument alone decides
    // the BOM and the bytes.
    const QByteArray bytes = styleSheetFileBytes(sheet, Layout::SingleLine, EmptyRules::Ignore, encoding);
    QCOMPARE(bytes, expected);
}

void TestDocumentSave::savesInTheEncodingRead_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("saved");

    QTest::addRow("UTF-8") << QByteArray("p{content:\"\xc3\xa9\"}") << QByteArray("p { content: \"\xc3\xa9\"; margin: 0; }\r\n");
    QTest::addRow("UTF-8 with BOM") << QByteArray("\xef\xbb\xbfp{x:y}")
                                    << QByteArray("\xef\xbb\xbfp { x: y; margin: 0; }\r\n");
    // The saved literal is split before the digit 0, since "\00" would be read as one octal escape
    // and lose a byte. Its length is 2 bytes of BOM and 24 characters of 2 bytes, 50 in all.
    QTest::addRow("UTF-16LE") << QByteArray("\xff\xfep\0{\0x\0:\0y\0}\0", 14)
                              << QByteArray("\xff\xfep\0 \0{\0 \0x\0:\0 \0y\0;\0 \0m\0a\0r\0g\0i\0n\0:\0 \0"
                                            "0\0;\0 \0}\0\r\0\n\0", 50);
    // Starts from an empty rule. The edit gives it an entry, so EmptyRules::Ignore no longer
    // applies to it and it is written.
    QTest::addRow("UTF-16BE") << QByteArray("\xfe\xff\0p\0{\0}", 8)
                              << QByteArray("\xfe\xff\0p\0 \0{\0 \0m\0a\0r\0g\0i\0n\0:\0 \0"
                                            "0\0;\0 \0}\0\r\0\n", 38);
    // E9 80 followed by a quote is not valid UTF-8, so the file can only come back unchanged if it
    // was read as Windows-1252 and is saved as such.
    QTest::addRow("Windows-1252") << QByteArray("p{content:\"\xe9\x80\"}")
                                  << QByteArray("p { content: \"\xe9\x80\"; margin: 0; }\r\n");
}

// Opened, edited and saved: the file keeps its encoding and BOM.
void TestDocumentSave::savesInTheEncodingRead()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, saved);
    const QString path = m_dir->filePath(QStringLiteral("sheet.css"));
    QVERIFY(writeContents(path, file));
    StyleDocument document;
    QVERIFY(OpenDocument(document, path).opened());
    // No rule is chosen first: the edit goes to the one that is current after opening, and each of
    // these files has a single rule.
    document.SetPropertyValue(QStringLiteral("margin: "), QStringLiteral("0"));
    QVERIFY(document.isModified());
    QString error;
    // Saves under the name that opening stored in the document, as the Save command of a user
    // would, and not under the path variable.
    QVERIFY2(SaveStyleDocument(document, document.documentFileName(), Layout::SingleLine, EmptyRules::Ignore,
                               SaveKind::Save, &error),
             qPrintable(error));
    QCOMPARE(contents(path), saved);
}

// The current rule's lines are its working copy: what is saved is what the user sees.
void TestDocumentSave::savesTheCommittedSheet()
{
    StyleDocument document;
    document.replaceSheet(sampleSheet());
    document.setCurrentRule(0);
    document.SetPropertyValue(QStringLiteral("margin: "), QStringLiteral("0"));
    const QString path = m_dir->filePath(QStringLiteral("a.css"));
    QString error;
    // Nothing is committed by hand before this call, so the save itself has to take in the margin
    // just set in the current rule. EmptyRules::Keep makes the rule without entries appear as
    // well.
    QVERIFY2(SaveStyleDocument(document, path, Layout::SingleLine, EmptyRules::Keep, SaveKind::Save, &error),
             qPrintable(error));
    QCOMPARE(contents(path), QByteArray("P { color: red; margin: 0; }\r\nEM { }\r\n"));
}

// The two kinds differ here in one point: Save keeps the name of the source page and Save As
// clears it.
void TestDocumentSave::saveAndSaveAs_data()
{
    QTest::addColumn<SaveKind>("kind");
    QTest::addColumn<QString>("sourcePageAfter");
    QTest::addRow("Save") << SaveKind::Save << QStringLiteral("/w/page.htm");
    QTest::addRow("Save As") << SaveKind::SaveAs << QString();
}

void TestDocumentSave::saveAndSaveAs()
{
    QFETCH(SaveKind, kind);
    QFETCH(QString, sourcePageAfter);
    StyleDocument document;
    document.replaceSheet(sampleSheet());
    document.setSourcePageFileName(QStringLiteral("/w/page.htm"));
    // Sets the flag by hand, so that the check after the save shows the save clearing it and not a
    // flag that was never set.
    document.SetModified(true);
    const QString path = m_dir->filePath(QStringLiteral("new.css"));
    QString error;
    QVERIFY2(SaveStyleDocument(document, path, Layout::MultiLine, EmptyRules::Ignore, kind, &error),
             qPrintable(error));
    // EM is missing because EmptyRules::Ignore drops rules without entries.
    QCOMPARE(contents(path), QByteArray("P\r\n{\r\n\tcolor: red;\r\n}\r\n"));
    QVERIFY(!document.isModified());
    QCOMPARE(document.documentFileName(), path);
    QCOMPARE(document.sourcePageFileName(), sourcePageAfter);
    // The document has to store the time of the file as it is after the save, not the time from
    // before the write.
    QCOMPARE(document.documentFileTime(), QFileInfo(path).lastModified());
    // Needed beside the comparison above, because two invalid times would be equal too.
    QVERIFY(document.documentFileTime().isValid());
}

// Rows with Call::None need no injected error: the target itself cannot be saved to. In the others
// the named system call fails with the given errno value, and the reason is the system's text for
// it with a full stop.
void TestDocumentSave::failedSaveKeepsFileAndDocument_data()
{
    using Call = FailingSaveSystem::Call;
    QTest::addColumn<QString>("target");
    QTest::addColumn<Call>("call");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("reason");
    QTest::addRow("folder missing") << "missing/old.css" << Call::None << 0 << "the folder does not exist.";
    // old.css is a file, so it cannot be the folder of x.css; the message is the same as for a
    // folder that is not there.
    QTest::addRow("path through a file") << "old.css/x.css" << Call::None << 0 << "the folder does not exist.";
    QTest::addRow("folder at the target") << "folder.css" << Call::None << 0 << "a folder of that name exists.";
    QTest::addRow("read-only file") << "locked.css" << Call::None << 0 << "the file is read-only.";
    // Part of the data is written before the error, so the old file survives only if the new bytes
    // did not go straight into it.
    QTest::addRow("disk full") << "old.css" << Call::PartialWrite << ENOSPC << "No space left on device.";
    QTest::addRow("write error") << "old.css" << Call::Write << EIO << "Input/output error.";
    QTest::addRow("flush error") << "old.css" << Call::Sync << EIO << "Input/output error.";
    QTest::addRow("error at close") << "old.css" << Call::Close << EIO << "Input/output error.";
    // By this step the new content has been written in full, and the old file must still stand
    // untouched.
    QTest::addRow("rename across file systems") << "old.css" << Call::Rename << EXDEV << "Invalid cross-device link.";
    // The target does not exist beforehand, so the listing at the end also shows that no new.css
    // was left behind.
    QTest::addRow("no room for a new file") << "new.css" << Call::Create << ENOSPC << "No space left on device.";
}

// Save and Save As that fail leave every file byte for byte as it was, the document
// modified under its old name, and say why.
void TestDocumentSave::failedSaveKeepsFileAndDocument()
{
    QFETCH(QString, target);
    QFETCH(FailingSaveSystem::Call, call);
    QFETCH(int, error);
    QFETCH(QString, reason);
    const QString old = m_dir->filePath(QStringLiteral("old.css"));
    const QByteArray oldBytes("\xef\xbb\xbfP { color: red }\r\n");
    QVERIFY(writeContents(old, oldBytes));
    const QString locked = m_dir->filePath(QStringLiteral("locked.css"));
    QVERIFY(writeContents(locked, "locked\n"));
    // Takes away the write permission for everyone, which is what the "read-only file" row runs
    // into.
    QVERIFY(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("folder.css")));
    // Taken before the document is opened; after each failed save the document must still report
    // this time.
    const QDateTime oldTime = QFileInfo(old).lastModified();

    StyleDocument document;
    QVERIFY(OpenDocument(document, old).opened());
    // A real change to the content, so that old.css would differ from oldBytes if a failed save
    // had written to it.
    document.renameRule(0, QStringLiteral("EDITED"));
    document.SetModified(true);
    const QString path = m_dir->filePath(target);
    FailingSaveSystem system(call, error);
    // Both kinds run on the same document and the same failing system, so the second also starts
    // from the state that the first failure left.
    for (const SaveKind kind : {SaveKind::Save, SaveKind::SaveAs}) {
        QString message;
        QVERIFY(!SaveStyleDocument(document, path, Layout::AsWritten, EmptyRules::Ignore, kind, &message,
                                   Comments::Keep, system));
        // Both values go into one arg() call, which fills the markers in a single pass; a "%1"
        // inside the path would not be replaced.
        QCOMPARE(message, QStringLiteral("Cannot save \"%1\": %2").arg(QDir::toNativeSeparators(path), reason));
        QVERIFY(document.isModified());
        QCOMPARE(document.documentFileName(), old);
        QCOMPARE(document.documentFileTime(), oldTime);
        QCOMPARE(contents(old), oldBytes);
        QCOMPARE(contents(locked), QByteArray("locked\n"));
        QVERIFY(QFileInfo(m_dir->filePath(QStringLiteral("folder.css"))).isDir());
        // Hidden and system files are listed too, so a temporary file left by the save would show
        // up. The listing holds files only, which is why folder.css has its own check above.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name),
                 (QStringList{QStringLiteral("locked.css"), QStringLiteral("old.css")}));
    }
}

void TestDocumentSave::asWrittenKeepsTheFile_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("edit"); // margin: 0 on the first rule
    QTest::addColumn<QByteArray>("saved");

    // Adds an unedited row, whose expected result is the input itself.
    const auto same = [](const char *name, const QByteArray &bytes) {
        QTest::addRow("%s", name) << bytes << false << bytes;
    };
    same("BOM, CR LF mix, no final line end", QByteArray("\xef\xbb\xbf/* c */\r\np { a: b }\nq{c:d}\r"));
    same("character 0 and what follows", QByteArray("p{a:b}\0garbage\xff{", 17));
    // E9 directly before a quote is not valid UTF-8, and the byte has to come back as it was.
    same("not UTF-8", QByteArray("p{content:\"\xe9\"}\n"));
    same("UTF-16LE", QByteArray("\xff\xfep\0{\0x\0:\0y\0}\0", 14));
    // There is no rule at all here: the loop that shows each rule does nothing, and making rule 0
    // current must not add anything to the file.
    same("comments only", QByteArray("/* only */\n\n"));
    // The save passes EmptyRules::Ignore, yet the empty rules stay: in the as-written layout what
    // stood in the file is kept.
    same("empty rules and stray text", QByteArray("p {}\n\n} q { } @charset \"x\""));
    // The new entry takes the style of the rule: no spaces, a semicolon put after the old last
    // entry, and none after the new one.
    QTest::addRow("edited, minified") << QByteArray("p{content:\"x\"}q{a:b}") << true
                                      << QByteArray("p{content:\"x\";margin:0}q{a:b}");
    // Here the last entry had its semicolon, so the new one gets one too.
    QTest::addRow("edited, one line") << QByteArray("p { color: red; }\nq { a: b }\n") << true
                                      << QByteArray("p { color: red; margin: 0; }\nq { a: b }\n");
    // The new line takes the indentation and the CR LF of the lines around it. "top: 0" gains the
    // semicolon it now needs, and "margin: 0" ends without one as the last entry.
    QTest::addRow("edited, one property per line")
        << QByteArray("/* head */\r\np {\r\n    color: red; /* why */\r\n    top: 0\r\n}\r\n") << true
        << QByteArray("/* head */\r\np {\r\n    color: red; /* why */\r\n    top: 0;\r\n    margin: 0\r\n}\r\n");
    // The edit goes into the text before the zero character, and the bytes from there on are
    // carried over: 11 bytes and the 9 of ";margin:0" give 20.
    QTest::addRow("edited, character 0 after the text") << QByteArray("p{a:b}\0junk", 11) << true
                                                         << QByteArray("p{a:b;margin:0}\0junk", 20);
    QTest::addRow("edited, Windows-1252") << QByteArray("p{content:\"\xe9\"}") << true
                                          << QByteArray("p{content:\"\xe9\";margin:0}");
}

// Unedited, the file comes back byte for byte; edited, only what changed is new.
void TestDocumentSave::asWrittenKeepsTheFile()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, edit);
    QFETCH(QByteArray, saved);
    const QString path = m_dir->filePath(QStringLiteral("sheet.css"));
    QVERIFY(writeContents(path, file));
    StyleDocument document;
    QVERIFY(OpenDocument(document, path).opened());
    // Showing a rule and committing it back is no edit.
    for (int i = 0; i < document.ruleCount(); ++i)
        document.setCurrentRule(i);
    // The loop leaves the last rule current, while the edit is meant for the first.
    document.setCurrentRule(0);
    if (edit)
        document.SetPropertyValue(QStringLiteral("margin: "), QStringLiteral("0"));
    QString error;
    QVERIFY2(SaveStyleDocument(document, path, Layout::AsWritten, EmptyRules::Ignore, SaveKind::Save, &error),
             qPrintable(error));
    QCOMPARE(contents(path), saved);
}

// Each command has two expected results from the same sheet: the text in its own style, and the
// single-line layout, which drops blank lines and ends lines with CR LF.
void TestDocumentSave::asWrittenFollowsTheDocument_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("asWritten");
    QTest::addColumn<QByteArray>("singleLine");

    // What follows rule b in the file. Most commands leave it alone; rows that move something past
    // it or edit it spell the whole text out.
    const QByteArray tail = "\n@media print { c { z: 3 } }\n/* end */\n";
    const QByteArray singleTail = "@media print { c { z: 3 } }\r\n/* end */\r\n";
    QTest::addRow("nothing") << QString() << "/* a */\na { x: 1; }\n\n/* b */\nb {\n  y: 2;\n}" + tail
                             << "/* a */\r\na { x: 1; }\r\n/* b */\r\nb { y: 2; }\r\n" + singleTail;
    // The comment at the top of the file is the file's: it stays there.
    QTest::addRow("delete the first rule: the file's header stays") << "delete" << "/* a */\n\n/* b */\nb {\n  y: 2;\n}" + tail
                                                      << "/* a */\r\n/* b */\r\nb { y: 2; }\r\n" + singleTail;
    QTest::addRow("delete: its comment goes with it") << "delete second" << "/* a */\na { x: 1; }" + tail
                                                      << "/* a */\r\na { x: 1; }\r\n" + singleTail;
    QTest::addRow("move: its text and comment go with it")
        << "move" << QByteArray("/* a */\na { x: 1; }\n@media print { c { z: 3 } }\n\n/* b */\nb {\n  y: 2;\n}\n/* end */\n")
        << QByteArray("/* a */\r\na { x: 1; }\r\n@media print { c { z: 3 } }\r\n/* b */\r\nb { y: 2; }\r\n/* end */\r\n");
    QTest::addRow("move the first rule: the file's header stays")
        << "move first" << "/* a */\n\n/* b */\nb {\n  y: 2;\n}\na { x: 1; }" + tail
        << "/* a */\r\n/* b */\r\nb { y: 2; }\r\na { x: 1; }\r\n" + singleTail;
    QTest::addRow("rename") << "rename" << "/* a */\nA2 { x: 1; }\n\n/* b */\nb {\n  y: 2;\n}" + tail
                            << "/* a */\r\nA2 { x: 1; }\r\n/* b */\r\nb { y: 2; }\r\n" + singleTail;
    // Rule n is written on one line because a, the rule before it, is; b below it, with one entry
    // per line, does not count.
    QTest::addRow("new rule in the style of the one before")
        << "insert" << "/* a */\na { x: 1; }\nn { k: v; }\n\n/* b */\nb {\n  y: 2;\n}" + tail
        << "/* a */\r\na { x: 1; }\r\nn { k: v; }\r\n/* b */\r\nb { y: 2; }\r\n" + singleTail;
    QTest::addRow("item kept whole edited")
        << "verbatim" << QByteArray("/* a */\na { x: 1; }\n\n/* b */\nb {\n  y: 2;\n}\n@media screen { c { z: 4 } }\n/* end */\n")
        << QByteArray("/* a */\r\na { x: 1; }\r\n/* b */\r\nb { y: 2; }\r\n@media screen { c { z: 4 } }\r\n/* end */\r\n");
}

void TestDocumentSave::asWrittenFollowsTheDocument()
{
    QFETCH(QString, command);
    QFETCH(QByteArray, asWritten);
    QFETCH(QByteArray, singleLine);
    const QString path = m_dir->filePath(QStringLiteral("sheet.css"));
    QVERIFY(writeContents(path, "/* a */\na { x: 1; }\n\n/* b */\nb {\n  y: 2;\n}\n@media print { c { z: 3 } }\n/* end */\n"));
    StyleDocument document;
    QVERIFY(OpenDocument(document, path).opened());
    // The @media block counts as a rule, with index 2, which the "move" and "verbatim" commands
    // use. The comments are not rules of their own.
    QCOMPARE(document.ruleCount(), 3);
    // The empty command of the "nothing" row matches no branch and leaves the document as it was
    // opened.
    if (command == QLatin1String("delete"))
        document.removeRule(0);
    else if (command == QLatin1String("delete second"))
        document.removeRule(1);
    else if (command == QLatin1String("move"))
        document.moveRule(1, 2);
    else if (command == QLatin1String("move first"))
        document.moveRule(1, 0);
    else if (command == QLatin1String("rename"))
        document.renameRule(0, QStringLiteral("A2"));
    else if (command == QLatin1String("insert"))
        document.insertRule(1, SelectorRule::makeRule(QStringLiteral("n"), {PropertyEntry(QStringLiteral("k=v"))}));
    else if (command == QLatin1String("verbatim"))
        document.setVerbatimText(2, QStringLiteral("@media screen { c { z: 4 } }"));
    const StyleSheet &sheet = document.committedSheet();
    QCOMPARE(styleSheetFileBytes(sheet, Layout::AsWritten, EmptyRules::Ignore, TextEncoding::Utf8), asWritten);
    QCOMPARE(styleSheetFileBytes(sheet, Layout::SingleLine, EmptyRules::Ignore, TextEncoding::Utf8, Comments::Keep),
             singleLine);
}

// A version-control diff of the file shows the edited line and nothing else.
void TestDocumentSave::oneValueChangedInALargeSheet()
{
    QByteArray file;
    // Runs until the text reaches 1 MiB, so the number of rules follows from the size and is not
    // fixed.
    for (int i = 0; file.size() < 1024 * 1024; ++i) {
        // Each block holds traps for an edit that works on text: a selector list over two lines, a
        // semicolon inside a quoted url, a comment after an entry and a last entry without a
        // semicolon.
        file += "/* block " + QByteArray::number(i) + " */\n.item-" + QByteArray::number(i)
            + ",\n.item-" + QByteArray::number(i) + ":hover {\n  color: #" + QByteArray::number(i % 4096, 16)
            + ";\n  margin: 0 auto; /* centred */\n  background: url(\"a;b.png\")\n}\n";
        // Mixes in blocks that are kept whole, one after every fiftieth rule, so that rules lie
        // between pieces of text without entries of their own.
        if (i % 50 == 0)
            file += "@media (min-width: 576px) {\n  .item-" + QByteArray::number(i) + " { padding: 1px }\n}\n";
    }
    const QString path = m_dir->filePath(QStringLiteral("large.css"));
    QVERIFY(writeContents(path, file));
    StyleDocument document;
    QVERIFY(OpenDocument(document, path).opened());
    // A block kept whole has no property to set, so if the middle falls on one, the next rule is
    // taken. That is an ordinary rule, since two such blocks never stand side by side.
    const int middle = document.ruleCount() / 2 + (document.rule(document.ruleCount() / 2).isVerbatim() ? 1 : 0);
    document.setCurrentRule(middle);
    // The rule already has a margin, so this replaces "0 auto" and adds no line.
    document.SetPropertyValue(QStringLiteral("margin: "), QStringLiteral("1px"));
    QString error;
    QVERIFY2(SaveStyleDocument(document, path, Layout::AsWritten, EmptyRules::Ignore, SaveKind::Save, &error),
             qPrintable(error));
    const QList<QByteArray> before = file.split('\n');
    const QList<QByteArray> after = contents(path).split('\n');
    // Has to hold before the loop, which compares the lines index by index and would go wrong
    // after an added or lost line.
    QCOMPARE(after.size(), before.size());
    QList<int> changed;
    for (int i = 0; i < before.size(); ++i) {
        if (before.at(i) != after.at(i))
            changed << i;
    }
    QCOMPARE(changed.size(), 1);
    // The entry keeps its indentation, its semicolon and the comment after it; only the value is
    // new.
    QCOMPARE(after.at(changed.first()), QByteArray("  margin: 1px; /* centred */"));
}

QTEST_GUILESS_MAIN(TestDocumentSave)
#include "tst_documentsave.moc"
