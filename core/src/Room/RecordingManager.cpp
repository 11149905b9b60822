#include "Corvanta/RecordingManager.h"

#include "Corvanta/Logger.h"

namespace Corvanta {

void RecordingManagerInterface::SetStatus(RecordingStatus value)
{
    if (status.exchange(value) != value)
        emit RecordingStatusChanged(value);
}

void RecordingManagerInterface::RecordingStateChanged(bool recording, int64_t)
{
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
