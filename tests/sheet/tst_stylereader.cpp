/*
 * Writes small style sheets and web pages to a temporary folder, reads them by file name, and
 * checks both the sheet and the state the document is left in. The document tests first call
 * fillDocument, so that a value left over from the old state, or one lost in a failed read, shows
 * up; verifyUntouched compares with that same state. Other tests need no file and check web page
 * names, style element extraction, clipboard text, line splitting and the JSON dump.
 */
#include "SheetText.h"

#include "core/sheet/DocumentReader.h"
#include "core/sheet/PropertyLineModel.h"
#include "core/sheet/RuleListModel.h"
#include "core/sheet/SheetJson.h"
#include "core/sheet/StyleDocument.h"
#include "core/sheet/StyleReader.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestStyleReader : public QObject
{
    Q_OBJECT

private:
    // The slots share this folder, which goes with the test object, so two files that must exist
    // side by side need different names.
    QTemporaryDir m_dir;

    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        // QVERIFY returns without a value and so cannot be used in a function that returns a
        // string. qFatal ends the whole run, since the checks that follow would mean nothing
        // without the file.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write %s", qPrintable(path));
        file.write(bytes);
        return path;
    }

    // A document with state of its own, to see whether a read touched it.
    static void fillDocument(StyleDocument &doc, const QString &fileName)
    {
        // The encoding, the time and the page paths set here are values that reading the test
        // files does not give, so a leftover can be told from a fresh value.
        doc.replaceSheet(sheetOf({rule("OLD", {"color=red"})}));
        doc.setCurrentRule(0);
        doc.setDocumentFileName(fileName);
        doc.setSourcePageFileName(QStringLiteral("/pages/old.htm"));
        doc.setSourcePageFolder(QStringLiteral("/pages"));
        doc.setDocumentFileTime(QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5)));
        doc.setEncoding(TextEncoding::Windows1252);
        doc.SetModified(true);
    }

    static void verifyUntouched(StyleDocument &doc, const QString &fileName)
    {
        // These values repeat those of fillDocument and have to change along with them. A failing
        // QCOMPARE leaves this helper but not the calling test, which is still marked as failed.
        QCOMPARE(doc.sheet(), sheetOf({rule("OLD", {"color=red"})}));
        QCOMPARE(doc.currentRule(), 0);
        QCOMPARE(doc.documentFileName(), fileName);
        QCOMPARE(doc.sourcePageFileName(), QStringLiteral("/pages/old.htm"));
        QCOMPARE(doc.sourcePageFolder(), QStringLiteral("/pages"));
        QCOMPARE(doc.documentFileTime(), QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5)));
        QCOMPARE(doc.encoding(), TextEncoding::Windows1252);
        QVERIFY(doc.isModified());
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void webPageNames_data()
    {
        // The whole extension counts, whatever its case: x.asp is a web page and x.aspx is not. A
        // dot in a folder name, as in /a.htm/x, gives the file no extension.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("webPage");
        QTest::addRow("htm") << "/a/page.htm" << true;
        QTest::addRow("upper-case HTML") << "/a/PAGE.HTML" << true;
        QTest::addRow("shtm") << "x.shtm" << true;
        QTest::addRow("shtml") << "x.shtml" << true;
        QTest::addRow("asp") << "x.asp" << true;
        QTest::addRow("xml") << "x.xml" << true;
        QTest::addRow("css") << "x.css" << false;
        QTest::addRow("no extension") << "/a/html" << false;
        QTest::addRow("dot in folder only") << "/a.htm/x" << false;
        QTest::addRow("aspx is no web page") << "x.aspx" << false;
    }

    void webPageNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, webPage);
        QCOMPARE(isWebPageFileName(name), webPage);
    }

    void styleBlocks()
    {
        const QString page = QStringLiteral(
            "<html><head><STYLE>P {a: b}</STYLE></head>\r\n<body><style type=\"text/css\">"
            "<!--\r\nQ {c: d}\r\n-->\r\n</style></body></html>");
        const QString blocks = extractStyleBlocks(page);
        // The blocks keep their tags as written and are divided by a line break, while the markup
        // between them goes. Without a closed style element the result is empty, as the next two
        // checks show.
        QCOMPARE(blocks, QStringLiteral("<STYLE>P {a: b}</STYLE>\r\n<style type=\"text/css\"><!--\r\nQ {c: d}\r\n-->\r\n</style>"));
        QCOMPARE(extractStyleBlocks(QStringLiteral("<html><body>no style</body></html>")), QString());
        QCOMPARE(extractStyleBlocks(QStringLiteral("<style>unclosed")), QString());
    }

    void readsStyleSheetFile()
    {
        // The byte order mark must decide the encoding and not end up in the selector P. The two
        // bytes C3 A9 become the single character é.
        const QString path = write(QStringLiteral("plain.css"), "\xEF\xBB\xBF" "P {content: \"\xC3\xA9\"}\r\n");
        const SheetReadResult read = readSheetFile(path);
        QVERIFY(read.ok());
        QCOMPARE(read.encoding, TextEncoding::Utf8Bom);
        QCOMPARE(read.sheet, sheetOf({rule("P", {QStringLiteral("content=\"\u00e9\"")})}));
        QVERIFY(!read.fromWebPage);
        QCOMPARE(read.fullFileName, path);
        QCOMPARE(read.lastWriteTime, QFileInfo(path).lastModified());
    }

    void readsWindows1252File()
    {
        // E9 opens a longer UTF-8 sequence that 80 and the quote do not complete, so this is not
        // valid UTF-8. In Windows-1252 E9 is é and 80 is the euro sign, where Latin-1 would give a
        // control character.
        const QString path = write(QStringLiteral("latin.css"), "P {content: \"\xE9\x80\"}");
        const SheetReadResult read = readSheetFile(path);
        QCOMPARE(read.encoding, TextEncoding::Windows1252);
        QCOMPARE(read.sheet, sheetOf({rule("P", {QStringLiteral("content=\"\u00e9\u20ac\"")})}));
    }

    void readsUtf16File()
    {
        const QString text = QStringLiteral("P {a: \u00e9}");
        QByteArray bytes("\xFF\xFE", 2);
        // The low byte goes first, so P becomes 50 00. These zero bytes are halves of characters
        // and must not be taken for the character 0 that ends a text.
        for (QChar c : text)
            bytes += char(c.unicode() & 0xFF), bytes += char(c.unicode() >> 8);
        const SheetReadResult read = readSheetFile(write(QStringLiteral("wide.css"), bytes));
        QCOMPARE(read.encoding, TextEncoding::Utf16LE);
        QCOMPARE(read.sheet, sheetOf({rule("P", {QStringLiteral("a=\u00e9")})}));
    }

    void readOnlyFileIsMarked()
    {
        const QString path = write(QStringLiteral("locked.css"), "P {}");
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadUser);
        QVERIFY(readSheetFile(path).readOnly);
        // Giving the permission back tests the other answer and lets the folder be removed on
        // systems that do not delete read-only files.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QVERIFY(!readSheetFile(path).readOnly);
    }

    void openDocumentSetsState()
    {
        StyleDocument doc;
        // The testers follow the signals of both models and fail the test on an inconsistent
        // change, so they are attached before the document is filled and read.
        QAbstractItemModelTester rulesTester(doc.ruleModel());
        QAbstractItemModelTester linesTester(doc.propertyModel());
        fillDocument(doc, QStringLiteral("/old/name.css"));
        const QString path = write(QStringLiteral("open.css"), "P {a: b}\nQ {c: d}");
        const ReadOutcome outcome = OpenDocument(doc, path);
        QVERIFY(outcome.opened());
        QCOMPARE(outcome.fileName, path);
        QVERIFY(!outcome.readOnly);
        QCOMPARE(doc.sheet(), sheetOf({rule("P", {"a=b"}), rule("Q", {"c=d"})}));
        QCOMPARE(doc.currentRule(), 0);
        QCOMPARE(doc.propertyLines(), QStringList{QStringLiteral("a: b")});
        QCOMPARE(doc.documentFileName(), path);
        QVERIFY(doc.hasFileName());
        QCOMPARE(doc.sourcePageFileName(), QString());
        QCOMPARE(doc.sourcePageFolder(), QString());
        QCOMPARE(doc.documentFileTime(), QFileInfo(path).lastModified());
        QCOMPARE(doc.encoding(), TextEncoding::Utf8);
        QVERIFY(!doc.isModified());
    }

    void openTemplateStaysUntitled()
    {
        StyleDocument doc;
        fillDocument(doc, QStringLiteral("/old/name.css"));
        const QString path = write(QStringLiteral("Default.css"), "BODY {margin: 0}");
        // As a template the file gives its rules but neither its name nor its time.
        QVERIFY(OpenDocument(doc, path, OpenAs::Template).opened());
        QCOMPARE(doc.sheet(), sheetOf({rule("BODY", {"margin=0"})}));
        QCOMPARE(doc.documentFileName(), StyleDocument::UntitledName);
        QVERIFY(!doc.hasFileName());
        QVERIFY(!doc.documentFileTime().isValid());
        QVERIFY(!doc.isModified());
    }

    void failedReadLeavesDocumentAsItWas_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addRow("missing style sheet") << QStringLiteral("missing.css");
        QTest::addRow("missing web page") << QStringLiteral("missing.htm");
        QTest::addRow("a folder") << QStringLiteral("folder.css");
    }

    void failedReadLeavesDocumentAsItWas()
    {
        QFETCH(QString, name);
        // A folder with the name of a style sheet exists but cannot be opened as a file. mkpath
        // also succeeds when the folder is already there, so repeating it for each row does no
        // harm.
        QDir(m_dir.path()).mkpath(QStringLiteral("folder.css"));
        StyleDocument doc;
        fillDocument(doc, QStringLiteral("/old/name.css"));
        const ReadOutcome outcome = OpenDocument(doc, m_dir.filePath(name));
        QCOMPARE(outcome.status, ReadOutcome::Status::Failed);
        QVERIFY(outcome.errorText.contains(name));
        verifyUntouched(doc, QStringLiteral("/old/name.css"));
    }

    void webPageWithoutStyleLeavesDocumentAsItWas()
    {
        StyleDocument doc;
        fillDocument(doc, QStringLiteral("/old/name.css"));
        // The body holds text that would read as a rule, but it does not count outside a style
        // element. Both ways of opening must report this as NoStyleElement, which is distinct from
        // Failed.
        const QString path = write(QStringLiteral("plain.html"), "<html><body>P {a: b}</body></html>");
        QCOMPARE(OpenDocument(doc, path).status, ReadOutcome::Status::NoStyleElement);
        verifyUntouched(doc, QStringLiteral("/old/name.css"));
        QCOMPARE(OpenWebPage(doc, path).status, ReadOutcome::Status::NoStyleElement);
        verifyUntouched(doc, QStringLiteral("/old/name.css"));
    }

    void webPageGivesUntitledSheet()
    {
        StyleDocument doc;
        fillDocument(doc, QStringLiteral("/old/name.css"));
        const QString path = write(QStringLiteral("page.HTM"),
                                   "<html><head><STYLE>P {a: b}</STYLE>\r\n"
                                   "<style type=\"text/css\"><!--\r\nQ {c: d}\r\n--></style></head></html>");
        const ReadOutcome outcome = OpenDocument(doc, path);
        QVERIFY(outcome.opened());
        QVERIFY(outcome.fromWebPage);
        // Both style elements go into one sheet in page order. The page is noted as the source
        // page and not as the document's file, so the document stays untitled and has no file
        // time.
        QCOMPARE(doc.sheet(), sheetOf({rule("P", {"a=b"}), rule("Q", {"c=d"})}));
        QCOMPARE(doc.documentFileName(), StyleDocument::UntitledName);
        QCOMPARE(doc.sourcePageFileName(), path);
        QCOMPARE(doc.sourcePageFolder(), m_dir.path());
        QVERIFY(!doc.documentFileTime().isValid());
        QCOMPARE(doc.encoding(), TextEncoding::Utf8);
        QVERIFY(!doc.isModified());
        QCOMPARE(doc.currentRule(), 0);
    }

    void linesAndClipboard()
    {
        StyleDocument doc;
        fillDocument(doc, QStringLiteral("/old/name.css"));
        LoadSheetFromLines(doc, {QStringLiteral("H1,"), QStringLiteral("H2 {color: navy}")});
        QCOMPARE(doc.sheet(), sheetOf({rule("H1,H2", {"color=navy"})}));
        QCOMPARE(doc.documentFileName(), StyleDocument::UntitledName);
        QVERIFY(!doc.isModified());
        QVERIFY(!doc.documentFileTime().isValid());

        // Unlike the lines above, clipboard text marks the document as modified. It mixes \r\n, \n
        // and a lone \r, and the tags and comment markers must go whichever break stands beside
        // them.
        OpenFromClipboardText(doc, QStringLiteral("<style>\r\n<!--\nP {a: b}\r-->\n</style>"));
        QCOMPARE(doc.sheet(), sheetOf({rule("P", {"a=b"})}));
        QCOMPARE(doc.documentFileName(), StyleDocument::UntitledName);
        QVERIFY(doc.isModified());
        QCOMPARE(doc.currentRule(), 0);
    }

    void splitsLines()
    {
        // \r\n counts as one break, and so does a lone \r or \n. An empty line in the middle is
        // kept, a break at the end adds none, and character 0 ends the text, so the last case
        // loses b.
        QCOMPARE(splitTextLines(QStringLiteral("a\r\nb\rc\nd")),
                 (QStringList{"a", "b", "c", "d"}));
        QCOMPARE(splitTextLines(QStringLiteral("a\n\nb\n")), (QStringList{"a", "", "b"}));
        QCOMPARE(splitTextLines(QStringLiteral("a") + QChar(0) + QStringLiteral("\nb")), QStringList{"a"});
    }

    void jsonDump()
    {
        const StyleSheet sheet = sheetOf({rule("P", {"color=red", "font-family=\"A\\B\""}),
                                          keptStatement("@charset \"x\";"), rule("Q")});
        // An entry is a pair of name and value, and an item kept whole has verbatim in place of
        // entries. The expected text is escaped twice, for JSON and for C++: the value "A\B"
        // stands in the dump as \"A\\B\".
        QCOMPARE(dumpSheetJson(sheet),
                 QByteArray("[\n"
                            "  {\"selector\": \"P\", \"entries\": [[\"color\", \"red\"], [\"font-family\", \"\\\"A\\\\B\\\"\"]]},\n"
                            "  {\"selector\": \"@charset \\\"x\\\";\", \"verbatim\": \"@charset \\\"x\\\";\"},\n"
                            "  {\"selector\": \"Q\", \"entries\": []}\n"
                            "]\n"));
        QCOMPARE(dumpSheetJson(StyleSheet()), QByteArray("[]\n"));
    }
};

QTEST_GUILESS_MAIN(TestStyleReader)
#include "tst_stylereader.moc"
