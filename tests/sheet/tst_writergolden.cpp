/*
 * Reads style sheets, writes them out again and compares the resulting bytes with stored files, so
 * a change in the written form shows up as a difference. Each row of sheets_data gives sheets an
 * input, a layout and a golden name, while previewPage applies the default sheet to one page. A
 * failed read ends either test before anything is compared.
 */
#include "core/sheet/DocumentSave.h"
#include "core/sheet/StyleReader.h"
#include "core/preview/WebPagePreview.h"
#include "core/sheet/StyleWriter.h"
#include "core/util/TextFile.h"

#include <QDir>
#include <QTest>

#include "GoldenFile.h"

// Whole written files compared with reviewed copies under tests/data/writer.
class TestWriterGolden : public QObject
{
    Q_OBJECT
private slots:
    void sheets_data();
    void sheets();
    void previewPage();

private:
    static QString dataPath(const QString &name) { return QStringLiteral(VELMARA_TEST_DATA "/") + name; }
};

void TestWriterGolden::sheets_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<QString>("golden");

    const QString framework = dataPath(QStringLiteral("reader/frameworks-sample.css"));
    // Comes from the source tree, not the test data, so an edit to this sheet can change what both
    // Default golden files and page.preview.htm have to hold.
    const QString defaults = QStringLiteral(VELMARA_SOURCE_DIR "/data/Default.css");
    QTest::addRow("framework sample, single") << framework << Layout::SingleLine << QStringLiteral("frameworks-sample.single.css");
    QTest::addRow("framework sample, multi") << framework << Layout::MultiLine << QStringLiteral("frameworks-sample.multi.css");
    QTest::addRow("template, single") << defaults << Layout::SingleLine << QStringLiteral("Default.single.css");
    QTest::addRow("template, multi") << defaults << Layout::MultiLine << QStringLiteral("Default.multi.css");
}

void TestWriterGolden::sheets()
{
    QFETCH(QString, input);
    QFETCH(Layout, layout);
    QFETCH(QString, golden);
    const SheetReadResult read = readSheetFile(input);
    QVERIFY2(read.ok(), qPrintable(read.errorText));
    // The encoding found while reading is used again for writing, and empty rules are left out.
    compareWithGolden(styleSheetFileBytes(read.sheet, layout, EmptyRules::Ignore, read.encoding),
                      dataPath(QStringLiteral("writer/") + golden));
}

void TestWriterGolden::previewPage()
{
    const SheetReadResult read = readSheetFile(QStringLiteral(VELMARA_SOURCE_DIR "/data/Default.css"));
    QVERIFY(read.ok());
    const TextFileReadResult page = readTextFile(dataPath(QStringLiteral("writer/page.htm")));
    QVERIFY(page.ok);
    // The folder is a fixed string, so the result does not vary with the checkout location.
    const QString text = WritePreviewPage(read.sheet, page.content.text, QStringLiteral("/home/ann/site"));
    compareWithGolden(text.toUtf8(), dataPath(QStringLiteral("writer/page.preview.htm")));
}

QTEST_GUILESS_MAIN(TestWriterGolden)
#include "tst_writergolden.moc"
