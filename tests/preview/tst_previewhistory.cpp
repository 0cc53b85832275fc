/*
 * Checks the list of recently previewed pages and the choice of the folder in which a page dialog
 * opens. PreviewHistory holds captions, newest first, and writes them to QSettings under two-digit
 * keys; the tests add, save and load such lists and compare the order. The settings tests share
 * one ini file in m_dir, so what one test stores is still there for the next. The folder tests
 * call previewPageFolder with names under the same directory.
 */
#include "core/preview/PreviewHistory.h"
#include "core/preview/PreviewPageFolder.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

class TestPreviewHistory : public QObject
{
    Q_OBJECT
private slots:
    void newestFirstWithoutDuplicates();
    void keepsTwelveNewest();
    void ampersandsDoubledInCaption();
    void savedAndLoadedInOrder();
    void savingWithHistoryOffDeletesStored();
    void clearingStoredLeavesOtherSettings();
    void loadingWithoutStoredEntries();
    void pageDialogFolder_data();
    void pageDialogFolder();

private:
    QSettings *store();
    QTemporaryDir m_dir;
    std::unique_ptr<QSettings> m_store;
};

// Opens the ini file anew and replaces the QSettings held in m_store. The previous object is
// destroyed, so a pointer or reference from an earlier call is dead afterwards. Tests call sync()
// before they reopen, which writes pending changes to the file.
QSettings *TestPreviewHistory::store()
{
    m_store = std::make_unique<QSettings>(m_dir.filePath(QStringLiteral("velmara.ini")), QSettings::IniFormat);
    return m_store.get();
}

void TestPreviewHistory::newestFirstWithoutDuplicates()
{
    PreviewHistory history;
    history.add(QStringLiteral("/s/a.htm"));
    history.add(QStringLiteral("/s/b.htm"));
    history.add(QStringLiteral("/s/c.htm"));
    // Adding a known caption moves it to the front instead of listing it twice: c, b, a becomes a,
    // c, b.
    history.add(QStringLiteral("/s/a.htm"));
    QCOMPARE(history.captions(), (QStringList{QStringLiteral("/s/a.htm"), QStringLiteral("/s/c.htm"), QStringLiteral("/s/b.htm")}));
    // Captions compare exactly: another case is another entry.
    history.add(QStringLiteral("/s/A.htm"));
    QCOMPARE(history.captions().size(), 4);
    history.remove(QStringLiteral("/s/c.htm"));
    QCOMPARE(history.captions(), (QStringList{QStringLiteral("/s/A.htm"), QStringLiteral("/s/a.htm"), QStringLiteral("/s/b.htm")}));
}

void TestPreviewHistory::keepsTwelveNewest()
{
    PreviewHistory history;
    for (int i = 1; i <= 13; ++i)
        history.add(QStringLiteral("/s/page%1.htm").arg(i));
    // Thirteen pages are added, so the oldest, page1, falls out and page2 becomes the last.
    QCOMPARE(history.captions().size(), 12);
    QCOMPARE(history.captions().first(), QStringLiteral("/s/page13.htm"));
    QCOMPARE(history.captions().last(), QStringLiteral("/s/page2.htm"));
}

void TestPreviewHistory::ampersandsDoubledInCaption()
{
    // In a Qt menu text a single ampersand marks the shortcut letter and a doubled one shows as
    // itself. The path already holds a pair, which must become four and shrink back to two.
    const QString caption = PreviewHistory::captionFor(QStringLiteral("/home/R&D/a&&b.htm"));
    QCOMPARE(caption, QStringLiteral("/home/R&&D/a&&&&b.htm"));
    QCOMPARE(PreviewHistory::pathOf(caption), QStringLiteral("/home/R&D/a&&b.htm"));
}

void TestPreviewHistory::savedAndLoadedInOrder()
{
    PreviewHistory history;
    for (int i = 1; i <= 13; ++i)
        history.add(PreviewHistory::captionFor(QStringLiteral("/s/R&D %1.htm").arg(i)));
    history.save(*store(), PreviewHistory::Keep::Yes);
    m_store->sync();

    QSettings &reopened = *store();
    // Key 00 holds the newest entry and 11 the oldest, in caption form with doubled ampersands.
    // Loading must keep that order: calling add() from 00 upwards would turn the list round.
    QCOMPARE(reopened.value(QStringLiteral("PreviewHistory/00")).toString(), QStringLiteral("/s/R&&D 13.htm"));
    QCOMPARE(reopened.value(QStringLiteral("PreviewHistory/11")).toString(), QStringLiteral("/s/R&&D 2.htm"));
    QVERIFY(!reopened.contains(QStringLiteral("PreviewHistory/12")));
    PreviewHistory loaded;
    loaded.load(reopened);
    QCOMPARE(loaded.captions(), history.captions());
}

void TestPreviewHistory::savingWithHistoryOffDeletesStored()
{
    PreviewHistory history;
    history.add(QStringLiteral("/s/a.htm"));
    history.save(*store(), PreviewHistory::Keep::Yes);
    // This is still the object opened in the line before, since store() is not called again.
    // Saving with Keep::No removes the whole group, although the history itself has an entry.
    history.save(*m_store, PreviewHistory::Keep::No);
    m_store->sync();
    QVERIFY(!store()->childGroups().contains(QStringLiteral("PreviewHistory")));
}

void TestPreviewHistory::clearingStoredLeavesOtherSettings()
{
    QSettings &s = *store();
    s.setValue(QStringLiteral("CSSPreviewHeight"), 120);
    s.setValue(QStringLiteral("PreviewHistory/00"), QStringLiteral("/s/a.htm"));
    PreviewHistory::clearStored(s);
    s.sync();
    QVERIFY(!store()->contains(QStringLiteral("PreviewHistory/00")));
    // The call to store() just above has destroyed the object behind s, so the reading goes
    // through m_store.
    QCOMPARE(m_store->value(QStringLiteral("CSSPreviewHeight")).toInt(), 120);
}

void TestPreviewHistory::loadingWithoutStoredEntries()
{
    QSettings &s = *store();
    // Removes what earlier tests left in the shared file, which would otherwise be loaded too.
    s.clear();
    // A gap at 00 to 02 does not end the loading, but 12 lies past the last of the twelve keys and
    // is ignored.
    s.setValue(QStringLiteral("PreviewHistory/03"), QStringLiteral("/s/gap.htm"));
    s.setValue(QStringLiteral("PreviewHistory/12"), QStringLiteral("/s/beyond.htm"));
    PreviewHistory history;
    history.load(s);
    QCOMPARE(history.captions(), QStringList{QStringLiteral("/s/gap.htm")});
    s.clear();
    PreviewHistory empty;
    empty.load(s);
    QVERIFY(empty.isEmpty());
}

void TestPreviewHistory::pageDialogFolder_data()
{
    // Names under the test's folder; "gone" is never made.
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QStringList>("lastPages");
    QTest::addColumn<QString>("expected");
    // The rows follow the order of choice: the sheet's folder, then the pages in list order, then
    // home. A name that is empty, has no folder, or lies in a folder that does not exist is passed
    // over.
    QTest::addRow("the saved sheet's folder") << "site/main.css" << QStringList{"pages/a.htm"} << "site";
    QTest::addRow("an untitled sheet: the last page's folder")
        << "Untitled.css" << QStringList{"pages/a.htm", "site/b.htm"} << "pages";
    QTest::addRow("no current page: the newest in the history")
        << "Untitled.css" << QStringList{"", "site/b.htm"} << "site";
    QTest::addRow("a folder since removed is passed over")
        << "gone/main.css" << QStringList{"gone/a.htm", "pages/b.htm"} << "pages";
    QTest::addRow("nothing to go by: home") << "Untitled.css" << QStringList{"", ""} << "home";
    QTest::addRow("no sheet at all: home") << "" << QStringList{} << "home";
}

void TestPreviewHistory::pageDialogFolder()
{
    QFETCH(QString, sheet);
    QFETCH(QStringList, lastPages);
    QFETCH(QString, expected);
    // Just the folders are made, not the files named in the rows, so the choice must rest on the
    // folder existing. mkpath() also succeeds for a folder that is already there, so running this
    // for each row does no harm.
    for (const char *folder : {"site", "pages", "home"})
        QVERIFY(QDir(m_dir.path()).mkpath(QLatin1String(folder)));
    // A sheet without a folder keeps its bare name, as an untitled one does.
    const auto inDir = [this](const QString &name) {
        return name.contains(QLatin1Char('/')) ? m_dir.filePath(name) : name;
    };
    for (QString &page : lastPages)
        page = page.isEmpty() ? page : inDir(page);
    QCOMPARE(previewPageFolder(inDir(sheet), lastPages, m_dir.filePath(QStringLiteral("home"))),
             m_dir.filePath(expected));
}

// QSettings is given its file and format outright, so it needs no application object to supply
// names.
QTEST_APPLESS_MAIN(TestPreviewHistory)
#include "tst_previewhistory.moc"
