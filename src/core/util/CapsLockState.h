#pragma once

#include <QString>

enum class CapsLock {
    Off,
    On,
    Unknown, // the platform does not tell
};

// Reads the caps-lock indicator where the system exposes it (the keyboard LEDs
// under ledsFolder on Linux); Unknown elsewhere.
CapsLock capsLockState(const QString &ledsFolder = QStringLiteral("/sys/class/leds"));
