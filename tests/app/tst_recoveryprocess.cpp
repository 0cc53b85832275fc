// Crash recovery across processes: this test starts itself as the editor, edits through
// the window, kills the process with SIGKILL, starts it again and recovers.
#include "app/CommandLine.h"
#include "app/app/PropertyListView.h"
#include "app/app/RecoveryOffer.h"
#include "app/app/SelectorListView.h"
#include "app/app/TCSSWin.h"
#include "core/session/DocumentRecovery.h"
#include "core/sheet/StyleDocument.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "SheetText.h"
#include "TestSupport.h"

#include <cstdio>

namespace {

// Three rules, so that deleting the middle one must leave both neighbours; the test also compares
// the file with this text byte for byte at the end.
const char *const SheetText = "body { color: black; margin: 0 }\n"
                              "h1 { font-size: 2em }\n"
                              ".note { padding: 1px }\n";

// The child's stdout is a pipe, which the C library buffers in blocks. Without the flush, a line
// could still sit in the buffer when the process is killed and never reach the parent.
void say(const QString &line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

// The editor as the program starts it, with the recovery of its start-up.
struct Editor
{
    explicit Editor(const QString &file) : window(file)
    {
        window.show();
        recovery = std::make_unique<DocumentRecovery>(*window.document(), DocumentRecovery::defaultFolder());
    }
    TCSSWin window;
    // Declared after window so that it is destroyed first: it was built on a reference to the
    // window's document.
    std::unique_ptr<DocumentRecovery> recovery;
};

// Child: opens the file, edits it through the window, reports once the recovery file
// holds the edits and then waits to be killed.
int runEditingChild(const QString &file)
{
    Editor editor(file);
    TCSSWin &w = editor.window;
    // The first line of body is marked important, then the h1 rule at row 1 is deleted. The parent
    // expects both edits in the recovered sheet.
    w.Box()->selectRow(0);
    w.MarkImportant1Click();
    w.LV1()->selectRow(1);
    w.DeleteSelector1Click();
    QEventLoop wait;
    QObject::connect(editor.recovery.get(), &DocumentRecovery::written, &wait, &QEventLoop::quit);
    // Bounds the wait to 10 seconds, well inside the parent's 30. READY is printed in either case,
    // so the parent checks for itself that the file exists.
    QTimer::singleShot(10000, &wait, &QEventLoop::quit);
    wait.exec();
    say(QStringLiteral("READY ") + editor.recovery->ownFile());
    // Keeps the editor and its recovery object alive until the kill; returning here would be an
    // ordinary exit, not a crash.
    return QApplication::exec();
}

// Child: starts as the program does, answers the offer with Recover and reports.
int runRecoveringChild()
{
    // Braces are needed: with parentheses, Editor editor(QString()) would declare a function.
    Editor editor{QString()};
    QString offered;
    // Set up before offerRecovery(), which does not return until its box is answered. If no
    // message box comes up, offered stays empty and the parent's OFFERED comparison fails.
    TestSupport::whenModal(&editor.window, [&offered](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box)
            return;
        offered = box->windowTitle();
        for (QAbstractButton *b : box->buttons()) {
            if (b->text() == QLatin1String("&Recover"))
                b->click();
        }
    });
    offerRecovery(editor.window, *editor.recovery);
    StyleDocument *document = editor.window.document();
    say(QStringLiteral("OFFERED ") + offered);
    say(QStringLiteral("NAME ") + document->documentFileName());
    say(QStringLiteral("MODIFIED ") + QString::number(document->isModified()));
    say(QStringLiteral("TITLE ") + editor.window.windowTitle());
    say(QStringLiteral("SHEET ") + sheetText(*document));
    // A clean end: the document is left without saving, as after answering No.
    document->SetModified(false);
    return 0;
}

// Splits each line at its first space only, so values may contain spaces: "NAME /tmp/a b.css"
// gives NAME and "/tmp/a b.css". Lines without a space, such as the empty one after the last
// newline, are skipped; a repeated key keeps its last value.
QMap<QString, QString> reportOf(const QByteArray &output)
{
    QMap<QString, QString> report;
    for (const QByteArray &line : output.split('\n')) {
        const QString text = QString::fromUtf8(line);
        const qsizetype space = text.indexOf(QLatin1Char(' '));
        if (space > 0)
            report.insert(text.left(space), text.mid(space + 1));
    }
    return report;
}

} // namespace

class TestRecoveryProcess : public QObject
{
    Q_OBJECT

private slots:
    void killedEditorIsRecovered();
};

void TestRecoveryProcess::killedEditorIsRecovered()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString sheetPath = dir.filePath(QStringLiteral("sheet.css"));
    QFile sheet(sheetPath);
    QVERIFY(sheet.open(QIODevice::WriteOnly));
    sheet.write(SheetText);
    sheet.close();

    // Both children get the same data and config folders inside the temporary directory, so what
    // the first leaves on disk is there for the second. The offscreen platform needs no display.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QString self = QCoreApplication::applicationFilePath();

    QProcess editing;
    editing.setProcessEnvironment(env);
    editing.start(self, {QStringLiteral("--editing-child"), sheetPath});
    QVERIFY(editing.waitForStarted());
    // Also stops waiting when the child has ended, so an early failure does not cost the full 30
    // seconds.
    QTRY_VERIFY_WITH_TIMEOUT(editing.canReadLine() || editing.state() == QProcess::NotRunning, 30000);
    const QMap<QString, QString> ready = reportOf(editing.readAllStandardOutput());
    const QString recoveryFile = ready.value(QStringLiteral("READY"));
    // Without a READY line the value is empty, and the child's stderr becomes the failure message.
    QVERIFY2(!recoveryFile.isEmpty(), editing.readAllStandardError().constData());
    QVERIFY(QFile::exists(recoveryFile));

    editing.kill(); // SIGKILL
    QVERIFY(editing.waitForFinished());
    // QProcess reports death by a signal as CrashExit, which proves that the child did not shut
    // down in an orderly way.
    QCOMPARE(editing.exitStatus(), QProcess::CrashExit);
    QVERIFY(QFile::exists(recoveryFile));

    QProcess recovering;
    recovering.setProcessEnvironment(env);
    recovering.start(self, {QStringLiteral("--recovering-child")});
    QVERIFY(recovering.waitForFinished(60000));
    // Checked before the exit code, which is only meaningful after a normal exit.
    QCOMPARE(recovering.exitStatus(), QProcess::NormalExit);
    QCOMPARE(recovering.exitCode(), 0);
    const QMap<QString, QString> report = reportOf(recovering.readAllStandardOutput());
    QCOMPARE(report.value(QStringLiteral("OFFERED")), QStringLiteral("Recover Unsaved Changes"));
    QCOMPARE(report.value(QStringLiteral("NAME")), QFileInfo(sheetPath).absoluteFilePath());
    QCOMPARE(report.value(QStringLiteral("MODIFIED")), QStringLiteral("1"));
    QCOMPARE(report.value(QStringLiteral("TITLE")), QStringLiteral("Ostrand Velmara - sheet.css"));
    QCOMPARE(report.value(QStringLiteral("SHEET")),
             QStringLiteral("body{color=black !important;margin=0} .note{padding=1px}"));

    // Recovered and then ended cleanly: nothing is left to offer, and the file is as it was.
    QVERIFY(!QFile::exists(recoveryFile));
    // The second process had a DocumentRecovery of its own, so the whole folder is searched, not
    // just the first child's file.
    const QDir folder(QFileInfo(recoveryFile).absolutePath());
    QCOMPARE(folder.entryList({QStringLiteral("*.recovery")}, QDir::Files), QStringList());
    QVERIFY(sheet.open(QIODevice::ReadOnly));
    QCOMPARE(sheet.readAll(), QByteArray(SheetText));
}

// One executable plays three roles: the first argument selects a child, and anything else runs the
// test, which starts the children.
int main(int argc, char **argv)
{
    const QByteArray mode = argc >= 2 ? QByteArray(argv[1]) : QByteArray();
    if (mode == "--editing-child" || mode == "--recovering-child") {
        setApplicationIdentity();
        QApplication app(argc, argv);
        return mode == "--editing-child" ? runEditingChild(QString::fromLocal8Bit(argv[2])) : runRecoveringChild();
    }
    QApplication app(argc, argv);
    TestRecoveryProcess test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_recoveryprocess.moc"
