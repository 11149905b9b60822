#pragma once

#include <Corvanta/Testing.h>

// While it lives, the room engine reports the local connection's figures only when a test asks. Its
// beat on the wall clock keeps the engine busy every two seconds, so that WaitForRoomEngine would
// sit out the beats due within its horizon.
struct QuietConnectivityStats {
    QuietConnectivityStats() { Corvanta::Testing::SetLocalConnectivityStatsIntervalMs(0); }
    ~QuietConnectivityStats() { Corvanta::Testing::SetLocalConnectivityStatsIntervalMs(2000); }
    QuietConnectivityStats(const QuietConnectivityStats &) = delete;
    QuietConnectivityStats &operator=(const QuietConnectivityStats &) = delete;
};
