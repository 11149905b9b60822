#include "Janus/JanusRoomBackend.h"

#include "Corvanta/FileStreamSettings.h"
#include "Corvanta/Logger.h"
#include "Corvanta/OutgoingStream.h"
#include "Corvanta/OutgoingStreamManager.h"
#include "Corvanta/StreamCapture.h"
#include "Corvanta/StreamIdentifier.h"
#include "Corvanta/StreamSettings.h"
#include "Corvanta/VideoRoomDelegate.h"
#include "Janus/JanusRoomEngine.h"
#include "Janus/StreamOutput.h"
#include "Streams/PublishedMedia.h"
#include "Streams/PublishedStreamName.h"

// What this client publishes in a room on a Janus server, and the switches of its streams.
namespace Corvanta::Janus {
namespace {

constexpr auto StreamsCategory = "Janus";

bool HasSound(const StreamSettings &settings)
{
    const auto &media = settings.GetMediaParameters();
    if (dynamic_cast<const FileStreamSettings *>(&settings))
        return media.audioSampleRate > 0 && media.channelLayout != StreamAudioChannelLayout::None;
    return media.audioInputDevice >= 0;
}

// The client drops the stream: its tile, its item, and the feed of its pictures.
void TellEnded(VideoRoomDelegate &receiver, const std::string &streamId)
{
    receiver.OutgoingStreamEnded(streamId);
    receiver.StreamRemoved(streamId, 0);
}

} // namespace

// As the demo room does: a participant publishes the camera and the microphone of its main-device
// settings in one feed; a client whose main stream is something else publishes it itself when asked
// for its settings.
void JanusRoomBackend::PublishMainStream(uint64_t connection, const std::shared_ptr<VideoRoomDelegate> &receiver)
{
    const std::string mainStreamId = receiver->GetLocalStreamId();
    if (!mainStreamId.empty() && !StreamIdentifier(mainStreamId, true).IsParticipant()) {
        receiver->GetBasicStreamSettings();
        return;
    }
    const std::string streamId = StreamIdentifier(StreamType::Participant, receiver->GetUserId(), "camera").ToString(true);
    Publish(connection, streamId, receiver->GetUserDisplayName(), static_cast<int>(StreamType::Participant),
            PublishedMedia::ForMainDevice(*receiver, streamId), true, receiver);
}


void JanusRoomBackend::Publish(uint64_t connection, const std::string &streamId, const std::string &name,
                               int captureKind, std::shared_ptr<PublishedMedia> media, bool sound,
                               const std::shared_ptr<VideoRoomDelegate> &receiver,
                               std::optional<ScreenshareSettings> screenshare,
                               std::function<void(bool published)> settled)
{
    // The user switches the capture the client was handed with the stream, which it keeps while it shows
    // the stream: published again, the stream goes on with that one.
    const auto [capture, announce] = captures.For(streamId, captureKind, receiver->HasStream(streamId));
    // A file's play bar drives its timeline through the capture.
    capture->SetFilePlayback(media->GetFilePlayback());
    OutgoingStreamSettings outgoingSettings{captureKind, name};
    outgoingSettings.screenshare = std::move(screenshare);
    auto record = std::make_shared<Corvanta::OutgoingStream>(streamId, capture, std::move(outgoingSettings));
    VideoRoom::Instance()->GetOutgoingStreamManager()->AddStream(record);
    if (announce)
        receiver->OutgoingStreamAdded(capture, streamId, name);
    auto preview = std::make_shared<StreamOutput>(streamId, false);
    preview->Connect(receiver->GetVideoFrameCallback(streamId), {}, {});
    OutgoingStream outgoing{streamId,
                            name,
                            std::move(media),
                            sound,
                            std::move(record),
                            receiver->GetAudioSampleCallback(streamId),
                            preview,
                            std::move(settled)};
    Post(connection, [stream = std::move(outgoing)](
                         JanusRoomConnection &current) mutable { current.Publications().Publish(std::move(stream)); });
}


bool JanusRoomBackend::Prepare(uint64_t connection, const std::string &streamId,
                               const std::shared_ptr<const StreamSettings> &settings,
                               const std::shared_ptr<VideoRoomDelegate> &receiver)
{
    std::shared_ptr<PublishedMedia> media = PublishedMedia::ForSettings(*settings);
    if (!media) {
        LOG(Logger::Error, StreamsCategory, "No source to capture for stream %s", streamId.c_str());
        return false;
    }
    // The name travels with the feed: the other members show it too. A console client's display name
    // is the name of the stream it publishes, whatever its source.
    std::optional<ScreenshareSettings> screenshare;
    if (const auto *screen = dynamic_cast<const ScreenshareSettings *>(settings.get()))
        screenshare = *screen;
    const std::string owner = receiver->GetUserDisplayName();
    const std::string name = !receiver->ClientFlag() && !owner.empty() ? owner : PublishedStreamName(*settings, owner);
    const auto publish = [&](std::function<void(bool published)> settled) {
        Publish(connection, streamId, name, static_cast<int>(settings->GetStreamType()), media, HasSound(*settings),
                receiver, screenshare, std::move(settled));
    };
    if (!PublishControlledShare(streamId, *settings, publish))
        publish({});
    return true;
}


void JanusRoomBackend::PublishStream(const std::string &streamId, const StreamSettings &settings)
{
    const uint64_t connection = CurrentConnection();
    std::lock_guard lock(mutex);
    if (!engine || streamId.empty())
        return;
    // A stop asked for just before is not told where the stream goes on; where its new source cannot
    // be captured, the stream has ended after all.
    const bool resumes = captures.Resumes(streamId);
    // Opening a file or a screen may take a while: not on the caller's thread, not on the signalling's.
    engine->notifier.Post(connection, [this, connection, streamId, resumes, shared = settings.Clone()](
                                          const std::shared_ptr<VideoRoomDelegate> &receiver) {
        if (!Prepare(connection, streamId, shared, receiver) && resumes && receiver->HasStream(streamId))
            TellEnded(*receiver, streamId);
    });
}


void JanusRoomBackend::PublishStream(const std::string &streamId, const OutgoingStreamSettings &settings)
{
    const uint64_t connection = CurrentConnection();
    std::lock_guard lock(mutex);
    if (!engine)
        return;
    // Only a participant's camera can be published again without its source's settings.
    if (settings.captureKind != static_cast<int>(StreamType::Participant)) {
        LOG(Logger::Warning, StreamsCategory, "Stream %s cannot be published again without its source",
            streamId.c_str());
        return;
    }
    captures.Resumes(streamId);
    engine->notifier.Post(connection, [this, connection, streamId, name = settings.displayName](
                                          const std::shared_ptr<VideoRoomDelegate> &receiver) {
        Publish(connection, streamId, name, static_cast<int>(StreamType::Participant),
                PublishedMedia::ForMainDevice(*receiver, streamId), true, receiver);
    });
}


// The client hears of the end once the stream has ended, unless it has asked to publish the stream
// again meanwhile: the stream then goes on under its item, with nothing ended in between.
void JanusRoomBackend::StopOutgoingStream(const std::string &streamId)
{
    EndControlledShare(streamId);
    const uint64_t stop = captures.Stopping(streamId);
    PostAfterPublishing(CurrentConnection(), [this, streamId, stop](JanusRoomConnection &current) {
        const bool stopped = current.Publications().Stop(streamId);
        const bool recorded = VideoRoom::Instance()->GetOutgoingStreamManager()->RemoveStream(streamId);
        if (!stopped && !recorded)
            return;
        std::lock_guard lock(mutex);
        if (engine)
            engine->notifier.Post(engine->notifier.GetConnection(),
                                  [this, streamId, stop](const std::shared_ptr<VideoRoomDelegate> &receiver) {
                                      if (captures.Ends(streamId, stop))
                                          TellEnded(*receiver, streamId);
                                  });
    });
}


void JanusRoomBackend::EndAllCaptures()
{
    PostAfterPublishing(CurrentConnection(), [](JanusRoomConnection &current) { current.Publications().StopAll(); });
}


void JanusRoomBackend::ConfigureStream(const std::string &streamId, const StreamComponentConfiguration &configuration,
                                       bool outgoing)
{
    Post(CurrentConnection(), [streamId, configuration, outgoing](JanusRoomConnection &current) {
        if (outgoing)
            current.Publications().Configure(streamId, configuration);
        else
            current.Subscription().Configure(streamId, configuration);
    });
}


void JanusRoomBackend::SetVideoDecoding(const std::string &streamId, bool decoded)
{
    Post(CurrentConnection(),
         [streamId, decoded](JanusRoomConnection &current) { current.Subscription().SetDecoding(streamId, decoded); });
}


void JanusRoomBackend::SetVideoShownSize(const std::string &streamId, int width, int height)
{
    Post(CurrentConnection(), [streamId, width, height](JanusRoomConnection &current) {
        current.Subscription().SetShownSize(streamId, {width, height});
    });
}


void JanusRoomBackend::RenegotiateOutboundPeerConnection(const std::string &streamId, bool)
{
    // A publisher's connection recovers by itself or fails; then its stream ends for the delegate.
    LOG(Logger::Debug, StreamsCategory, "Renegotiation of %s is left to its connection", streamId.c_str());
}


void JanusRoomBackend::RestartInboundPeerConnection(const std::string &streamId, const StreamComponentConfiguration &)
{
    Post(CurrentConnection(), [streamId](JanusRoomConnection &current) { current.Subscription().Restart(streamId); });
}


bool JanusRoomBackend::ApplyStreamSettings(const std::string &streamId, int width, int height, int frameRate)
{
    if (streamId.empty())
        return false;
    Post(CurrentConnection(), [streamId, width, height, frameRate](JanusRoomConnection &current) {
        current.Publications().ApplyFormat(streamId, width, height, frameRate);
    });
    return true;
}


void JanusRoomBackend::PublishCapture(const std::string &streamId, const std::string &name,
                                      std::shared_ptr<PublishedMedia> media, bool sound)
{
    const uint64_t connection = CurrentConnection();
    std::lock_guard lock(mutex);
    if (!engine || !media)
        return;
    captures.Resumes(streamId);
    engine->notifier.Post(connection, [this, connection, streamId, name, media = std::move(media), sound](
                                          const std::shared_ptr<VideoRoomDelegate> &receiver) {
        Publish(connection, streamId, name, static_cast<int>(StreamIdentifier(streamId, true).GetStreamType()), media,
                sound, receiver);
    });
}


} // namespace Corvanta::Janus
