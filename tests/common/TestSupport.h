#pragma once

#include <QApplication>
#include <QSettings>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace TestSupport {

// Runs answer on the next modal dialog once it is up. Polls: a single queued call can
// run too early, inside the command's own event processing before the dialog exists.
inline void whenModal(QObject *context, std::function<void(QWidget *)> answer)
{
    auto *timer = new QTimer(context);
    QObject::connect(timer, &QTimer::timeout, context, [timer, answer] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            timer->deleteLater();
            answer(modal);
        }
    });
    timer->start(10);
}

// Points the per-user settings of the program at a folder of the test's own.
inline void useSettingsFolder(const QString &folder)
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
}

} // namespace TestSupport
