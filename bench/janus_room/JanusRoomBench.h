#pragma once

#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <sched.h>

class QProcess;

namespace JanusRoomBench {

// Studio A's room on the server (the demo data's), which record mode joins by the room's stream key.
constexpr int Room = 1234;
constexpr int Slots = 8192;
constexpr int MaxPublishers = 16;

int64_t NowNs();

// When each publisher pushed each picture into its encoder, by the picture's number: a file the
// publishers' processes and the receiver map (CLOCK_MONOTONIC is the machine's).
struct PushTimes {
    std::atomic<int64_t> at[MaxPublishers][Slots];
};
PushTimes *MapPushTimes(const QString &path);
// Pictures publisher `index` pushed between the two times.
int64_t PushedBetween(const PushTimes &times, int index, int64_t fromNs, int64_t toNs);

// A publisher's process, sending the test picture of that height at 30 frames a second; with
// `participant` as its member's camera (which takes record mode out of stand-by), else as a capture
// card's stream. On `cores` where given.
std::unique_ptr<QProcess> StartPublisher(int index, int height, const QString &timesPath, bool participant,
                                         const cpu_set_t *cores);
void StopProcess(QProcess &process);

// Runs the event loop for that long.
void Wait(double seconds);

} // namespace JanusRoomBench
