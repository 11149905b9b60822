#pragma once

#include <QCoreApplication>
#include <QTimer>
#include <QTimerEvent>

// Delivers a running timer's expiry now, as the event loop would once its interval has passed, so a
// test of timed behaviour steps through the schedule instead of waiting on the wall clock.
inline void FireTimer(QTimer &timer)
{
    QTimerEvent expiry(timer.timerId());
    QCoreApplication::sendEvent(&timer, &expiry);
}
