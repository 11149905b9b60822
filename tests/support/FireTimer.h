#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QTimerEvent>

namespace FireTimerDetail {
// Whether the expiry being delivered is one that FireTimer sends.
inline bool &Firing()
{
    static bool firing = false;
    return firing;
}
} // namespace FireTimerDetail

// Delivers a running timer's expiry now, as the event loop would once its interval has passed, so a
// test of timed behaviour steps through the schedule instead of waiting on the wall clock.
inline void FireTimer(QTimer &timer)
{
    QTimerEvent expiry(timer.timerId());
    FireTimerDetail::Firing() = true;
    QCoreApplication::sendEvent(&timer, &expiry);
    FireTimerDetail::Firing() = false;
}

namespace FireTimerDetail {
class ExpiryFilter : public QObject {
public:
    explicit ExpiryFilter(QTimer &timer) : QObject(&timer) { timer.installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override { return event->type() == QEvent::Timer && !Firing(); }
};
} // namespace FireTimerDetail

// Leaves a timer's expiries to FireTimer from now on, for as long as the timer lives: those the event
// loop would deliver once the interval has passed on the wall clock are dropped, so that a test that
// takes longer than the interval on a loaded machine still sees only the expiries it fires. The timer
// keeps running through a dropped expiry.
inline void HoldTimer(QTimer &timer)
{
    new FireTimerDetail::ExpiryFilter(timer);
}
