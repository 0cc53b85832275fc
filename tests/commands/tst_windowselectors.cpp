/*
 * Tests selector editing, the recent file menus, importing and dialog help through the real main
 * window. The fixture provides a fresh temporary directory and window for each test, and fill then
 * puts a known, unmodified sheet into the document. Actions that open a modal dialog block until
 * it closes, so the answer is registered with answerModal first and the action is triggered
 * afterwards. Checks compare the document with what the user sees: the selected row, the status
 * panels and the menu captions.
 */
#include "app/app/SelectorListView.h"
#include "app/app/StatusPanels.h"
#include "app/app/TCSSWin.h"
#include "app/app/DocumentController.h"
#include "app/app/SelectorController.h"
#include "app/import/ImportController.h"
#include "app/preview/PreviewController.h"
#include "app/commands/RecentFilesMenus.h"
#include "app/commands/SelectorDragDrop.h"
#include "app/commands/TRuleDlg.h"
#include "app/help/HelpWindow.h"
#include "app/import/TImportDlg.h"
#include "core/settings/SettingsStore.h"
#include "core/sheet/StyleDocument.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "SheetText.h"
#include "TestSupport.h"
#include "WindowFixture.h"

#include <functional>
#include <memory>

namespace {

// Lists the file captions of a history menu. The first two actions are skipped because file
// entries start at index 2, which is also why the tests trigger at(2) for the newest file; unused
// entries are hidden and left out.
QStringList visibleEntries(QMenu *menu)
{
    QStringList texts;
    const QList<QAction *> actions = menu->actions();
    for (int i = 2; i < actions.size(); ++i) {
        if (actions.at(i)->isVisible())
            texts << actions.at(i)->text();
    }
    return texts;
}

// Must be called before the code that opens the dialog, because that code does not return until
// the dialog is closed.
void answerModal(const std::function<void(QWidget *)> &answer)
{
    // The callback is copied into the lambda, since this function has returned by the time the
    // dialog appears. A failing QVERIFY inside leaves just the lambda, not the test function.
    TestSupport::whenModal(qApp, [answer](QWidget *modal) {
        QVERIFY(modal);
        answer(modal);
    });
}

} // namespace

class TestWindowSelectors : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void newSelectorFromTheMenu();
    void deleteMovesTheSelection();
    void dragReordersTheList();
    void contextMenuOnEmptyList();
    void historyMenusStayIdentical();
    void missingRecentFile();
    void recentFileAsksToSaveFirst();
    void recentFileOpens();
    void clearHistoryAlsoClearsPreviewPages();
    void historyIsStoredAtExit();
    void importStyleRules();
    void importOfUnreadableFile();
    void dialogHelpTopics();

private:
    // Replaces the whole sheet and clears the modified flag, so a later Modified can only come
    // from the action under test.
    void fill(const QStringList &names)
    {
        StyleSheet sheet;
        for (const QString &n : names)
            sheet.rules << SelectorRule::makeRule(n, {PropertyEntry(QStringLiteral("width=1"))});
        m_window->document()->replaceSheet(sheet);
        m_window->document()->SetModified(false);
    }
    QMenu *buttonMenu() const { return m_window->toolButton(QStringLiteral("butHistory"))->menu(); }

    // One fixture serves the whole class; begin, open and close mark out each single test.
    WindowFixture m_fixture;
    QTemporaryDir *m_dir = nullptr; // the fixture's
    TCSSWin *m_window = nullptr;
};

void TestWindowSelectors::initTestCase()
{
    // Runs once, ahead of the first window.
    WindowFixture::prepareApplication();
}

void TestWindowSelectors::init()
{
    m_dir = m_fixture.begin();
    QVERIFY(m_dir);
    m_window = m_fixture.open();
    // Focus, selection and row positions are used by the tests, so each waits for the window to be
    // on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestWindowSelectors::cleanup()
{
    m_fixture.close();
    // The fixture has closed the window, so the pointer must not be used again before the next
    // init.
    m_window = nullptr;
}

void TestWindowSelectors::newSelectorFromTheMenu()
{
    fill({"P", "my\\:box"});
    // P is current, yet the dialog is expected to offer my. The namespace is therefore taken from
    // a custom tag elsewhere in the sheet, not from the selected rule.
    m_window->document()->setCurrentRule(0);
    answerModal([](QWidget *modal) {
        auto *dialog = qobject_cast<TRuleDlg *>(modal);
        QVERIFY(dialog);
        QCOMPARE(dialog->edNamespace->text(), QStringLiteral("my"));
        QTest::keyClicks(dialog->m_selectorField, QStringLiteral(".note"));
        // Return confirms the dialog, which lets the trigger below come back.
        QTest::keyClick(dialog->m_selectorField, Qt::Key_Return);
    });
    // Blocks while the dialog is open, so the result can be checked on the next line. The new
    // selector goes to the end, not behind the current rule P.
    m_window->menuAction(QStringLiteral("NewSelector1Click"))->trigger();
    QCOMPARE(selectors(*m_window->document()), (QStringList{"P", "my\\:box", ".note"}));
    QCOMPARE(m_window->LV1()->selectedRow(), 2);
    QCOMPARE(m_window->Stat()->panelText(1), QStringLiteral(" Modified"));
    // Panel 0 names the selected rule, which shows that the new selector was selected as well as
    // added.
    QCOMPARE(m_window->Stat()->panelText(0), QStringLiteral(" .note Properties"));
}

void TestWindowSelectors::deleteMovesTheSelection()
{
    fill({"A", "B", "C"});
    // Selecting a row in the view has to reach the document, since the delete command works on the
    // document's current rule.
    m_window->LV1()->selectRow(1);
    QCOMPARE(m_window->document()->currentRule(), 1);
    m_window->menuAction(QStringLiteral("DeleteSelector1Click"))->trigger();
    QCOMPARE(selectors(*m_window->document()), (QStringList{"A", "C"}));
    // C moves up into row 1 and is selected, so the next trigger deletes it. As the last row it
    // leaves nothing selected, and the third trigger finds nothing to delete.
    QCOMPARE(m_window->LV1()->selectedRow(), 1);
    m_window->menuAction(QStringLiteral("DeleteSelector1Click"))->trigger();
    QCOMPARE(m_window->LV1()->selectedRow(), -1);
    QCOMPARE(m_window->document()->currentRule(), -1);
    // Nothing selected: nothing deleted.
    m_window->menuAction(QStringLiteral("DeleteSelector1Click"))->trigger();
    QCOMPARE(selectors(*m_window->document()), QStringList{"A"});
}

void TestWindowSelectors::dragReordersTheList()
{
    fill({"A", "B", "C", "D"});
    m_window->LV1()->selectRow(0);
    SelectorDragDrop *dragDrop = m_window->selectors().selectorDragDrop();
    std::unique_ptr<QMimeData> data(dragDrop->dragData(SelectorDragDrop::Source::SelectorList));
    QWidget *viewport = m_window->LV1()->viewport();
    // The centre of row 2, which is C; A dropped there lands behind it and gives B, C, A, D.
    const QPoint target = m_window->LV1()->visualRect(m_window->LV1()->model()->index(2, 0)).center();
    // No move event is sent, as entering over a row is enough to set the target.
    QDragEnterEvent enter(target, Qt::MoveAction, data.get(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(viewport, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(target), Qt::MoveAction, data.get(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(viewport, &drop);
    QCOMPARE(selectors(*m_window->document()), (QStringList{"B", "C", "A", "D"}));
    QCOMPARE(m_window->LV1()->selectedRow(), 2);
    QCOMPARE(m_window->Stat()->panelText(1), QStringLiteral(" Modified"));
}

void TestWindowSelectors::contextMenuOnEmptyList()
{
    fill({});
    QMenu *popup = m_window->selectorPopup();
    // The signal is emitted directly instead of through a right click. It has to return with the
    // menu still open, since the checks below look at the visible menu.
    emit m_window->LV1()->customContextMenuRequested(QPoint(5, 5));
    QTRY_VERIFY(popup->isVisible());
    // With no rule to act on, creating a selector is the single command left enabled. Actions are
    // recognised by object name, the same key that menuAction uses.
    for (QAction *action : popup->actions())
        QCOMPARE(action->isEnabled(), action->objectName() == QLatin1String("NewSelector1Click"));
    popup->hide();
}

void TestWindowSelectors::historyMenusStayIdentical()
{
    // The two menus differ in this caption alone: the main menu has a mnemonic and the button menu
    // has none. The entries below must match exactly.
    QCOMPARE(m_window->historyMenu()->actions().first()->text(), QStringLiteral("Clear &History"));
    QCOMPARE(buttonMenu()->actions().first()->text(), QStringLiteral("Clear History"));
    // Clearing is disabled while there are no entries and enabled in both menus once files are
    // added.
    QVERIFY(!m_window->historyMenu()->actions().first()->isEnabled());
    // One file more than the menu holds: f1 drops out, and f13, added last, comes first. The files
    // need not exist to be listed.
    for (int i = 1; i <= 13; ++i)
        m_window->documents().AddToRecentFiles(m_dir->filePath(QStringLiteral("f%1.css").arg(i)));
    const QStringList entries = visibleEntries(m_window->historyMenu());
    QCOMPARE(entries.size(), 12);
    QCOMPARE(entries.first(), m_dir->filePath(QStringLiteral("f13.css")));
    QCOMPARE(visibleEntries(buttonMenu()), entries);
    QVERIFY(m_window->historyMenu()->actions().first()->isEnabled());
    QVERIFY(buttonMenu()->actions().first()->isEnabled());
}

void TestWindowSelectors::missingRecentFile()
{
    // The ampersand checks that the message shows the real path, since menu captions need it
    // doubled.
    const QString gone = m_dir->filePath(QStringLiteral("R&D.css"));
    m_window->documents().AddToRecentFiles(gone);
    QString text;
    // The text is only copied here and compared after the trigger has returned.
    answerModal([&text](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QStringLiteral("File Not Found"));
        text = box->text();
        box->accept();
    });
    // Triggering from one menu must remove the missing file from both.
    buttonMenu()->actions().at(2)->trigger();
    QCOMPARE(text, QStringLiteral("The file \"") + gone + QStringLiteral("\" does not exist!      "));
    QVERIFY(visibleEntries(m_window->historyMenu()).isEmpty());
    QVERIFY(visibleEntries(buttonMenu()).isEmpty());
}

void TestWindowSelectors::recentFileAsksToSaveFirst()
{
    const QString open = m_dir->filePath(QStringLiteral("open.css"));
    const QString other = m_dir->filePath(QStringLiteral("other.css"));
    // Both files exist, though empty, so that the missing file message cannot get in the way of
    // the save question.
    for (const QString &name : {open, other}) {
        QFile f(name);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    m_window->documents().AddToRecentFiles(other);
    fill({"A"});
    m_window->document()->setDocumentFileName(open);
    // A modified document is what brings up the question; the name set above is the one that must
    // survive the cancel.
    m_window->document()->SetModified(true);
    QString question;
    answerModal([&question](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        question = box->windowTitle();
        // Cancel has to stop the whole operation: the document keeps its name and its modified
        // flag.
        box->button(QMessageBox::Cancel)->click();
    });
    // Index 2 is other.css, the only entry so far. Afterwards open.css stands before it.
    m_window->historyMenu()->actions().at(2)->trigger();
    QCOMPARE(question, QStringLiteral("Save Changes"));
    QCOMPARE(m_window->document()->documentFileName(), open);
    QVERIFY(m_window->document()->isModified());
    // The document being left was entered before the question.
    QCOMPARE(visibleEntries(m_window->historyMenu()), (QStringList{open, other}));
    QCOMPARE(visibleEntries(buttonMenu()), visibleEntries(m_window->historyMenu()));
}

void TestWindowSelectors::recentFileOpens()
{
    // The name holds an ampersand and a space, so the path must come through the escaped caption
    // unchanged or the file is not found.
    const QString file = m_dir->filePath(QStringLiteral("R&D site.css"));
    {
        // The inner block closes the file, which writes it to disk before the window reads it.
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("H2 { color: navy }\r\n");
    }
    m_window->documents().AddToRecentFiles(file);
    buttonMenu()->actions().at(2)->trigger();
    // No dialog is answered here: the document is unmodified, so the file opens without a save
    // question.
    QCOMPARE(m_window->document()->documentFileName(), file);
    QCOMPARE(selectors(*m_window->document()), QStringList{"H2"});
    QVERIFY(!m_window->document()->isModified());
}

void TestWindowSelectors::clearHistoryAlsoClearsPreviewPages()
{
    {
        // Written while the window is already running, so clearing must remove stored pages and
        // not just the list in memory. The block ends the QSettings object before the window uses
        // the same store.
        QSettings store(QStringLiteral("Ostrand"), QStringLiteral("Velmara"));
        store.setValue(QStringLiteral("PreviewHistory/00"), QStringLiteral("/page.htm"));
    }
    m_window->documents().AddToRecentFiles(QStringLiteral("/a.css"));
    m_window->preview().AddPreviewHistory(QStringLiteral("/other.htm"));
    QVERIFY(!m_window->preview().previewHistoryCaptions().isEmpty());
    // The clear command of the recent file menu also covers the preview history, and acts on both
    // file menus.
    buttonMenu()->actions().first()->trigger();
    QVERIFY(m_window->preview().previewHistoryCaptions().isEmpty());
    QVERIFY(visibleEntries(m_window->historyMenu()).isEmpty());
    QVERIFY(visibleEntries(buttonMenu()).isEmpty());
    QVERIFY(!m_window->historyMenu()->actions().first()->isEnabled());
    QSettings store(QStringLiteral("Ostrand"), QStringLiteral("Velmara"));
    QVERIFY(!store.contains(QStringLiteral("PreviewHistory/00")));
}

void TestWindowSelectors::historyIsStoredAtExit()
{
    const QString file = m_dir->filePath(QStringLiteral("kept.css"));
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("P { color: red }\n");
    }
    // Added in this order so that the second path is the newest and is stored under 00.
    m_window->documents().AddToRecentFiles(QStringLiteral("/b.css"));
    m_window->documents().AddToRecentFiles(QStringLiteral("/R&D/a.css"));
    // The history is checked in the store after the window has closed, since the write on exit is
    // what is being tested.
    m_window->close();
    m_fixture.closeWindow();
    {
        QSettings store(QStringLiteral("Ostrand"), QStringLiteral("Velmara"));
        // Stored in its caption form, with the ampersand doubled, so R&D is saved as R&&D.
        QCOMPARE(store.value(QStringLiteral("History/00")).toString(), QStringLiteral("/R&&D/a.css"));
        QCOMPARE(store.value(QStringLiteral("History/01")).toString(), QStringLiteral("/b.css"));
        // History holds a value of its own besides being the group of the numbered entries.
        QVERIFY(store.value(QStringLiteral("History")).toBool());
    }
    // The next start shows them again.
    m_window = m_fixture.make();
    // The ampersand must still be doubled exactly once: escaping it again on loading would show
    // four.
    QCOMPARE(visibleEntries(m_window->historyMenu()), (QStringList{"/R&&D/a.css", "/b.css"}));
    QCOMPARE(visibleEntries(buttonMenu()), visibleEntries(m_window->historyMenu()));
}

void TestWindowSelectors::importStyleRules()
{
    const QString file = m_dir->filePath(QStringLiteral("import.css"));
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Three rules for three cases: P matches an existing selector apart from case, H1 is empty
        // and H2 is new.
        f.write("P { Color: red; padding: 2px }\r\nH1 { }\r\nH2 { font-size: 14pt }\r\n");
    }
    fill({"A", "p"});
    m_window->document()->setRuleEntries(1, {PropertyEntry(QStringLiteral("color=blue"))});
    // The rule about to be replaced is selected, so the property list must be refreshed by the
    // import and not keep showing blue.
    m_window->LV1()->selectRow(1);
    answerModal([](QWidget *modal) {
        auto *dialog = qobject_cast<TImportDlg *>(modal);
        QVERIFY(dialog);
        // H1 has no declarations and is not offered, leaving P and H2.
        QCOMPARE(dialog->m_selectorList->topLevelItemCount(), 2);
        QVERIFY(!dialog->m_importButton->isEnabled());
        // Selecting everything is what enables the import button, so it has to come before the
        // click on it.
        dialog->butAll->click();
        dialog->rbReplace->click();
        dialog->m_importButton->click();
    });
    QVERIFY(m_window->imports().ImportStyleRulesFrom(file));
    // P is merged into the existing p, which keeps its spelling and place, and H2 is appended.
    QCOMPARE(selectors(*m_window->document()), (QStringList{"A", "p", "H2"}));
    // The value blue is replaced and padding is added; the property name Color arrives in lower
    // case.
    QCOMPARE(m_window->document()->propertyLines(), (QStringList{"color: red", "padding: 2px"}));
    QCOMPARE(m_window->LV1()->selectedRow(), 1);
    QCOMPARE(m_window->Stat()->panelText(1), QStringLiteral(" Modified"));
}

void TestWindowSelectors::importOfUnreadableFile()
{
    fill({"A"});
    const StyleSheet before = m_window->document()->sheet();
    // Proves that the message box really appeared; the other checks would also pass if the import
    // failed silently.
    bool answered = false;
    answerModal([&answered](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        answered = true;
        box->accept();
    });
    // The file was never created, so reading it must fail, and the document has to stay as it was.
    QVERIFY(!m_window->imports().ImportStyleRulesFrom(m_dir->filePath(QStringLiteral("missing.css"))));
    QVERIFY(answered);
    QCOMPARE(m_window->document()->sheet(), before);
    QVERIFY(!m_window->document()->isModified());
}

void TestWindowSelectors::dialogHelpTopics()
{
    // The topics are checked first, so that a missing help page is not mistaken for a key that
    // does nothing.
    QVERIFY(HelpWindow::hasTopic(QStringLiteral("NewSelectorDialog")));
    QVERIFY(HelpWindow::hasTopic(QStringLiteral("ImportDialog")));
    QString shown;
    answerModal([&shown](QWidget *modal) {
        // The offscreen platform leaves the main window active; a desktop activates the dialog.
        modal->activateWindow();
        // F1 goes to the focus widget of the active window, so sending it before the dialog is
        // active would ask the main window for help.
        QTRY_COMPARE(QApplication::activeWindow(), modal);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        // If no help window opened, shown stays empty and the comparison after the dialog fails.
        if (HelpWindow::instance())
            shown = HelpWindow::instance()->topic();
        // Closes the dialog without creating a selector, which lets the call below return.
        static_cast<QDialog *>(modal)->reject();
    });
    m_window->NewSelector1Click();
    QCOMPARE(shown, QStringLiteral("NewSelectorDialog"));
    // The help window outlives the dialog that opened it, so it is removed here; deleting a null
    // pointer does nothing.
    delete HelpWindow::instance();
}

// The tests use real widgets, so this main creates a full QApplication.
QTEST_MAIN(TestWindowSelectors)
#include "tst_windowselectors.moc"
