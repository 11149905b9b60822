/*
 * Keeps at most one preview registered with a live room, holding the room weakly so that the
 * registration does not prolong its life.
 */
#include "SourcePreviewRegistration.h"

#include "room/LiveRoom.h"

#include <utility>

SourcePreviewRegistration::~SourcePreviewRegistration()
{
    Unregister();
}

int SourcePreviewRegistration::Register(const std::shared_ptr<LiveRoom> &liveRoom, CapturePreview *preview)
{
    Unregister();
    if (!liveRoom)
        return -1;
    handle = liveRoom->GetPreviews().Register(preview);
    if (handle >= 0)
        room = liveRoom;
    return handle;
}

void SourcePreviewRegistration::Unregister()
{
    // Cleared first, so a second call, such as the destructor's, finds nothing to do.
    const int registered = std::exchange(handle, -1);
    if (registered < 0)
        return;
    if (const auto liveRoom = room.lock())
        liveRoom->GetPreviews().Unregister(registered);
    room.reset();
}
