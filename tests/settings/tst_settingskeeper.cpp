// Storing the settings while the program runs: what changed, when it changed, through the
// merge that keeps another instance's changes, and never before they were read completely.
#include "core/commands/RecentFileList.h"
#include "core/settings/SettingsKeeper.h"

#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class TestSettingsKeeper : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void storesWhatChangedOnly();
    void nothingUnlessReadCompletely();
    void capturedBeforeEachStore();
    void storeSoonWritesOnce();
    void groupsStoredWhenChangedAndAtExit();
    void twoInstancesKeepEachOthersLaterChanges();

private:
    // One running program: its settings and their keeper, on the test's store.
    struct Instance
    {
        Settings settings;
        // The keeper works on the settings next to it, so it is declared after them and destroyed
        // before them. The instance lives on the heap, which keeps their address fixed while it is
        // handed around.
        std::unique_ptr<SettingsKeeper> keeper;
    };
    std::unique_ptr<Instance> start();
    QSettings *storeNow();

    QString storePath() const { return m_dir->filePath(QStringLiteral("Velmara.conf")); }
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QSettings> m_reader;
};

void TestSettingsKeeper::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

std::unique_ptr<TestSettingsKeeper::Instance> TestSettingsKeeper::start()
{
    auto instance = std::make_unique<Instance>();
    const QString path = storePath();
    // The keeper gets a function that opens the store, not an open store. The path is copied into
    // it, so the function holds no reference to a local variable.
    instance->keeper = std::make_unique<SettingsKeeper>(
        instance->settings, [path] { return std::make_unique<QSettings>(path, QSettings::IniFormat); });
    instance->keeper->load(Settings::defaults(QStringLiteral("/opt/velmara")));
    return instance;
}

// The store as another reader finds it now.
QSettings *TestSettingsKeeper::storeNow()
{
    // A new object reads the file afresh. The one before it is deleted here, so a pointer from an
    // earlier call must not be used again.
    m_reader = std::make_unique<QSettings>(storePath(), QSettings::IniFormat);
    return m_reader.get();
}

void TestSettingsKeeper::storesWhatChangedOnly()
{
    const auto program = start();
    QVERIFY(program->settings.SettingsLoaded);
    // With nothing changed, store() answers false and does not even create the file.
    QVERIFY(!program->keeper->store());
    QVERIFY(!QFileInfo::exists(storePath()));

    program->settings.MultilineLayout = true;
    program->settings.KeepColorNotation = false;
    QVERIFY(program->keeper->store());
    QCOMPARE(storeNow()->value(QStringLiteral("CSSMultiline")).toInt(), 1);
    QCOMPARE(storeNow()->value(QStringLiteral("KeepColorNotation")).toInt(), 0);
    // Stored once, a choice is not written again until it changes again.
    QVERIFY(!program->keeper->store());
}

void TestSettingsKeeper::nothingUnlessReadCompletely()
{
    {
        // The inner block closes this object, which writes the file, before start() reads it.
        QSettings damaged(storePath(), QSettings::IniFormat);
        // Split is a number, so this text makes the reading incomplete.
        damaged.setValue(QStringLiteral("Split"), QStringLiteral("wide"));
    }
    const auto program = start();
    QVERIFY(!program->settings.SettingsLoaded);
    // A real change, so the refusals below come from the incomplete reading and not from having
    // nothing to store.
    program->settings.UseHistory = false;
    QVERIFY(!program->keeper->store());
    QVERIFY(!program->keeper->storeAtExit());
    QCOMPARE(storeNow()->value(QStringLiteral("Split")).toString(), QStringLiteral("wide"));
    QVERIFY(!storeNow()->contains(QStringLiteral("History")));
}

void TestSettingsKeeper::capturedBeforeEachStore()
{
    const auto program = start();
    int width = 250;
    // The width is captured by reference, so each store sees its value at that moment.
    program->keeper->setCapture([&width](Settings &settings) { settings.Split = width; });
    QVERIFY(program->keeper->store());
    QCOMPARE(storeNow()->value(QStringLiteral("Split")).toInt(), 250);
    // The capture runs again but brings the same 250, which is no change.
    QVERIFY(!program->keeper->store());
    width = 300;
    QVERIFY(program->keeper->store());
    QCOMPARE(storeNow()->value(QStringLiteral("Split")).toInt(), 300);
}

void TestSettingsKeeper::storeSoonWritesOnce()
{
    const auto program = start();
    int captures = 0;
    program->keeper->setCapture([&captures](Settings &settings) {
        ++captures;
        settings.Split = 260;
    });
    for (int i = 0; i < 3; ++i)
        program->keeper->storeSoon();
    // The calls only arrange a store for later; nothing runs before the event loop does.
    QCOMPARE(captures, 0);
    QTRY_COMPARE(storeNow()->value(QStringLiteral("Split")).toInt(), 260);
    // Two delays leave time for a second store, which would raise the count to 2.
    QTest::qWait(2 * SettingsKeeper::Delay);
    QCOMPARE(captures, 1);
}

void TestSettingsKeeper::groupsStoredWhenChangedAndAtExit()
{
    const auto program = start();
    RecentFileList files;
    int written = 0;
    program->keeper->addGroup(RecentFileList::GroupName, [&](QSettings &store) {
        ++written;
        files.save(store, RecentFileList::Keep::Yes);
    });
    // A change of the settings alone leaves the group alone.
    program->settings.UseHistory = false;
    QVERIFY(program->keeper->store());
    QCOMPARE(written, 0);

    files.add(QStringLiteral("/s/a.css"));
    program->keeper->groupChanged(RecentFileList::GroupName);
    // The group is written after a delay, so the check waits for it.
    QTRY_COMPARE(written, 1);
    RecentFileList stored;
    stored.load(*storeNow());
    QCOMPARE(stored.captions(), files.captions());

    QVERIFY(program->keeper->storeAtExit());
    // At exit the group is written again although nothing in it changed since the last time.
    QCOMPARE(written, 2);
    // Nothing after exit.
    program->settings.Split = 99;
    program->keeper->groupChanged(RecentFileList::GroupName);
    QVERIFY(!program->keeper->store());
    // Waits long enough for a delayed write to show, had the group change still arranged one.
    QTest::qWait(2 * SettingsKeeper::Delay);
    QCOMPARE(written, 2);
    QVERIFY(storeNow()->value(QStringLiteral("Split")).toInt() != 99);
}

// Each program stores its choices as it makes them; one that comes later wins, also over a
// choice the other made earlier and no longer touches.
void TestSettingsKeeper::twoInstancesKeepEachOthersLaterChanges()
{
    const auto first = start();
    const auto second = start();
    first->settings.Split = 300;
    QVERIFY(first->keeper->store());
    second->settings.BaseFontSize = 20;
    QVERIFY(second->keeper->store());
    // The second program started before the 300 was stored and still holds the old value. It
    // writes only its own change, so the 300 stays.
    QCOMPARE(storeNow()->value(QStringLiteral("Split")).toInt(), 300);

    second->settings.Split = 180;
    QVERIFY(second->keeper->store());
    first->settings.RgbColorNotation = true;
    // The first program still holds 300 in memory, but that has not changed since it was stored.
    // Only the colour notation is written and the later 180 survives.
    QVERIFY(first->keeper->storeAtExit());
    QVERIFY(second->keeper->storeAtExit());

    Settings after = Settings::defaults(QStringLiteral("/opt/velmara"));
    QCOMPARE(readSettings(*storeNow(), after), QString());
    QCOMPARE(after.Split, 180);
    QCOMPARE(after.BaseFontSize, 20);
    QVERIFY(after.RgbColorNotation);
}

QTEST_GUILESS_MAIN(TestSettingsKeeper)
#include "tst_settingskeeper.moc"
