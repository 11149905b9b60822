/*
 * Multiplies a room volume by the stream's own volume to get one linear factor. The room is asked
 * first, then the outgoing streams, and an id not found there is treated as incoming. A mute or a
 * disabled switch returns 0 at once.
 */
#include "Streams/StreamPlaybackGain.h"

#include "Backend/RoomBackend.h"
#include "Corvanta/AudioUtils.h"
#include "Corvanta/IncomingStreamManager.h"
#include "Corvanta/OutgoingStream.h"
#include "Corvanta/OutgoingStreamManager.h"
#include "Corvanta/StreamCapture.h"
#include "Corvanta/StreamIdentifier.h"
#include "Corvanta/VideoRoom.h"
#include "Corvanta/VideoRoomDelegate.h"

namespace Corvanta {

float GetStreamPlaybackGain(const std::string &streamId)
{
    // Without a room delegate this stays 1, so the stream's own volume alone decides.
    float roomVolume = 1.0f;
    if (const auto room = Backend::GetRoomBackend().GetRoomDelegate()) {
        if (room->IsRoomAudioPlaybackMuted())
            return 0.0f;
        roomVolume = StreamIdentifier(streamId, true).IsParticipant() ? room->GetRoomParticipantAudioPlaybackVolume()
                                                                      : room->GetRoomStreamAudioPlaybackVolume();
    }
    const auto engine = VideoRoom::Instance();
    if (const auto outgoing = engine->GetOutgoingStreamManager()->GetStream(streamId)) {
        const auto capture = outgoing->GetCapture();
        // A published stream without a capture is silent; it does not fall through to the incoming
        // branch.
        if (!capture || !capture->IsAudioPlaybackEnabled(false))
            return 0.0f;
        return roomVolume * static_cast<float>(AudioUtils::ConvertVolumePositionToGain(capture->GetPlaybackVolume()));
    }
    const auto incoming = engine->GetIncomingStreamManager();
    if (!incoming->IsAudioPlaybackEnabled(streamId))
        return 0.0f;
    // The remote volume is a fraction of the default position: 0.5 gives the gain of half that
    // position, not half the gain.
    const double position = incoming->GetRemoteVolume(streamId) * AudioUtils::GetDefaultVolumePosition();
    return roomVolume * static_cast<float>(AudioUtils::ConvertVolumePositionToGain(position));
}

} // namespace Corvanta
