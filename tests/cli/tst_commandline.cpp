#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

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
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(VELMARA_BINARY), arguments);
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
    }
    Run run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

} // namespace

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
    void dump();
    void write_data();
    void write();

private:
    QTemporaryDir m_dir;
    QString m_sheet;
};

void TestCommandLine::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_sheet = m_dir.filePath(QStringLiteral("site.css"));
    QFile file(m_sheet);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("\xef\xbb\xbfp { color: red }\nem { }\n@media print { p { color: black } }\n");
}

void TestCommandLine::helpAndVersion()
{
    const Run help = velmara({QStringLiteral("--help")});
    QCOMPARE(help.exitCode, 0);
    for (const char *option : {"--dump", "--write", "--keep-empty", "--version"})
        QVERIFY2(help.out.contains(option), option);

    const Run version = velmara({QStringLiteral("--version")});
    QCOMPARE(version.exitCode, 0);
    QCOMPARE(version.out, QByteArray("Ostrand Velmara " VELMARA_VERSION "\n"));
}

void TestCommandLine::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("message");

    QTest::addRow("unknown layout") << QStringList{"--write", "double", m_sheet} << QByteArray("'single' or 'multi'");
    QTest::addRow("no file") << QStringList{"--write", "single"} << QByteArray("exactly one file");
    QTest::addRow("two files") << QStringList{"--dump", m_sheet, m_sheet} << QByteArray("exactly one file");
    QTest::addRow("two modes") << QStringList{"--dump", "--write=multi", m_sheet} << QByteArray("cannot be combined");
    QTest::addRow("unknown option") << QStringList{"--dump", "--bogus", m_sheet} << QByteArray("Unknown option 'bogus'");
}

void TestCommandLine::usageErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, message);
    const Run run = velmara(arguments);
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains(message), run.err.constData());
    QVERIFY(run.out.isEmpty());
}

void TestCommandLine::missingFile_data()
{
    QTest::addColumn<QStringList>("arguments");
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

void TestCommandLine::dump()
{
    const Run run = velmara({QStringLiteral("--dump"), m_sheet});
    QCOMPARE(run.exitCode, 0);
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(run.out, &error);
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
    const QJsonArray items = json.array();
    QCOMPARE(items.size(), 3);
    QCOMPARE(items.at(0).toObject().value(QStringLiteral("selector")).toString(), QStringLiteral("p"));
    QCOMPARE(items.at(0).toObject().value(QStringLiteral("entries")).toArray(),
             (QJsonArray{QJsonArray{QStringLiteral("color"), QStringLiteral("red")}}));
    QCOMPARE(items.at(2).toObject().value(QStringLiteral("verbatim")).toString(),
             QStringLiteral("@media print { p { color: black } }"));
}

// The bytes Save would write: the file's BOM, CR LF after every line.
void TestCommandLine::write_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("expected");

    const QByteArray bom("\xef\xbb\xbf");
    const QByteArray media("@media print { p { color: black } }\r\n");
    QTest::addRow("single") << QStringList{"--write", "single"} << bom + "p { color: red; }\r\n" + media;
    QTest::addRow("multi") << QStringList{"--write=multi"} << bom + "p\r\n{\r\n\tcolor: red;\r\n}\r\n" + media;
    QTest::addRow("single, empty rules kept") << QStringList{"--keep-empty", "--write", "single"}
                                              << bom + "p { color: red; }\r\nem { }\r\n" + media;
}

void TestCommandLine::write()
{
    QFETCH(QStringList, options);
    QFETCH(QByteArray, expected);
    const Run run = velmara(options << m_sheet);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, expected);
    QVERIFY(run.err.isEmpty());
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
