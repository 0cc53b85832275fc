/*
 * Checks a most-recent-first list of file captions, first in memory and then through QSettings INI
 * files. The data functions supply rows to order, valueNames and twoInstances, which Qt Test runs
 * once per row. The storage tests write entries named 00, 01 and so on in a History group, load or
 * save a list, and compare the outcome. The INI files share one temporary directory that lasts as
 * long as the test object, so a test either has its own file name or clears the file first.
 */
#include "core/commands/RecentFileList.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

class TestRecentFileList : public QObject
{
    Q_OBJECT
private slots:
    void order_data();
    void order();
    void valueNames_data();
    void valueNames();
    void roundTrip();
    void gapsAreSkippedAndClosed();
    void historyOffRemovesGroup();
    void missingGroupLeavesEmpty();
    void twoInstances_data();
    void twoInstances();

private:
    QTemporaryDir m_dir;
    // Only builds a path; the file itself appears once QSettings writes to it.
    QString settingsFile(const char *name) const { return m_dir.filePath(QLatin1String(name)); }
};

void TestRecentFileList::order_data()
{
    QTest::addColumn<QStringList>("left");     // files left, in order
    QTest::addColumn<QStringList>("expected"); // the list afterwards

    QTest::addRow("most recent first") << QStringList{"A", "B", "C"} << QStringList{"C", "B", "A"};
    QTest::addRow("leaving again moves to the top")
        << QStringList{"A", "B", "C", "A"} << QStringList{"A", "C", "B"};
    // The two names differ only in case and both stay; a comparison that ignored case would keep
    // one.
    QTest::addRow("compared with case") << QStringList{"a.css", "A.css"} << QStringList{"A.css", "a.css"};

    QStringList thirteen, lastTwelve;
    for (int i = 1; i <= 13; ++i)
        thirteen << QStringLiteral("/f%1.css").arg(i);
    // Counts down from /f13 to /f2, which makes twelve entries with /f1, the oldest, gone.
    for (int i = 13; i >= 2; --i)
        lastTwelve << QStringLiteral("/f%1.css").arg(i);
    QTest::addRow("thirteenth drops the oldest") << thirteen << lastTwelve;
}

void TestRecentFileList::order()
{
    QFETCH(QStringList, left);
    QFETCH(QStringList, expected);
    RecentFileList list;
    for (const QString &caption : left)
        list.add(caption);
    QCOMPARE(list.captions(), expected);
}

void TestRecentFileList::valueNames_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("name");
    // The leading zero keeps text order equal to number order; without it "11" would sort before
    // "9".
    QTest::addRow("0") << 0 << "00";
    QTest::addRow("9") << 9 << "09";
    QTest::addRow("11") << 11 << "11";
}

void TestRecentFileList::valueNames()
{
    QFETCH(int, position);
    QFETCH(QString, name);
    QCOMPARE(RecentFileList::RecentFileValueName(position), name);
}

void TestRecentFileList::roundTrip()
{
    const QString file = settingsFile("roundtrip.ini");
    RecentFileList list;
    list.add(QStringLiteral("/a.css"));
    // The doubled ampersand belongs to the caption and must come back from the file unchanged.
    list.add(QStringLiteral("/R&&D/b.css"));
    list.add(QStringLiteral("/c.css"));
    {
        // Leaving this block destroys the settings object, which writes its pending changes out
        // before the file is opened again below.
        QSettings settings(file, QSettings::IniFormat);
        settings.setValue(QStringLiteral("History"), true); // the setting beside the group stays
        list.save(settings, RecentFileList::History::On);
    }
    QSettings settings(file, QSettings::IniFormat);
    QCOMPARE(settings.value(QStringLiteral("History")).toBool(), true);
    // /c.css was added last, so it is stored at 00, and the oldest entry, /a.css, ends at 02.
    QCOMPARE(settings.value(QStringLiteral("History/00")).toString(), QStringLiteral("/c.css"));
    QCOMPARE(settings.value(QStringLiteral("History/01")).toString(), QStringLiteral("/R&&D/b.css"));
    QCOMPARE(settings.value(QStringLiteral("History/02")).toString(), QStringLiteral("/a.css"));
    RecentFileList loaded;
    loaded.load(settings);
    QCOMPARE(loaded.captions(), list.captions());
}

void TestRecentFileList::gapsAreSkippedAndClosed()
{
    const QString file = settingsFile("gaps.ini");
    {
        QSettings settings(file, QSettings::IniFormat);
        settings.setValue(QStringLiteral("History/00"), QStringLiteral("/x.css"));
        settings.setValue(QStringLiteral("History/05"), QStringLiteral("/y.css"));
        // Positions run from 00 to 11, so 12 is passed over on loading, as is the name that is no
        // number; 05 counts despite the gap before it.
        settings.setValue(QStringLiteral("History/12"), QStringLiteral("/beyond.css"));
        settings.setValue(QStringLiteral("History/other"), QStringLiteral("/ignored.css"));
    }
    QSettings settings(file, QSettings::IniFormat);
    RecentFileList list;
    list.load(settings);
    QCOMPARE(list.captions(), (QStringList{"/x.css", "/y.css"}));
    // Saving numbers the entries afresh: /y.css moves from 05 to 01, and the values 05, 12 and
    // other disappear.
    list.save(settings, RecentFileList::History::On);
    settings.beginGroup(QStringLiteral("History"));
    QCOMPARE(settings.childKeys(), (QStringList{"00", "01"}));
}

void TestRecentFileList::historyOffRemovesGroup()
{
    QSettings settings(settingsFile("off.ini"), QSettings::IniFormat);
    settings.setValue(QStringLiteral("History"), false);
    settings.setValue(QStringLiteral("History/00"), QStringLiteral("/x.css"));
    RecentFileList list;
    // The list is not empty, so it is the Off argument that removes the group, not a lack of
    // entries.
    list.add(QStringLiteral("/y.css"));
    list.save(settings, RecentFileList::History::Off);
    // A plain value and a group may share the name History in QSettings. childGroups sees only the
    // group, while contains sees the value, so both checks are needed.
    QVERIFY(!settings.childGroups().contains(QStringLiteral("History")));
    QVERIFY(settings.contains(QStringLiteral("History")));
}

void TestRecentFileList::missingGroupLeavesEmpty()
{
    QSettings settings(settingsFile("none.ini"), QSettings::IniFormat);
    RecentFileList list;
    // Added before loading to show that load replaces what the list holds, even when nothing is
    // stored.
    list.add(QStringLiteral("/stale.css"));
    list.load(settings);
    QVERIFY(list.isEmpty());
}

// Two programs read the same stored list, change their own copies and save one after the
// other: the later save keeps what the earlier one added.
void TestRecentFileList::twoInstances_data()
{
    QTest::addColumn<QStringList>("first");  // "+x" adds x, "-x" removes it, "clear"
    QTest::addColumn<QStringList>("second"); // saved after the first
    QTest::addColumn<QStringList>("expected");

    // Every row starts from /old1, /old2. The second list never sees /a, yet its save puts /b
    // above it.
    QTest::addRow("both add") << QStringList{"+/a"} << QStringList{"+/b"}
                              << QStringList{"/b", "/a", "/old1", "/old2"};
    // The second list still holds /old1 when it saves, but it did not add that entry itself, so
    // the removal stands.
    QTest::addRow("the first's removal stays")
        << QStringList{"-/old1"} << QStringList{"+/b"} << QStringList{"/b", "/old2"};
    QTest::addRow("an old entry opened again moves up")
        << QStringList{"+/a"} << QStringList{"+/old2"} << QStringList{"/old2", "/a", "/old1"};
    // The clear also takes /a, which the second list never loaded; only /b, added after the clear,
    // remains.
    QTest::addRow("clear empties the stored list")
        << QStringList{"+/a"} << QStringList{"clear", "+/b"} << QStringList{"/b"};
    QTest::addRow("only one changes") << QStringList{} << QStringList{"+/b"}
                                      << QStringList{"/b", "/old1", "/old2"};
}

void TestRecentFileList::twoInstances()
{
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    QFETCH(QStringList, expected);
    QSettings store(settingsFile("two.ini"), QSettings::IniFormat);
    // All rows use the same file, so the entries of the previous row must go first.
    store.clear();
    store.setValue(QStringLiteral("History/00"), QStringLiteral("/old1"));
    store.setValue(QStringLiteral("History/01"), QStringLiteral("/old2"));
    // Both lists load before either changes, so each starts from the same stored state.
    RecentFileList lists[2];
    for (RecentFileList &list : lists)
        list.load(store);
    const QStringList *steps[2] = {&first, &second};
    for (int i = 0; i < 2; ++i) {
        for (const QString &step : *steps[i]) {
            // The word is tested before the signs. A step without a plus counts as a removal, and
            // mid(1) drops the sign: "-/old1" removes "/old1".
            if (step == QLatin1String("clear"))
                lists[i].clear();
            else if (step.startsWith(QLatin1Char('+')))
                lists[i].add(step.mid(1));
            else
                lists[i].remove(step.mid(1));
        }
    }
    for (const RecentFileList &list : lists)
        list.save(store, RecentFileList::History::On);
    // A fresh list reads what was stored; the two lists above may each hold something else in
    // memory.
    RecentFileList stored;
    stored.load(store);
    QCOMPARE(stored.captions(), expected);
}

QTEST_GUILESS_MAIN(TestRecentFileList)
#include "tst_recentfilelist.moc"
