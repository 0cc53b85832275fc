// The preview as the main window drives it: refresh after edits, the pane toggle, the
// web page preview and its history in both menus, forwarded keys, Work Offline, printing.
#include "app/app/PropertyListView.h"
#include "app/app/SelectorListView.h"
#include "app/app/TCSSWin.h"
#include "app/preview/PreviewController.h"
#include "app/preview/PreviewPane.h"
#include "core/preview/WorkOffline.h"
#include "app/options/OptionsController.h"
#include "core/settings/SettingsStore.h"
#include "core/sheet/StyleDocument.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QFileDialog>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QSettings>
#include <QSignalSpy>
#include <QSplitter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "SheetText.h"
#include "TestSupport.h"
#include "WindowFixture.h"
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// The cast holds because the factory set in initTestCase makes PreviewPane objects. Before the
// browser has started the result is null.
PreviewPane *paneOf(const TCSSWin *window)
{
    return static_cast<PreviewPane *>(window->preview().previewPane());
}

// A file that cannot be opened reads as empty, so a repeated check simply tries again until the
// page is there.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The page file once the newest requested page is written: pages are built off the event loop.
QByteArray shownPage(TCSSWin *window)
{
    // Reading earlier could return the page from before the last edit. After 20 seconds it warns
    // and reads whatever is there, so the caller's comparison reports the failure.
    if (!QTest::qWaitFor([window] { return !window->preview().previewBusy(); }, 20000))
        qWarning("preview still busy");
    return readAll(window->preview().previewTempFileName());
}

// A short write counts as a failure too. Old content is cut off first, so a shorter page leaves no
// remains of a longer one.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

using TestSupport::ModalAnswerer;

// Lists the history entries of either menu. Both begin with two commands and a separator, so
// entries start at index 3; the page menu ends with them, the pane's menu goes on after another
// separator. Texts come back as stored, with "&&" for an ampersand.
QStringList entryCaptions(const QMenu *menu)
{
    QStringList out;
    const QList<QAction *> actions = menu->actions();
    // The preview pane's menu closes with its own items after a separator.
    for (qsizetype i = 3; i < actions.size() && !actions.at(i)->isSeparator(); ++i)
        out << actions.at(i)->text();
    return out;
}

} // namespace

// QtTest calls init before and cleanup after each test, and for each data row as well, so every
// run gets a new folder and opens its own window.
class TestPreviewWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void previewFollowsEdits();
    void browserStartsOnceWindowShows();
    void hiddenPaneWritesNothing();
    void webPagePreviewAndBack();
    void historyInBothMenus();
    void ampersandInPagePath();
    void deletedPageLeavesHistory();
    void historyStoredAtExit();
    void styleSheetLinkOpensDocument();
    void ctrlSSavesFromPreview();
    void focusMovesByKey_data();
    void focusMovesByKey();
    void tabGoesRoundTheWindow_data();
    void tabGoesRoundTheWindow();
    void workOfflineKeptInStep();
    void printCancelledPrintsNothing();
    void printsSavedTextToFile();

private:
    TCSSWin *makeWindow();
    // The window with its preview on screen, ready for the keyboard.
    TCSSWin *makeWindowWithPreview();
    QWidget *control(const QString &name) const;
    QString page(const QString &name, const QByteArray &bytes = "<html><head></head><body>page</body></html>");

    WindowFixture m_fixture;
    QTemporaryDir *m_dir = nullptr; // the fixture's
    // Becomes null by itself when the window is deleted, as historyStoredAtExit does before it
    // makes a second one.
    QPointer<TCSSWin> m_window;
};

// The factory has to be in place before the first window is made, because the windows get their
// browser from it and paneOf() relies on its type.
void TestPreviewWindow::initTestCase()
{
    WindowFixture::prepareApplication();
    // The browser linked in, so that these tests reach into it; the window itself loads
    // the module elsewhere.
    PreviewBrowser::setFactory([]() -> PreviewBrowser * {
        PreviewPane::chooseGraphics();
        return new PreviewPane;
    });
}

void TestPreviewWindow::init()
{
    // Starts the fixture with a small sheet and keeps its folder. A null result stops the test
    // before anything uses m_dir.
    m_dir = m_fixture.begin("P { color: black; }\r\n");
    QVERIFY(m_dir);
    // The switch belongs to the whole process, so a test that failed while offline would otherwise
    // pass that state on to the next.
    SetWorkOffline(false);
}

void TestPreviewWindow::cleanup()
{
    m_fixture.close();
}

TCSSWin *TestPreviewWindow::makeWindow()
{
    m_window = m_fixture.open();
    return m_window;
}

// Creates missing folders first, so a name such as "site/index.htm" works. If the file cannot be
// written the path is empty.
QString TestPreviewWindow::page(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir->filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    return writeFile(path, bytes) ? path : QString();
}

// Follows edits of the document into the page file, with no call to the preview in between; the
// window has to notice the changes itself.
void TestPreviewWindow::previewFollowsEdits()
{
    TCSSWin *w = makeWindow();
    const QString temp = w->preview().previewTempFileName();
    QVERIFY(QFileInfo(temp).fileName().startsWith(QLatin1String("csstemp")));
    // The new sheet was shown.
    QTRY_VERIFY(readAll(temp).startsWith("<HTML>\r\n<HEAD>\r\n<TITLE>Velmara: Style Preview</TITLE>\r\n"));

    StyleDocument *doc = w->document();
    doc->replaceSheet(sheetOf({{QStringLiteral(".note"), {}}, {QStringLiteral("H1"), {}}}));
    doc->setCurrentRule(0);
    // The property name is passed with its colon and space, the form used throughout these tests.
    doc->SetPropertyValue(QStringLiteral("color: "), QStringLiteral("red"));
    const QByteArray bytes = shownPage(w);
    // The current rule's declarations appear twice: under its own selector and under the class
    // .curstylepreview. Both have to follow an edit.
    QVERIFY(bytes.contains(".note { color: red; }\r\n.curstylepreview { color: red; }\r\n"));
    QVERIFY(bytes.contains("Current Class: .note"));
    auto *pane = paneOf(w);
    QVERIFY(pane);
    // The file may be ready before the browser has opened it, so the URL gets its own wait.
    QTRY_COMPARE_WITH_TIMEOUT(pane->url(), QUrl::fromLocalFile(temp), 20000);

    // Choosing another selector moves the banner.
    doc->setCurrentRule(1);
    QTRY_VERIFY(readAll(temp).contains("Current Selector: H1"));
}

// Checks the order at start: window first, browser after. Creating the browser earlier would delay
// the window's appearance.
void TestPreviewWindow::browserStartsOnceWindowShows()
{
    // Static, so it affects every window made while it is on; it is switched off right after this
    // one so that later tests get their browser as usual.
    PreviewController::loadPreviewOnceShown();
    // make() instead of open(), because the window must exist here without being shown.
    m_window = m_fixture.make();
    PreviewController::loadPreviewOnceShown(false);
    // Nothing of the browser before the window is on screen.
    QVERIFY(!m_window->preview().previewPane());
    m_window->show();
    // show() has returned but the window is not yet known to be exposed, so there must still be no
    // browser.
    QVERIFY(!m_window->preview().previewPane());
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    // Then the sheet's page shows.
    QTRY_VERIFY_WITH_TIMEOUT(m_window->preview().previewPane(), 5000);
    PreviewPane *pane = paneOf(m_window);
    QTRY_VERIFY_WITH_TIMEOUT(pane->previewPage() && pane->isVisible(), 5000);
    QCOMPARE(m_window->Web1(), pane);
    // Two things have to finish, the writing of the page and the browser's own work, before the
    // URL can be compared.
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->preview().previewBusy() && pane->settled(), 20000);
    QCOMPARE(pane->url(), QUrl::fromLocalFile(m_window->preview().previewTempFileName()));
}

// While the pane is hidden, edits must not write the page file; showing it again brings the page
// up to date in one go.
void TestPreviewWindow::hiddenPaneWritesNothing()
{
    TCSSWin *w = makeWindow();
    QWidget *panel = w->Panel6();
    QTRY_VERIFY(panel->height() > 0);
    // Kept to check that the pane returns at its old size, not a default one.
    const int shownHeight = panel->height();
    const QString temp = w->preview().previewTempFileName();

    w->previewPaneAction()->trigger();
    QVERIFY(!panel->isVisible());
    QVERIFY(!w->toolButton(QStringLiteral("butPreview"))->isChecked());
    // shownPage() waits until the preview is idle, so a page still being written at the moment of
    // hiding is not taken for a later write.
    const QByteArray before = shownPage(w);
    w->document()->replaceSheet(sheetOf({{QStringLiteral("H2"), {QStringLiteral("color=blue")}}}));
    w->document()->setCurrentRule(0);
    w->document()->SetPropertyValue(QStringLiteral("margin: "), QStringLiteral("0"));
    // Three changes were made, yet the bytes must be the same as before.
    QCOMPARE(shownPage(w), before);

    w->previewPaneAction()->trigger();
    QVERIFY(panel->isVisible());
    QTRY_COMPARE(panel->height(), shownHeight);
    // Both the colour from the new sheet and the margin set afterwards are there, although neither
    // was written while the pane was hidden.
    QVERIFY(shownPage(w).contains("H2 { color: blue; margin: 0; }"));
}

// Chooses a web page through the file dialog, checks how the sheet is put into it, then goes back
// to the style preview.
void TestPreviewWindow::webPagePreviewAndBack()
{
    TCSSWin *w = makeWindow();
    const QString site = page(QStringLiteral("site/index.htm"),
                              "<HTML><HEAD><TITLE>T</TITLE><Style>p {color:blue}</STYLE></HEAD><BODY><p>x</p></BODY></HTML>");
    w->document()->replaceSheet(sheetOf({{QStringLiteral("P"), {QStringLiteral("color=red")}}}));
    w->document()->setCurrentRule(0);
    QString startedIn;
    {
        // The dialog blocks PagePreview1Click until it is closed, so the answerer must stand ready
        // before the click. Checks inside the lambda leave only the lambda when they fail.
        ModalAnswerer answer([&](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Select Preview Page"));
            startedIn = dialog->directory().absolutePath();
            dialog->selectFile(site);
            // selectFile leaves the name field alone while it has the focus.
            if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                name->setText(site);
            // accept() is protected in QFileDialog but public in QDialog, hence the cast.
            static_cast<QDialog *>(dialog)->accept();
        });
        w->PagePreview1Click();
        QCOMPARE(answer.seen().count, 1);
    }
    // Neither the untitled sheet nor an earlier page gives a folder.
    QCOMPARE(startedIn, QDir::homePath());
    QCOMPARE(w->document()->previewPageFileName(), site);
    const QString temp = w->preview().previewTempFileName();
    // The page is shown from a copy in another folder. Without the base address its relative links
    // and images would be looked up beside that copy.
    const QByteArray base = "<BASE HREF=\"" + QUrl::fromLocalFile(m_dir->filePath(QStringLiteral("site/"))).toEncoded() + "\">\r\n";
    // The page's own style element is replaced by the sheet, even with its tags in mixed case, and
    // the rest of the page is kept.
    QCOMPARE(shownPage(w), base + "<HTML><HEAD><TITLE>T</TITLE><style type=\"text/css\">\r\nP { color: red; }\r\n"
                                   "</style>\r\n\r\n</HEAD><BODY><p>x</p></BODY></HTML>\r\n");
    QCOMPARE(w->preview().previewHistoryCaptions(), QStringList{site});

    // Selecting another rule leaves the web page alone; an edit rebuilds it.
    w->document()->insertRule(1, SelectorRule::makeRule(QStringLiteral("H1")));
    w->document()->setCurrentRule(1);
    w->document()->SetPropertyValue(QStringLiteral("color: "), QStringLiteral("green"));
    // P is still in the sheet, but the check looks only for the rule just edited, which proves
    // that the page was built again.
    QVERIFY(shownPage(w).contains("H1 { color: green; }"));

    // Clearing the page name is what leads back to the style preview; the chosen page stays
    // remembered, as the next dialog shows.
    w->StylePreview1Click();
    QVERIFY(w->document()->previewPageFileName().isEmpty());
    QVERIFY(shownPage(w).startsWith("<HTML>\r\n<HEAD>\r\n<TITLE>Velmara: Style Preview</TITLE>"));

    // The next choice starts beside the page chosen last.
    {
        // Only notes the start folder and cancels.
        ModalAnswerer answer([&](QWidget *modal) {
            startedIn = static_cast<QFileDialog *>(modal)->directory().absolutePath();
            static_cast<QDialog *>(modal)->reject();
        });
        w->PagePreview1Click();
        QCOMPARE(answer.seen().count, 1);
    }
    QCOMPARE(startedIn, QFileInfo(site).absolutePath());
}

// The history holds at most 12 pages, newest first, and both menus must show the same list.
void TestPreviewWindow::historyInBothMenus()
{
    TCSSWin *w = makeWindow();
    QStringList pages;
    // One page more than the history holds, so p1.htm, the oldest, has to drop out.
    for (int i = 1; i <= 13; ++i)
        pages << page(QStringLiteral("p%1.htm").arg(i));
    for (const QString &p : pages)
        w->preview().AddPreviewHistory(p);
    w->preview().AddPreviewHistory(pages.at(5)); // chosen again: to the top, not twice
    // The list becomes p6, p13 down to p7, then p5 down to p2: 1 + 7 + 4 = 12 entries. Note that
    // pages counts from 0, so pages.at(5) is p6.htm.
    QStringList expected{pages.at(5)};
    for (int i = 12; i >= 1; --i) {
        if (i != 5 && expected.size() < 12)
            expected << pages.at(i);
    }
    QCOMPARE(w->preview().previewHistoryCaptions(), expected);
    QCOMPARE(entryCaptions(w->PopPreHistory()), expected);
    QCOMPARE(entryCaptions(w->previewPageMenu()), expected);
    // Three fixed items, 12 entries, a separator and the replay command make 17.
    QCOMPARE(w->PopPreHistory()->actions().size(), 17);
    QCOMPARE(w->PopPreHistory()->actions().constLast()->text(), QStringLiteral("Replay Animations"));
    QCOMPARE(w->PopPreHistory()->actions().at(0)->text(), QStringLiteral("Style Preview"));
    QCOMPARE(w->PopPreHistory()->actions().at(1)->text(), QStringLiteral("Web Page Preview..."));
    QVERIFY(w->PopPreHistory()->actions().at(2)->isSeparator());
    QCOMPARE(w->preview().previewPane()->previewMenu(), w->PopPreHistory());

    // An entry of either menu shows its page and moves to the top.
    w->previewPageMenu()->actions().at(3 + 4)->trigger();
    // Index 3 + 4 is the fifth entry, here p10.htm. From now on the real order differs from
    // expected, so only the first entry is compared.
    QCOMPARE(w->document()->previewPageFileName(), expected.at(4));
    QCOMPARE(w->preview().previewHistoryCaptions().first(), expected.at(4));
    QCOMPARE(entryCaptions(w->PopPreHistory()).first(), expected.at(4));

    // With the history option off nothing is added.
    w->options().settings().UseHistory = false;
    w->preview().AddPreviewHistory(page(QStringLiteral("new.htm")));
    w->options().settings().UseHistory = true;
    // Still 12 proves little by itself, as the list was full; the caption checks above cover its
    // order.
    QCOMPARE(w->preview().previewHistoryCaptions().size(), 12);

    w->preview().ClearPreviewHistory();
    // The fixed items stay: three at the top plus the separator and replay command in the pane's
    // menu, and just the three in the page menu.
    QCOMPARE(w->PopPreHistory()->actions().size(), 5);
    QCOMPARE(w->previewPageMenu()->actions().size(), 3);
}

// In a menu text a single "&" marks the shortcut letter and is not shown, so captions double it:
// "R&D/a&b.htm" becomes "R&&D/a&&b.htm". Choosing the entry must turn that back into the real
// path.
void TestPreviewWindow::ampersandInPagePath()
{
    TCSSWin *w = makeWindow();
    const QString path = page(QStringLiteral("R&D/a&b.htm"), "<head></head><p>rd</p>");
    w->preview().AddPreviewHistory(path);
    QString caption = path;
    caption.replace(QLatin1Char('&'), QLatin1String("&&"));
    QCOMPARE(w->preview().previewHistoryCaptions(), QStringList{caption});
    QCOMPARE(entryCaptions(w->previewPageMenu()), QStringList{caption});
    // Index 3 is the first entry after the fixed items.
    w->PopPreHistory()->actions().at(3)->trigger();
    QCOMPARE(w->document()->previewPageFileName(), path);
    QVERIFY(shownPage(w).contains("<p>rd</p>"));

    // With unsaved changes, closing would ask a question that nothing here answers.
    w->document()->SetModified(false);
    w->close(); // the history is stored with "&&"
    QSettings store(QStringLiteral("Ostrand"), QStringLiteral("Velmara"));
    QCOMPARE(store.value(QStringLiteral("PreviewHistory/00")).toString(), caption);
}

// Choosing an entry whose file is gone shows a message, removes the entry from both menus and
// leaves the current preview as it was.
void TestPreviewWindow::deletedPageLeavesHistory()
{
    TCSSWin *w = makeWindow();
    const QString kept = page(QStringLiteral("kept.htm"));
    const QString old = page(QStringLiteral("old.htm"));
    w->preview().AddPreviewHistory(kept);
    w->preview().AddPreviewHistory(old);
    QVERIFY(QFile::remove(old));
    const QByteArray before = shownPage(w);
    ModalAnswerer answer([](QWidget *modal) { static_cast<QMessageBox *>(modal)->accept(); });
    // The page added last is the first entry, so this chooses the deleted one.
    w->previewPageMenu()->actions().at(3)->trigger();
    QCOMPARE(answer.seen().count, 1);
    QCOMPARE(answer.seen().title, QStringLiteral("File Not Found"));
    QCOMPARE(answer.seen().text, QStringLiteral("The file \"%1\" does not exist!      ").arg(old));
    QCOMPARE(entryCaptions(w->previewPageMenu()), QStringList{kept});
    QCOMPARE(entryCaptions(w->PopPreHistory()), QStringList{kept});
    // The name must not be set before the file is found to exist, or the document would point to a
    // missing page.
    QVERIFY(w->document()->previewPageFileName().isEmpty());
    QCOMPARE(shownPage(w), before);
}

// Closing the window stores the history and a new window reads it, in the same order.
void TestPreviewWindow::historyStoredAtExit()
{
    TCSSWin *w = makeWindow();
    QStringList pages;
    for (int i = 1; i <= 3; ++i) {
        // Put in front, so the list ends up as h3, h2, h1, the order the history keeps.
        pages.prepend(page(QStringLiteral("h%1.htm").arg(i)));
        w->preview().AddPreviewHistory(pages.first());
    }
    w->close();
    // The first window goes completely before the second is made, so the second can have the list
    // only from the stored settings.
    delete w;

    TCSSWin *again = makeWindow();
    QCOMPARE(again->preview().previewHistoryCaptions(), pages);
    QCOMPARE(entryCaptions(again->PopPreHistory()), pages);

    // With the history option off the stored list is deleted at exit.
    again->options().settings().UseHistory = false;
    again->close();
    QSettings store(QStringLiteral("Ostrand"), QStringLiteral("Velmara"));
    QVERIFY(!store.childGroups().contains(QStringLiteral("PreviewHistory")));
}

// Emits the pane's signal directly, so the window's answer is tested without a link being
// followed.
void TestPreviewWindow::styleSheetLinkOpensDocument()
{
    TCSSWin *w = makeWindow();
    const QString more = page(QStringLiteral("css/more.css"), "H3 { color: navy; }\r\n");
    const QString folderBefore = w->options().openDialogFolder();
    // The changed document makes the window ask about saving before it opens another sheet.
    w->document()->SetModified(true);
    {
        // Cancelled at the save question: nothing more happens.
        ModalAnswerer answer([](QWidget *modal) {
            static_cast<QMessageBox *>(modal)->button(QMessageBox::Cancel)->click();
        });
        emit paneOf(w)->openSheetRequested(more);
        QCOMPARE(answer.seen().count, 1);
        QCOMPARE(answer.seen().title, QStringLiteral("Save Changes"));
        // The folder may change only once the user has agreed to go on, so a cancelled question
        // leaves it alone.
        QCOMPARE(w->options().openDialogFolder(), folderBefore);
        QVERIFY(w->document()->isModified());
    }
    ModalAnswerer answer([](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            box->button(QMessageBox::No)->click();
    });
    emit paneOf(w)->openSheetRequested(more);
    // Just the save question: the path is known from the link, so no Open dialog may follow.
    QCOMPARE(answer.seen().count, 1);
    // The Open dialog starts in the sheet's folder from now on.
    QCOMPARE(w->options().openDialogFolder(), m_dir->filePath(QStringLiteral("css")));
}

// Takes the key the whole way, from the browser's inner widget through the pane's command to the
// window's Save, and checks the file written.
void TestPreviewWindow::ctrlSSavesFromPreview()
{
    TCSSWin *w = makeWindow();
    PreviewPane *pane = paneOf(w);
    QTRY_VERIFY_WITH_TIMEOUT(pane->url() == QUrl::fromLocalFile(w->preview().previewTempFileName()), 20000);
    // The inner widget exists only after the browser has made it, so the focus has to wait for it.
    QTRY_VERIFY(pane->focusProxy());
    const QString file = m_dir->filePath(QStringLiteral("saved.css"));
    // Single lines, as a user may choose them: the text written is easy to compare.
    w->options().settings().AsWrittenLayout = false;
    // With a file name set, Save writes at once; without one it would have to ask for a name.
    w->document()->setDocumentFileName(file);
    w->document()->replaceSheet(sheetOf({{QStringLiteral("EM"), {QStringLiteral("color=red")}}}));
    w->document()->SetModified(true);
    pane->focusProxy()->setFocus();
    QTRY_VERIFY(pane->focusProxy()->hasFocus());
    QTest::keyClick(pane->focusProxy(), Qt::Key_S, Qt::ControlModifier);
    // Compared without waiting, so the save has to be finished when the key event returns.
    QCOMPARE(readAll(file), QByteArray("EM { color: red; }\r\n"));
    QVERIFY(!w->document()->isModified());
}

TCSSWin *TestPreviewWindow::makeWindowWithPreview()
{
    TCSSWin *w = makeWindow();
    PreviewPane *pane = paneOf(w);
    // Both are needed: the page, so that a late load does not disturb the focus, and the inner
    // widget, which receives the keys.
    if (!QTest::qWaitFor([&] { return pane->url() == QUrl::fromLocalFile(w->preview().previewTempFileName())
                                      && pane->focusProxy(); }, 20000))
        qWarning("preview not shown");
    // The pane takes back its place in the tab order a moment after its inner widget is made.
    QCoreApplication::processEvents();
    w->document()->setCurrentRule(0);
    return w;
}

// A control by the name the focus tests give it; "preview" is the browser inside the pane.
QWidget *TestPreviewWindow::control(const QString &name) const
{
    // When the pane has the focus, QApplication::focusWidget() returns this inner widget, so a
    // comparison with the pane itself would fail. A name that is not found gives null, which the
    // caller checks.
    if (name == QLatin1String("preview"))
        return paneOf(m_window)->focusProxy();
    return m_window->findChild<QWidget *>(name);
}

void TestPreviewWindow::focusMovesByKey_data()
{
    // The key is pressed in the last control of the path. Those before it set what the window
    // remembers: with "Box", "preview", Esc has to lead back to Box.
    QTest::addColumn<QStringList>("path"); // the controls given the focus in turn
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("lands"); // "next": after the preview in the tab order
    const Qt::KeyboardModifiers none;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const int f6 = Qt::Key_F6;
    const int tab = Qt::Key_Tab;

    // The first four rows make one full round of F6. The pickers count as one stop: it is entered
    // at LB1 and left for the preview from LB2 too.
    QTest::addRow("F6 from the selectors to the properties") << QStringList{"LV1"} << f6 << none << "Box";
    QTest::addRow("F6 from the properties to the pickers") << QStringList{"Box"} << f6 << none << "LB1";
    QTest::addRow("F6 from the pickers to the preview") << QStringList{"LB2"} << f6 << none << "preview";
    QTest::addRow("F6 from the preview round to the selectors") << QStringList{"preview"} << f6 << none << "LV1";
    QTest::addRow("Shift+F6 from the selectors round to the preview") << QStringList{"LV1"} << f6 << shift << "preview";
    // Coming back, the picker used last gets the focus, not the first one.
    QTest::addRow("Shift+F6 from the preview to the picker left last")
        << QStringList{"LB2", "preview"} << f6 << shift << "LB2";
    QTest::addRow("Tab out of the preview") << QStringList{"preview"} << tab << none << "next";
    QTest::addRow("Ctrl+Tab out of the preview") << QStringList{"preview"} << tab << ctrl << "next";
    QTest::addRow("Shift+Tab from the preview to the values") << QStringList{"Box", "preview"} << tab << shift << "LB3";
    // Qt reports Tab with Shift as Key_Backtab, so this row uses that key. The cast matches the
    // int column, since QtTest checks the type of each value.
    QTest::addRow("Ctrl+Shift+Tab too") << QStringList{"Box", "preview"} << int(Qt::Key_Backtab)
                                        << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier) << "LB3";
    QTest::addRow("Esc from the preview back where the focus came from")
        << QStringList{"Box", "preview"} << int(Qt::Key_Escape) << none << "Box";
}

// The preview never keeps the keyboard: Tab, Esc and F6 lead out of it, and F6 goes round
// the panes.
void TestPreviewWindow::focusMovesByKey()
{
    QFETCH(QStringList, path);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, lands);
    // Each row works on a new window, so focus remembered in one row cannot reach the next.
    makeWindowWithPreview();
    for (const QString &name : std::as_const(path)) {
        QWidget *widget = control(name);
        QVERIFY2(widget, qPrintable(name));
        widget->setFocus(Qt::OtherFocusReason);
        // Each step has to arrive before the next begins, or the window would remember a wrong
        // order.
        QTRY_COMPARE(QApplication::focusWidget(), widget);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    QWidget *now = QApplication::focusWidget();
    QVERIFY(now);
    // "next" names no control; it stands for whichever one follows the preview in the tab order,
    // and is checked below by where it lies and by the way back.
    if (lands != QLatin1String("next")) {
        QCOMPARE(now, control(lands));
        return;
    }
    QVERIFY(!m_window->Panel6()->isAncestorOf(now));
    // Back from there is the preview again.
    QTest::keyClick(now, Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), control(QStringLiteral("preview")));
}

// The same walk in both directions; only the expected order is reversed.
void TestPreviewWindow::tabGoesRoundTheWindow_data()
{
    QTest::addColumn<bool>("forward");
    QTest::addRow("Tab") << true;
    QTest::addRow("Shift+Tab") << false;
}

// From the selector list Tab reaches every pane in reading order, the preview too, and comes
// back to the list; Shift+Tab goes the other way round.
void TestPreviewWindow::tabGoesRoundTheWindow()
{
    QFETCH(bool, forward);
    TCSSWin *w = makeWindowWithPreview();
    w->LV1()->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(w->LV1()->hasFocus());
    QWidgetList visited;
    // Stops as soon as the list has the focus again. The limit of 100 presses ends the loop if Tab
    // gets stuck somewhere, and the comparison below then fails.
    for (int i = 0; i < 100 && (visited.isEmpty() || visited.constLast() != w->LV1()); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, forward ? Qt::NoModifier : Qt::ShiftModifier);
        visited << QApplication::focusWidget();
    }
    QCOMPARE(visited.constLast(), w->LV1());
    // Gives the position at which an area was first reached, by itself or through a widget inside
    // it, or -1 if it was not. The separate equality is needed because isAncestorOf() is false for
    // the widget itself.
    const auto firstVisit = [&visited](const QWidget *area) {
        for (qsizetype i = 0; i < visited.size(); ++i) {
            if (visited.at(i) && (visited.at(i) == area || area->isAncestorOf(visited.at(i))))
                return i;
        }
        return qsizetype(-1);
    };
    QList<qsizetype> order;
    // Listed in reading order, so going forward the positions must rise from one area to the next.
    for (const QWidget *area : {static_cast<QWidget *>(w->Box()), static_cast<QWidget *>(w->LB1()),
                                static_cast<QWidget *>(w->LB2()), static_cast<QWidget *>(w->LB3()), w->Panel6()})
        order << firstVisit(area);
    QVERIFY2(!order.contains(-1), qPrintable(QStringLiteral("a pane was passed over")));
    // Comparing with a sorted copy checks the order without fixing the number of stops: positions
    // 0, 4, 5, 6, 9 pass going forward, 9, 6, 5, 4, 0 going back.
    QList<qsizetype> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    if (!forward)
        std::reverse(sorted.begin(), sorted.end());
    QCOMPARE(order, sorted);
}

// The menu action and the tool button both work the one process-wide switch, and each must show
// what the other did.
void TestPreviewWindow::workOfflineKeptInStep()
{
    TCSSWin *w = makeWindow();
    QAction *offline = w->workOfflineAction();
    QToolButton *button = w->toolButton(QStringLiteral("butOffline"));
    offline->trigger();
    QVERIFY(IsWorkingOffline());
    QVERIFY(button->isChecked());
    button->click();
    QVERIFY(!IsWorkingOffline());
    QVERIFY(!offline->isChecked());

    // Another part of the program switched it: the timer brings button and menu in step.
    SetWorkOffline(true);
    // Checks that the timer is running, then calls its handler directly instead of waiting three
    // seconds for it.
    QCOMPARE(w->Timer1()->interval(), 3000);
    QVERIFY(w->Timer1()->isActive());
    w->Timer1Timer();
    QVERIFY(offline->isChecked());
    QVERIFY(button->isChecked());
    SetWorkOffline(false);
}

// Cancelling must end the command: one dialog and no question after it, and the document's
// modified state as before.
void TestPreviewWindow::printCancelledPrintsNothing()
{
    TCSSWin *w = makeWindow();
    ModalAnswerer answer([](QWidget *modal) {
        auto *dialog = qobject_cast<QPrintDialog *>(modal);
        QVERIFY(dialog);
        // The dialog has to open with one copy set.
        QCOMPARE(dialog->printer()->copyCount(), 1);
        dialog->reject();
    });
    const bool modified = w->document()->isModified();
    w->Print1Click();
    QCOMPARE(answer.seen().count, 1);
    QCOMPARE(w->document()->isModified(), modified);
}

void TestPreviewWindow::printsSavedTextToFile()
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    TCSSWin *w = makeWindow();
    // Single lines, as a user may choose them: printing writes the sheet as Save does.
    w->options().settings().AsWrittenLayout = false;
    // EMPTY has no properties and must be missing from the printed text.
    w->document()->replaceSheet(sheetOf({{QStringLiteral("TD"), {QStringLiteral("font-family=Verdana"), QStringLiteral("color=#000080")}},
                                         {QStringLiteral("EMPTY"), {}},
                                         {QStringLiteral("P.note"), {QStringLiteral("margin=0")}}}));
    w->document()->setCurrentRule(2);
    // This edit is not saved to a file, yet it has to be printed: the text comes from the document
    // in memory.
    w->document()->SetPropertyValue(QStringLiteral("color: "), QStringLiteral("red"));
    const QString pdf = m_dir->filePath(QStringLiteral("printed.pdf"));
    ModalAnswerer answer([&](QWidget *modal) {
        auto *dialog = qobject_cast<QPrintDialog *>(modal);
        QVERIFY(dialog);
        // These children are found by their names in Qt's own print dialog. Where another dialog
        // is used they are missing; the dialog is then cancelled and the test skipped for want of
        // a PDF.
        auto *file = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
        auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
        if (!file || !printers) {
            dialog->reject();
            return;
        }
        printers->setCurrentIndex(printers->count() - 1); // the PDF file
        file->setText(pdf);
        dialog->accept();
    });
    w->Print1Click();
    QCOMPARE(answer.seen().count, 1);
    if (!QFileInfo::exists(pdf))
        QSKIP("this print dialog offers no PDF file output");
    QProcess process;
    process.start(pdftotext, {pdf, QStringLiteral("-")});
    QVERIFY(process.waitForFinished(20000));
    // Line breaks are folded into spaces, so the comparison covers the rules and their order but
    // not the layout on paper.
    QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()).simplified(),
             QStringLiteral("TD { font-family: Verdana; color: #000080; } P.note { margin: 0; color: red; }"));
}

QTEST_MAIN(TestPreviewWindow)
#include "tst_previewwindow.moc"
