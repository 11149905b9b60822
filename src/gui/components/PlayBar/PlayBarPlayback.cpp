/*
 * Decides from a stream's type, direction and owner, the room's mode and the reported playback
 * which manager serves the stream and which controls a bar offers. Nothing is stored between
 * calls, so a changed room mode or privilege shows in the result of the next call.
 */
#include "PlayBarPlayback.h"

#include "assetlibrary/DAMSidecarPlaybackManager.h"
#include "assetlibrary/LodestarPlaybackManager.h"
#include "assetlibrary/SharedPlaybackManager.h"
#include "room/StreamItem.h"
#include "room/StreamRoom.h"

namespace PlayBarPlayback {

bool IsPlayable(Corvanta::StreamType type)
{
    return type == Corvanta::StreamType::DAM || type == Corvanta::StreamType::File
           || type == Corvanta::StreamType::URL;
}

bool IsOwnPlayable(const StreamItem &stream, const StreamRoom &room)
{
    return IsPlayable(stream.GetStreamType()) && stream.GetStreamIdentifier().GetOwnerID() == room.GetUserId();
}

std::shared_ptr<SharedPlaybackManagerInterface> ManagerFor(const StreamRoom &room, Corvanta::StreamType type)
{
    switch (type) {
    case Corvanta::StreamType::DAM:
        return room.GetServices().GetDAMSidecarPlaybackManager();
    case Corvanta::StreamType::Lodestar:
        return room.GetServices().GetLodestarPlaybackManager();
    default:
        return room.GetServices().GetSharedPlaybackManager();
    }
}

Controls ControlsFor(const StreamItem &stream, const StreamRoom &room, const PlaybackInfo &info)
{
    const auto type = stream.GetStreamType();
    // The room's mode is left out here on purpose of the two uses below: it limits playback
    // control but not volume, so an outgoing stream in a view-only room keeps its volume enabled
    // while canControl is false.
    const bool granted = stream.GetStreamDirection() == Corvanta::StreamDirection::Outgoing
                         || type == Corvanta::StreamType::DAM
                         || info.privileges == Corvanta::PlaybackControlPrivileges::AllParticipants;
    const auto mode = room.GetDetails().GetRoomMode();
    const bool controlMode = mode != RoomMode::ViewOnly && mode != RoomMode::Recording;
    // The values are matched to the fields of Controls by position. All four are bool, so a
    // changed order would still compile.
    return {controlMode && granted, IsPlayable(type) && info.duration > 0, granted || IsOwnPlayable(stream, room),
            type == Corvanta::StreamType::DAM};
}

} // namespace PlayBarPlayback
