#pragma once

#include <QtGlobal>

#include <optional>

// Seconds since the epoch as the demo service's sign-in reads them: the system clock, which tests pin
// or move on instead of waiting for codes to expire or for the next two-factor step.
namespace Corvanta::Demo::SignInClock {

qint64 Now();
void Pin(qint64 unixTime);
void Advance(qint64 seconds);
// Back to the system clock.
void Reset();

} // namespace Corvanta::Demo::SignInClock
