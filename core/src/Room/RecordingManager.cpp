/*
 * Turns the recording engine's reports into a status and an elapsed time, both announced by
 * signals. RecordingStateChanged stores the start time and, on the manager's own thread, starts or
 * stops a one-second timer; each tick computes the time afresh from the stored start, so late
 * ticks add no drift.
 */
#include "Corvanta/RecordingManager.h"

#include "Corvanta/Logger.h"

#include <QDateTime>

#include <algorithm>

namespace Corvanta {

RecordingManagerInterface::RecordingManagerInterface()
{
    // A child, so that it follows the manager to another thread.
    clock.setParent(this);
    clock.setInterval(1000);
    connect(&clock, &QTimer::timeout, this, [this] { emit RecordingTimeChanged(GetRecordingTimestamp()); });
}

int64_t RecordingManagerInterface::GetRecordingTimestamp() const
{
    // Read once, so that the check and the subtraction use the same value even if the engine's
    // thread resets it in between.
    const int64_t started = startedAtMs;
    if (started <= 0)
        return 0;
    // Whole seconds, rounded down: a start 2900 ms ago gives 2. A start ahead of this computer's
    // clock gives 0, not a negative time.
    return std::max<int64_t>(0, (QDateTime::currentMSecsSinceEpoch() - started) / 1000);
}

void RecordingManagerInterface::SetStatus(RecordingStatus value)
{
    // The exchange returns the previous status, so repeating the current one emits nothing.
    if (status.exchange(value) != value)
        emit RecordingStatusChanged(value);
}

void RecordingManagerInterface::RecordingStateChanged(bool recording, int64_t startedAt)
{
    // Stored before the call below is queued, so that the time it announces is already based on
    // the new start, or is 0 after a stop.
    startedAtMs = recording ? startedAt : 0;
    // The engine reports on its own thread; the clock belongs to the manager's.
    QMetaObject::invokeMethod(this, [this, recording] {
        if (recording)
            clock.start();
        else
            clock.stop();
        emit RecordingTimeChanged(GetRecordingTimestamp());
    }, Qt::QueuedConnection);
    SetStatus(recording ? RecordingStatus::Recording : RecordingStatus::Idle);
}

void RecordingManagerInterface::AgentPresenceChanged(bool present)
{
    agentPresent = present;
}

void RecordingManagerInterface::CheckRecordingState()
{
    LOG(Logger::Debug, "Recording", "Recording status: %d", static_cast<int>(GetRecordingStatus()));
}

void RecordingManagerInterface::OnRecordingStarting()
{
    SetStatus(RecordingStatus::Starting);
}

void RecordingManagerInterface::OnRecordingStopping()
{
    SetStatus(RecordingStatus::Stopping);
}

} // namespace Corvanta
