#include "LocalFilePlayback.h"

#include <Corvanta/CaptureVolume.h>
#include <Corvanta/FilePlayback.h>
#include <Corvanta/OutgoingStream.h>
#include <Corvanta/OutgoingStreamManager.h>
#include <Corvanta/StreamCapture.h>
#include <Corvanta/VideoRoom.h>

std::shared_ptr<Corvanta::StreamCapture> LocalStreamCapture(const std::shared_ptr<Corvanta::VideoRoom> &engine,
                                                            const std::string &streamKey)
{
    const auto outgoing = engine ? engine->GetOutgoingStreamManager() : nullptr;
    const auto stream = outgoing ? outgoing->GetStream(streamKey) : nullptr;
    return stream ? stream->GetCapture() : nullptr;
}

std::shared_ptr<Corvanta::FilePlayback> LocalFilePlayback(const std::shared_ptr<Corvanta::VideoRoom> &engine,
                                                          const std::string &streamKey)
{
    const auto capture = LocalStreamCapture(engine, streamKey);
    return capture ? capture->GetFilePlayback() : nullptr;
}

std::optional<PlaybackInfo> LocalCapturePlaybackInfo(const std::shared_ptr<Corvanta::VideoRoom> &engine,
                                                     const std::string &streamKey)
{
    const auto capture = LocalStreamCapture(engine, streamKey);
    if (!capture)
        return std::nullopt;
    PlaybackInfo info;
    info.volume = Corvanta::GetCaptureVolume(*capture);
    info.privileges = Corvanta::PlaybackControlPrivileges::AllParticipants;
    if (const auto playback = capture->GetFilePlayback()) {
        info.isPaused = playback->IsPaused();
        info.duration = playback->GetDurationMs();
        info.progress = playback->GetPositionMs();
    }
    return info;
}
