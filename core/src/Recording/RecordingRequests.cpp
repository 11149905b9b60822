#include "Corvanta/RecordingManager.h"
#include "Corvanta/RecordingSettingsEntity.h"

#include "Corvanta/Logger.h"
#include "Room/RoomEngine.h"

namespace Corvanta {

namespace {
// How long the demo service's recorder takes to confirm a request.
constexpr int ConfirmationDelayMs = 1500;
}

void RecordingManagerInterface::StartRequest(const RecordingSettingsEntity &)
{
    LOG(Logger::Warning, "Recording", "This recorder takes no start requests");
}

void RecordingManagerInterface::StopRequest()
{
    LOG(Logger::Warning, "Recording", "This recorder takes no stop requests");
}

// The back end refuses a user without the recording right; the stand-in refuses the same way, before
// anything changes.
void RecordingManager::StartRequest(const RecordingSettingsEntity &settings)
{
    if (!canRecord) {
        LOG(Logger::Warning, "Recording", "Start of recording refused: no right to record");
        return;
    }
    LOG(Logger::Info, "Recording", "Starting recording \"%s\" (layout %d)", settings.name.c_str(),
        settings.recordingLayout);
    OnRecordingStarting();
    RoomEngine::Instance().ConfirmRecording(true, ConfirmationDelayMs);
}

void RecordingManager::StopRequest()
{
    if (!canRecord) {
        LOG(Logger::Warning, "Recording", "Stop of recording refused: no right to record");
        return;
    }
    LOG(Logger::Info, "Recording", "Stopping recording");
    OnRecordingStopping();
    RoomEngine::Instance().ConfirmRecording(false, ConfirmationDelayMs);
}

} // namespace Corvanta
