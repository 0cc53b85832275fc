/*
 * Each wait cursor pushed on Qt's application-wide override stack gets its own pop, from the
 * destructor or a timer, so overlapping uses nest.
 */
#include "app/app/BusyCursor.h"

#include <QCursor>
#include <QGuiApplication>
#include <QTimer>

BusyCursor::BusyCursor()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor()
{
    QGuiApplication::restoreOverrideCursor();
}

void BusyCursor::holdFor(int milliseconds)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QTimer::singleShot(milliseconds, qApp, [] { QGuiApplication::restoreOverrideCursor(); });
}
