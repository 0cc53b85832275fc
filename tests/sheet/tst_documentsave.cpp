#include "sheet/DocumentReader.h"
#include "sheet/DocumentSave.h"
#include "sheet/StyleDocument.h"
#include "util/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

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

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestDocumentSave::init()
{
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
    QTest::addRow("UTF-8 with BOM") << QStringLiteral("x") << TextEncoding::Utf8Bom
                                    << QByteArray("\xef\xbb\xbf" "B { content: x; }\r\n");
    QTest::addRow("UTF-16LE") << QStringLiteral("x") << TextEncoding::Utf16LE
                              << QByteArray("\xff\xfe" "B\0 \0{\0 \0c\0o\0n\0t\0e\0n\0t\0:\0 \0x\0;\0 \0}\0\r\0\n\0", 40);
    QTest::addRow("Windows-1252") << QStringLiteral("\"\u00e9\u20ac\"") << TextEncoding::Windows1252
                                  << QByteArray("B { content: \"\xe9\x80\"; }\r\n");
    // Characters the file's code page lacks would become "?": they are written as escapes.
    QTest::addRow("Windows-1252, escaped") << QStringLiteral("\"\u2192\U0001F600\"") << TextEncoding::Windows1252
                                           << QByteArray("B { content: \"\\2192 \\1F600 \"; }\r\n");
}

void TestDocumentSave::bytesKeepTheEncoding()
{
    QFETCH(QString, value);
    QFETCH(TextEncoding, encoding);
    QFETCH(QByteArray, expected);
    StyleSheet sheet;
    sheet.rules.append(SelectorRule::makeRule(QStringLiteral("B"), {PropertyEntry::fromNameValue(QStringLiteral("content"), value)}));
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
    QTest::addRow("UTF-16LE") << QByteArray("\xff\xfep\0{\0x\0:\0y\0}\0", 14)
                              << QByteArray("\xff\xfep\0 \0{\0 \0x\0:\0 \0y\0;\0 \0m\0a\0r\0g\0i\0n\0:\0 \0"
                                            "0\0;\0 \0}\0\r\0\n\0", 50);
    QTest::addRow("UTF-16BE") << QByteArray("\xfe\xff\0p\0{\0}", 8)
                              << QByteArray("\xfe\xff\0p\0 \0{\0 \0m\0a\0r\0g\0i\0n\0:\0 \0"
                                            "0\0;\0 \0}\0\r\0\n", 38);
    QTest::addRow("Windows-1252") << QByteArray("p{content:\"\xe9\x80\"}")
                                  << QByteArray("p { content: \"\xe9\x80\"; margin: 0; }\r\n");
}

// Opened, edited and saved: the file keeps its encoding and BOM.
void TestDocumentSave::savesInTheEncodingRead()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, saved);
    const QString path = m_dir->filePath(QStringLiteral("sheet.css"));
    {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file);
    }
    StyleDocument document;
    QVERIFY(OpenDocument(document, path).opened());
    document.SetPropertyValue(QStringLiteral("margin: "), QStringLiteral("0"));
    QVERIFY(document.isModified());
    QString error;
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
    QVERIFY2(SaveStyleDocument(document, path, Layout::SingleLine, EmptyRules::Keep, SaveKind::Save, &error),
             qPrintable(error));
    QCOMPARE(contents(path), QByteArray("P { color: red; margin: 0; }\r\nEM { }\r\n"));
}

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
    document.SetModified(true);
    const QString path = m_dir->filePath(QStringLiteral("new.css"));
    QString error;
    QVERIFY2(SaveStyleDocument(document, path, Layout::MultiLine, EmptyRules::Ignore, kind, &error),
             qPrintable(error));
    QCOMPARE(contents(path), QByteArray("P\r\n{\r\n\tcolor: red;\r\n}\r\n"));
    QVERIFY(!document.isModified());
    QCOMPARE(document.documentFileName(), path);
    QCOMPARE(document.sourcePageFileName(), sourcePageAfter);
    QCOMPARE(document.documentFileTime(), QFileInfo(path).lastModified());
    QVERIFY(document.documentFileTime().isValid());
}

void TestDocumentSave::failedSaveKeepsFileAndDocument_data()
{
    QTest::addColumn<QString>("target");
    QTest::addRow("folder missing") << QStringLiteral("missing/old.css");
    QTest::addRow("path through a file") << QStringLiteral("old.css/x.css");
    QTest::addRow("folder at the target") << QStringLiteral("folder.css");
}

void TestDocumentSave::failedSaveKeepsFileAndDocument()
{
    QFETCH(QString, target);
    const QString old = m_dir->filePath(QStringLiteral("old.css"));
    {
        QFile file(old);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("old contents\r\n");
    }
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("folder.css")));

    StyleDocument document;
    document.replaceSheet(sampleSheet());
    document.setDocumentFileName(old);
    document.SetModified(true);
    QString error;
    QVERIFY(!SaveStyleDocument(document, m_dir->filePath(target), Layout::SingleLine, EmptyRules::Ignore,
                               SaveKind::SaveAs, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(document.isModified());
    QCOMPARE(document.documentFileName(), old);
    QCOMPARE(contents(old), QByteArray("old contents\r\n"));
    QVERIFY(QFileInfo(m_dir->filePath(QStringLiteral("folder.css"))).isDir());
}

QTEST_GUILESS_MAIN(TestDocumentSave)
#include "tst_documentsave.moc"
