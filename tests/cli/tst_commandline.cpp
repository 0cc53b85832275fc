/*
 * Starts the built program as a child process and compares its exit code, standard output and
 * standard error with expected values. A few tests skip the process and call the linked functions
 * for the settings place, the file to open and the JSON dump directly. The first slot writes one
 * sample sheet into a temporary folder, and later tests pass its path to the program without
 * changing it. Tests that need other contents write files of their own beside it. Most checks come
 * in pairs: a data function lists the rows, and the test of the same name fetches and runs each
 * one.
 */
#include "NestedSheets.h"

#include "app/CommandLine.h"
#include "core/sheet/SheetJson.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Holds what one finished process left behind. An exit code of -1 marks a process that crashed or
// had to be killed; no test expects it, so such a run fails the exit code comparison.
struct Run
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// No display: these modes must not need one.
Run velmara(const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The platform variable goes too: an inherited value such as "offscreen" would let a mode that
    // wrongly opens a window pass on a machine without a display.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(env);
    // The arguments go to the process as a list and no shell reads them, so an empty string, a
    // '#', a backslash or a space arrives as the row wrote it.
    process.start(QStringLiteral(VELMARA_BINARY), arguments);
    // A hanging program is killed after 30 seconds so that it cannot block the whole test run. The
    // second wait lets the process end before its status and output are read.
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
    }
    Run run;
    // exitCode() has a meaning only after a normal exit, so the status is asked first.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

} // namespace

// Qt Test runs the private slots in the order of declaration, with initTestCase before all others.
// A slot ending in _data is not a test itself; it supplies the rows for the slot whose name it
// extends.
class TestCommandLine : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void helpAndVersion();
    void usageErrors_data();
    void usageErrors();
    void missingFile_data();
    void missingFile();
    void settingsPlace();
    void fileToOpen_data();
    void fileToOpen();
    void dump();
    void dumpShape_data();
    void dumpShape();
    void pageWithoutStyleElement();
    void write_data();
    void write();
    void validate_data();
    void validate();
    void replace_data();
    void replace();
    void replaceLeavesUntouchedLinesAlone();

private:
    // The folder and all files the tests put in it are deleted when the test object is destroyed.
    QTemporaryDir m_dir;
    // Path of the sample sheet, empty until initTestCase has run. Data functions may use it
    // because Qt Test calls them after that slot.
    QString m_sheet;
};

namespace {
// Combines what the output modes treat differently: a byte order mark, a comment, an empty rule, a
// block that is kept whole, and plain LF line ends. The hex escape \xbf ends where it should
// because the '/' after it is not a hex digit.
const QByteArray SiteSheet("\xef\xbb\xbf/* site */\np { color: red }\nem { }\n@media print { p { color: black } }\n");
} // namespace

// If a check fails here, Qt Test runs none of the test slots, so they can rely on the sheet being
// there.
void TestCommandLine::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_sheet = m_dir.filePath(QStringLiteral("site.css"));
    // The file is closed, and its buffer written out, when this object leaves scope, which is
    // before the first child process reads it.
    QFile file(m_sheet);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(SiteSheet);
}

void TestCommandLine::helpAndVersion()
{
    const Run help = velmara({QStringLiteral("--help")});
    QCOMPARE(help.exitCode, 0);
    // The option's name doubles as the failure message, so a failing run tells which one the help
    // text lacks.
    for (const char *option : {"--dump", "--write", "--keep-empty", "--drop-comments", "as-written", "--version",
                               "--replace", "--regex", "--case", "--whole-word", "--selectors", "--layout"})
        QVERIFY2(help.out.contains(option), option);

    const Run version = velmara({QStringLiteral("--version")});
    QCOMPARE(version.exitCode, 0);
    // The version macro has to expand to a string literal, because the compiler joins it with the
    // literals on either side. The comparison covers the whole output, including the final line
    // feed.
    QCOMPARE(version.out, QByteArray("Ostrand Velmara " VELMARA_VERSION "\n"));
}

void TestCommandLine::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("message");

    QTest::addRow("unknown layout") << QStringList{"--write", "double", m_sheet} << QByteArray("'single', 'multi' or 'as-written'");
    QTest::addRow("no file") << QStringList{"--write", "single"} << QByteArray("exactly one file");
    QTest::addRow("two files") << QStringList{"--dump", m_sheet, m_sheet} << QByteArray("exactly one file");
    QTest::addRow("two modes") << QStringList{"--dump", "--write=multi", m_sheet} << QByteArray("cannot be combined");
    QTest::addRow("unknown option") << QStringList{"--dump", "--bogus", m_sheet} << QByteArray("Unknown option 'bogus'");
    // In replace mode an unreadable file ends with 2, while missingFile expects 1 for the dump and
    // write modes. Replace already uses 1 to say that nothing was found.
    QTest::addRow("replace: a file that cannot be read")
        << QStringList{"--replace", "red", "blue", m_dir.filePath(QStringLiteral("missing.css"))}
        << QByteArray("missing.css");
    QTest::addRow("replace: a bad regular expression")
        << QStringList{"--replace", "(red", "blue", "--regex", m_sheet}
        << QByteArray("velmara: invalid regular expression '(red': missing closing parenthesis");
    // The text to find is the option's value and the replacement is the first plain argument. Here
    // the sheet's path is taken as the replacement, which leaves no file, hence the message about
    // files.
    QTest::addRow("replace: no replacement") << QStringList{"--replace", "red", m_sheet}
                                             << QByteArray("exactly one file");
    QTest::addRow("replace: nothing to find") << QStringList{"--replace", "", "blue", m_sheet}
                                              << QByteArray("needs a text to find");
    QTest::addRow("replace: unknown layout") << QStringList{"--replace", "red", "blue", "--layout", "wide", m_sheet}
                                             << QByteArray("--layout takes 'single', 'multi' or 'as-written'");
}

void TestCommandLine::usageErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, message);
    const Run run = velmara(arguments);
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains(message), run.err.constData());
    // Standard output carries the result in these modes, so an error must leave it empty;
    // otherwise a caller who redirects it would store part of a message as a style sheet.
    QVERIFY(run.out.isEmpty());
}

void TestCommandLine::missingFile_data()
{
    QTest::addColumn<QStringList>("arguments");
    // No test creates a file of this name in the shared folder, so the path stays unreadable
    // whatever order the tests run in.
    const QString missing = m_dir.filePath(QStringLiteral("missing.css"));
    QTest::addRow("dump") << QStringList{"--dump", missing};
    QTest::addRow("write") << QStringList{"--write", "single", missing};
}

void TestCommandLine::missingFile()
{
    QFETCH(QStringList, arguments);
    const Run run = velmara(arguments);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains("missing.css"), run.err.constData());
    QVERIFY(run.out.isEmpty());
}

// The store is the user's own: the registry key Software\Ostrand\Velmara, or a file
// named after the product in the user's configuration folder.
void TestCommandLine::settingsPlace()
{
    // Switches QStandardPaths to its test locations, away from the user's real configuration. It
    // has to come before the store is built, and it acts on this process only, not on the child
    // processes.
    QStandardPaths::setTestModeEnabled(true);
    // A default-constructed QSettings takes its organization and application names from the
    // application object, so these must be set before the next line.
    setApplicationIdentity();
    const QSettings store;
#ifdef Q_OS_WIN
    QCOMPARE(store.fileName(), QStringLiteral("\\HKEY_CURRENT_USER\\Software\\Ostrand\\Velmara"));
#else
    QVERIFY2(store.fileName().endsWith(QLatin1String("/Ostrand/Velmara.conf")), qPrintable(store.fileName()));
    QVERIFY(store.fileName().startsWith(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)));
#endif
}

void TestCommandLine::fileToOpen_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("file");

    // The first element is the program's own name, as in QCoreApplication::arguments(), and must
    // not be taken for a file. A null string means there is nothing to open.
    QTest::addRow("none") << QStringList{"velmara"} << QString();
    QTest::addRow("first of several") << QStringList{"velmara", "a.css", "b.css"} << QStringLiteral("a.css");
    QTest::addRow("after an option") << QStringList{"velmara", "--reverse", "a.css"} << QStringLiteral("a.css");
    QTest::addRow("a name like an option, after --") << QStringList{"velmara", "--", "-x.css"} << QStringLiteral("-x.css");
    QTest::addRow("with spaces") << QStringList{"velmara", "/w/my site/a b.css"} << QStringLiteral("/w/my site/a b.css");
}

void TestCommandLine::fileToOpen()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, file);
    // The leading :: is needed because inside the class the slot of the same name hides the global
    // function.
    QCOMPARE(::fileToOpen(arguments), file);
}

void TestCommandLine::dump()
{
    const Run run = velmara({QStringLiteral("--dump"), m_sheet});
    QCOMPARE(run.exitCode, 0);
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(run.out, &error);
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
    const QJsonArray items = json.array();
    // The items are the p rule, the empty em rule and the @media block. The comment is not an
    // item, and the empty rule is listed here although --write leaves it out by default.
    QCOMPARE(items.size(), 3);
    QCOMPARE(items.at(0).toObject().value(QStringLiteral("selector")).toString(), QStringLiteral("p"));
    // The extra parentheses keep the preprocessor from taking the commas inside the braces as
    // separators between macro arguments.
    QCOMPARE(items.at(0).toObject().value(QStringLiteral("entries")).toArray(),
             (QJsonArray{QJsonArray{QStringLiteral("color"), QStringLiteral("red")}}));
    QCOMPARE(items.at(2).toObject().value(QStringLiteral("verbatim")).toString(),
             QStringLiteral("@media print { p { color: black } }"));
}

void TestCommandLine::dumpShape_data()
{
    QTest::addColumn<StyleSheet>("sheet");
    QTest::addColumn<QByteArray>("json");

    using namespace NestedSheets;
    QTest::addRow("empty sheet") << StyleSheet() << QByteArray("[]\n");
    // The first argument of rule() and kept() is the depth. A sheet is a flat list of rules, and
    // the nesting in the JSON follows from these depths alone.
    QTest::addRow("flat sheet, one item a line")
        << StyleSheet({rule(0, QStringLiteral("p"), {QStringLiteral("color=red")}),
                       kept(0, RuleKind::AtBlock, QStringLiteral("@media print { p { color: black } }"))})
        << QByteArray("[\n  {\"selector\": \"p\", \"entries\": [[\"color\", \"red\"]]},\n"
                      "  {\"selector\": \"@media print\", \"verbatim\": \"@media print { p { color: black } }\"}\n]\n");
    QTest::addRow("nested rule")
        << nestedRule()
        << QByteArray("[\n  {\"selector\": \".btn\", \"entries\": [[\"color\", \"red\"]], \"children\": [\n"
                      "    {\"selector\": \"&:hover\", \"entries\": [[\"color\", \"blue\"]]}\n  ]}\n]\n");
    // The backslashes are escaped twice, once for C++ and once for JSON: four in this source are
    // two in the dump, which stand for the single one in the selector .sm\:flex.
    QTest::addRow("@media in @layer")
        << mediaInLayer()
        << QByteArray("[\n  {\"selector\": \"@layer utilities\", \"entries\": [], \"children\": [\n"
                      "    {\"selector\": \"@media (width >= 40rem)\", \"entries\": [], \"children\": [\n"
                      "      {\"selector\": \".sm\\\\:flex\", \"entries\": [[\"display\", \"flex\"]]}\n    ]}\n  ]}\n]\n");
    // Declarations that follow a nested rule become a child of their own with an empty selector
    // and a "kind" field. Merging them into the parent's first entries would lose their place
    // after .title, and order matters in the cascade.
    QTest::addRow("declarations in their place")
        << declarationsAfterNestedRule()
        << QByteArray("[\n  {\"selector\": \".card\", \"entries\": [[\"padding\", \"1rem\"]], \"children\": [\n"
                      "    {\"selector\": \".title\", \"entries\": [[\"font-weight\", \"bold\"]]},\n"
                      "    {\"selector\": \"\", \"kind\": \"declarations\", \"entries\": [[\"margin\", \"0\"], "
                      "[\"color\", \"red\"]]}\n  ]}\n]\n");
    // The line feeds inside a block kept whole appear in the dump as the two characters \n, so the
    // item still takes one line.
    QTest::addRow("kept whole at depth")
        << keptWholeAtDepth()
        << QByteArray("[\n  {\"selector\": \".a\", \"entries\": [[\"color\", \"red\"]], \"children\": [\n"
                      "    {\"selector\": \"@unknown x\", \"verbatim\": \"@unknown x {\\n  y: z;\\n}\"},\n"
                      "    {\"selector\": \"@apply b;\", \"verbatim\": \"@apply b;\"}\n  ]}\n]\n");
    // Wraps the @keyframes sheet in an @media rule. The new rule goes in front at depth 0 and the
    // loop, starting behind it, moves each old rule one level down: "from" goes from 1 to 2. The p
    // added last is back at 0, so two child lists have to be closed before it.
    StyleSheet twoDeep = keyframes();
    twoDeep.rules.prepend(rule(0, QStringLiteral("@media (x)")));
    for (qsizetype i = 1; i < twoDeep.rules.size(); ++i)
        ++twoDeep.rules[i].depth;
    twoDeep.rules << rule(0, QStringLiteral("p"));
    QTest::addRow("two blocks closed at once, back at the top")
        << twoDeep
        << QByteArray("[\n  {\"selector\": \"@media (x)\", \"entries\": [], \"children\": [\n"
                      "    {\"selector\": \"@keyframes spin\", \"entries\": [], \"children\": [\n"
                      "      {\"selector\": \"from\", \"entries\": [[\"transform\", \"rotate(0deg)\"]]},\n"
                      "      {\"selector\": \"to\", \"entries\": [[\"transform\", \"rotate(360deg)\"]]}\n    ]}\n  ]},\n"
                      "  {\"selector\": \"p\", \"entries\": []}\n]\n");
}

// Items with children carry them, at any depth; each item keeps the fields it has flat.
void TestCommandLine::dumpShape()
{
    QFETCH(StyleSheet, sheet);
    QFETCH(QByteArray, json);
    // The byte comparison fixes spacing, indentation and line breaks. Parsing the same bytes
    // afterwards also guards the expected texts, since a row with a mistyped bracket would
    // otherwise go unnoticed if the function made the same error.
    const QByteArray dump = dumpSheetJson(sheet);
    QCOMPARE(dump, json);
    QJsonParseError error;
    QJsonDocument::fromJson(dump, &error);
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
}

void TestCommandLine::pageWithoutStyleElement()
{
    const QString page = m_dir.filePath(QStringLiteral("plain.htm"));
    QFile file(page);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<html><body><p>no style</p></body></html>");
    // Closing writes out the buffer; without it the child process could read an empty page while
    // this object is still alive.
    file.close();
    const Run run = velmara({QStringLiteral("--write"), QStringLiteral("single"), page});
    // A page with nothing to lay out is not a failure: the exit code is 0, and only the note on
    // standard error tells why there is no output.
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.out.isEmpty());
    QVERIFY2(run.err.contains("has no style element"), run.err.constData());
}

// The bytes Save would write: the file's BOM, CR LF after every line.
void TestCommandLine::write_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("expected");

    const QByteArray bom("\xef\xbb\xbf");
    // The block's inner text is the same as in the sample sheet; only its line end turns from LF
    // into CR LF.
    const QByteArray media("@media print { p { color: black } }\r\n");
    const QByteArray comment("/* site */\r\n");
    // The sample's empty em rule is absent from the expected bytes, since the two fixed layouts
    // drop empty rules unless --keep-empty is given.
    QTest::addRow("single") << QStringList{"--write", "single"} << bom + comment + "p { color: red; }\r\n" + media;
    QTest::addRow("multi") << QStringList{"--write=multi"}
                           << bom + comment + "p\r\n{\r\n\tcolor: red;\r\n}\r\n" + media;
    QTest::addRow("single, empty rules kept") << QStringList{"--keep-empty", "--write", "single"}
                                              << bom + comment + "p { color: red; }\r\nem { }\r\n" + media;
    QTest::addRow("single, comments left out") << QStringList{"--drop-comments", "--write", "single"}
                                               << bom + "p { color: red; }\r\n" + media;
    // This layout returns the input byte for byte, so the LF line ends and the empty rule remain,
    // unlike in the rows above.
    QTest::addRow("as written") << QStringList{"--write", "as-written"} << SiteSheet;
}

void TestCommandLine::write()
{
    QFETCH(QStringList, options);
    QFETCH(QByteArray, expected);
    // Appends to the fetched copy, so the row's own list is unchanged and the file comes after the
    // options.
    const Run run = velmara(options << m_sheet);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, expected);
    QVERIFY(run.err.isEmpty());
}


void TestCommandLine::validate_data()
{
    QTest::addColumn<QByteArray>("sheet");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("output");
    QTest::addRow("clean sheet") << QByteArray("p { color: red; margin: 0 }\n") << QStringList() << 0 << QByteArray();
    // Findings of the kind Query are printed but leave the exit code at 0; the rows below show
    // that an Error turns it into 1.
    QTest::addRow("only queries pass")
        << QByteArray("p { -moz-foo: 1 }\n") << QStringList() << 0
        << QByteArray(": p: -moz-foo: : Query: Property name \"-moz-foo\" is a vendor-specific property\n");
    QTest::addRow("original rules only")
        << QByteArray("p { box-sizing: border-box }\n") << QStringList{"--classic"} << 0
        << QByteArray(": p: box-sizing: : Query: Property name \"box-sizing\" is not recognized\n");
    QTest::addRow("today's CSS accepts what the original rules did not")
        << QByteArray("p { line-height: 1; z-index: auto; --gap: 1rem }\n") << QStringList() << 0 << QByteArray();
    QTest::addRow("the original rules reject it")
        << QByteArray("p { z-index: auto }\n") << QStringList{"--classic", "--json"} << 1
        << QByteArray("requires a numeric value with no measurement unit");
    QTest::addRow("an error fails")
        << QByteArray(".1a { }\n") << QStringList() << 1
        << QByteArray(": .1a: : : Error: Class names must not begin with a digit\n");
    QTest::addRow("json") << QByteArray(".1a { }\n") << QStringList{"--json"} << 1 << QByteArray("\"kind\": \"Error\"");
}

void TestCommandLine::validate()
{
    QFETCH(QByteArray, sheet);
    QFETCH(QStringList, options);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, output);
    const QString file = m_dir.filePath(QStringLiteral("check.css"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(sheet);
    f.close();
    // The file comes last, after --validate and the row's options. Its content was rewritten just
    // before, because all rows share one path.
    const Run run = velmara(QStringList{"--validate"} + options + QStringList{file});
    QCOMPARE(run.exitCode, exitCode);
    // Without options the whole output is known: the file's path followed by the row's text, or
    // nothing at all for a sheet without findings. With options the row gives only a fragment, so
    // finding it somewhere in the output is enough.
    if (options.isEmpty())
        QCOMPARE(run.out, output.isEmpty() ? output : file.toUtf8() + output);
    else
        QVERIFY2(run.out.contains(output), run.out.constData());

    // The first file is readable and by itself gives 0 or 1 depending on the row. One unreadable
    // file in the list must still make the result 2.
    const Run missing = velmara({QStringLiteral("--validate"), file, m_dir.filePath(QStringLiteral("nope.css"))});
    QCOMPARE(missing.exitCode, 2);
}

namespace {
// Built so that counts are easy to follow: #336699 stands in three values, "Red" occurs once and
// only with a capital, and "note" occurs only in a selector. The uneven spacing shows whether
// untouched text keeps its form.
const QByteArray Palette("/* brand colours */\n"
                         "h1 { color: #336699; margin: 0 }\n"
                         ".note,  .tip {\n"
                         "  color: #336699;\n"
                         "  border: 1px solid #336699;\n"
                         "}\n"
                         "a:hover{color:Red}\n");

// Builds the expected bytes. The text is taken by value because QByteArray::replace() works in
// place and the shared constants must not change. It is case-sensitive and replaces each
// occurrence.
QByteArray replaced(QByteArray text, const char *before, const char *after)
{
    return text.replace(before, after);
}
} // namespace

// Replace All from the command line: the bytes Save would write, the count on standard error.
void TestCommandLine::replace_data()
{
    QTest::addColumn<QByteArray>("sheet");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");

    QTest::addRow("a value used in several places")
        << Palette << QStringList{"--replace", "#336699", "#224488"} << 0 << replaced(Palette, "#336699", "#224488")
        << QByteArray("velmara: 3 places replaced.\n");
    // The program is asked for "red" and the helper for "Red", because the helper does not ignore
    // letter case.
    QTest::addRow("letter case ignored by default")
        << Palette << QStringList{"--replace", "red", "blue"} << 0 << replaced(Palette, "Red", "blue")
        << QByteArray("velmara: 1 place replaced.\n");
    // Nothing found gives exit code 1, yet the unchanged sheet is still printed, so redirected
    // output is complete in either case.
    QTest::addRow("--case: another case is no match")
        << Palette << QStringList{"--case", "--replace", "red", "blue"} << 1 << Palette
        << QByteArray("velmara: \"red\" was not found.\n");
    QTest::addRow("--case: the same case matches")
        << Palette << QStringList{"--replace", "Red", "blue", "--case"} << 0 << replaced(Palette, "Red", "blue")
        << QByteArray("velmara: 1 place replaced.\n");

    const QByteArray reds("p { color: red; background: darkred }\n");
    QTest::addRow("inside longer words without --whole-word")
        << reds << QStringList{"--replace", "red", "blue"} << 0
        << QByteArray("p { color: blue; background: darkblue }\n") << QByteArray("velmara: 2 places replaced.\n");
    QTest::addRow("--whole-word leaves longer words alone")
        << reds << QStringList{"--replace", "red", "blue", "--whole-word"} << 0
        << QByteArray("p { color: blue; background: darkred }\n") << QByteArray("velmara: 1 place replaced.\n");

    // After C++ escaping the program gets (\d+)px and \1em. The only match in the sheet is 1px,
    // the group holds 1, and the result is 1em.
    QTest::addRow("--regex with a group")
        << Palette << QStringList{"--regex", "--replace", "(\\d+)px", "\\1em"} << 0
        << replaced(Palette, "1px", "1em") << QByteArray("velmara: 1 place replaced.\n");
    QTest::addRow("selectors stay without --selectors")
        << Palette << QStringList{"--replace", "note", "hint"} << 1 << Palette
        << QByteArray("velmara: \"note\" was not found.\n");
    QTest::addRow("--selectors changes selectors too")
        << Palette << QStringList{"--replace", "note", "hint", "--selectors"} << 0
        << replaced(Palette, ".note", ".hint") << QByteArray("velmara: 1 place replaced.\n");
    QTest::addRow("nothing matched prints the sheet as it is")
        << Palette << QStringList{"--replace", "purple", "blue"} << 1 << Palette
        << QByteArray("velmara: \"purple\" was not found.\n");
    // After -- the text -1px counts as a plain argument instead of an unknown option. The test
    // appends the file behind it, so that is a plain argument as well.
    QTest::addRow("a replacement that starts with a dash, after --")
        << Palette << QStringList{"--replace", "1px", "--", "-1px"} << 0 << replaced(Palette, " 1px", " -1px")
        << QByteArray("velmara: 1 place replaced.\n");

    // Choosing a layout rewrites spacing, semicolons and line ends, but the selector text keeps
    // its two spaces after the comma.
    QTest::addRow("--layout single")
        << Palette << QStringList{"--replace", "#336699", "navy", "--layout", "single"} << 0
        << QByteArray("/* brand colours */\r\n"
                      "h1 { color: navy; margin: 0; }\r\n"
                      ".note,  .tip { color: navy; border: 1px solid navy; }\r\n"
                      "a:hover { color: Red; }\r\n")
        << QByteArray("velmara: 3 places replaced.\n");
    QTest::addRow("--layout multi, comments left out")
        << Palette << QStringList{"--replace", "red", "blue", "--layout=multi", "--drop-comments"} << 0
        << QByteArray("h1\r\n{\r\n\tcolor: #336699;\r\n\tmargin: 0;\r\n}\r\n"
                      ".note,  .tip\r\n{\r\n\tcolor: #336699;\r\n\tborder: 1px solid #336699;\r\n}\r\n"
                      "a:hover\r\n{\r\n\tcolor: blue;\r\n}\r\n")
        << QByteArray("velmara: 1 place replaced.\n");
    QTest::addRow("as written: the BOM stays, a kept-whole block is not searched")
        << SiteSheet << QStringList{"--replace", "red", "blue"} << 0 << replaced(SiteSheet, "red", "blue")
        << QByteArray("velmara: 1 place replaced.\n");
    // What Windows-1252 cannot hold is written as a CSS escape, as Save writes it.
    QTest::addRow("the file's own encoding")
        << QByteArray("p { content: \"\xe9\"; color: red }\r\n") << QStringList{"--replace", "red", "\u2192"} << 0
        << QByteArray("p { content: \"\xe9\"; color: \\2192  }\r\n") << QByteArray("velmara: 1 place replaced.\n");
}

void TestCommandLine::replace()
{
    QFETCH(QByteArray, sheet);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    const QString file = m_dir.filePath(QStringLiteral("replace.css"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(sheet);
    f.close();
    const Run run = velmara(arguments << file);
    QCOMPARE(run.exitCode, exitCode);
    // QTEST fetches the expected value from the named column itself, so these two columns need no
    // QFETCH.
    QTEST(run.out, "out");
    QTEST(run.err, "err");
    // Reads the sheet back to make sure the mode only prints its result and leaves the file on
    // disk alone.
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), sheet);
}

// As written, only the line of the changed entry differs; blanks, comments, line ends
// and the other rules, the kept-whole block with the same colour included, keep their bytes.
void TestCommandLine::replaceLeavesUntouchedLinesAlone()
{
    // Mixes CR LF and LF line ends, tabs and odd spacing on purpose, so that any normalizing of
    // untouched text shows up as a difference.
    const QByteArray before("@charset \"utf-8\";\r\n"
                            "/* header */\r\n"
                            "body\t{ margin:0;padding : 0 }\n"
                            "\n"
                            "h1,h2 {\r\n"
                            "    color : #336699 ;   /* brand */\r\n"
                            "    font-weight:bold !important;\r\n"
                            "}\r\n"
                            "@media print { h1 { color: #336699 } }\r\n"
                            "p{ }   /* trailing */\r\n");
    const QString file = m_dir.filePath(QStringLiteral("untouched.css"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(before);
    f.close();
    const Run run = velmara({QStringLiteral("--replace"), QStringLiteral("#336699"), QStringLiteral("#000"), file});
    QCOMPARE(run.exitCode, 0);
    // Splitting at the line feed leaves each CR at the end of its piece, so the comparison covers
    // line ends too.
    const QList<QByteArray> in = before.split('\n');
    const QList<QByteArray> out = run.out.split('\n');
    // Must come before the loop, which uses the same index for both lists and would run past the
    // end of a shorter output.
    QCOMPARE(out.size(), in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        // The space before the colon picks out the h1 line only. The @media line holds "color:
        // #336699" without that space and therefore has to come out unchanged.
        if (in.at(i).contains("color : #336699"))
            // Only the value changes: the name, its spacing and the comment stay as written.
            QCOMPARE(out.at(i), QByteArray("    color : #000 ;   /* brand */\r"));
        else
            QCOMPARE(out.at(i), in.at(i));
    }
}

// Creates a QCoreApplication, which is enough for QProcess and QSettings and lets the test itself
// run without a display.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
