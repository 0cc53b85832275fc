/*
 * Reads the brightness of the caps-lock LEDs under a folder and reduces them to one state,
 * stopping at the first that is lit.
 */
#include "core/util/CapsLockState.h"

#include <QDir>
#include <QFile>

CapsLock capsLockState(const QString &ledsFolder)
{
    const QDir leds(ledsFolder);
    const QStringList names = leds.entryList({QStringLiteral("*::capslock")},
                                             QDir::Dirs | QDir::NoDotAndDotDot | QDir::System);
    if (names.isEmpty())
        return CapsLock::Unknown;
    // Keeps a LED read as dark apart from LEDs that could not be opened, which leave the answer
    // Unknown.
    bool readAny = false;
    for (const QString &name : names) {
        QFile brightness(leds.filePath(name + QStringLiteral("/brightness")));
        if (!brightness.open(QIODevice::ReadOnly))
            continue;
        readAny = true;
        // Any keyboard that lights its caps-lock LED means caps lock is on.
        if (brightness.read(16).trimmed().toInt() > 0)
            return CapsLock::On;
    }
    return readAny ? CapsLock::Off : CapsLock::Unknown;
}
