/*
 * Runs the real main window under Qt Test and checks what a user would see or find on disk:
 * captions, menus, lists, saved bytes, clipboard text and stored settings. Before each test,
 * init() gets a new folder and store from the shared fixture; the test then opens its window with
 * makeWindow() and drives it by key clicks, slots or direct calls on the document. Modal dialogs
 * block their caller, so a ModalAnswerer or a whenModal() callback has to be in place before the
 * step that opens one. Afterwards the test compares the answerer's running count of dialogs, the
 * window's state and the files. Settings a window reads at start-up must be stored before
 * makeWindow().
 */
#include "app/app/CommandTable.h"
#include "app/controls/PropertyLineDelegate.h"
#include "app/app/PropertyListView.h"
#include "app/app/SelectorListView.h"
#include "app/app/StatusPanels.h"
#include "app/app/TCSSWin.h"
#include "app/app/DocumentController.h"
#include "app/palette/PaletteController.h"
#include "app/preview/PreviewController.h"
#include "app/app/UndoHistory.h"
#include "app/app/VerbatimTextDialog.h"
#include "core/commands/RecentFileList.h"
#include "app/options/TVLOptDlg.h"
#include "app/app/WindowPlacement.h"
#include "app/help/HelpWindow.h"
#include "app/preview/PreviewBrowser.h"
#include "app/options/OptionsController.h"
#include "core/settings/SettingsStore.h"
#include "core/sheet/PropertyLineModel.h"
#include "core/sheet/RuleListModel.h"
#include "core/sheet/StyleDocument.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "SheetText.h"
#include "TestSupport.h"
#include "WindowFixture.h"
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

// The message texts are compared in full, including the six blanks that end each of their lines,
// so the expected strings append this.
const QString Spaces6(6, QLatin1Char(' '));

// A file that cannot be opened reads as an empty array, the same as an empty file. Comparing with
// a non-empty expected text therefore fails in both cases, without a separate check for existence.
// Resource paths work too, as the help tests use.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the whole file. The QFile is closed when it goes out of scope, so the bytes are written
// out before the caller goes on. A failing QVERIFY returns from this helper alone: the test is
// marked as failed but its own code continues.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

using TestSupport::ModalAnswerer;

// Gives a callback for ModalAnswerer that presses one button of a message box and rejects any
// other dialog. The box must have that button, because button() gives null for one it lacks;
// answerAll() is the variant that copes with that.
std::function<void(QWidget *)> clickButton(QMessageBox::StandardButton button)
{
    return [button](QWidget *w) {
        if (auto *box = qobject_cast<QMessageBox *>(w))
            box->button(button)->click();
        else
            static_cast<QDialog *>(w)->reject();
    };
}

// Save answers the message box with `button`, a file dialog with `fileName` (or cancels it).
std::function<void(QWidget *)> answerAll(QMessageBox::StandardButton button, const QString &fileName)
{
    // Both values are captured by copy, since the callback runs after this function has returned.
    // The order of the casts matters: message boxes and file dialogs are QDialogs too, so the
    // general case has to come last.
    return [button, fileName](QWidget *w) {
        if (auto *box = qobject_cast<QMessageBox *>(w)) {
            // A box without that button (a file error) is acknowledged.
            QAbstractButton *chosen = box->button(button);
            (chosen ? chosen : box->button(QMessageBox::Ok))->click();
        } else if (auto *dialog = qobject_cast<QFileDialog *>(w)) {
            // An empty name stands for a user who cancels the file dialog.
            if (fileName.isEmpty()) {
                dialog->reject();
            } else {
                // Typed as a whole path, as a user may: selecting it would depend on the
                // folder listing, which the dialog loads in the background.
                auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                QVERIFY(edit);
                edit->setText(fileName);
                // QFileDialog::accept() is protected, while QDialog::accept() is a public virtual
                // slot. Going through the base class still runs the file dialog's own version.
                static_cast<QDialog *>(dialog)->accept();
            }
        } else if (auto *dialog = qobject_cast<QDialog *>(w)) {
            // An unexpected dialog is dismissed rather than left open, where it would block the
            // test. The tests that compare the dialog count then notice it.
            dialog->reject();
        }
    };
}

// Flattens one level of a menu into strings that can be compared as a list: a separator becomes
// "-" and a submenu gets a leading ">", as in ">&History". The items inside a submenu are not
// listed. Access key marks stay in the text.
QStringList menuCaptions(const QMenu *menu)
{
    QStringList out;
    const QList<QAction *> actions = menu->actions();
    for (const QAction *a : actions) {
        if (a->isSeparator())
            out << QStringLiteral("-");
        else if (a->menu())
            out << QStringLiteral(">") + a->text();
        else
            out << a->text();
    }
    return out;
}

// The items of a menu, and of its submenus each on their own, that share an access key.
void collectAccessKeyClashes(const QString &where, const QList<QAction *> &actions, QStringList &clashes)
{
    // Maps each access key to the texts that use it. QMap keeps its keys sorted, so the clashes
    // come out in the same order on every run.
    QMap<QString, QStringList> byKey;
    for (const QAction *action : actions) {
        // An item that is not visible cannot be reached by its key, so it cannot clash.
        if (action->isSeparator() || !action->isVisible())
            continue;
        // mnemonic() turns "E&xit" into Alt+X and passes over "&&", which stands for a plain
        // ampersand. A text without a mark gives an empty sequence and is left out.
        const QKeySequence key = QKeySequence::mnemonic(action->text());
        if (!key.isEmpty())
            byKey[key.toString(QKeySequence::PortableText)] << action->text();
        // A submenu is its own group, because its keys count only once it is open. Its title has
        // already been entered above among the items of the parent menu, where it does compete.
        if (action->menu())
            collectAccessKeyClashes(action->text(), action->menu()->actions(), clashes);
    }
    for (auto it = byKey.cbegin(); it != byKey.cend(); ++it) {
        // One text for a key is the normal case. If "&Open..." and "&Options..." stood in one
        // menu, the entry would read "&File: Alt+O for &Open..., &Options...".
        if (it.value().size() > 1)
            clashes << where + QStringLiteral(": ") + it.key() + QStringLiteral(" for ")
                    + it.value().join(QStringLiteral(", "));
    }
}

} // namespace

// Qt Test runs the private slots in the order declared, and calls init() and cleanup() around
// every data row as well as every plain test. A slot ending in _data supplies the rows for the
// test of the same name, so the two names must be kept in step.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startUp_data();
    void startUp();
    void readOnlyFileIsMarked();
    void openEditSaveReopen();
    void firstSaveKeepsTheFileLayout();
    void dropOfStyleSheetAndWebPage();
    void outsideChangeReloaded();
    void openFromClipboardText();

    void menusFollowTheCommandTable_data();
    void menusFollowTheCommandTable();
    void accessKeysAreUniqueInEveryMenu();
    void shortcuts_data();
    void shortcuts();
    void everyHandlerIsASlot();
    void toolStripButtonsAndHints();
    void previewToggleAndMenuAgree();
    void descriptionBarGradient();
    void startsMaximisedOnceShown();
    void importantCheckMarks();

    void enablingFollowsTheSelectorList();
    void selectionCommitsTheRuleLeft();
    void keptWholeItemIsEditedAsText();
    void propertyRowSplitsAtTheFirstColon_data();
    void propertyRowSplitsAtTheFirstColon();
    void propertyRowsAreSixteenPixels();

    void saveQuestion_data();
    void saveQuestion();
    void newWithoutTemplateEmptiesTheSheet();
    void saveUntitledCancelledStaysModified();
    void saveAsTitlesTheWindow();
    void failedSaveKeepsNameAndModified();
    void closingWithUnsavedChanges_data();
    void closingWithUnsavedChanges();
    void dropIgnoresOtherExtensions();
    void outsideChangeAskedOnce();

    void copyHtmlToClipboard();
    void copyHtmlWithNothingToCopy();
    void openFromEmptyClipboard();

    void statusBarPanelsAfterResize();
    void modifiedPanel();
    void placementStoredAndRestored();
    void choicesStoredWhileRunning();
    void firstStartFitsToolStripAndPickers();
    void windowPlaces_data();
    void windowPlaces();
    void undoHistoryOpensBesideTheWindow();

    void helpShowsTopicsByName();
    void helpFromADialogStaysOnScreen();
    void helpTopicsLinkedFromTheOverview_data();
    void helpTopicsLinkedFromTheOverview();

private:
    TCSSWin *makeWindow(const QString &argument = QString());
    void setSheet(const StyleSheet &sheet);

    QTemporaryDir *m_dir = nullptr; // the fixture's
    // Becomes null by itself when a test deletes the window, as placementStoredAndRestored() does
    // between its two starts.
    QPointer<TCSSWin> m_window;
    // Hands out the folder in m_dir and the window in m_window, and is asked to close up in
    // cleanup(). Both pointers are set again for each test.
    WindowFixture m_fixture;
};

void TestMainWindow::initTestCase()
{
    WindowFixture::prepareApplication();
}

void TestMainWindow::init()
{
    // The text passed here is a sheet with a single body rule, the rule the tests expect to see in
    // a window opened without a file.
    m_dir = m_fixture.begin("body { color: black; }\r\n");
    // When a check in init() fails, Qt Test skips the test function, so no test goes on with a
    // null folder.
    QVERIFY(m_dir);
    // Single lines, chosen: what Save and Copy write is easy to compare. The layout that
    // holds without a choice has a test of its own.
    WindowFixture::storeSetting(QStringLiteral("CSSLayoutChosen"), 1);
    // firstSaveKeepsTheFileLayout() removes both of these keys again before opening its window, to
    // reach the state in which nothing was chosen.
    WindowFixture::storeSetting(QStringLiteral("CSSAsWritten"), 0);
}

// Qt Test calls this also after a failed check has returned early from a test, so a window left
// open there is not carried into the next one.
void TestMainWindow::cleanup()
{
    m_fixture.close();
}

// Opens the window as the program would with this command line argument; an empty one means no
// file. The pointer is also kept in m_window, which setSheet() works on. A test may call this
// again after deleting the first window to imitate a second start.
TCSSWin *TestMainWindow::makeWindow(const QString &argument)
{
    m_window = m_fixture.open(argument);
    return m_window;
}

// Puts a sheet into the open window and makes its first rule current, so that the property list
// shows something. makeWindow() must have been called before. An empty sheet has no rule 0 to
// select. Tests that need the modified state set it themselves afterwards.
void TestMainWindow::setSheet(const StyleSheet &sheet)
{
    m_window->document()->replaceSheet(sheet);
    if (!sheet.rules.isEmpty())
        m_window->document()->setCurrentRule(0);
}


// ---- start-up and reading

void TestMainWindow::startUp_data()
{
    // An empty dialogFolder stands for the test folder itself. In the second row the file's folder
    // "absent" does not exist, so the open dialog is expected to stay with the test folder rather
    // than follow the argument.
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("firstSelector");
    QTest::addColumn<QString>("dialogFolder");
    QTest::newRow("no argument shows the template") << "" << "Ostrand Velmara - Untitled.css" << "body"
                                                    << "";
    QTest::newRow("missing file shows the template") << "absent/nothing.css"
                                                     << "Ostrand Velmara - Untitled.css" << "body" << "";
    QTest::newRow("existing file opens") << "sub/site.css" << "Ostrand Velmara - site.css" << "P.note"
                                         << "sub";
}

void TestMainWindow::startUp()
{
    QFETCH(QString, argument);
    QFETCH(QString, caption);
    QFETCH(QString, firstSelector);
    QFETCH(QString, dialogFolder);
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("sub")));
    // Written for every row, so the rows differ in the argument alone. The folder "absent" is
    // never created.
    writeFile(m_dir->filePath(QStringLiteral("sub/site.css")), "P.note { color: red }\r\nH1 { margin: 0 }\r\n");
    // filePath() of an empty name would give the folder itself, which is not the same as passing
    // no argument.
    TCSSWin *w = makeWindow(argument.isEmpty() ? QString() : m_dir->filePath(argument));
    QCOMPARE(w->windowTitle(), caption);
    // Checked before the next line, because rule(0) needs at least one rule.
    QCOMPARE(w->document()->ruleCount() > 0, true);
    QCOMPARE(w->document()->rule(0).selector, firstSelector);
    QCOMPARE(w->LV1()->selectedRow(), 0);
    // The panel text starts with a blank and is built from the selector: "body" gives " body
    // Properties".
    QCOMPARE(w->Stat()->panelText(0), QLatin1Char(' ') + firstSelector + QStringLiteral(" Properties"));
    QCOMPARE(w->Stat()->panelText(1), QString());
    QVERIFY(!w->document()->isModified());
    QCOMPARE(w->options().openDialogFolder(), dialogFolder.isEmpty() ? m_dir->path() : m_dir->filePath(dialogFolder));
    // Both rows that fall back to the template use the untitled name. The caption puts the product
    // first and the file second, while the task bar title has them the other way round.
    if (caption.endsWith(QLatin1String("Untitled.css"))) {
        QCOMPARE(w->document()->documentFileName(), QStringLiteral("Untitled.css"));
        QCOMPARE(w->taskBarTitle(), QStringLiteral("Untitled.css - Ostrand Velmara"));
    }
}

void TestMainWindow::readOnlyFileIsMarked()
{
    const QString file = m_dir->filePath(QStringLiteral("locked.css"));
    writeFile(file, "P { color: red }\r\n");
    // Permissions are taken away after writing, as writeFile() could not open the file otherwise,
    // and before the window reads it.
    QVERIFY(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadUser));
    TCSSWin *w = makeWindow(file);
    // The mark belongs to the window caption; the task bar title on the next line is expected
    // without it.
    QCOMPARE(w->windowTitle(), QStringLiteral("Ostrand Velmara - locked.css [Read Only]"));
    QCOMPARE(w->taskBarTitle(), QStringLiteral("locked.css - Ostrand Velmara"));
    // The caption follows the document's name: under another one the mark is gone.
    w->document()->setDocumentFileName(m_dir->filePath(QStringLiteral("copy.css")));
    QCOMPARE(w->windowTitle(), QStringLiteral("Ostrand Velmara - copy.css"));
    QCOMPARE(w->taskBarTitle(), QStringLiteral("copy.css - Ostrand Velmara"));
}

void TestMainWindow::openEditSaveReopen()
{
    const QString file = m_dir->filePath(QStringLiteral("site.css"));
    // The font list has a semicolon where a comma belongs. Reading is expected to join it into one
    // value, "Arial, Helvetica, sans-serif", instead of cutting the declaration after Arial.
    writeFile(file, "/* note */\r\nP {font-family: Arial; Helvetica, sans-serif}\r\nH1 { color: navy; }\r\n");
    TCSSWin *w = makeWindow();
    // Must exist before the key click: Ctrl+O opens a modal dialog, and keyClick() does not return
    // until that is answered. The No button is there for a message box, which a count of 1 rules
    // out.
    ModalAnswerer answer(answerAll(QMessageBox::No, file));
    QTest::keyClick(w, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(answer.seen().count, 1);
    QCOMPARE(w->windowTitle(), QStringLiteral("Ostrand Velmara - site.css"));
    QCOMPARE(w->document()->propertyLines(), QStringList{"font-family: Arial, Helvetica, sans-serif"});

    w->LV1()->selectRow(1);
    // Three spellings of a property meet in these tests: the name is passed as "color: ", a line
    // shown in the list reads "color: #FF0000", and an entry of a rule holds "color=#FF0000".
    w->document()->SetPropertyValue(QStringLiteral("color: "), QStringLiteral("#FF0000"));
    QCOMPARE(w->Stat()->panelText(1), QStringLiteral(" Modified"));
    QVERIFY(w->Save1Click());
    // With the single line layout chosen in init(), the rules are written in that form, including
    // P, which was not edited. The comment before the first rule survives.
    QCOMPARE(readAll(file), QByteArray("/* note */\r\nP { font-family: Arial, Helvetica, sans-serif; }\r\n"
                                       "H1 { color: #FF0000; }\r\n"));

    // Read back from disk, so the next checks speak for the file and not for what was still in
    // memory.
    QVERIFY(w->documents().OpenDocument(file));
    QCOMPARE(w->document()->ruleCount(), 2);
    QCOMPARE(w->document()->rule(1).entries, QList<PropertyEntry>{PropertyEntry("color=#FF0000")});
    QVERIFY(!w->document()->isModified());

    // As written, only the edited rule is written again, in its own style.
    writeFile(file, "/* note */\nP {font-family: Arial; Helvetica, sans-serif}\nH1 {\n  color: navy;\n}\n");
    QVERIFY(w->documents().OpenDocument(file));
    w->options().settings().AsWrittenLayout = true;
    w->LV1()->selectRow(1);
    w->document()->SetPropertyValue(QStringLiteral("margin: "), QStringLiteral("0"));
    // The result is held in a variable so that the setting is put back before QVERIFY can leave
    // the function on a failure.
    const bool saved = w->Save1Click();
    w->options().settings().AsWrittenLayout = false;
    QVERIFY(saved);
    // P keeps even its semicolon, because an unedited rule is copied as it stood. In H1 the new
    // line takes over the two-blank indent and the line breaks of the rule.
    QCOMPARE(readAll(file), QByteArray("/* note */\nP {font-family: Arial; Helvetica, sans-serif}\n"
                                       "H1 {\n  color: navy;\n  margin: 0;\n}\n"));
}

// Without a layout chosen, the first Save of an opened file writes only what was edited.
void TestMainWindow::firstSaveKeepsTheFileLayout()
{
    const QString file = m_dir->filePath(QStringLiteral("laid-out.css"));
    const QByteArray text = "/* site */\nbody {\n    margin: 0;\n}\n\nh1,\nh2 {\n    color: navy;\n}\n";
    writeFile(file, text);
    {
        // Scoped so that the store is written out by the destructor before the window reads it.
        // Without these keys the layout is expected to be AsWritten, which the check after
        // makeWindow() confirms.
        QSettings store(QStringLiteral("Ostrand"), QStringLiteral("Velmara"));
        store.remove(QStringLiteral("CSSLayoutChosen"));
        store.remove(QStringLiteral("CSSAsWritten"));
    }
    TCSSWin *w = makeWindow(file);
    QCOMPARE(chosenLayout(w->options().settings()), Layout::AsWritten);
    // Saving with nothing edited must give back the same bytes, including the blank line between
    // the rules and the selector that spans two lines.
    QVERIFY(w->Save1Click());
    QCOMPARE(readAll(file), text);
    w->LV1()->selectRow(1);
    w->document()->SetPropertyValue(QStringLiteral("color: "), QStringLiteral("teal"));
    QVERIFY(w->Save1Click());
    // The expected text is the original with one word exchanged. replace() changes its object in
    // place, so it works on a copy.
    QCOMPARE(readAll(file), QByteArray(text).replace("navy", "teal"));
}

void TestMainWindow::dropOfStyleSheetAndWebPage()
{
    TCSSWin *w = makeWindow();
    const QString css = m_dir->filePath(QStringLiteral("UPPER.CSS"));
    writeFile(css, "H2 { color: blue }\r\n");
    // Two paths are dropped and the first is the one opened: H2 comes from UPPER.CSS, while
    // Default.css has body as its first rule. The upper case extension counts as a style sheet.
    w->DFTDrop({css, m_dir->filePath(QStringLiteral("Default.css"))});
    QCOMPARE(w->document()->rule(0).selector, QStringLiteral("H2"));
    QCOMPARE(w->windowTitle(), QStringLiteral("Ostrand Velmara - UPPER.CSS"));

    const QString page = m_dir->filePath(QStringLiteral("page.html"));
    // The element name is in capitals and the rules sit inside an HTML comment; neither may end up
    // in the selector, which is compared with "EM" below.
    writeFile(page, "<html><head><STYLE>\r\n<!--\r\nEM { color: green }\r\n-->\r\n</STYLE></head></html>");
    w->document()->SetModified(true);
    {
        // Dropping a page replaces the sheet too, so the changes are offered for saving.
        ModalAnswerer answer(clickButton(QMessageBox::No));
        w->DFTDrop({page});
        QCOMPARE(answer.seen().count, 1);
    }
    QCOMPARE(w->document()->rule(0).selector, QStringLiteral("EM"));
    // A sheet taken from a page is untitled, so its name is not that of the page. The page is
    // remembered separately, in sourcePageFileName().
    QCOMPARE(w->windowTitle(), QStringLiteral("Ostrand Velmara - Untitled.css"));
    QCOMPARE(w->document()->sourcePageFileName(), page);

    // A page without a style element leaves everything as it was.
    const QString plain = m_dir->filePath(QStringLiteral("plain.htm"));
    writeFile(plain, "<html><body>text</body></html>");
    w->DFTDrop({plain});
    QCOMPARE(w->document()->rule(0).selector, QStringLiteral("EM"));
    QCOMPARE(w->document()->sourcePageFileName(), page);
    // Nor does opening it: the sheet keeps the page it came from.
    ModalAnswerer open(answerAll(QMessageBox::No, plain));
    w->Open1Click();
    // The one dialog counted is the file dialog itself, so neither a save question nor a message
    // box came with it.
    QCOMPARE(open.seen().count, 1);
    QCOMPARE(w->document()->rule(0).selector, QStringLiteral("EM"));
    QCOMPARE(w->document()->sourcePageFileName(), page);
    QCOMPARE(w->windowTitle(), QStringLiteral("Ostrand Velmara - Untitled.css"));
}

void TestMainWindow::outsideChangeReloaded()
{
    const QString file = m_dir->filePath(QStringLiteral("watched.css"));
    writeFile(file, "P { color: red }\r\n");
    TCSSWin *w = makeWindow(file);
    writeFile(file, "P { color: blue }\r\n");
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadWrite));
    // Two writes in quick succession can carry the same file time. Moving it an hour ahead makes
    // it differ for certain from the time at which the window read the file. ReadWrite, unlike
    // WriteOnly, leaves the new content in place while the time is set.
    QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(3600), QFileDevice::FileModificationTime));
    f.close();
    ModalAnswerer answer(clickButton(QMessageBox::Yes));
    w->CheckFileChangedOnActivate();
    QCOMPARE(answer.seen().count, 1);
    QCOMPARE(w->document()->propertyLines(), QStringList{"color: blue"});
    // The count adds up over the answerer's life, so staying at 1 means the reload took over the
    // new file time and nothing was asked again.
    w->CheckFileChangedOnActivate();
    QCOMPARE(answer.seen().count, 1);
}

void TestMainWindow::openFromClipboardText()
{
    TCSSWin *w = makeWindow();
    QGuiApplication::clipboard()->setText(
        QStringLiteral("<STYLE TYPE=\"TEXT/CSS\">\r\n<!--\r\nP { color: red; }\r\n-->\r\n</STYLE>\r\n"));
    w->OpenFromClipboard1Click();
    QCOMPARE(w->document()->ruleCount(), 1);
    QCOMPARE(w->document()->propertyLines(), QStringList{"color: red"});
    // The pasted rules are not in any file yet, so the sheet counts as modified straight away,
    // unlike one that has been opened from disk.
    QVERIFY(w->document()->isModified());
    QCOMPARE(w->Stat()->panelText(1), QStringLiteral(" Modified"));
    QCOMPARE(w->windowTitle(), QStringLiteral("Ostrand Velmara - Untitled.css"));
}

// ---- menus, shortcuts, tool strip

void TestMainWindow::menusFollowTheCommandTable_data()
{
    // The captions are in the form menuCaptions() returns, in menu order, so moving, renaming or
    // adding a command means changing its row here too.
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("captions");
    QTest::newRow("File") << "&File"
                          << QStringList{"&New", "&Open...", "&Save", "Save &As...", "-", ">&History", "-",
                                         "&Print...", "-", "&Work Offline", "E&xit"};
    QTest::newRow("Edit") << "&Edit"
                          << QStringList{"&Undo", "Red&o", "-", "&New Selector...", "&Rename Selector...", "&Delete Selector", "-",
                                         "New &Property...", "&Edit Property...", "Edit Property &Value Text...",
                                         "Dele&te Property", "&Mark Property Important", "-", "&Find...",
                                         "Rep&lace...", "F&ilter Selectors"};
    QTest::newRow("Clipboard") << "&Clipboard"
                               << QStringList{"&Open From Clipboard", "&Copy HTML To Clipboard"};
    QTest::newRow("View") << "&View" << QStringList{"Preview Pa&ne", ">P&review Page", "&Undo History", "&Colour Palette", "-", "&Options..."};
    QTest::newRow("Tools") << "&Tools"
                           << QStringList{"&Import Style Rules...", "-", "&Validate Style Sheet"};
    QTest::newRow("Help") << "&Help"
                          << QStringList{"&Help Topics", "&Quick Start", "-", ">Velmara on the &Web", "-",
                                         "&About Velmara"};
}

void TestMainWindow::menusFollowTheCommandTable()
{
    QFETCH(QString, menu);
    QFETCH(QStringList, captions);
    TCSSWin *w = makeWindow();
    QVERIFY(w->menu(menu));
    QCOMPARE(menuCaptions(w->menu(menu)), captions);
    // In a new store there are no recent files, so the submenu holds its command and the separator
    // alone. The preview page menu is likewise still without pages.
    QCOMPARE(menuCaptions(w->historyMenu()), (QStringList{"Clear &History", "-"}));
    QCOMPARE(menuCaptions(w->previewPageMenu()),
             (QStringList{"&Style Preview", "&Web Page Preview...", "-"}));
}

// Alt and a letter reach one item of a menu: no two share an access key, also once the
// undo step, a recent file and a preview page with "&" in their names are in the menus.
void TestMainWindow::accessKeysAreUniqueInEveryMenu()
{
    TCSSWin *w = makeWindow();
    // An ampersand in a file name has to be doubled in a menu text. Left single, "R&D" would turn
    // D into an access key.
    const QString page = m_dir->filePath(QStringLiteral("R&D page.htm"));
    const QString sheet = m_dir->filePath(QStringLiteral("R&D.css"));
    writeFile(page, "<html><head></head><body></body></html>");
    writeFile(sheet, "p { color: red }\r\n");
    // Both names go straight into the menus, without the files being opened.
    w->preview().AddPreviewHistory(page);
    w->documents().AddToRecentFiles(sheet);
    w->document()->setCurrentRule(0);
    // Makes an undo step, whose name goes into the Undo command. The step "Set r&d" must appear as
    // "r&&d" there, leaving U as the only access key of that item.
    w->document()->SetPropertyValue(QStringLiteral("r&d: "), QStringLiteral("1"));
    QCOMPARE(w->menuAction(QStringLiteral("Undo1Click"))->text(), QStringLiteral("&Undo Set r&&d"));

    QStringList clashes;
    collectAccessKeyClashes(QStringLiteral("menu bar"), w->menuBar()->actions(), clashes);
    // Context menus and the menus of tool buttons are not reached from the menu bar, so they are
    // gathered here and checked one by one.
    QList<QMenu *> popups = {w->selectorPopup(), w->propertyPopup(), w->PopPreHistory()};
    for (const char *button : {"butOpen", "butSave", "butHistory", "butEditProp"})
        popups << w->toolButton(QLatin1String(button))->menu();
    for (const QMenu *popup : std::as_const(popups))
        collectAccessKeyClashes(popup->objectName(), popup->actions(), clashes);
    // All clashes are collected first and reported in one message, rather than stopping at the
    // first.
    QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QStringLiteral("; "))));
}

void TestMainWindow::shortcuts_data()
{
    QTest::addColumn<QString>("handler");
    QTest::addColumn<QString>("keys");
    QTest::newRow("New") << "New1Click" << "Ctrl+N";
    QTest::newRow("Open") << "Open1Click" << "Ctrl+O";
    QTest::newRow("Save") << "Save1Click" << "Ctrl+S";
    QTest::newRow("Save As") << "SaveAs1Click" << "F12";
    QTest::newRow("Print") << "Print1Click" << "Ctrl+P";
    QTest::newRow("Exit") << "Exit1Click" << "Ctrl+Q";
    QTest::newRow("Rename Selector") << "RenameSelector1Click" << "F2";
    QTest::newRow("Undo") << "Undo1Click" << "Ctrl+Z";
    // shortcut() returns the primary key of an action, so what this row compares is Ctrl+Shift+Z.
    QTest::newRow("Redo, also Ctrl+Y") << "Redo1Click" << "Ctrl+Shift+Z";
    QTest::newRow("Edit Property") << "BoxDblClick" << "Ctrl+E";
    QTest::newRow("Find") << "Find1Click" << "Ctrl+F";
    QTest::newRow("Replace") << "Replace1Click" << "Ctrl+H";
    QTest::newRow("Filter Selectors") << "FilterSelectors1Click" << "Ctrl+Shift+F";
    QTest::newRow("Open From Clipboard") << "OpenFromClipboard1Click" << "Ctrl+Shift+V";
    QTest::newRow("Copy HTML") << "butCopyClick" << "Ctrl+Shift+C";
    QTest::newRow("Options") << "Options1Click" << "Alt+Return";
    QTest::newRow("Help Topics") << "HelpTopics1Click" << "F1";
    QTest::newRow("Delete Selector has none") << "DeleteSelector1Click" << "";
}

void TestMainWindow::shortcuts()
{
    QFETCH(QString, handler);
    QFETCH(QString, keys);
    TCSSWin *w = makeWindow();
    QAction *action = w->menuAction(handler);
    QVERIFY(action);
    // The portable form is the same on every platform and in every language. An action without a
    // shortcut gives an empty text, which the last row expects.
    QCOMPARE(action->shortcut().toString(QKeySequence::PortableText), keys);
}

void TestMainWindow::everyHandlerIsASlot()
{
    // A set, because one handler can be named in the menus, on the tool strip and in a context
    // menu alike.
    QSet<QByteArray> handlers;
    for (const CommandTable::MenuRow &row : CommandTable::menuRows())
        if (row.handler)
            handlers << row.handler;
    for (const CommandTable::ToolButtonRow &row : CommandTable::toolButtonRows())
        if (row.handler)
            handlers << row.handler;
    for (const CommandTable::PopupRow &row : CommandTable::popupRows())
        if (row.handler)
            handlers << row.handler;
    // Keeps the test from passing with nothing to check: with empty tables the loop below would
    // never run.
    QVERIFY(handlers.size() > 30);
    for (const QByteArray &handler : std::as_const(handlers)) {
        // The tables hold handler names as text, so a misspelt one would still compile.
        // indexOfSlot() gives -1 for an unknown signature; with "()" appended, the slot must be
        // callable without arguments.
        const int index = TCSSWin::staticMetaObject.indexOfSlot(handler + "()");
        QVERIFY2(index >= 0, handler.constData());
    }
}

void TestMainWindow::toolStripButtonsAndHints()
{
    TCSSWin *w = makeWindow();
    // Each pair is a button's object name and its tool tip. The name is checked with a message
    // first, so a missing button is reported by name instead of being dereferenced.
    const QList<QPair<QString, QString>> hints = {
        {"butNew", "New"}, {"butOpen", "Open"}, {"butSave", "Save"}, {"butHistory", "History"},
        {"butUndo", "Undo"}, {"butRedo", "Redo"},
        {"butNewSel", "New Selector"}, {"butNewProp", "New Property"},
        {"butEditProp", "Edit Property Value"}, {"butDelProp", "Delete Property"},
        {"butPreview", "Preview"}, {"butValidate", "Validate Style Sheet"}, {"butOffline", "Work Offline"},
    };
    for (const auto &[name, hint] : hints) {
        QToolButton *b = w->toolButton(name);
        QVERIFY2(b, qPrintable(name));
        QCOMPARE(b->toolTip(), hint);
    }
    // The menus of the buttons carry the plain captions, without the access key marks that the
    // same commands have in the menu bar.
    QCOMPARE(menuCaptions(w->toolButton("butOpen")->menu()),
             (QStringList{"Open...", "Open From Clipboard"}));
    QCOMPARE(menuCaptions(w->toolButton("butSave")->menu()),
             (QStringList{"Save", "Save As...", "Copy HTML To Clipboard"}));
    QCOMPARE(menuCaptions(w->toolButton("butEditProp")->menu()),
             (QStringList{"Edit Property...", "Edit Property Value Text..."}));
    QCOMPARE(menuCaptions(w->toolButton("butHistory")->menu()), (QStringList{"Clear History", "-"}));
    // The state in a new store: preview shown, offline mode off.
    QVERIFY(w->toolButton("butPreview")->isChecked());
    QVERIFY(!w->toolButton("butOffline")->isChecked());
}

void TestMainWindow::descriptionBarGradient()
{
    TCSSWin *w = makeWindow();
    QWidget *bar = w->Panel3();
    // Positions are taken from the image and not from the widget, because on a scaled screen the
    // image has more pixels than the widget has units.
    const QImage image = bar->grab().toImage();
    const int y = image.height() / 2;
    const QColor left = image.pixelColor(0, y);
    const QColor right = image.pixelColor(image.width() - 1, y);
    const QColor face = bar->palette().color(QPalette::Button);
    // Allows a difference of 2 in each colour channel, as the outermost pixels of a gradient need
    // not hit its end colours exactly. Against a blue of 242, 240 passes and 239 fails.
    const auto near = [](const QColor &a, const QColor &b) {
        return qAbs(a.red() - b.red()) <= 2 && qAbs(a.green() - b.green()) <= 2 && qAbs(a.blue() - b.blue()) <= 2;
    };
    QVERIFY2(near(left, face), qPrintable(left.name()));
    QVERIFY2(near(right, QColor(249, 248, 242)), qPrintable(right.name()));
}

void TestMainWindow::startsMaximisedOnceShown()
{
    {
        QSettings store(QStringLiteral("Ostrand"), QStringLiteral("Velmara"));
        // Stored and, at the end of the block, written out before the window is made.
        store.setValue(QStringLiteral("Max"), 1);
    }
    TCSSWin *w = makeWindow();
    // The state may change only when events are handled after the window is shown, so it is polled
    // instead of read once.
    QTRY_VERIFY(w->windowState() & Qt::WindowMaximized);
}

void TestMainWindow::previewToggleAndMenuAgree()
{
    // As the program starts: the browser comes from its module once the window is painted.
    PreviewController::loadPreviewOnceShown();
    TCSSWin *w = makeWindow();
    // The switch is static and would otherwise stay on for the windows of later tests. It is put
    // back as soon as this window has been made.
    PreviewController::loadPreviewOnceShown(false);
    QToolButton *button = w->toolButton("butPreview");
    QVERIFY(w->previewPaneAction()->isChecked());
    QVERIFY(w->Panel6()->isVisible());
    // The browser view follows once the window has been painted.
    QTRY_VERIFY(w->Web1()->isVisible());
    QVERIFY(w->preview().previewPane());
    QCOMPARE(w->Web1(), w->preview().previewPane()->widget());
    // Compared by class name, which needs no WebEngine type here.
    QVERIFY(w->Web1()->inherits("QWebEngineView"));

    // The button and the menu item show one state and must follow each other whichever is used:
    // first the button switches the pane off, then the menu item switches it on again.
    button->click();
    QVERIFY(!button->isChecked());
    QVERIFY(!w->previewPaneAction()->isChecked());
    QVERIFY(!w->Panel6()->isVisible());

    w->previewPaneAction()->trigger();
    QVERIFY(button->isChecked());
    QVERIFY(w->Panel6()->isVisible());
    // A pane that came back with almost no height would pass the visibility check, so a minimum is
    // asked for too.
    QVERIFY(w->Panel6()->height() >= 50);

    QToolButton *offline = w->toolButton("butOffline");
    offline->click();
    QVERIFY(w->workOfflineAction()->isChecked());
    w->workOfflineAction()->trigger();
    QVERIFY(!offline->isChecked());
}

void TestMainWindow::importantCheckMarks()
{
    TCSSWin *w = makeWindow();
    setSheet(sheetOf({{"P", {"color=red !important", "margin=0"}}}));
    w->document()->setSelectedLine(0);
    // popup() emits aboutToShow and returns at once, unlike exec(), so the check mark can be read
    // while the menu is open. The menu is closed and opened again for the second line.
    w->menu("&Edit")->popup(w->mapToGlobal(QPoint(0, 0)));
    QVERIFY(w->menuAction("MarkImportant1Click")->isChecked());
    w->menu("&Edit")->hide();
    w->document()->setSelectedLine(1);
    w->menu("&Edit")->popup(w->mapToGlobal(QPoint(0, 0)));
    QVERIFY(!w->menuAction("MarkImportant1Click")->isChecked());
    w->menu("&Edit")->hide();

    // The selector list's menu offers Rename and Delete only with a selection.
    w->document()->setCurrentRule(-1);
    // Emitted directly in place of a right click. With no current rule, New Selector is the one
    // command that still makes sense.
    emit w->LV1()->customContextMenuRequested(QPoint(2, 2));
    QMenu *popup = w->selectorPopup();
    QTRY_VERIFY(popup->isVisible());
    const QList<QAction *> actions = popup->actions();
    QCOMPARE(menuCaptions(popup), (QStringList{"New Selector...", "Rename Selector...", "Delete Selector"}));
    QVERIFY(actions.at(0)->isEnabled());
    QVERIFY(!actions.at(1)->isEnabled());
    QVERIFY(!actions.at(2)->isEnabled());
    popup->hide();
    QCOMPARE(menuCaptions(w->propertyPopup()),
             (QStringList{"New Property...", "Edit Property...", "Edit Property Value Text...",
                          "Delete Property", "-", "Mark Important"}));
    QCOMPARE(w->propertyPopup()->defaultAction()->text(), QStringLiteral("Edit Property..."));
}

// ---- lists

void TestMainWindow::enablingFollowsTheSelectorList()
{
    TCSSWin *w = makeWindow();
    // Reads the current state on each call, in a fixed order: the three pickers, then the buttons
    // for editing, deleting and adding a property.
    const auto state = [w] {
        return QList<bool>{w->LB1()->isEnabled(), w->LB2()->isEnabled(), w->LB3()->isEnabled(),
                           w->toolButton("butEditProp")->isEnabled(),
                           w->toolButton("butDelProp")->isEnabled(),
                           w->toolButton("butNewProp")->isEnabled()};
    };
    w->document()->replaceSheet(StyleSheet());
    QCOMPARE(state(), (QList<bool>{false, false, false, false, false, false}));

    w->document()->replaceSheet(sheetOf({{"P", {"color=red"}}}));
    // With rules but none selected, the sixth value stays false: a new property needs a rule to go
    // into, and replaceSheet() does not select one.
    QCOMPARE(state(), (QList<bool>{true, true, true, true, true, false}));

    w->LV1()->selectRow(0);
    QCOMPARE(w->document()->currentRule(), 0);
    QCOMPARE(state(), (QList<bool>{true, true, true, true, true, true}));

    w->document()->removeRule(0);
    // Removing the last rule leads back to the state of an empty sheet.
    QCOMPARE(state(), (QList<bool>{false, false, false, false, false, false}));
}

void TestMainWindow::selectionCommitsTheRuleLeft()
{
    TCSSWin *w = makeWindow();
    setSheet(sheetOf({{"P", {"color=red", "color=blue"}}, {"H1", {"margin=0"}}}));
    StyleDocument *doc = w->document();
    QCOMPARE(w->LV1()->selectedRow(), 0);
    QCOMPARE(w->Stat()->panelText(0), QStringLiteral(" P Properties"));
    QCOMPARE(w->Box()->model()->rowCount(), 2);
    // Changes the line in the property list, not yet the entry of the rule. Selecting another rule
    // is what carries it over, as the check of rule 0 below shows. The two color entries stay
    // separate and in order.
    doc->setPropertyLine(1, QStringLiteral("color: green"));

    w->LV1()->selectRow(1);
    QCOMPARE(doc->currentRule(), 1);
    QCOMPARE(w->Stat()->panelText(0), QStringLiteral(" H1 Properties"));
    QCOMPARE(doc->rule(0).entries, (QList<PropertyEntry>{PropertyEntry("color=red"), PropertyEntry("color=green")}));
    QCOMPARE(doc->propertyLines(), QStringList{"margin: 0"});

    // Clicking the row in the view goes the same way.
    const QRect first = w->LV1()->visualRect(w->LV1()->model()->index(0, 0));
    // The click goes to the viewport because item views receive the mouse there, and visualRect()
    // is given in its coordinates.
    QTest::mouseClick(w->LV1()->viewport(), Qt::LeftButton, {}, first.center());
    QCOMPARE(doc->currentRule(), 0);
    QCOMPARE(doc->propertyLines(), (QStringList{"color: red", "color: green"}));

    // The property list's selection is the document's selected line, both ways.
    w->Box()->selectRow(1);
    QCOMPARE(doc->selectedLine(), 1);
    doc->setSelectedLine(0);
    QCOMPARE(w->Box()->selectedRow(), 0);

    doc->setCurrentRule(-1);
    QCOMPARE(w->LV1()->selectedRow(), -1);
    QCOMPARE(w->Stat()->panelText(0), QString());

    // A framework's long selector list is shown clipped; the window keeps its size.
    QStringList parts;
    for (int i = 0; i < 200; ++i)
        parts << QStringLiteral(".button.is-white[disabled] .item-%1").arg(i);
    // Two rules exist, so index 2 adds this one at the end. Its selector is 200 parts long and
    // would need far more room than a window has.
    doc->insertRule(2, SelectorRule::makeRule(parts.join(QStringLiteral(", "))));
    const QSize before = w->size();
    doc->setCurrentRule(2);
    // A new status text can ask for a new layout, which arrives as an event. The size is compared
    // after that has been handled.
    QCoreApplication::processEvents();
    QVERIFY(w->Stat()->panelText(0).endsWith(QLatin1String(" Properties")));
    QCOMPARE(w->size(), before);
    QVERIFY(w->minimumSizeHint().width() < 2000);
}

void TestMainWindow::keptWholeItemIsEditedAsText()
{
    TCSSWin *w = makeWindow();
    StyleSheet sheet = sheetOf({{"P", {"color=red"}}});
    const QString media = QStringLiteral("@media print { P { color: black; } }");
    sheet.rules << SelectorRule::makeVerbatim(RuleKind::AtBlock, verbatimCaption(RuleKind::AtBlock, media), media);
    w->document()->replaceSheet(sheet);
    // Cleared so that the modified state at the end can only come from the edit in the dialog.
    w->document()->SetModified(false);

    const QModelIndex item = w->LV1()->model()->index(1, 0);
    QVERIFY(!w->LV1()->model()->data(item, Qt::DecorationRole).value<QIcon>().isNull());
    w->LV1()->selectRow(1);
    QCOMPARE(w->document()->currentRule(), 1);
    // An item kept whole has its text and no property lines, so New Property has nothing to add
    // to.
    QVERIFY(w->document()->propertyLines().isEmpty());
    QVERIFY(!w->toolButton("butNewProp")->isEnabled());

    const QString edited = QStringLiteral("@media screen { P { color: navy; } }");
    // The text is captured by copy, and the checks run inside the dialog's event loop. A failing
    // check returns from the callback, not from the test.
    ModalAnswerer answer([edited](QWidget *dlg) {
        auto *d = qobject_cast<VerbatimTextDialog *>(dlg);
        QVERIFY(d);
        QCOMPARE(d->text(), QStringLiteral("@media print { P { color: black; } }"));
        d->setText(edited);
        d->accept();
    });
    // The same command renames an ordinary selector. For an item kept whole it opens the text
    // dialog instead.
    w->menuAction("RenameSelector1Click")->trigger();
    QCOMPARE(answer.seen().count, 1);
    QCOMPARE(w->document()->rule(1).verbatim, edited);
    // The caption in the list is worked out again from the new text: what stands before the first
    // brace, "@media screen".
    QCOMPARE(w->document()->rule(1).selector, QStringLiteral("@media screen"));
    QVERIFY(w->document()->isModified());
}

void TestMainWindow::propertyRowSplitsAtTheFirstColon_data()
{
    // The name keeps its colon and the value its leading blank, so the two parts joined give the
    // line again. In "filter: progid:DX.Alpha(opacity=50)" the split is after the colon at index
    // 6, and the later colon stays in the value. Without a colon the whole line is the name.
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::newRow("plain") << "font-weight: bold" << "font-weight:" << " bold";
    QTest::newRow("value with colons") << "filter: progid:DX.Alpha(opacity=50)" << "filter:"
                                       << " progid:DX.Alpha(opacity=50)";
    QTest::newRow("no colon") << "broken" << "broken" << "";
}

void TestMainWindow::propertyRowSplitsAtTheFirstColon()
{
    QFETCH(QString, line);
    QFETCH(QString, name);
    QFETCH(QString, value);
    const auto parts = PropertyLineDelegate::splitLine(line);
    QCOMPARE(parts.first, name);
    QCOMPARE(parts.second, value);
}

void TestMainWindow::propertyRowsAreSixteenPixels()
{
    TCSSWin *w = makeWindow();
    QFont small = w->Box()->font();
    // A fixed pixel size makes the result independent of the desktop's font.
    small.setPixelSize(11);
    w->Box()->setFont(small);
    setSheet(sheetOf({{"P", {"font-weight=bold", "color=red"}}}));
    QCOMPARE(w->Box()->visualRect(w->Box()->model()->index(0, 0)).height(), 16);
    // The second row starts right where the first ends, so there is no gap between rows.
    QCOMPARE(w->Box()->visualRect(w->Box()->model()->index(1, 0)).top(), 16);
    // The offset centres the text in a row of 16 pixels. A text box 12 pixels high would give (16
    // - 12) / 2 = 2.
    QCOMPARE(PropertyLineDelegate::PropertyTextOffset(small),
             (16 - QFontMetrics(small).boundingRect(QStringLiteral("dummytext")).height()) / 2);
}

// ---- the save question, Save, Save As, closing

void TestMainWindow::saveQuestion_data()
{
    // replaced tells whether New went through, written whether the file received the sheet before
    // that. The button travels as an int and is cast back in the test.
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("replaced");
    QTest::addColumn<bool>("written");
    QTest::newRow("Cancel keeps everything") << int(QMessageBox::Cancel) << false << false;
    QTest::newRow("No discards the changes") << int(QMessageBox::No) << true << false;
    QTest::newRow("Yes saves first") << int(QMessageBox::Yes) << true << true;
}

void TestMainWindow::saveQuestion()
{
    QFETCH(int, button);
    QFETCH(bool, replaced);
    QFETCH(bool, written);
    TCSSWin *w = makeWindow();
    const QString file = m_dir->filePath(QStringLiteral("site.css"));
    // Known content, different from what Save would write, so an untouched file can be told from a
    // saved one.
    writeFile(file, "old\r\n");
    // With a file name set, Yes can save without asking for one; otherwise a file dialog would add
    // to the count.
    w->document()->setDocumentFileName(file);
    setSheet(sheetOf({{"P", {"color=red"}}}));
    w->document()->SetModified(true);

    ModalAnswerer answer(clickButton(QMessageBox::StandardButton(button)));
    w->New1Click();
    QCOMPARE(answer.seen().count, 1);
    QCOMPARE(answer.seen().title, QStringLiteral("Save Changes"));
    QCOMPARE(answer.seen().text, QStringLiteral("Do you want to save changes to \"site.css\"?") + Spaces6);
    // Compares two truth values: under Cancel and No the file still holds "old", so the left side
    // is false as well.
    QCOMPARE(readAll(file) == QByteArray("P { color: red; }\r\n"), written);
    if (replaced) {
        QCOMPARE(w->document()->documentFileName(), QStringLiteral("Untitled.css"));
        QVERIFY(!w->document()->isModified());
        QCOMPARE(w->windowTitle(), QStringLiteral("Ostrand Velmara - Untitled.css"));
    } else {
        QCOMPARE(w->document()->documentFileName(), file);
        QVERIFY(w->document()->isModified());
        QCOMPARE(w->document()->rule(0).selector, QStringLiteral("P"));
    }
}

void TestMainWindow::newWithoutTemplateEmptiesTheSheet()
{
    TCSSWin *w = makeWindow();
    QCOMPARE(w->document()->rule(0).selector, QStringLiteral("body"));
    // Removed while the window is open. The sheet being empty after New shows that the template is
    // read at that moment and not kept from the start.
    QVERIFY(QFile::remove(m_dir->filePath(QStringLiteral("Default.css"))));
    w->New1Click();
    QCOMPARE(w->document()->ruleCount(), 0);
    QCOMPARE(w->windowTitle(), QStringLiteral("Ostrand Velmara - Untitled.css"));
    QVERIFY(!w->document()->isModified());
    QVERIFY(!w->LB1()->isEnabled());
    QVERIFY(!w->toolButton("butNewProp")->isEnabled());
}

void TestMainWindow::saveUntitledCancelledStaysModified()
{
    TCSSWin *w = makeWindow();
    setSheet(sheetOf({{"P", {"color=red"}}}));
    w->document()->SetModified(true);
    // The sheet is untitled, so Save has to ask for a name, and the empty name given here cancels
    // that dialog.
    ModalAnswerer answer(answerAll(QMessageBox::Ok, QString()));
    QVERIFY(!w->Save1Click());
    QCOMPARE(answer.seen().count, 1);
    QVERIFY(qobject_cast<QFileDialog *>(QApplication::activeModalWidget()) == nullptr);
    QVERIFY(w->document()->isModified());
    QCOMPARE(w->document()->documentFileName(), QStringLiteral("Untitled.css"));
    QCOMPARE(w->Stat()->panelText(1), QStringLiteral(" Modified"));
}

void TestMainWindow::saveAsTitlesTheWindow()
{
    TCSSWin *w = makeWindow();
    setSheet(sheetOf({{"TD", {"font-family=Verdana", "font-size=11pt"}}, {"P", {}}}));
    // Left uncommitted on purpose: no other rule is selected before saving, so the save itself has
    // to take the line in the list into account.
    w->document()->setPropertyLine(1, QStringLiteral("font-size: 12pt"));
    w->document()->SetModified(true);
    // Saved elsewhere than the open dialog's folder, which stays where it was.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("site")));
    const QString file = m_dir->filePath(QStringLiteral("site/main.css"));
    ModalAnswerer answer(answerAll(QMessageBox::Ok, file));
    QTest::keyClick(w, Qt::Key_F12);
    QCOMPARE(answer.seen().count, 1);
    QCOMPARE(w->windowTitle(), QStringLiteral("Ostrand Velmara - main.css"));
    QCOMPARE(w->taskBarTitle(), QStringLiteral("main.css - Ostrand Velmara"));
    QCOMPARE(w->windowIconText(), QStringLiteral("main.css - Ostrand Velmara"));
    QCOMPARE(w->Stat()->panelText(1), QString());
    QCOMPARE(w->document()->documentFileName(), file);
    // The time of the file just written is remembered. A stale one would make the program's own
    // save look like a change from outside in CheckFileChangedOnActivate().
    QCOMPARE(w->document()->documentFileTime(), QFileInfo(file).lastModified());
    QCOMPARE(w->options().openDialogFolder(), m_dir->path());
    // The uncommitted line is written; the empty rule is left out by default.
    QCOMPARE(readAll(file), QByteArray("TD { font-family: Verdana; font-size: 12pt; }\r\n"));

    // Save now writes to the same file without asking.
    w->document()->setPropertyLine(0, QStringLiteral("font-family: Arial"));
    w->document()->SetModified(true);
    // After the file dialog has closed, the window must be active again for the Ctrl+S shortcut to
    // be delivered to it.
    QApplication::setActiveWindow(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTest::keyClick(w, Qt::Key_S, Qt::ControlModifier);
    // Still 1: the second save asked nothing.
    QCOMPARE(answer.seen().count, 1);
    QCOMPARE(readAll(file), QByteArray("TD { font-family: Arial; font-size: 12pt; }\r\n"));
    QVERIFY(!w->document()->isModified());
}

void TestMainWindow::failedSaveKeepsNameAndModified()
{
    TCSSWin *w = makeWindow();
    setSheet(sheetOf({{"P", {"color=red"}}}));
    // The folder is never created, so the file cannot be opened for writing and Save has to fail.
    const QString file = m_dir->filePath(QStringLiteral("missing-folder/x.css"));
    w->document()->setDocumentFileName(file);
    w->document()->SetModified(true);
    ModalAnswerer answer(clickButton(QMessageBox::Ok));
    QVERIFY(!w->Save1Click());
    QCOMPARE(answer.seen().count, 1);
    // The single dialog is the error message, titled with the product name. Save returns false,
    // and the name and the modified state stay for another try.
    QCOMPARE(answer.seen().title, TCSSWin::ProductName);
    QVERIFY(w->document()->isModified());
    QCOMPARE(w->document()->documentFileName(), file);
}

void TestMainWindow::closingWithUnsavedChanges_data()
{
    // closes is the expected result of close(). unwritable gives the sheet a name in a folder that
    // does not exist, so that saving fails instead of asking for a name.
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("unwritable");
    QTest::newRow("Cancel stays open") << int(QMessageBox::Cancel) << false << false;
    QTest::newRow("No closes without saving") << int(QMessageBox::No) << true << false;
    // Choosing Yes and then cancelling the save dialog must not lose the changes.
    QTest::newRow("Yes, save dialog cancelled, stays open") << int(QMessageBox::Yes) << false << false;
    // The write's own error message is shown: the user must learn why the window stays.
    QTest::newRow("Yes, the write fails, stays open with its message")
        << int(QMessageBox::Yes) << false << true;
}

void TestMainWindow::closingWithUnsavedChanges()
{
    QFETCH(int, button);
    QFETCH(bool, closes);
    QFETCH(bool, unwritable);
    TCSSWin *w = makeWindow();
    setSheet(sheetOf({{"P", {"color=red"}}}));
    if (unwritable)
        w->document()->setDocumentFileName(m_dir->filePath(QStringLiteral("missing-folder/x.css")));
    w->document()->SetModified(true);
    // Answers whatever follows the question as well. An untitled sheet brings up the file dialog,
    // which the empty name cancels. A failed write brings up a message without a Yes button, which
    // is acknowledged with OK.
    ModalAnswerer answer(answerAll(QMessageBox::StandardButton(button), QString()));
    const bool closed = w->close();
    QCOMPARE(closed, closes);
    QCOMPARE(w->isVisible(), !closes);
    // Yes leads to a second dialog in both of its rows, the file dialog or the error message.
    // Cancel and No end with the question.
    QCOMPARE(answer.seen().count, button == QMessageBox::Yes ? 2 : 1);
    if (!closes)
        QVERIFY(w->document()->isModified());
}

void TestMainWindow::dropIgnoresOtherExtensions()
{
    TCSSWin *w = makeWindow();
    setSheet(sheetOf({{"P", {"color=red"}}}));
    w->document()->SetModified(true);
    const QString text = m_dir->filePath(QStringLiteral("notes.txt"));
    writeFile(text, "H1 { color: blue }");
    ModalAnswerer answer(clickButton(QMessageBox::No));
    w->DFTDrop({text});
    w->DFTDrop({m_dir->filePath(QStringLiteral("absent.css"))});
    // The sheet is modified, so a drop that was taken up would have asked about saving. No dialog
    // at all means that both paths were passed over before that point.
    QCOMPARE(answer.seen().count, 0);
    QCOMPARE(w->document()->rule(0).selector, QStringLiteral("P"));
    QVERIFY(w->document()->isModified());
}

void TestMainWindow::outsideChangeAskedOnce()
{
    TCSSWin *w = makeWindow();
    setSheet(sheetOf({{"P", {"color=red"}}}));
    const QString file = m_dir->filePath(QStringLiteral("watched.css"));
    ModalAnswerer answer(answerAll(QMessageBox::No, file));
    QVERIFY(w->SaveAs1Click());
    // The baseline for later: saving has used one or more dialogs of the same answerer, so the
    // checks below count from here.
    const int dialogs = answer.seen().count;

    // Untouched: nothing to ask.
    w->CheckFileChangedOnActivate();
    QCOMPARE(answer.seen().count, dialogs);

    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadWrite));
    // An hour back, where outsideChangeReloaded() goes an hour forward: any different time counts
    // as a change, not just a newer one.
    QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    f.close();
    w->CheckFileChangedOnActivate();
    QCOMPARE(answer.seen().count, dialogs + 1);
    QCOMPARE(answer.seen().title, QStringLiteral("watched.css"));
    QCOMPARE(answer.seen().text,
             QStringLiteral("This file has been changed by another process.") + Spaces6 + "\n"
                 + "Saving this file now will overwrite those changes." + Spaces6 + "\n" + Spaces6 + "\n"
                 + "Would you like to open the latest version of the file?" + Spaces6);

    // Answered No: the same change is not reported again.
    w->CheckFileChangedOnActivate();
    // Answering No leaves the sheet as it is, yet the new file time must be remembered, or each
    // return to the window would ask again.
    QCOMPARE(answer.seen().count, dialogs + 1);
}

// ---- clipboard

void TestMainWindow::copyHtmlToClipboard()
{
    TCSSWin *w = makeWindow();
    setSheet(sheetOf({{"P", {"color=red"}}}));
    // Emptied first, so that text left by an earlier test cannot make the comparison pass.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(w, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("<STYLE TYPE=\"TEXT/CSS\">\r\n<!--\r\nP { color: red; }\r\n-->\r\n</STYLE>\r\n"));
}

void TestMainWindow::copyHtmlWithNothingToCopy()
{
    TCSSWin *w = makeWindow();
    setSheet(StyleSheet());
    // A known text that has to survive: a copy with nothing to write must not clear the clipboard.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    ModalAnswerer answer(clickButton(QMessageBox::Ok));
    w->butCopyClick();
    setSheet(sheetOf({{"P", {}}})); // left out as empty
    w->butCopyClick();
    QCOMPARE(answer.seen().count, 2);
    QCOMPARE(answer.seen().title, QStringLiteral("Ostrand Velmara"));
    QCOMPARE(answer.seen().text, QStringLiteral("    There is nothing to copy!                    "));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
}

void TestMainWindow::openFromEmptyClipboard()
{
    TCSSWin *w = makeWindow();
    setSheet(sheetOf({{"P", {"color=red"}}}));
    QGuiApplication::clipboard()->clear();
    ModalAnswerer answer(clickButton(QMessageBox::Ok));
    QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(answer.seen().count, 1);
    QCOMPARE(answer.seen().title, QStringLiteral("Open From Clipboard"));
    QCOMPARE(answer.seen().text, QStringLiteral("The clipboard does not contain text!") + Spaces6);
    // The command stops at the message, so the sheet in the window is not replaced by an empty
    // one.
    QCOMPARE(w->document()->rule(0).selector, QStringLiteral("P"));
}

// ---- status bar and placement

void TestMainWindow::statusBarPanelsAfterResize()
{
    TCSSWin *w = makeWindow();
    StatusPanels *bar = w->Stat();
    // Reads the panels anew on each call, so the same expression serves before and after the
    // resize.
    const auto widths = [bar] {
        return QList<int>{bar->panel(1)->width(), bar->panel(2)->width(), bar->panel(3)->width()};
    };
    QCOMPARE(bar->panel(1)->width(), 60);
    QCOMPARE(bar->panel(2)->width(), 38);
    // The last panel must hold a full time and date in the bar's own font with 50 pixels to spare,
    // so its width depends on the font where the two before it are fixed.
    QVERIFY(bar->panel(3)->width()
            >= bar->fontMetrics().horizontalAdvance(QStringLiteral("20:20:20 20/20/2222")) + 50);
    const QList<int> before = widths();
    const int panel0Before = bar->panel(0)->width();
    w->resize(w->width() + 200, w->height());
    // The window grows by 200 pixels and the first panel should take up nearly all of it; 150
    // leaves some tolerance. The layout follows through the event loop, hence the waiting form.
    QTRY_VERIFY(bar->panel(0)->width() > panel0Before + 150);
    QCOMPARE(widths(), before);
    QVERIFY(bar->panel(0)->x() < bar->panel(1)->x());
    QVERIFY(bar->panel(1)->x() < bar->panel(2)->x());
    QVERIFY(bar->panel(2)->x() < bar->panel(3)->x());
    QVERIFY(!bar->panel(3)->text().isEmpty());
}

void TestMainWindow::modifiedPanel()
{
    TCSSWin *w = makeWindow();
    QCOMPARE(w->Stat()->panelText(1), QString());
    setSheet(sheetOf({{"P", {"color=red"}}}));
    w->document()->SetPropertyValue(QStringLiteral("color: "), QStringLiteral("blue"));
    QCOMPARE(w->Stat()->panelText(1), QStringLiteral(" Modified"));
}

void TestMainWindow::placementStoredAndRestored()
{
    TCSSWin *w = makeWindow();
    w->Splitter1()->setSizes({250, w->Splitter1()->width() - 250});
    w->toolButton("butPreview")->click();
    // Closing stores the placement. Deleting the window then makes the second makeWindow() a new
    // start that knows no more than what is in the store.
    w->close();
    delete w;
    {
        QSettings store(QStringLiteral("Ostrand"), QStringLiteral("Velmara"));
        QCOMPARE(store.value(QStringLiteral("Split")).toInt(), 250);
        QCOMPARE(store.value(QStringLiteral("CSSPreview")).toInt(), 0);
        // The height of the preview is stored although the pane is switched off, so it is there
        // when the pane is shown again.
        QCOMPARE(store.value(QStringLiteral("CSSPreviewHeight")).toInt(), 96);
    }
    w = makeWindow();
    QCOMPARE(w->LV1()->width(), 250);
    QVERIFY(!w->toolButton("butPreview")->isChecked());
    QVERIFY(!w->previewPaneAction()->isChecked());
    QVERIFY(!w->Panel6()->isVisible());
}

// Each choice reaches the store soon after it is made, without waiting for the exit.
void TestMainWindow::choicesStoredWhileRunning()
{
    const QString file = m_dir->filePath(QStringLiteral("recent.css"));
    writeFile(file, "P { color: red }\r\n");
    TCSSWin *w = makeWindow(file);
    // Makes a new QSettings object for each look at the store. It is returned by pointer because
    // QSettings cannot be copied.
    const auto stored = [] { return std::make_unique<QSettings>(QStringLiteral("Ostrand"), QStringLiteral("Velmara")); };
    w->Splitter1()->setSizes({240, w->Splitter1()->width() - 240});
    // The value arrives a moment after the splitter has moved, so the whole expression is repeated
    // until it matches or the time runs out.
    QTRY_COMPARE(stored()->value(QStringLiteral("Split")).toInt(), 240);
    w->toolButton("butPreview")->click();
    QTRY_COMPARE(stored()->value(QStringLiteral("CSSPreview")).toInt(), 0);

    // Leaving the file enters it in the recent files.
    w->New1Click();
    QTRY_VERIFY(stored()->childGroups().contains(RecentFileList::GroupName));
    RecentFileList recent;
    recent.load(*stored());
    // value(0) gives an empty string for an empty list, so a missing entry fails the comparison
    // instead of an index check.
    QCOMPARE(recent.captions().value(0), RecentFileList::captionForPath(file));

    // OK in Options stores at once.
    TestSupport::whenModal(this, [](QWidget *modal) {
        auto *options = qobject_cast<TVLOptDlg *>(modal);
        QVERIFY(options);
        options->cbKeepNotation->setChecked(false);
        options->accept();
    });
    w->Options1Click();
    // Read once, without waiting, since OK has to have stored the choice by the time the call
    // returns.
    QCOMPARE(stored()->value(QStringLiteral("KeepColorNotation")).toInt(), 0);
    // The window is still open, so none of the values above can have been stored by closing it.
    QVERIFY(w->isVisible());
}

// Without a stored placement the window is wide enough for the whole tool strip and the
// catalogue's names, and no larger than the screen.
void TestMainWindow::firstStartFitsToolStripAndPickers()
{
    TCSSWin *w = makeWindow();
    const QRect available = w->screen()->availableGeometry();
    // The frame includes the title bar and borders, which must be on the screen as well.
    QVERIFY(available.contains(w->frameGeometry()));
    const auto *strip = w->findChild<QToolBar *>(QStringLiteral("ToolStrip"));
    QVERIFY(strip);
    // A tool bar that is too narrow hides the buttons that do not fit behind an extension arrow,
    // so this button being visible is part of the proof.
    QTRY_VERIFY(w->toolButton(QStringLiteral("butOffline"))->isVisible());
    QVERIFY(strip->width() >= strip->sizeHint().width());
    for (QListWidget *picker : {w->LB1(), w->LB2()}) {
        QVERIFY(picker->isEnabled());
        // The viewport leaves out frame and scroll bar. When it is as wide as the widest name, no
        // name is cut off.
        QVERIFY2(picker->viewport()->width() >= picker->sizeHintForColumn(0),
                 qPrintable(picker->objectName()));
    }
}

void TestMainWindow::windowPlaces_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QRect>("owner"); // the owner, or for the main window its design size and needs
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("expected");

    const QRect screen(0, 0, 1600, 1000);
    // Both sides of the needed size are larger than the design size, so it wins and is centred:
    // (1600 - 720) / 2 = 440 and (1000 - 520) / 2 = 240.
    QTest::addRow("main window grows to what its parts need")
        << "first" << QRect(0, 0, 580, 477) << QSize(720, 520) << screen << QRect(440, 240, 720, 520);
    // The odd rest is dropped when centring: (1000 - 477) / 2 gives 261.
    QTest::addRow("main window keeps the design size when that is enough")
        << "first" << QRect(0, 0, 580, 477) << QSize(500, 400) << screen << QRect(510, 261, 580, 477);
    // The free area does not start at 0 here, so the result has to take over its top edge of 30 as
    // well as its size.
    QTest::addRow("main window no larger than the free area, centred in it")
        << "first" << QRect(0, 0, 580, 477) << QSize(900, 700) << QRect(0, 30, 800, 570)
        << QRect(0, 30, 800, 570);
    // The owner ends at 100 + 800 = 900, and 900 + 260 = 1160 is still within the 1600 of the
    // screen.
    QTest::addRow("beside: to the right where it fits")
        << "beside" << QRect(100, 100, 800, 600) << QSize(260, 320) << screen << QRect(900, 100, 260, 320);
    // The owner reaches to 1600, leaving nothing on the right, so the window goes to 500 - 260 =
    // 240.
    QTest::addRow("beside: to the left when the right is full")
        << "beside" << QRect(500, 100, 1100, 600) << QSize(260, 320) << screen << QRect(240, 100, 260, 320);
    // There is no room on either side, so it lies over the owner, 16 pixels from the right edge
    // (1600 - 260 - 16 = 1324) and centred in height ((1000 - 320) / 2 = 340).
    QTest::addRow("beside: inside the right edge of a window that fills the screen")
        << "beside" << screen << QSize(260, 320) << screen << QRect(1324, 340, 260, 320);
    // The centre of the owner is at 600, 350; half of 200 by 100 taken off gives 500, 300.
    QTest::addRow("over: centred")
        << "over" << QRect(400, 200, 400, 300) << QSize(200, 100) << screen << QRect(500, 300, 200, 100);
    // Centring would give 1130, 620 and run past the right and bottom edges. The place is pulled
    // back to 1600 - 640 = 960 and 1000 - 560 = 440.
    QTest::addRow("over: a dialog at the corner keeps the window on the screen")
        << "over" << QRect(1300, 800, 300, 200) << QSize(640, 560) << screen << QRect(960, 440, 640, 560);
    QTest::addRow("over: larger than the screen is made smaller")
        << "over" << QRect(0, 0, 400, 300) << QSize(640, 560) << QRect(0, 0, 600, 500) << QRect(0, 0, 600, 500);
}

void TestMainWindow::windowPlaces()
{
    QFETCH(QString, kind);
    QFETCH(QRect, owner);
    QFETCH(QSize, size);
    QFETCH(QRect, available);
    QFETCH(QRect, expected);
    QRect placed;
    // A first placement has no owner window, so just the size of the owner column is used and its
    // position is ignored.
    if (kind == QLatin1String("first"))
        placed = WindowPlacement::first(owner.size(), size, available);
    else if (kind == QLatin1String("beside"))
        placed = WindowPlacement::beside(owner, size, available);
    else
        placed = WindowPlacement::over(owner, size, available);
    QCOMPARE(placed, expected);
}

// The Undo History opens beside the window or inside it, never over its menu bar.
void TestMainWindow::undoHistoryOpensBesideTheWindow()
{
    TCSSWin *w = makeWindow();
    w->UndoHistory1Click();
    // The history view may sit inside a window of its own; window() gives the top-level one, whose
    // frame is compared.
    QWidget *history = w->undoHistory()->window();
    QVERIFY(history);
    // The frame is known for certain only once the window is on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(history));
    // Converted to screen coordinates, the ones in which the frame of a top-level window is given.
    const QRect menuBar(w->menuBar()->mapToGlobal(QPoint()), w->menuBar()->size());
    QVERIFY(!history->frameGeometry().intersects(menuBar));
    QVERIFY(w->screen()->availableGeometry().contains(history->frameGeometry()));
}

// ---- help

void TestMainWindow::helpShowsTopicsByName()
{
    // With no window of the program active at all.
    HelpWindow::showTopic(QStringLiteral("QuickStart"));
    QVERIFY(HelpWindow::instance());
    // Removed so that F1 below has to create the help window anew, this time with the main window
    // open.
    delete HelpWindow::instance();

    TCSSWin *w = makeWindow();
    QTest::keyClick(w, Qt::Key_F1);
    HelpWindow *help = HelpWindow::instance();
    QVERIFY(help);
    QCOMPARE(help->topic(), QStringLiteral("Overview"));
    QVERIFY(help->browser()->toPlainText().contains(QStringLiteral("Velmara")));
    w->QuickStart1Click();
    QCOMPARE(HelpWindow::instance()->topic(), QStringLiteral("QuickStart"));
    QVERIFY(HelpWindow::hasTopic(QStringLiteral("QuickStart")));
    QVERIFY(HelpWindow::hasTopic(QStringLiteral("Options0")));

    // An unknown name still opens the window, with a page saying so, and does not leave the
    // previous topic standing.
    HelpWindow::showTopic(QStringLiteral("NoSuchTopic"));
    QVERIFY(HelpWindow::instance()->browser()->toPlainText().contains(QStringLiteral("no help page")));
}

// Help asked for from a dialog in a corner of the screen stays on the screen, and Esc closes it.
void TestMainWindow::helpFromADialogStaysOnScreen()
{
    TCSSWin *w = makeWindow();
    const QRect available = w->screen()->availableGeometry();
    QDialog dialog(w);
    dialog.resize(300, 200);
    // Puts the dialog in the bottom right corner, where a help window placed without regard to the
    // edges would leave the screen.
    dialog.move(available.right() - 300, available.bottom() - 200);
    // Set from inside the callback and checked after exec(), so the test cannot pass when the
    // callback was never run.
    bool asked = false;
    // Registered before exec(), which blocks. The local variables can be captured by reference
    // because exec() returns before they go out of scope.
    TestSupport::whenModal(w, [&](QWidget *modal) {
        HelpWindow::showTopic(QStringLiteral("NumberDialog"));
        asked = true;
        HelpWindow *help = HelpWindow::instance();
        QVERIFY(help);
        QVERIFY(QTest::qWaitForWindowExposed(help));
        QVERIFY2(available.contains(help->frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(help->x()).arg(help->y()).arg(help->width()).arg(help->height())));
        // Esc goes to the active window, so the help window is activated first, although a modal
        // dialog is open.
        QApplication::setActiveWindow(help);
        QVERIFY(QTest::qWaitForWindowActive(help));
        QTest::keyClick(help->browser(), Qt::Key_Escape);
        // Closing may hide the help window or delete it, so both outcomes are accepted.
        QTRY_VERIFY(!HelpWindow::instance() || !HelpWindow::instance()->isVisible());
        // Esc went to the help window, not to the dialog.
        QVERIFY(modal->isVisible());
        // Ends the exec() below, without which the test would not continue.
        static_cast<QDialog *>(modal)->reject();
    });
    dialog.exec();
    QVERIFY(asked);
}

void TestMainWindow::helpTopicsLinkedFromTheOverview_data()
{
    // mentions is a phrase looked for in the page as displayed, so "<original>" has to be escaped
    // in the HTML to be found.
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QString>("mentions");
    QTest::addRow("find and replace") << "FindReplace" << "Replace All";
    QTest::addRow("rule filter") << "SelectorFilter" << "in properties";
    QTest::addRow("colour palette") << "ColourPalette" << "Replace colour";
    QTest::addRow("undo history") << "UndoHistory" << "<original>";
    QTest::addRow("custom properties") << "CustomProperties" << "Rename";
}

void TestMainWindow::helpTopicsLinkedFromTheOverview()
{
    QFETCH(QString, topic);
    QFETCH(QString, mentions);
    QVERIFY(HelpWindow::hasTopic(topic));
    // Looks at the source of the overview page for a link of the form href="FindReplace.html",
    // since a topic's name is also the name of its page.
    QVERIFY(readAll(HelpWindow::topicResource(QStringLiteral("Overview")))
                .contains("href=\"" + topic.toLatin1() + ".html\""));

    makeWindow();
    HelpWindow::showTopic(topic);
    QTextBrowser *browser = HelpWindow::instance()->browser();
    QVERIFY(browser->toPlainText().contains(mentions));
    // Its links lead to pages that are there.
    const QByteArray html = readAll(HelpWindow::topicResource(topic));
    // Matches links to a plain page name of letters and digits and captures that name, so
    // "FindReplace.html" gives "FindReplace". Links with a path, a scheme or an anchor do not
    // match and are not followed.
    static const QRegularExpression link(QStringLiteral("href=\"([A-Za-z0-9]+)\\.html\""));
    for (auto it = link.globalMatch(QString::fromUtf8(html)); it.hasNext();) {
        const QString target = it.next().captured(1);
        QVERIFY2(HelpWindow::hasTopic(target), qPrintable(target));
    }
}

int main(int argc, char *argv[])
{
    // Must be set before the application object exists. Qt WebEngine needs shared OpenGL contexts
    // when it is loaded later, as the preview browser is once a window has been painted.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestMainWindow test;
    // QTEST_MAIN would do this by itself; with a main() written out it has to be stated so that Qt
    // Test can locate files relative to the source.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainwindow.moc"
