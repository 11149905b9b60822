/*
 * Passes start and stop requests for recordings to the service back end. The interface's own
 * versions only log a warning, so a recorder that does not override them ignores requests.
 * RecordingManager checks the user's right first, then announces the change, then calls the back
 * end.
 */
#include "Corvanta/RecordingManager.h"
#include "Corvanta/RecordingSettingsEntity.h"

#include "Backend/ServiceBackend.h"
#include "Corvanta/Logger.h"

namespace Corvanta {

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
    // Comes before the back end call, so the starting state is already in place if the back end
    // answers during that call. StopRequest keeps the same order.
    OnRecordingStarting();
    Backend::GetServiceBackend().StartRecording(settings);
}

void RecordingManager::StopRequest()
{
    if (!canRecord) {
        LOG(Logger::Warning, "Recording", "Stop of recording refused: no right to record");
        return;
    }
    LOG(Logger::Info, "Recording", "Stopping recording");
    OnRecordingStopping();
    Backend::GetServiceBackend().StopRecording();
}

} // namespace Corvanta
