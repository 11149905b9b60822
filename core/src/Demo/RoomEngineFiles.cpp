/*
 * Publishes a library file as a stream of the local user whose pictures come from a playback
 * timeline. PublishLibraryFile hands the work to a delegate task, PlaybackOfFile builds the
 * timeline from JSON, and PublishPlayback wraps it both as a capture and as the media that sends
 * the frames.
 */
#include "Demo/RoomEngine.h"

#include "Corvanta/FilePlayback.h"
#include "Corvanta/OutgoingStream.h"
#include "Corvanta/OutgoingStreamManager.h"
#include "Corvanta/StreamCapture.h"
#include "Corvanta/StreamIdentifier.h"
#include "Corvanta/TestPatternSource.h"
#include "Corvanta/VideoFrameBuffer.h"
#include "Corvanta/VideoRoom.h"
#include "Corvanta/VideoRoomDelegate.h"
#include "Demo/ClientTraffic.h"
#include "Demo/PublishedFrames.h"
#include "Streams/PublishedMedia.h"

namespace Corvanta {

std::shared_ptr<FilePlayback> RoomEngine::PlaybackOfFile(const nlohmann::json &file)
{
    const auto pattern = TestPatternSettings::FromJson(file.value("pattern", nlohmann::json::object()).dump());
    // The int64_t default also sets the type value() returns, so long durations are not narrowed
    // to int; a file without the field lasts 60000 ms, one minute.
    auto playback = std::make_shared<FilePlayback>(file.value("durationMs", int64_t(60000)), pattern);
    playback->SetPlaybackControlPrivileges(file.value("playbackControlPrivileges", 0));
    return playback;
}

void RoomEngine::PublishLibraryFile(const std::string &streamId, const nlohmann::json &file)
{
    PostToDelegate([this, streamId, file](const std::shared_ptr<VideoRoomDelegate> &receiver) {
        PublishPlayback(receiver, streamId, file.value("name", std::string("Library file")), PlaybackOfFile(file));
    });
}

void RoomEngine::PublishPlayback(const std::shared_ptr<VideoRoomDelegate> &receiver, const std::string &streamId,
                                 const std::string &name, const std::shared_ptr<FilePlayback> &playback)
{
    const auto capture = std::make_shared<StreamCapture>(static_cast<int>(StreamIdentifier(streamId, true).GetStreamType()));
    capture->SetFilePlayback(playback);
    OutgoingStreamSettings settings{capture->GetCaptureKind(), name};
    // The pictures follow the timeline, so pausing holds the picture and seeking jumps with it.
    auto media = std::make_shared<PublishedMedia>([playback] { return playback->GetCurrentFrame(); },
                                                  playback->GetFrameRate());
    std::shared_ptr<PublishedMedia> replaced;
    // The new media is registered before anything is announced, so a refusal here leaves no
    // outgoing stream behind.
    if (!TakePublishedMedia(receiver, streamId, media, replaced))
        return;
    VideoRoom::Instance()->GetOutgoingStreamManager()->AddStream(
        std::make_shared<OutgoingStream>(streamId, capture, settings));
    Demo::ClientTraffic::Instance().publishedStreams.Add(streamId);
    if (replaced)
        replaced->Stop();
    receiver->OutgoingStreamAdded(capture, streamId, name);
    // The preview callback is fetched once, here, and may be empty, hence the test before each
    // call; the frame is delivered under the stream's id either way.
    media->Start([streamId, preview = receiver->GetVideoFrameCallback(streamId)](const auto &frame) {
        if (preview)
            preview(frame);
        Demo::PublishedFrames::Deliver(streamId, frame);
    });
    EndIfNoLongerPublished(streamId, media);
}

} // namespace Corvanta
