/*
 * Checks that ticking and unticking a file association, or a send-to shortcut, leaves the user's
 * earlier settings as they were. Two implementations are run: one on registry-like keys, here kept
 * in an INI file, and one on the desktop files and mimeapps.list of freedesktop systems. Most
 * tests write an earlier state, associate, look at what was stored, unassociate and compare with
 * the start. Each test works in a temporary folder of its own, so the tests share no state and can
 * run in any order.
 */
#include "core/desktop/FreedesktopAssociation.h"
#include "core/desktop/KeyFileText.h"
#include "core/desktop/RegistryAssociation.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The blank in the path matters: commands built from it come out right only when they are quoted.
const QString Program = QStringLiteral("/opt/Velmara Editor/bin/velmara");

// Gives an empty string when the file cannot be opened, so a missing file reads like an empty one.
// Tests that need the difference ask QFile::exists().
QString readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Replaces the whole file, making the folders above it first, since QFile does not create them.
void writeFile(const QString &path, const QString &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // A failure here marks the test as failed but returns only from this helper; the calling test
    // runs on.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
}

} // namespace

class TestFileAssociation : public QObject
{
    Q_OBJECT

private slots:
    void keyFileKeepsUntouchedLines();

    void registryRemembersAndRestoresAnotherProgram();
    void registryCreatesTypeForEditVerb();
    void registryLeavesCommandNamingProgram();

    void desktopRestoresPreviousDefault();
    void desktopWithNoPreviousEntry();
    void desktopEditVerbAddsAndRestores();
    void desktopEntryWrittenOnlyWhenMissing();
    void olderVersionsAssociationIsFoundAndRestored_data();
    void olderVersionsAssociationIsFoundAndRestored();
    void olderVersionsSendToIsFoundAndRemoved();
    void sendToCreatedAndRemoved();
    void writtenEntriesPassTheValidator();
    void execQuoting_data();
    void execQuoting();
    void failedWriteIsReported();

private:
    // Only names the folders below dir and creates none of them, so a test starts with no
    // configuration at all unless it writes some. dataDirs stands for the system-wide folders,
    // where an installed desktop entry would be found.
    FreedesktopAssociation::Paths paths(const QTemporaryDir &dir) const
    {
        FreedesktopAssociation::Paths p;
        p.configHome = dir.filePath(QStringLiteral("config"));
        p.dataHome = dir.filePath(QStringLiteral("data"));
        p.dataDirs = {dir.filePath(QStringLiteral("system"))};
        return p;
    }
};

void TestFileAssociation::keyFileKeepsUntouchedLines()
{
    // The comment, the blank line and the second group are there to show that lines no call
    // touches survive unchanged.
    const QString text = QStringLiteral("# mine\n[Default Applications]\nimage/png=viewer.desktop;\n\n"
                                        "[Other]\nx = 1\n");
    KeyFileText file(text);
    QCOMPARE(file.value(QStringLiteral("Other"), QStringLiteral("x")), QStringLiteral("1"));
    // The new key goes after the last entry of its group, before the blank line that parts it from
    // the next group.
    file.setValue(QStringLiteral("Default Applications"), QStringLiteral("text/css"), QStringLiteral("a.desktop;"));
    QCOMPARE(file.toText(), QStringLiteral("# mine\n[Default Applications]\nimage/png=viewer.desktop;\n"
                                           "text/css=a.desktop;\n\n[Other]\nx = 1\n"));
    // Removing the added key must give back the first text exactly, blank line included.
    file.removeKey(QStringLiteral("Default Applications"), QStringLiteral("text/css"));
    QCOMPARE(file.toText(), text);
}

void TestFileAssociation::registryRemembersAndRestoresAnotherProgram()
{
    QTemporaryDir dir;
    // The INI file takes the place of the registry, and "Default" keys stand for a key's unnamed
    // value. Declared after dir, root is destroyed first and so writes its changes while the
    // folder still exists.
    QSettings root(dir.filePath(QStringLiteral("classes.ini")), QSettings::IniFormat);
    // The extension only names a type; icon, default verb and commands are stored under that type.
    // The "CSSfile" found here has to be used rather than a new type made.
    root.setValue(QStringLiteral(".css/Default"), QStringLiteral("CSSfile"));
    root.setValue(QStringLiteral("CSSfile/DefaultIcon/Default"), QStringLiteral("other.exe,1"));
    root.setValue(QStringLiteral("CSSfile/shell/Default"), QStringLiteral("edit"));
    root.setValue(QStringLiteral("CSSfile/shell/open/command/Default"), QStringLiteral("\"other.exe\" \"%1\""));

    RegistryAssociation assoc(root, Program, dir.path());
    QVERIFY(!assoc.IsFileTypeAssociated(QStringLiteral(".css"), QStringLiteral("open")));
    QString error;
    QVERIFY(assoc.AssociateFileType(QStringLiteral(".css"), QStringLiteral("open"), &error));
    QVERIFY(assoc.IsFileTypeAssociated(QStringLiteral(".css"), QStringLiteral("open")));
    // Both arguments are filled in by one pass, so the "%1" inserted second stays as text. The
    // result is the quoted program path followed by "%1", the place where the shell puts the file.
    QCOMPARE(root.value(QStringLiteral("CSSfile/shell/open/command/Default")).toString(),
             QStringLiteral("\"%1\" \"%2\"").arg(Program, QStringLiteral("%1")));
    // Each replaced value is kept as VLHold beside the key it came from: the command, the icon and
    // the default verb. Unassociating depends on these three.
    QCOMPARE(root.value(QStringLiteral("CSSfile/shell/open/command/VLHold")).toString(),
             QStringLiteral("\"other.exe\" \"%1\""));
    QCOMPARE(root.value(QStringLiteral("CSSfile/DefaultIcon/VLHold")).toString(), QStringLiteral("other.exe,1"));
    QCOMPARE(root.value(QStringLiteral("CSSfile/shell/VLHold")).toString(), QStringLiteral("edit"));

    // Restoring needs no more than the VLHold values: the other program's command, icon and
    // default verb must all return.
    QVERIFY(assoc.UnassociateFileType(QStringLiteral(".css"), QStringLiteral("open"), &error));
    QVERIFY(!assoc.IsFileTypeAssociated(QStringLiteral(".css"), QStringLiteral("open")));
    QCOMPARE(root.value(QStringLiteral("CSSfile/shell/open/command/Default")).toString(),
             QStringLiteral("\"other.exe\" \"%1\""));
    QCOMPARE(root.value(QStringLiteral("CSSfile/DefaultIcon/Default")).toString(), QStringLiteral("other.exe,1"));
    QCOMPARE(root.value(QStringLiteral("CSSfile/shell/Default")).toString(), QStringLiteral("edit"));
}

void TestFileAssociation::registryCreatesTypeForEditVerb()
{
    QTemporaryDir dir;
    QSettings root(dir.filePath(QStringLiteral("classes.ini")), QSettings::IniFormat);
    RegistryAssociation assoc(root, Program, dir.path());
    QString error;
    // Nothing is registered for .css yet, so the type itself has to be made, named "cssfile" after
    // the extension. The verb gets a caption of its own for the menu.
    QVERIFY(assoc.AssociateFileType(QStringLiteral(".css"), QStringLiteral("Edit"), &error));
    QCOMPARE(root.value(QStringLiteral(".css/Default")).toString(), QStringLiteral("cssfile"));
    QCOMPARE(root.value(QStringLiteral("cssfile/shell/Edit/Default")).toString(), QStringLiteral("Edit With Velmara"));
    QCOMPARE(root.value(QStringLiteral("cssfile/shell/Edit/command/Default")).toString(),
             RegistryAssociation::commandFor(Program));
    // There was no earlier command, so nothing may be remembered.
    QVERIFY(!root.contains(QStringLiteral("cssfile/shell/Edit/command/VLHold")));
}

void TestFileAssociation::registryLeavesCommandNamingProgram()
{
    QTemporaryDir dir;
    QSettings root(dir.filePath(QStringLiteral("classes.ini")), QSettings::IniFormat);
    // The same program, but in capitals and with an extra switch. It shows that the command is
    // recognised by the path in it, ignoring case, and not by comparing the whole command.
    const QString existing = QStringLiteral("\"%1\" /x \"%2\"").arg(Program.toUpper(), QStringLiteral("%1"));
    root.setValue(QStringLiteral(".css/Default"), QStringLiteral("cssfile"));
    root.setValue(QStringLiteral("cssfile/shell/Edit/command/Default"), existing);
    RegistryAssociation assoc(root, Program, dir.path());
    QVERIFY(assoc.AssociateFileType(QStringLiteral(".css"), QStringLiteral("Edit"), nullptr));
    // The user's switch survives, and since nothing was replaced nothing is held.
    QCOMPARE(root.value(QStringLiteral("cssfile/shell/Edit/command/Default")).toString(), existing);
    QVERIFY(!root.contains(QStringLiteral("cssfile/shell/Edit/command/VLHold")));
}

void TestFileAssociation::desktopRestoresPreviousDefault()
{
    QTemporaryDir dir;
    const auto p = paths(dir);
    const QString before = QStringLiteral("[Default Applications]\ntext/css=gedit.desktop;\nimage/png=eog.desktop;\n");
    writeFile(p.configHome + QStringLiteral("/mimeapps.list"), before);

    FreedesktopAssociation assoc(p, Program);
    QVERIFY(!assoc.IsFileTypeAssociated(QStringLiteral(".css"), QStringLiteral("open")));
    QString error;
    QVERIFY2(assoc.AssociateFileType(QStringLiteral(".css"), QStringLiteral("open"), &error), qPrintable(error));
    QVERIFY(assoc.IsFileTypeAssociated(QStringLiteral(".css"), QStringLiteral("open")));
    // The program goes to the front of the list, where the default is looked for, and the earlier
    // program stays behind it.
    QVERIFY(readFile(assoc.mimeAppsFile()).contains(QStringLiteral("text/css=example.ostrand.Velmara.desktop;gedit.desktop;")));

    // A second dialog sees the box ticked; unticking restores what was there.
    FreedesktopAssociation again(p, Program);
    QVERIFY(again.IsFileTypeAssociated(QStringLiteral(".css"), QStringLiteral("open")));
    // This object did not do the associating, so the value to restore must come from disk and not
    // from memory.
    QVERIFY(again.UnassociateFileType(QStringLiteral(".css"), QStringLiteral("open"), &error));
    // The whole file is compared, so the image/png line must be untouched too.
    QCOMPARE(readFile(assoc.mimeAppsFile()), before);
    QVERIFY(!again.IsFileTypeAssociated(QStringLiteral(".css"), QStringLiteral("open")));
}

void TestFileAssociation::desktopWithNoPreviousEntry()
{
    QTemporaryDir dir;
    const auto p = paths(dir);
    FreedesktopAssociation assoc(p, Program);
    QString error;
    QVERIFY(assoc.AssociateFileType(QStringLiteral(".css"), QStringLiteral("open"), &error));
    QVERIFY(assoc.IsFileTypeAssociated(QStringLiteral(".css"), QStringLiteral("open")));
    QVERIFY(assoc.UnassociateFileType(QStringLiteral(".css"), QStringLiteral("open"), &error));
    // Only the entry has to go. The check holds whether the file is left with an empty group or is
    // gone altogether, as readFile() gives an empty string for a missing file.
    QVERIFY(!readFile(assoc.mimeAppsFile()).contains(QStringLiteral("text/css")));
}

void TestFileAssociation::desktopEditVerbAddsAndRestores()
{
    QTemporaryDir dir;
    const auto p = paths(dir);
    const QString before = QStringLiteral("[Added Associations]\ntext/css=kate.desktop;\n");
    writeFile(p.configHome + QStringLiteral("/mimeapps.list"), before);
    FreedesktopAssociation assoc(p, Program);
    // The Edit verb works on the "Added Associations" group, the list of programs offered for a
    // type, while open works on "Default Applications".
    QVERIFY(assoc.AssociateFileType(QStringLiteral(".css"), QStringLiteral("Edit"), nullptr));
    QVERIFY(assoc.IsFileTypeAssociated(QStringLiteral(".css"), QStringLiteral("Edit")));
    // The verbs are independent: being offered for a type does not make the program its default.
    QVERIFY(!assoc.IsFileTypeAssociated(QStringLiteral(".css"), QStringLiteral("open")));
    QVERIFY(readFile(assoc.userDesktopFile()).contains(QStringLiteral("Name=Edit With Velmara")));
    QVERIFY(assoc.UnassociateFileType(QStringLiteral(".css"), QStringLiteral("Edit"), nullptr));
    QCOMPARE(readFile(assoc.mimeAppsFile()), before);
}

void TestFileAssociation::desktopEntryWrittenOnlyWhenMissing()
{
    QTemporaryDir dir;
    const auto p = paths(dir);
    // An installed entry serves; none is written for the user.
    writeFile(p.dataDirs.first() + QStringLiteral("/applications/example.ostrand.Velmara.desktop"), QStringLiteral("x"));
    FreedesktopAssociation assoc(p, Program);
    QVERIFY(assoc.AssociateFileType(QStringLiteral(".css"), QStringLiteral("open"), nullptr));
    // The installed file holds just "x", so it is its presence that counts, not its contents.
    QVERIFY(!QFile::exists(assoc.userDesktopFile()));

    // A second set of folders, as the installed entry in the first would keep a user's entry from
    // being written.
    QTemporaryDir dir2;
    const auto p2 = paths(dir2);
    FreedesktopAssociation fresh(p2, Program);
    QVERIFY(fresh.AssociateFileType(QStringLiteral(".css"), QStringLiteral("open"), nullptr));
    writeFile(fresh.userDesktopFile(), QStringLiteral("edited by the user"));
    // Associating another verb would need the entry as well, but a file that is already there is
    // left alone, whatever it contains.
    QVERIFY(fresh.AssociateFileType(QStringLiteral(".css"), QStringLiteral("Edit"), nullptr));
    QCOMPARE(readFile(fresh.userDesktopFile()), QStringLiteral("edited by the user"));
}

// Each row is a state left under the older desktop file name: listed is before with that name put
// in front, and held is what unticking has to bring back.
void TestFileAssociation::olderVersionsAssociationIsFoundAndRestored_data()
{
    QTest::addColumn<QString>("verb");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("before");   // mimeapps.list before the older version ticked the box
    QTest::addColumn<QString>("listed");   // what the older version wrote for text/css
    QTest::addColumn<QString>("held");     // what it remembered
    QTest::addRow("default over another program") << "open" << "Default Applications"
        << "gedit.desktop;" << "ostrand-velmara.desktop;gedit.desktop;" << "gedit.desktop;";
    // "-" records that there was no entry at all, so unticking removes the key instead of
    // restoring a value.
    QTest::addRow("default where there was none") << "open" << "Default Applications"
        << QString() << "ostrand-velmara.desktop;" << "-";
    QTest::addRow("open with list") << "Edit" << "Added Associations"
        << "kate.desktop;" << "ostrand-velmara.desktop;kate.desktop;" << "kate.desktop;";
}

void TestFileAssociation::olderVersionsAssociationIsFoundAndRestored()
{
    QFETCH(QString, verb);
    QFETCH(QString, group);
    QFETCH(QString, before);
    QFETCH(QString, listed);
    QFETCH(QString, held);
    QTemporaryDir dir;
    const auto p = paths(dir);
    const QString header = QStringLiteral("[%1]\n").arg(group);
    // With no earlier entry the key goes but its group stays, so the expected file is the bare
    // header.
    const QString original = before.isEmpty() ? header : header + QStringLiteral("text/css=%1\n").arg(before);
    writeFile(p.configHome + QStringLiteral("/mimeapps.list"), header + QStringLiteral("text/css=%1\n").arg(listed));
    // Remembered values live in a file of their own, keyed by group and type. The first row gives
    // "Default Applications/text/css=gedit.desktop;" under [VLHold].
    writeFile(p.configHome + QStringLiteral("/Ostrand/Velmara-associations.list"),
              QStringLiteral("[VLHold]\n%1/text/css=%2\n").arg(group, held));

    FreedesktopAssociation assoc(p, Program);
    // The older name counts as this program, so the box shows ticked.
    QVERIFY(assoc.IsFileTypeAssociated(QStringLiteral(".css"), verb));
    // Ticking again leaves the older entry and its remembered value alone.
    QVERIFY(assoc.AssociateFileType(QStringLiteral(".css"), verb, nullptr));
    QVERIFY(readFile(assoc.mimeAppsFile()).contains(listed));
    QVERIFY(assoc.UnassociateFileType(QStringLiteral(".css"), verb, nullptr));
    QCOMPARE(readFile(assoc.mimeAppsFile()), original);
    QVERIFY(!assoc.IsFileTypeAssociated(QStringLiteral(".css"), verb));
}

void TestFileAssociation::olderVersionsSendToIsFoundAndRemoved()
{
    QTemporaryDir dir;
    const auto p = paths(dir);
    // The shortcut under its older file name; the contents do not matter here, since the test
    // looks only for the file.
    const QString older = p.dataHome + QStringLiteral("/Thunar/sendto/ostrand-velmara.desktop");
    writeFile(older, QStringLiteral("[Desktop Entry]\n"));
    FreedesktopAssociation assoc(p, Program);
    QVERIFY(assoc.HasSendToShortcut());
    // Remove has to delete the older name as well, or the shortcut would still be reported as
    // present.
    QVERIFY(assoc.SetSendToShortcut(Program, FileAssociation::Shortcut::Remove, nullptr));
    QVERIFY(!QFile::exists(older));
    QVERIFY(!assoc.HasSendToShortcut());
}

void TestFileAssociation::sendToCreatedAndRemoved()
{
    QTemporaryDir dir;
    FreedesktopAssociation assoc(paths(dir), Program);
    QVERIFY(!assoc.HasSendToShortcut());
    // One call serves two file managers: a desktop entry for Thunar and a shell script for
    // Nautilus.
    QVERIFY(assoc.SetSendToShortcut(Program, FileAssociation::Shortcut::Create, nullptr));
    QVERIFY(assoc.HasSendToShortcut());
    QVERIFY(readFile(assoc.thunarSendToFile()).contains(QStringLiteral("Name=Ostrand Velmara")));
    // Nautilus offers only scripts that are executable, so the permission matters as much as the
    // text.
    QVERIFY(QFileInfo(assoc.nautilusScriptFile()).isExecutable());
    // The single quotes hold the path together despite its blank, and "$@" passes each chosen file
    // on as one argument, blanks included.
    QCOMPARE(readFile(assoc.nautilusScriptFile()),
             QStringLiteral("#!/bin/sh\nexec '/opt/Velmara Editor/bin/velmara' \"$@\"\n"));
    QVERIFY(assoc.SetSendToShortcut(Program, FileAssociation::Shortcut::Remove, nullptr));
    QVERIFY(!assoc.HasSendToShortcut());
    // HasSendToShortcut() gives one answer for both file managers, so the script is looked for
    // separately.
    QVERIFY(!QFile::exists(assoc.nautilusScriptFile()));
}

void TestFileAssociation::writtenEntriesPassTheValidator()
{
    // Empty when the tool is not on the PATH; the test is then skipped and not failed.
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (validator.isEmpty())
        QSKIP("desktop-file-validate is not installed (scripts/setup.sh installs it)");
    QTemporaryDir dir;
    FreedesktopAssociation assoc(paths(dir), Program);
    QVERIFY(assoc.AssociateFileType(QStringLiteral(".css"), QStringLiteral("open"), nullptr));
    QVERIFY(assoc.SetSendToShortcut(Program, FileAssociation::Shortcut::Create, nullptr));
    // Both desktop entries the program writes are checked: the one for the association and the one
    // for Thunar.
    for (const QString &entry : {assoc.userDesktopFile(), assoc.thunarSendToFile()}) {
        QVERIFY(QFile::exists(entry));
        QProcess run;
        run.start(validator, {entry});
        // False when the tool could not be started or takes longer than 30 seconds.
        QVERIFY(run.waitForFinished(30000));
        const QString said = QString::fromUtf8(run.readAllStandardOutput() + run.readAllStandardError());
        // Any output fails the test, even with exit code 0, so that mere warnings are noticed too.
        // The message names the entry and what was said about it.
        QVERIFY2(run.exitCode() == 0 && said.isEmpty(), qPrintable(entry + QLatin1Char('\n') + said));
    }
}

void TestFileAssociation::execQuoting_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("quoted");
    QTest::addRow("plain") << "/usr/bin/velmara" << "/usr/bin/velmara";
    // The quotes go around the whole argument, not only the part with the blank.
    QTest::addRow("space") << "/opt/a b/velmara" << "\"/opt/a b/velmara\"";
    // Inside the quotes a dollar sign, a backquote and a double quote each get a backslash: four
    // here. The parentheses need none.
    QTest::addRow("shell characters stay inert") << "/x/$(rm)`q`\"" << "\"/x/\\$(rm)\\`q\\`\\\"\"";
    // As plain text, /x\y becomes "/x\\y": a backslash is doubled, and it alone is enough to call
    // for quotes.
    QTest::addRow("backslash") << "/x\\y" << "\"/x\\\\y\"";
}

void TestFileAssociation::execQuoting()
{
    QFETCH(QString, argument);
    QFETCH(QString, quoted);
    QCOMPARE(FreedesktopAssociation::quoteExecArgument(argument), quoted);
}

void TestFileAssociation::failedWriteIsReported()
{
    QTemporaryDir dir;
    auto p = paths(dir);
    // The config "folder" is a file: nothing can be written below it.
    writeFile(p.configHome, QStringLiteral("not a folder"));
    FreedesktopAssociation assoc(p, Program);
    QString error;
    // A file in place of the folder stops the write even for a user with all permissions, which a
    // read-only folder would not. The call must return false and also fill in the message.
    QVERIFY(!assoc.AssociateFileType(QStringLiteral(".css"), QStringLiteral("open"), &error));
    QVERIFY(!error.isEmpty());
    // A failed attempt must not show as an association afterwards.
    QVERIFY(!assoc.IsFileTypeAssociated(QStringLiteral(".css"), QStringLiteral("open")));
}

// Makes a QCoreApplication and no windows, so the tests run without a display.
QTEST_GUILESS_MAIN(TestFileAssociation)
#include "tst_fileassociation.moc"
