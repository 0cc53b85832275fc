/*
 * Exercises the reading and writing of program settings through an INI-format QSettings store,
 * along with the option values derived from them. init() gives a test a fresh folder, and
 * storePath() names the one file in it, so what a test stores can't reach another. Many tests
 * write in an inner block, let the QSettings go out of scope so that it is flushed, then reopen
 * the path and read. The contract throughout is that readSettings() returns an empty text on
 * success and sets SettingsLoaded, and that writeSettings() refuses to store anything while that
 * flag is false. Damaged or mistyped stores must therefore come out of a run unchanged.
 */
#include <QDir>
#include <QFile>
#include "core/commands/RecentFileList.h"
#include "core/preview/PreviewHistory.h"
#include "core/settings/SettingsStore.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

// The data tables pass these enums as columns through QVariant, which can only hold types known to
// the metatype system.
Q_DECLARE_METATYPE(Layout)
Q_DECLARE_METATYPE(EmptyRules)
Q_DECLARE_METATYPE(Comments)

class TestSettingsStore : public QObject
{
    Q_OBJECT
private slots:
    // QTest calls init() before each test function and before each row of a data-driven one, so
    // rows don't see each other's stores either.
    void init();
    void firstRunKeepsDefaults();
    // A slot whose name ends in _data only fills the table for the slot it is named after. QTest
    // pairs the two by name, so they have to be renamed together.
    void serialisedVariantIsNeverDecoded_data();
    void serialisedVariantIsNeverDecoded();
    void defaultsFollowTheProgramFolder();
    void roundTrip();
    void storedTypes();
    void maximisedKeepsTheNormalPlacement();
    void notWrittenUnlessLoaded();
    void twoInstancesKeepEachOthersChanges();
    void wrongTypeStopsReading_data();
    void wrongTypeStopsReading();
    void anyNonZeroIsTrue();
    void layoutChoice_data();
    void layoutChoice();
    void optionsFollowTheSettings_data();
    void optionsFollowTheSettings();
    void boundsBytes_data();
    void boundsBytes();

private:
    // Dereferences m_dir, so it may only be called once init() has run.
    QString storePath() const { return m_dir->filePath(QStringLiteral("Velmara.conf")); }
    // Owns the folder on disk: QTemporaryDir deletes it with its contents when init() replaces the
    // pointer or the test object goes away.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestSettingsStore::init()
{
    // The assignment also destroys the folder of the previous test, so no test may keep a
    // QSettings open on the path after it returns.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// Two programs read the same settings; each changes one option and exits.
void TestSettingsStore::twoInstancesKeepEachOthersChanges()
{
    // Both programs share this one QSettings object. What is simulated is two Settings values that
    // started out equal, not two processes writing the file at once.
    QSettings store(storePath(), QSettings::IniFormat);
    Settings first = Settings::defaults(QStringLiteral("/opt/velmara"));
    QCOMPARE(readSettings(store, first), QString());
    Settings second = first;
    // The snapshots have to be taken before the changes below, as writeChangedSettings() compares
    // against them to tell which values this program altered.
    const Settings firstAtStart = first;
    const Settings secondAtStart = second;
    first.MultilineLayout = true;
    second.Split = 333;
    second.BaseFontSize = 20;
    QVERIFY(writeChangedSettings(store, first, firstAtStart));
    // The second program still holds MultilineLayout as false. Writing all its values would undo
    // the first program's true, so only the differences from its snapshot, Split and BaseFontSize,
    // may replace what is stored.
    QVERIFY(writeChangedSettings(store, second, secondAtStart));
    store.sync();
    // Starts from defaults again, so that the three values checked below can only have come from
    // the store.
    Settings after = Settings::defaults(QStringLiteral("/opt/velmara"));
    QCOMPARE(readSettings(store, after), QString());
    QVERIFY(after.MultilineLayout);
    QCOMPARE(after.Split, 333);
    QCOMPARE(after.BaseFontSize, 20);
    // Values neither changed are stored all the same.
    QCOMPARE(store.value(QStringLiteral("CSSPreviewHeight")).toInt(), 96);
}

void TestSettingsStore::firstRunKeepsDefaults()
{
    QSettings store(storePath(), QSettings::IniFormat);
    Settings settings = Settings::defaults(QStringLiteral("/opt/velmara"));
    // Nothing has been stored yet. Absent values are no error: the read succeeds and leaves the
    // defaults in place.
    QCOMPARE(readSettings(store, settings), QString());
    // Set by the successful read even though the store was empty; without it the writeSettings()
    // call at the end of this test would return false.
    QVERIFY(settings.SettingsLoaded);
    // The placement values are optionals, so "!" asks whether they are absent, not whether they
    // are zero. A stored Top of 0 would count as present.
    QVERIFY(!settings.Top && !settings.Left && !settings.Width && !settings.Height);
    QVERIFY(!settings.Max);
    // The dialog path starts at the root of the program folder's path, here "/" for
    // "/opt/velmara".
    QCOMPARE(settings.DialogPath, QStringLiteral("/"));
    QVERIFY(settings.UseHistory);
    QVERIFY(settings.IgnoreEmptyRules);
    QVERIFY(settings.ShowPreviewPane);
    QCOMPARE(settings.PreviewPaneHeight, 96);
    QVERIFY(!settings.MultilineLayout);
    QCOMPARE(settings.TemplateFileName, QStringLiteral("/opt/velmara/Default.css"));
    QVERIFY(!settings.RgbColorNotation);
    QCOMPARE(settings.Split, 201);
    // These bounds stand for a window that has not been placed yet, which isPlaced() reports as
    // false.
    QCOMPARE(settings.ValidationWindowBounds, (ValidationBounds{-500, 0, 0, 0}));
    QVERIFY(!settings.ValidationWindowBounds.isPlaced());
    QVERIFY(settings.XPSkin);
    QVERIFY(settings.AdvancedColorDialog);
    // A file is saved as it was written until the user chooses a layout.
    QVERIFY(settings.AsWrittenLayout);
    // AsWrittenLayout being true is not a choice by itself. LayoutChosen tells the user's decision
    // from a default.
    QVERIFY(!settings.LayoutChosen);
    QCOMPARE(chosenLayout(settings), Layout::AsWritten);
    QVERIFY(settings.KeepComments);
    QVERIFY(!settings.OriginalValidationRules);
    QVERIFY(settings.KeepColorNotation);

    // At exit every value of the store is created.
    settings.Top = 10; settings.Left = 20; settings.Width = 600; settings.Height = 500;
    // The placement was unset after the first read, so it is filled in above to have Top, Left,
    // Width and Height among the stored keys.
    QVERIFY(writeSettings(store, settings));
    store.sync();
    QStringList keys = store.allKeys();
    // Sorted so that the comparison doesn't depend on the order QSettings lists keys in. The
    // expected list is in the same alphabetical order, and a new setting has to be inserted at its
    // sorted place.
    keys.sort();
    QStringList expected = {"AdvColors", "BaseFontSize", "CSSAsWritten", "CSSIgnore", "CSSKeepComments",
                            "CSSLayoutChosen", "CSSMultiline", "CSSOriginalRules", "CSSPreview", "CSSPreviewHeight",
                            "DefaultCSS", "DialogPath", "EvalDlg", "Height", "History", "KeepColorNotation", "Left",
                            "Max", "RGBColors", "Split", "Top", "Width", "XPSkin"};
    QCOMPARE(keys, expected);
}

void TestSettingsStore::defaultsFollowTheProgramFolder()
{
    // A drive letter counts as part of the root, so "D:/Tools/Velmara" gives "D:/". The path is
    // handled as text, and the test expects the same result on other platforms.
    const Settings windows = Settings::defaults(QStringLiteral("D:/Tools/Velmara"));
    QCOMPARE(windows.DialogPath, QStringLiteral("D:/"));
    // With no template found in either place, the name beside the program is still what the
    // defaults give.
    QCOMPARE(windows.TemplateFileName, QStringLiteral("D:/Tools/Velmara/Default.css"));

    // Installed under a prefix: the template sits in the shared data folder.
    QTemporaryDir prefix;
    // mkpath() creates missing parents too, so the second call makes "share" along with the folder
    // inside it.
    QVERIFY(QDir(prefix.path()).mkpath(QStringLiteral("bin")));
    QVERIFY(QDir(prefix.path()).mkpath(QStringLiteral("share/ostrand-velmara")));
    const QString shared = prefix.filePath(QStringLiteral("share/ostrand-velmara/Default.css"));
    QFile file(shared);
    // Opening for writing creates an empty file, which is enough here: the lookup depends on the
    // template being there, not on its content.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // The program folder is "bin", so the shared folder is found by going one level up and then
    // down into "share".
    QCOMPARE(Settings::defaults(prefix.filePath(QStringLiteral("bin"))).TemplateFileName, shared);
    // Beside the program wins where both are present.
    QFile beside(prefix.filePath(QStringLiteral("bin/Default.css")));
    // The shared template from above is still there, so this second file creates the case where
    // both exist.
    QVERIFY(beside.open(QIODevice::WriteOnly));
    beside.close();
    QCOMPARE(Settings::defaults(prefix.filePath(QStringLiteral("bin"))).TemplateFileName,
             prefix.filePath(QStringLiteral("bin/Default.css")));
}

void TestSettingsStore::roundTrip()
{
    // The values set below differ from the defaults, so a value that is not stored or not read
    // back shows up as a mismatch. A setting added to Settings should be given a non-default value
    // here and compared further down.
    Settings written = Settings::defaults(QStringLiteral("/opt/velmara"));
    // Set by hand because nothing was read first, and writeSettings() stores nothing without it.
    written.SettingsLoaded = true;
    // Top is negative because a window may sit partly above the screen; the sign has to survive
    // the trip through text.
    written.Top = -4; written.Left = 33; written.Width = 812; written.Height = 640;
    // The INI format separates list items with commas, so a path containing one must come back as
    // a single text and not as a list.
    written.DialogPath = QStringLiteral("/home/ann/css, and more");
    written.UseHistory = false;
    written.IgnoreEmptyRules = false;
    written.ShowPreviewPane = false;
    written.PreviewPaneHeight = 180;
    written.MultilineLayout = true;
    // A character outside ASCII and a space check that file names survive the INI encoding.
    written.TemplateFileName = QStringLiteral("/home/ann/Vorlage ä.css");
    written.RgbColorNotation = true;
    written.Split = 150;
    written.ValidationWindowBounds = {-20, 7, 300, 200};
    written.XPSkin = false;
    written.AdvancedColorDialog = false;
    written.OriginalValidationRules = true;
    written.AsWrittenLayout = false;
    written.LayoutChosen = true;
    written.KeepColorNotation = false;
    {
        QSettings store(storePath(), QSettings::IniFormat);
        // The block ends right after this, and destroying the QSettings flushes the values to the
        // file before it is opened again.
        QVERIFY(writeSettings(store, written));
    }
    QSettings store(storePath(), QSettings::IniFormat);
    // Uses another program folder on purpose: if DefaultCSS were not read, TemplateFileName would
    // come out under "/elsewhere" rather than matching by chance.
    Settings read = Settings::defaults(QStringLiteral("/elsewhere"));
    QCOMPARE(readSettings(store, read), QString());
    QCOMPARE(read.Top, written.Top);
    QCOMPARE(read.Left, written.Left);
    QCOMPARE(read.Width, written.Width);
    QCOMPARE(read.Height, written.Height);
    QCOMPARE(read.Max, written.Max);
    QCOMPARE(read.DialogPath, written.DialogPath);
    QCOMPARE(read.UseHistory, written.UseHistory);
    QCOMPARE(read.IgnoreEmptyRules, written.IgnoreEmptyRules);
    QCOMPARE(read.ShowPreviewPane, written.ShowPreviewPane);
    QCOMPARE(read.PreviewPaneHeight, written.PreviewPaneHeight);
    QCOMPARE(read.MultilineLayout, written.MultilineLayout);
    QCOMPARE(read.TemplateFileName, written.TemplateFileName);
    QCOMPARE(read.RgbColorNotation, written.RgbColorNotation);
    QCOMPARE(read.Split, written.Split);
    QCOMPARE(read.ValidationWindowBounds, written.ValidationWindowBounds);
    QCOMPARE(read.XPSkin, written.XPSkin);
    QCOMPARE(read.AdvancedColorDialog, written.AdvancedColorDialog);
    QCOMPARE(read.OriginalValidationRules, written.OriginalValidationRules);
    QCOMPARE(read.AsWrittenLayout, written.AsWrittenLayout);
    QCOMPARE(read.LayoutChosen, written.LayoutChosen);
    QCOMPARE(read.KeepColorNotation, written.KeepColorNotation);
    QVERIFY(read.SettingsLoaded);
}

// Booleans are 32-bit integers 0/1 and the validation window's bounds one 16-byte block.
void TestSettingsStore::storedTypes()
{
    Settings settings;
    settings.SettingsLoaded = true;
    // The third number has four different bytes to expose the byte order, and the second is
    // negative to expose the sign format.
    settings.ValidationWindowBounds = {1, -2, 0x01020304, 4};
    {
        QSettings store(storePath(), QSettings::IniFormat);
        writeSettings(store, settings);
    }
    QSettings store(storePath(), QSettings::IniFormat);
    // Compared as text, since a QVariant holding a bool would be stored as "true" or "false",
    // while the store has to contain the digits.
    QCOMPARE(store.value(QStringLiteral("History")).toString(), QStringLiteral("1"));
    QCOMPARE(store.value(QStringLiteral("CSSMultiline")).toString(), QStringLiteral("0"));
    const QByteArray block = store.value(QStringLiteral("EvalDlg")).toByteArray();
    // Four little-endian 32-bit integers in the order of the fields: 0x01020304 becomes 04 03 02
    // 01, and -2 becomes fe ff ff ff in two's complement.
    QCOMPARE(block, QByteArray::fromHex("01000000" "feffffff" "04030201" "04000000"));
}

void TestSettingsStore::maximisedKeepsTheNormalPlacement()
{
    Settings settings;
    settings.SettingsLoaded = true;
    settings.Top = 1; settings.Left = 2; settings.Width = 700; settings.Height = 500;
    {
        QSettings store(storePath(), QSettings::IniFormat);
        // The first write stores the normal placement 1, 2, 700, 500, which the maximised write
        // below must leave alone.
        writeSettings(store, settings);
        settings.Max = true;
        // The size of the maximised window. If it were stored, the window would have no normal
        // size to go back to when it is restored in a later run.
        settings.Top = 0; settings.Left = 0; settings.Width = 1280; settings.Height = 900;
        writeSettings(store, settings);
    }
    QSettings store(storePath(), QSettings::IniFormat);
    Settings read;
    readSettings(store, read);
    QVERIFY(read.Max);
    // Compared with an optional, so an absent value fails as well as a wrong one.
    QCOMPARE(read.Top, std::optional<int>(1));
    QCOMPARE(read.Left, std::optional<int>(2));
    QCOMPARE(read.Width, std::optional<int>(700));
    QCOMPARE(read.Height, std::optional<int>(500));
}

void TestSettingsStore::notWrittenUnlessLoaded()
{
    QSettings store(storePath(), QSettings::IniFormat);
    Settings settings;
    // A default-constructed Settings has SettingsLoaded false. Refusing here keeps a run that
    // could not read the store from replacing the user's values with defaults.
    QVERIFY(!writeSettings(store, settings));
    QVERIFY(store.allKeys().isEmpty());
}

void TestSettingsStore::wrongTypeStopsReading_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("value");

    // An INI file holds numbers as text, so what makes this value bad is not that it is text but
    // that "wide" is no integer.
    QTest::addRow("text for an integer") << QStringLiteral("Split") << QVariant(QStringLiteral("wide"));
    QTest::addRow("text for a boolean") << QStringLiteral("CSSMultiline") << QVariant(QStringLiteral("yes"));
    QTest::addRow("text for a late boolean") << QStringLiteral("CSSKeepComments") << QVariant(QStringLiteral("no"));
    // Rows for late keys matter as much as early ones: they show that the many values ahead of the
    // bad one are still taken.
    QTest::addRow("text for the last boolean") << QStringLiteral("CSSOriginalRules") << QVariant(QStringLiteral("no"));
    QTest::addRow("text for the base font size") << QStringLiteral("BaseFontSize") << QVariant(QStringLiteral("big"));
    QTest::addRow("text for the layout mark") << QStringLiteral("CSSLayoutChosen") << QVariant(QStringLiteral("yes"));
    QTest::addRow("text for the notation choice") << QStringLiteral("KeepColorNotation") << QVariant(QStringLiteral("no"));
    // 1 shifted by 40 is 1099511627776, far above the 32-bit maximum of 2147483647. It must be
    // refused rather than cut down to its low bits.
    QTest::addRow("number beyond 32 bits") << QStringLiteral("Top") << QVariant(qlonglong(1) << 40);
    QTest::addRow("block for a text") << QStringLiteral("DefaultCSS") << QVariant(QByteArray("\x01\x02", 2));
    QTest::addRow("text for the block") << QStringLiteral("EvalDlg") << QVariant(QStringLiteral("0,0,0,0"));
    // One byte more than the four 32-bit integers take. Only a longer block is an error;
    // boundsBytes_data() has a shorter one that is accepted.
    QTest::addRow("block over 16 bytes") << QStringLiteral("EvalDlg") << QVariant(QByteArray(17, '\0'));
}

// The values before the bad one are read, the rest keep their defaults, and nothing
// is written back at exit.
void TestSettingsStore::wrongTypeStopsReading()
{
    QFETCH(QString, name);
    QFETCH(QVariant, value);
    // The order in which readSettings() takes the values. The checks below derive from it what
    // must have been read, so a new setting has to be inserted at the position where it is read.
    const QStringList order = {"Top", "Left", "Width", "Height", "Max", "DialogPath", "History",
                               "CSSIgnore", "CSSPreview", "CSSPreviewHeight", "CSSMultiline",
                               "DefaultCSS", "RGBColors", "Split", "EvalDlg", "XPSkin", "AdvColors",
                               "CSSAsWritten", "CSSKeepComments", "CSSOriginalRules", "BaseFontSize",
                               "CSSLayoutChosen", "KeepColorNotation"};
    {
        QSettings store(storePath(), QSettings::IniFormat);
        // Filled with values that differ from the defaults, so that each check below can tell a
        // value that was read from one that was left alone.
        Settings stored;
        stored.SettingsLoaded = true;
        stored.Top = 5; stored.Left = 5; stored.Width = 5; stored.Height = 5;
        stored.DialogPath = QStringLiteral("/d");
        stored.UseHistory = false;
        stored.IgnoreEmptyRules = false;
        stored.ShowPreviewPane = false;
        stored.PreviewPaneHeight = 5;
        stored.MultilineLayout = true;
        stored.TemplateFileName = QStringLiteral("/t.css");
        stored.RgbColorNotation = true;
        stored.Split = 5;
        stored.ValidationWindowBounds = {5, 5, 5, 5};
        stored.XPSkin = false;
        stored.AdvancedColorDialog = false;
        stored.AsWrittenLayout = false;
        stored.LayoutChosen = true;
        stored.KeepComments = false;
        stored.OriginalValidationRules = true;
        stored.BaseFontSize = 20;
        stored.KeepColorNotation = false;
        writeSettings(store, stored);
        // Stored as if the window had been maximised after its normal placement was kept.
        store.setValue(QStringLiteral("Max"), 1);
        // Written last so that it replaces the good value just stored under the same key.
        store.setValue(name, value);
    }
    QSettings store(storePath(), QSettings::IniFormat);
    Settings read;
    // The message names the offending key, so the row also proves that reading stopped there and
    // not at some other value.
    QCOMPARE(readSettings(store, read), QStringLiteral("Invalid data type for '%1'").arg(name));
    QVERIFY(!read.SettingsLoaded);

    const Settings defaults;
    const qsizetype bad = order.indexOf(name);
    // True for keys that come strictly before the bad one. With "Split" at index 13, "DefaultCSS"
    // at 11 counts as read, while "Split" itself and "EvalDlg" at 14 don't. A key misspelt in a
    // call below gives index -1 and would count as read.
    const auto wasRead = [&](const char *key) { return order.indexOf(QLatin1String(key)) < bad; };
    QCOMPARE(read.Top.has_value(), wasRead("Top"));
    QCOMPARE(read.Max, wasRead("Max"));
    QCOMPARE(read.DialogPath == QStringLiteral("/d"), wasRead("DialogPath"));
    QCOMPARE(read.UseHistory != defaults.UseHistory, wasRead("History"));
    QCOMPARE(read.PreviewPaneHeight == 5, wasRead("CSSPreviewHeight"));
    QCOMPARE(read.MultilineLayout != defaults.MultilineLayout, wasRead("CSSMultiline"));
    // The multi-line layout read is a choice of its own, whatever comes after it.
    QCOMPARE(read.LayoutChosen, wasRead("CSSMultiline"));
    // CSSAsWritten comes later in the order, yet reading CSSMultiline as true already turns the
    // as-written layout off. With the bad value at "Split", CSSAsWritten is never reached and
    // AsWrittenLayout must still be false.
    QCOMPARE(read.AsWrittenLayout, !wasRead("CSSMultiline"));
    QCOMPARE(read.TemplateFileName == QStringLiteral("/t.css"), wasRead("DefaultCSS"));
    QCOMPARE(read.Split == 5, wasRead("Split"));
    QCOMPARE(read.ValidationWindowBounds != defaults.ValidationWindowBounds, wasRead("EvalDlg"));
    QCOMPARE(read.AdvancedColorDialog != defaults.AdvancedColorDialog, wasRead("AdvColors"));
    QCOMPARE(read.KeepComments != defaults.KeepComments, wasRead("CSSKeepComments"));
    QCOMPARE(read.OriginalValidationRules != defaults.OriginalValidationRules, wasRead("CSSOriginalRules"));
    QCOMPARE(read.BaseFontSize == 20, wasRead("BaseFontSize"));
    QCOMPARE(read.KeepColorNotation != defaults.KeepColorNotation, wasRead("KeepColorNotation"));

    // The failed read left SettingsLoaded false, so the write is refused and the bad value stays
    // in the store as it was.
    QVERIFY(!writeSettings(store, read));
    QCOMPARE(store.value(name), value);
}

void TestSettingsStore::anyNonZeroIsTrue()
{
    QSettings store(storePath(), QSettings::IniFormat);
    // Only three keys are stored. The others are absent, which again is no error, so the read
    // succeeds.
    store.setValue(QStringLiteral("CSSMultiline"), 7);
    // A negative number is true as well: the test is against zero, not for a positive value.
    store.setValue(QStringLiteral("RGBColors"), -1);
    store.setValue(QStringLiteral("AdvColors"), 0);
    Settings settings;
    QCOMPARE(readSettings(store, settings), QString());
    QVERIFY(settings.MultilineLayout);
    QVERIFY(settings.RgbColorNotation);
    QVERIFY(!settings.AdvancedColorDialog);
}

void TestSettingsStore::layoutChoice_data()
{
    QTest::addColumn<QString>("stored"); // name=value, comma-separated
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<bool>("chosen");
    // The "mark" in the row names is CSSLayoutChosen. Without it, a 1 in CSSMultiline or
    // CSSAsWritten counts as a choice, while two zeros don't, because they may be nothing more
    // than stored defaults.
    QTest::addRow("nothing stored") << "" << Layout::AsWritten << false;
    QTest::addRow("single lines from before the mark, only the default then")
        << "CSSMultiline=0,CSSAsWritten=0" << Layout::AsWritten << false;
    QTest::addRow("multiple lines from before the mark") << "CSSMultiline=1,CSSAsWritten=0" << Layout::MultiLine << true;
    QTest::addRow("multiple lines without the as-written value") << "CSSMultiline=1" << Layout::MultiLine << true;
    QTest::addRow("as written from before the mark") << "CSSMultiline=0,CSSAsWritten=1" << Layout::AsWritten << true;
    // The same two zeros as in the second row, but here the mark is 1, so they do mean the
    // single-line layout.
    QTest::addRow("single lines chosen") << "CSSMultiline=0,CSSAsWritten=0,CSSLayoutChosen=1"
                                         << Layout::SingleLine << true;
    QTest::addRow("multiple lines chosen") << "CSSMultiline=1,CSSAsWritten=0,CSSLayoutChosen=1"
                                           << Layout::MultiLine << true;
    // A mark of 0 states that nothing was chosen, so CSSAsWritten=1 is not taken as a choice here
    // as it is in the row without a mark.
    QTest::addRow("no choice stored") << "CSSMultiline=0,CSSAsWritten=1,CSSLayoutChosen=0" << Layout::AsWritten
                                      << false;
}

// A layout the user chose is honoured; without one, a file is saved as it was written.
void TestSettingsStore::layoutChoice()
{
    QFETCH(QString, stored);
    QFETCH(Layout, layout);
    QFETCH(bool, chosen);
    {
        QSettings store(storePath(), QSettings::IniFormat);
        // "CSSMultiline=1,CSSAsWritten=0" gives two pairs, each cut at its "=" into key and
        // number. Skipping empty parts makes the empty text of the first row store nothing at all.
        for (const QString &pair : stored.split(QLatin1Char(','), Qt::SkipEmptyParts))
            store.setValue(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1).toInt());
    }
    QSettings store(storePath(), QSettings::IniFormat);
    Settings read = Settings::defaults(QStringLiteral("/opt/velmara"));
    QCOMPARE(readSettings(store, read), QString());
    QCOMPARE(chosenLayout(read), layout);
    QCOMPARE(read.LayoutChosen, chosen);

    // Stored again, the choice reads the same.
    QVERIFY(writeSettings(store, read));
    // The write adds the mark that some rows lack, so this second read follows the stored mark
    // instead of inferring a choice. Both ways must agree, or a user's layout would change between
    // two runs.
    Settings again = Settings::defaults(QStringLiteral("/opt/velmara"));
    QCOMPARE(readSettings(store, again), QString());
    QCOMPARE(chosenLayout(again), layout);
    QCOMPARE(again.LayoutChosen, chosen);
}

void TestSettingsStore::optionsFollowTheSettings_data()
{
    QTest::addColumn<bool>("asWritten");
    QTest::addColumn<bool>("multiLine");
    QTest::addColumn<bool>("ignoreEmpty");
    QTest::addColumn<bool>("keepComments");
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<EmptyRules>("emptyRules");
    QTest::addColumn<Comments>("comments");
    // Both layout flags are set here, and AsWrittenLayout takes precedence over MultilineLayout.
    // With both clear, as in the next row, the result is one rule per line.
    QTest::newRow("as written wins over one property per line")
        << true << true << true << true << Layout::AsWritten << EmptyRules::Ignore << Comments::Keep;
    QTest::newRow("one rule per line") << false << false << true << true << Layout::SingleLine << EmptyRules::Ignore
                                       << Comments::Keep;
    QTest::newRow("one property per line") << false << true << true << true << Layout::MultiLine
                                           << EmptyRules::Ignore << Comments::Keep;
    QTest::newRow("empty rules kept") << false << false << false << true << Layout::SingleLine << EmptyRules::Keep
                                      << Comments::Keep;
    QTest::newRow("comments dropped") << false << false << true << false << Layout::SingleLine << EmptyRules::Ignore
                                      << Comments::Drop;
}

// The one reading of the settings that Save, the clipboard, printing and the preview take.
void TestSettingsStore::optionsFollowTheSettings()
{
    QFETCH(bool, asWritten);
    QFETCH(bool, multiLine);
    QFETCH(bool, ignoreEmpty);
    QFETCH(bool, keepComments);
    Settings settings = Settings::defaults(QStringLiteral("/opt/velmara"));
    settings.AsWrittenLayout = asWritten;
    settings.MultilineLayout = multiLine;
    settings.IgnoreEmptyRules = ignoreEmpty;
    settings.KeepComments = keepComments;
    // LayoutChosen is left at its default of false even in the rows that expect SingleLine or
    // MultiLine, so editorOptions() is held here to the two layout flags alone.
    const SaveOptions save = editorOptions(settings).save;
    // QTEST compares with the column of that name in the current row, so the texts have to match
    // the names given to addColumn().
    QTEST(save.layout, "layout");
    QTEST(save.emptyRules, "emptyRules");
    QTEST(save.comments, "comments");
}

void TestSettingsStore::boundsBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<ValidationBounds>("expected");

    // Little-endian: 0c fe ff ff is 0xfffffe0c, which is -500 as a signed 32-bit integer.
    QTest::addRow("never placed") << QByteArray::fromHex("0cfeffff" "00000000" "00000000" "00000000")
                                  << ValidationBounds{-500, 0, 0, 0};
    // 64 is 100, c8 is 200, 2c 01 is 0x012c or 300, and 90 01 is 0x0190 or 400.
    QTest::addRow("placed") << QByteArray::fromHex("64000000" "c8000000" "2c010000" "90010000")
                            << ValidationBounds{100, 200, 300, 400};
    // Four bytes cover only the first integer, which becomes 10. The other three keep the values
    // of the bounds passed as the starting point, which are zero.
    QTest::addRow("short block overwrites the start") << QByteArray::fromHex("0a000000")
                                                      << ValidationBounds{10, 0, 0, 0};
}

void TestSettingsStore::boundsBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(ValidationBounds, expected);
    // The second argument supplies whatever the bytes don't reach. For the short row, the -500 in
    // it is overwritten and the zeros remain.
    const ValidationBounds bounds = ValidationBounds::fromBytes(bytes, ValidationBounds());
    QCOMPARE(bounds, expected);
    // toBytes() gives the full 16 bytes, so the four-byte row can't be expected to come back as it
    // went in.
    if (bytes.size() == 16)
        QCOMPARE(bounds.toBytes(), bytes);
}

void TestSettingsStore::serialisedVariantIsNeverDecoded_data()
{
    QTest::addColumn<QByteArray>("section");
    // The section in which the damaged value is placed. Options, recent files and preview pages
    // are read by different code, and a bad value in one section must stop the reading of all
    // three.
    QTest::addRow("among the options") << QByteArray("General");
    QTest::addRow("among the recent files") << RecentFileList::GroupName.toLatin1();
    QTest::addRow("among the preview pages") << PreviewHistory::GroupName.toLatin1();
}

void TestSettingsStore::serialisedVariantIsNeverDecoded()
{
    // A damaged file whose variant claims a length of gigabytes: decoding it would ask for
    // that much memory, so nothing of the file is read, and nothing is written to it.
    QFETCH(QByteArray, section);
    // Sound entries surround the damaged one: Top=10 before it and a recent file after it. Neither
    // may be taken, unlike in wrongTypeStopsReading(), where the values ahead of the bad one are
    // kept. The doubled backslashes put the escape sequences themselves into the file, not the
    // bytes they describe.
    const QByteArray text = "[General]\nTop=10\n[" + section
        + "]\n00=/s/a.css\n01=@Variant(\\0\\0\\0:\\x7f\\0+0\\0\\x1)\n"
          "[" + RecentFileList::GroupName.toLatin1() + "]\n02=/s/b.css\n";
    {
        // Written as raw bytes, since QSettings would write its own well-formed version, and
        // closed at the end of the block before the store opens the file.
        QFile file(storePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    {
        QSettings store(storePath(), QSettings::IniFormat);
        Settings read;
        // Only the start of the message is checked, as the key it names differs from row to row.
        QVERIFY(readSettings(store, read).startsWith(QStringLiteral("Invalid data type for '")));
        QVERIFY(!read.SettingsLoaded);
        // Top=10 comes first in the file, so finding the default here shows that the damage was
        // noticed before any value was taken.
        QCOMPARE(read.Top, Settings().Top);

        RecentFileList files;
        files.load(store);
        PreviewHistory pages;
        pages.load(store);
        QVERIFY(files.captions().isEmpty());
        QVERIFY(pages.captions().isEmpty());
        // From here on the test tries to change the store: a list with a new entry is saved and
        // the stored pages are cleared. The end of the block destroys the QSettings, which would
        // flush whatever got through.
        files.add(QStringLiteral("/s/c.css"));
        files.save(store, RecentFileList::Keep::Yes);
        PreviewHistory::clearStored(store);
    }
    QFile file(storePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Compared byte for byte, so even a rewrite with the same values in another order or spelling
    // would fail.
    QCOMPARE(file.readAll(), text);
}

// Runs the tests without a GUI application object, so no display is needed. The moc include that
// follows is required because the Q_OBJECT class is defined in a source file rather than a header.
QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
