/*
 * Checks two menus that show one shared list of recent files, from adding and choosing entries to
 * clearing, loading and saving them. Qt Test calls init before and cleanup after each test or data
 * row, so each starts with a new window, new menus and no entries, while the temporary directory
 * is shared. The tests call the menu object or trigger its actions, then read the visible texts
 * back through captions, where 0 is the File menu and 1 the button's menu.
 */
#include "app/commands/RecentFilesMenus.h"
#include "core/settings/SettingsStore.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "TestSupport.h"

#include <memory>

class TestRecentFilesMenus : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void bothMenusShowTheSameEntries();
    void thirteenthFileDropsTheOldest();
    void ampersandPath();
    void missingFile_data();
    void missingFile();
    void clearHistory();
    void historyOff();
    void loadAndSave();

private:
    QStringList captions(int menu) const
    {
        QStringList texts;
        // Entry actions can exist while hidden, so only the visible ones count as shown. The texts
        // are returned as the menu holds them, with ampersands still doubled.
        for (QAction *a : m_menus->entryActions(menu)) {
            if (a->isVisible())
                texts << a->text();
        }
        return texts;
    }
    QString makeFile(const QString &name)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        // Leaves an empty file behind, which is enough for tests where a chosen entry must exist
        // on disk. The file closes when the QFile goes out of scope.
        file.open(QIODevice::WriteOnly);
        return path;
    }

    QTemporaryDir m_dir;
    // The two menus below are children of this window and are deleted with it, so their pointers
    // are valid only between init and cleanup.
    std::unique_ptr<QWidget> m_window;
    QMenu *m_fileMenu = nullptr;
    QMenu *m_buttonMenu = nullptr;
    RecentFilesMenus *m_menus = nullptr;
};

void TestRecentFilesMenus::init()
{
    m_window = std::make_unique<QWidget>();
    m_fileMenu = new QMenu(m_window.get());
    m_buttonMenu = new QMenu(m_window.get());
    m_menus = new RecentFilesMenus(m_fileMenu, m_buttonMenu, m_window.get());
    m_window->show();
}

void TestRecentFilesMenus::cleanup()
{
    m_window.reset();
}

void TestRecentFilesMenus::bothMenusShowTheSameEntries()
{
    // A single ampersand marks the keyboard mnemonic, which only the File menu's item has. This
    // item and a separator come before the file entries.
    QCOMPARE(m_fileMenu->actions().first()->text(), QStringLiteral("Clear &History"));
    QCOMPARE(m_buttonMenu->actions().first()->text(), QStringLiteral("Clear History"));
    QVERIFY(m_fileMenu->actions().at(1)->isSeparator());
    QVERIFY(!m_menus->ClearHistory1()->isEnabled());

    // /a.css is added twice: the second time moves it to the top instead of adding a fourth entry.
    for (const char *name : {"/a.css", "/b.css", "/c.css", "/a.css"})
        m_menus->AddToRecentFiles(QLatin1String(name));
    QCOMPARE(captions(0), (QStringList{"/a.css", "/c.css", "/b.css"}));
    QCOMPARE(captions(1), captions(0));
    QVERIFY(m_menus->ClearHistory1()->isEnabled());
    QVERIFY(m_menus->ClearHistory2()->isEnabled());
}

void TestRecentFilesMenus::thirteenthFileDropsTheOldest()
{
    for (int i = 1; i <= 13; ++i)
        m_menus->AddToRecentFiles(QStringLiteral("/f%1.css").arg(i));
    QCOMPARE(captions(0).size(), 12);
    QCOMPARE(captions(0).first(), QStringLiteral("/f13.css"));
    QCOMPARE(captions(0).last(), QStringLiteral("/f2.css"));
    QCOMPARE(captions(1), captions(0));
    // Twelve entries plus the clear item and the separator make 14 actions; the thirteenth file
    // adds none.
    QCOMPARE(m_fileMenu->actions().size(), 14);
}

void TestRecentFilesMenus::ampersandPath()
{
    const QString path = makeFile(QStringLiteral("R&D.css"));
    m_menus->AddToRecentFiles(path);
    QString expected = path;
    // In menu text a single ampersand would be taken as a mnemonic, so the caption doubles it.
    expected.replace(QLatin1String("&"), QLatin1String("&&"));
    QCOMPARE(captions(0), QStringList{expected});

    QSignalSpy open(m_menus, &RecentFilesMenus::openRecentFileRequested);
    m_menus->entryActions(1).first()->trigger();
    QCOMPARE(open.count(), 1);
    // The signal must carry the real path with its single ampersand, since the doubled form names
    // no file on disk.
    QCOMPARE(open.first().first().toString(), path);
}

void TestRecentFilesMenus::missingFile_data()
{
    QTest::addColumn<int>("menu");
    QTest::addRow("chosen in the File menu") << 0;
    QTest::addRow("chosen from the button") << 1;
}

void TestRecentFilesMenus::missingFile()
{
    QFETCH(int, menu);
    const QString kept = makeFile(QStringLiteral("kept.css"));
    // This path is never created. Its ampersand shows that the message uses the path itself and
    // not the doubled caption.
    const QString gone = m_dir.filePath(QStringLiteral("R&D gone.css"));
    // Added first, so that the later file takes position 0 and the missing one position 1, which
    // is triggered below.
    m_menus->AddToRecentFiles(gone);
    m_menus->AddToRecentFiles(kept);

    QString text, title;
    // Must be set up before the trigger, because the modal box holds up that call until it is
    // accepted here. The texts are copied to outer variables so that they can be compared after
    // the box has closed.
    TestSupport::whenModal(qApp, [&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        text = box->text();
        title = box->windowTitle();
        QCOMPARE(box->icon(), QMessageBox::Warning);
        box->accept();
    });
    QSignalSpy open(m_menus, &RecentFilesMenus::openRecentFileRequested);
    m_menus->entryActions(menu).at(1)->trigger();
    QCOMPARE(open.count(), 0);
    QCOMPARE(title, QStringLiteral("File Not Found"));
    // The spaces after the exclamation mark are part of the expected text.
    QCOMPARE(text, QStringLiteral("The file \"") + gone + QStringLiteral("\" does not exist!      "));
    // Choosing a missing file drops its entry from both menus, whichever menu it was chosen in.
    QCOMPARE(captions(0), QStringList{kept});
    QCOMPARE(captions(1), QStringList{kept});
}

void TestRecentFilesMenus::clearHistory()
{
    m_menus->AddToRecentFiles(QStringLiteral("/a.css"));
    QSignalSpy cleared(m_menus, &RecentFilesMenus::historyCleared);
    // Triggered in one menu only; both must empty, and the signal must come once, not once per
    // menu.
    m_menus->ClearHistory2()->trigger();
    QVERIFY(captions(0).isEmpty());
    QVERIFY(captions(1).isEmpty());
    QCOMPARE(cleared.count(), 1);
    QVERIFY(!m_menus->ClearHistory1()->isEnabled());

    QSettings settings(m_dir.filePath(QStringLiteral("cleared.ini")), QSettings::IniFormat);
    // The menus never loaded this entry, yet saving after a clear removes it from the file as
    // well.
    settings.setValue(QStringLiteral("History/00"), QStringLiteral("/old.css"));
    m_menus->SaveRecentFiles(settings);
    settings.beginGroup(QStringLiteral("History"));
    QVERIFY(settings.childKeys().isEmpty());
}

void TestRecentFilesMenus::historyOff()
{
    // With the callback answering false, adding is ignored, loading leaves the menus empty, and
    // saving removes the stored group.
    m_menus->setUseHistory([] { return false; });
    m_menus->AddToRecentFiles(QStringLiteral("/a.css"));
    QVERIFY(captions(0).isEmpty());

    QSettings settings(m_dir.filePath(QStringLiteral("off.ini")), QSettings::IniFormat);
    settings.setValue(QStringLiteral("History/00"), QStringLiteral("/old.css"));
    m_menus->LoadRecentFiles(settings);
    QVERIFY(captions(0).isEmpty());
    m_menus->SaveRecentFiles(settings);
    QVERIFY(!settings.childGroups().contains(QStringLiteral("History")));
}

void TestRecentFilesMenus::loadAndSave()
{
    QSettings settings(m_dir.filePath(QStringLiteral("history.ini")), QSettings::IniFormat);
    // Stored captions already have the doubled ampersand, so loading must show them as they are
    // and not double them again.
    settings.setValue(QStringLiteral("History/00"), QStringLiteral("/R&&D/x.css"));
    settings.setValue(QStringLiteral("History/05"), QStringLiteral("/y.css"));
    m_menus->LoadRecentFiles(settings);
    QCOMPARE(captions(0), (QStringList{"/R&&D/x.css", "/y.css"}));
    QCOMPARE(captions(1), captions(0));
    QVERIFY(m_menus->ClearHistory1()->isEnabled());
    QVERIFY(m_menus->ClearHistory2()->isEnabled());

    m_menus->AddToRecentFiles(QStringLiteral("/z.css"));
    m_menus->SaveRecentFiles(settings);
    QCOMPARE(settings.value(QStringLiteral("History/00")).toString(), QStringLiteral("/z.css"));
    QCOMPARE(settings.value(QStringLiteral("History/01")).toString(), QStringLiteral("/R&&D/x.css"));
    QCOMPARE(settings.value(QStringLiteral("History/02")).toString(), QStringLiteral("/y.css"));
    // After /z.css is added the three entries are stored at 00, 01 and 02, so the old 05 must not
    // remain; otherwise /y.css would be in the file twice.
    QVERIFY(!settings.contains(QStringLiteral("History/05")));
}

QTEST_MAIN(TestRecentFilesMenus)
#include "tst_recentfilesmenus.moc"
