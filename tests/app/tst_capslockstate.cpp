/*
 * Builds a folder laid out like the system's list of keyboard LEDs and checks which state
 * capsLockState reads from it. Each row names the LEDs to create and the expected state. The test
 * turns every name into a subfolder, writes the brightness into a file there, and passes the
 * folder's path to the function. A new temporary folder for each row keeps the rows apart.
 */
#include "core/util/CapsLockState.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestCapsLockState : public QObject
{
    Q_OBJECT

private slots:
    void readsTheKeyboardLeds_data();
    void readsTheKeyboardLeds();
};

void TestCapsLockState::readsTheKeyboardLeds_data()
{
    QTest::addColumn<QStringList>("leds"); // name=brightness
    QTest::addColumn<int>("expected");
    QTest::newRow("no leds at all") << QStringList{} << int(CapsLock::Unknown);
    QTest::newRow("only other leds") << QStringList{"input3::numlock=1"} << int(CapsLock::Unknown);
    QTest::newRow("caps off") << QStringList{"input3::capslock=0", "input3::numlock=1"} << int(CapsLock::Off);
    QTest::newRow("caps on") << QStringList{"input3::capslock=1"} << int(CapsLock::On);
    QTest::newRow("one of two keyboards lit") << QStringList{"input3::capslock=0", "input9::capslock=1"}
                                              << int(CapsLock::On);
    QTest::newRow("unreadable brightness") << QStringList{"input3::capslock"} << int(CapsLock::Unknown);
}

void TestCapsLockState::readsTheKeyboardLeds()
{
    QFETCH(QStringList, leds);
    QFETCH(int, expected);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const QString &led : leds) {
        const QString name = led.section(QLatin1Char('='), 0, 0);
        QVERIFY(QDir(dir.path()).mkpath(name));
        // An entry without an equals sign leaves a folder with no brightness file, which is the
        // unreadable case.
        if (!led.contains(QLatin1Char('=')))
            continue;
        QFile brightness(dir.filePath(name + QStringLiteral("/brightness")));
        QVERIFY(brightness.open(QIODevice::WriteOnly));
        brightness.write(led.section(QLatin1Char('='), 1).toLatin1() + "\n");
    }
    QCOMPARE(int(capsLockState(dir.path())), expected);
    // A folder that does not exist has to read as unknown, not as off.
    QCOMPARE(int(capsLockState(dir.filePath(QStringLiteral("missing")))), int(CapsLock::Unknown));
}

QTEST_GUILESS_MAIN(TestCapsLockState)
#include "tst_capslockstate.moc"
