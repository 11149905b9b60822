/*
 * Gives the time in seconds as a base, either the system clock or a pinned value, plus an offset
 * that Advance accumulates: after Pin(1000) and Advance(30), Now returns 1030.
 */
#include "Demo/SignInClock.h"

#include <QDateTime>

#include <atomic>

namespace Corvanta::Demo::SignInClock {
namespace {

constexpr qint64 NotPinned = -1;

std::atomic<qint64> pinnedAt{NotPinned};
std::atomic<qint64> offsetSeconds{0};

} // namespace

qint64 Now()
{
    const qint64 pinned = pinnedAt;
    return (pinned == NotPinned ? QDateTime::currentSecsSinceEpoch() : pinned) + offsetSeconds;
}

void Pin(qint64 unixTime)
{
    pinnedAt = unixTime;
    offsetSeconds = 0;
}

void Advance(qint64 seconds)
{
    offsetSeconds += seconds;
}

void Reset()
{
    pinnedAt = NotPinned;
    offsetSeconds = 0;
}

} // namespace Corvanta::Demo::SignInClock
