/*
 * Passes the user's start and stop requests to whichever recording manager the room holds and
 * turns that manager's status signal into a signal of its own and a notice. Requests made while
 * there is no manager are dropped.
 */
#include "RoomRecording.h"

#include "RoomAccess.h"
#include "RoomDetails.h"
#include "RoomServiceSet.h"

#include <Corvanta/RecordingManager.h>

RoomRecording::RoomRecording(const RoomServiceSet &services, const RoomDetails &details,
                             const std::unique_ptr<RoomViewHost> &host, QObject *parent)
    : QObject(parent), services(services), details(details), viewHost(host)
{
}

void RoomRecording::Start(const Corvanta::RecordingSettingsEntity &settings)
{
    if (const auto recording = services.GetRecordingManager())
        recording->StartRequest(settings);
}

void RoomRecording::Stop()
{
    if (const auto recording = services.GetRecordingManager())
        recording->StopRequest();
}

int RoomRecording::GetStatus() const
{
    const auto recording = services.GetRecordingManager();
    return recording ? static_cast<int>(recording->GetRecordingStatus()) : 0;
}

void RoomRecording::FollowManager()
{
    // The unique connection makes a repeated call harmless: the same manager still triggers one
    // notice per change, not two.
    if (const auto recording = services.GetRecordingManager())
        connect(recording.get(), &Corvanta::RecordingManagerInterface::RecordingStatusChanged, this,
                &RoomRecording::OnStatusChanged, Qt::UniqueConnection);
}

void RoomRecording::OnStatusChanged(Corvanta::RecordingStatus status)
{
    // Emitted ahead of the check below, so listeners hear of status 1 even when its notice is held
    // back.
    emit StatusChanged();
    const int value = static_cast<int>(status);
    // A room with only the earlier recorder says nothing while a recording starts.
    if (value == 1 && !details.GetRoomAccess()->IsRoomNonLegacyRecordingEnabled())
        return;
    ShowNotice(value);
}

void RoomRecording::ShowNotice(int status)
{
    // The slot is read at each notice, so a replaced host gets the next one.
    viewHost->ShowRecordingNotice(status);
}
