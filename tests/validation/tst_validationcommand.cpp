/*
 * Runs runValidationCommand over small style sheets and compares its exit code, its text or JSON
 * output and its error stream with fixed expectations. Most cases go through the run helper, which
 * hands the command a reader backed by a map of sheets, so they touch no disk. One case writes
 * real files to a temporary directory and calls the overload that takes no reader. The sheets in
 * kSheets are shared by the tests, so changing one of them changes expected codes, lines and array
 * sizes in several places.
 */
#include "core/sheet/StyleSheet.h"
#include "core/validation/ValidationCommand.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include "SheetText.h"

namespace {

// Sheets by file name; a name without a sheet cannot be read.
SheetFileReader fakeReader(const QMap<QString, StyleSheet> &files)
{
    // The map is captured by value, so the reader stays usable after the reference passed to
    // fakeReader has ended.
    return [files](const QString &file, StyleSheet &sheet, QString &error) {
        if (!files.contains(file)) {
            // On failure the sheet is left untouched; this text is what follows the file name on
            // the error stream, as in "missing.css: cannot be read".
            error = QStringLiteral("cannot be read");
            return false;
        }
        sheet = files.value(file);
        return true;
    };
}

struct Run
{
    int code = 0;
    QString out;
    QString err;
};

// The rule set defaults to Original, so a test that names none expects the codes and findings of
// the original rules.
Run run(const QStringList &files, OutputFormat fmt, const QMap<QString, StyleSheet> &sheets,
        ValidationRules rules = ValidationRules::Original)
{
    Run r;
    // The streams write straight into the strings of r, so r has to be declared first and outlive
    // them.
    QTextStream out(&r.out);
    QTextStream err(&r.err);
    r.code = runValidationCommand(files, fmt, out, err, fakeReader(sheets), rules);
    return r;
}

// Each sheet stands for one outcome: no finding, one Advice, four findings of which three are
// errors, and declarations that fail under Original but pass under Today.
const QMap<QString, StyleSheet> kSheets = {
    {"clean.css", sheetOf({{"p", {"color=red"}}})},
    {"advice.css", sheetOf({{"p", {"text-align=middle"}}})},
    {"errors.css", sheetOf({{".1a", {"colr=5", "color=bleu"}}})},
    {"today.css", sheetOf({{"p", {"z-index=auto", "line-height=1", "--bs-blue=#0d6efd"}}})},
};

} // namespace

class TestValidationCommand : public QObject
{
    Q_OBJECT

private slots:
    void exitCode_data();
    void exitCode();
    void textLines();
    void textLineStaysOnOneLine();
    void json();
    void emptyJson();
    void realFiles();
};

void TestValidationCommand::exitCode_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<int>("code");
    // Expected code for the same files under ValidationRules::Today; "code" holds the one for
    // Original.
    QTest::addColumn<int>("todaysCode");
    QTest::addRow("clean") << QStringList{"clean.css"} << 0 << 0;
    // Advice alone leaves the code at 0 under Original but raises it to 1 under Today.
    QTest::addRow("advice is no error") << QStringList{"advice.css"} << 0 << 1;
    QTest::addRow("errors") << QStringList{"clean.css", "errors.css"} << 1 << 1;
    // Code 2 for an unreadable file outranks code 1: errors.css alone would give 1, and
    // missing.css after it lifts the result to 2.
    QTest::addRow("unreadable wins over errors") << QStringList{"errors.css", "missing.css"} << 2 << 2;
    QTest::addRow("no files") << QStringList() << 0 << 0;
    QTest::addRow("today's CSS") << QStringList{"today.css"} << 1 << 0;
}

void TestValidationCommand::exitCode()
{
    QFETCH(QStringList, files);
    QFETCH(int, code);
    QFETCH(int, todaysCode);
    QCOMPARE(run(files, OutputFormat::Text, kSheets).code, code);
    // The output format must not influence the exit code, so both formats are held to the same
    // column.
    QCOMPARE(run(files, OutputFormat::Json, kSheets).code, code);
    QCOMPARE(run(files, OutputFormat::Text, kSheets, ValidationRules::Today).code, todaysCode);
}

void TestValidationCommand::textLines()
{
    // The unreadable file comes first to show that the command goes on with the remaining files
    // and still prints their findings.
    const Run r = run({"missing.css", "errors.css", "advice.css"}, OutputFormat::Text, kSheets);
    // The fields are file, selector, property, value, kind and message. A finding about the
    // selector itself has no property or value, which leaves the run of bare colons. One
    // declaration can give two lines: colr=5 is both an unknown name and a number without a unit.
    const QStringList expected = {
        "errors.css: .1a: : : Error: Class names must not begin with a digit",
        "errors.css: .1a: colr: : Query: Property name \"colr\" is not recognized",
        "errors.css: .1a: colr: 5: Error: Non-zero numeric values must specify a unit of measurement such as "
        "\"pt\" or \"%\"",
        "errors.css: .1a: color: bleu: Error: Invalid character \"l\" in color value",
        "advice.css: p: text-align: middle: Advice: The value \"middle\" is not recognized for the "
        "\"text-align\" property",
    };
    // The output ends with a line break, which would otherwise add an empty last element to the
    // split list.
    QCOMPARE(r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts), expected);
    QCOMPARE(r.err, QStringLiteral("missing.css: cannot be read\n"));
}

void TestValidationCommand::textLineStaysOnOneLine()
{
    // Each line break character becomes one space, so "\r\n" in the selector turns into two spaces
    // and the single "\n" in the value into one.
    const TError e{"p\r\nh1", "content", "\"a\nb\"", 0, "m", FindingKind::Error};
    QCOMPARE(findingTextLine(QStringLiteral("a.css"), e), QStringLiteral("a.css: p  h1: content: \"a b\": Error: m"));
}

void TestValidationCommand::json()
{
    QMap<QString, StyleSheet> sheets = kSheets;
    // The quotes in the file name, the backslash in the selector and the tab in the value all need
    // escaping in JSON, so they must survive a round trip through the parser.
    sheets.insert(QStringLiteral("odd \"name\".css"), sheetOf({{"p\\q", {"content=\"a\tb\""}}}));
    const Run r = run({"errors.css", "odd \"name\".css"}, OutputFormat::Json, sheets);

    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(r.out.toUtf8(), &parseError);
    QCOMPARE(parseError.error, QJsonParseError::NoError);
    const QJsonArray array = doc.array();
    // Four findings from errors.css and one from the odd file, which therefore stands at index 4.
    QCOMPARE(array.size(), 5);

    const QJsonObject first = array.at(0).toObject();
    QCOMPARE(first.value("file").toString(), QStringLiteral("errors.css"));
    QCOMPARE(first.value("selector").toString(), QStringLiteral(".1a"));
    // toString() gives an empty string for an absent key too; the comparison with the raw text at
    // the end is what shows that the key is written. It also covers the key order, which a parsed
    // QJsonObject does not keep.
    QCOMPARE(first.value("property").toString(), QString());
    QCOMPARE(first.value("value").toString(), QString());
    QCOMPARE(first.value("index").toInt(), 0);
    QCOMPARE(first.value("message").toString(), QStringLiteral("Class names must not begin with a digit"));
    QCOMPARE(first.value("kind").toString(), QStringLiteral("Error"));
    QCOMPARE(array.at(1).toObject().value("kind").toString(), QStringLiteral("Query"));

    const QJsonObject odd = array.at(4).toObject();
    QCOMPARE(odd.value("file").toString(), QStringLiteral("odd \"name\".css"));
    QCOMPARE(odd.value("selector").toString(), QStringLiteral("p\\q"));
    QCOMPARE(odd.value("value").toString(), QStringLiteral("\"a\tb\""));

    // Keys stand in the order of the record.
    QVERIFY(r.out.contains(QStringLiteral(
        "{\"file\": \"errors.css\", \"selector\": \".1a\", \"property\": \"\", \"value\": \"\", \"index\": 0, "
        "\"message\": \"Class names must not begin with a digit\", \"kind\": \"Error\"}")));
}

void TestValidationCommand::emptyJson()
{
    const Run r = run({"clean.css"}, OutputFormat::Json, kSheets);
    // Without findings the output is still a complete JSON document, an empty array, so a consumer
    // can parse it unconditionally.
    QCOMPARE(r.out, QStringLiteral("[]\n"));
    QCOMPARE(r.code, 0);
}

void TestValidationCommand::realFiles()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The file is closed when f goes out of scope, so its bytes are on disk before the command
    // reads them. QVERIFY in here returns from the lambda only, not from the test.
    auto write = [&dir](const QString &name, const QByteArray &bytes) {
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    write(QStringLiteral("a.css"), "P {color: red}\r\n.5a {margin: 0}\r\n");
    // Covers an upper-case extension and a style element whose content is wrapped in an HTML
    // comment; the rule inside must still be found.
    write(QStringLiteral("page.HTML"),
          "<html><head><style type=\"text/css\"><!-- h1 {text-align: middle} --></style></head></html>");
    // A page without a style element is neither a finding nor a read error.
    write(QStringLiteral("plain.htm"), "<html><body>no style here</body></html>");
    const QString css = dir.filePath(QStringLiteral("a.css"));
    const QString page = dir.filePath(QStringLiteral("page.HTML"));
    const QString plain = dir.filePath(QStringLiteral("plain.htm"));

    QString outText;
    QString errText;
    QTextStream out(&outText);
    QTextStream err(&errText);
    // The class name .5a is an Error and sets the code to 1; the Advice from the page would not do
    // so under the original rules.
    QCOMPARE(runValidationCommand({css, page, plain}, OutputFormat::Text, out, err, ValidationRules::Original), 1);
    const QStringList expected = {
        css + ": .5a: : : Error: Class names must not begin with a digit",
        page + ": h1: text-align: middle: Advice: The value \"middle\" is not recognized for the "
               "\"text-align\" property",
    };
    QCOMPARE(outText.split(QLatin1Char('\n'), Qt::SkipEmptyParts), expected);
    QVERIFY(errText.isEmpty());

    // The streams are used again, so the text of the first run has to go before the JSON is
    // parsed.
    outText.clear();
    QCOMPARE(runValidationCommand({page, dir.filePath(QStringLiteral("missing.css"))}, OutputFormat::Json, out,
                                  err),
             2);
    // Only the file name and separator are compared; the wording of the reason after them is left
    // open.
    QVERIFY(errText.startsWith(dir.filePath(QStringLiteral("missing.css")) + QStringLiteral(": ")));
    // The one entry is the Advice from the page; the missing file affects the code and the error
    // stream but adds no element.
    QCOMPARE(QJsonDocument::fromJson(outText.toUtf8()).array().size(), 1);
}

QTEST_GUILESS_MAIN(TestValidationCommand)
#include "tst_validationcommand.moc"
