#include "StreamRoom.h"

#include "LocalDeviceSettings.h"
#include "StreamItem.h"
#include "StreamRoomParts.h"
#include "StreamsOrderingHandler.h"

#include "assetlibrary/DAMSidecarPlaybackManager.h"
#include "assetlibrary/LodestarPlaybackManager.h"
#include "modules/Renderer/Frames/MediaFeed.h"
#include "utils/ThreadBoundObject.h"
#include "utils/ThreadHandOff.h"

#include <Corvanta/Backend/ConnectivityStatsClient.h>
#include <Corvanta/DeviceStreamSettings.h>
#include <Corvanta/IncomingStreamManager.h>
#include <Corvanta/Logger.h>
#include <Corvanta/OutgoingStream.h>
#include <Corvanta/OutgoingStreamManager.h>
#include <Corvanta/RecordingManager.h>
#include <Corvanta/StreamIdentifier.h>
#include <Corvanta/VideoRoom.h>

namespace {

constexpr auto StreamRoomStreamsCategory = "LiveRoom";

// The room's own upkeep first, then the owner's hooks.
template<typename... Params, typename... Args>
void RunStreamHooks(RoomStreamHooks &upkeep, RoomStreamHooks *hooks, void (RoomStreamHooks::*hook)(Params...),
                    const Args &...args)
{
    (upkeep.*hook)(args...);
    if (hooks)
        (hooks->*hook)(args...);
}

void AddOutgoingStream(StreamRoom &room, RoomMediaFeeds &feeds, const std::shared_ptr<Corvanta::StreamCapture> &capture,
                       const std::string &id, const std::string &displayName)
{
    LOG(Corvanta::Logger::Debug, StreamRoomStreamsCategory, "Adding outgoing stream: %s", id.c_str());
    const auto type = Corvanta::StreamIdentifier(id, true).GetStreamType();
    room.AddStream(MakeThreadBound<StreamItem>(room.shared_from_this(), id, type, Corvanta::StreamDirection::Outgoing,
                                               displayName, true, capture, feeds.FeedFor(id)));
}

void AddOrUpdateIncomingStream(StreamRoom &room, RoomMediaFeeds &feeds, const std::string &id)
{
    const Corvanta::StreamIdentifier identifier(id, true);
    const auto engine = Corvanta::VideoRoom::Instance();
    const bool publisher = !identifier.IsViewOnly() && engine->IsPublisherStream(id);
    const std::string displayName = engine->GetIncomingStreamDisplayName(id);
    const char *prefix = publisher ? "" : "!";
    const auto existing = room.GetStream(id);
    if (!existing) {
        LOG(Corvanta::Logger::Debug, StreamRoomStreamsCategory, "Adding incoming stream (%spublisher): %s", prefix,
            id.c_str());
        room.AddStream(MakeThreadBound<StreamItem>(room.shared_from_this(), id, identifier.GetStreamType(),
                                                   Corvanta::StreamDirection::Incoming, displayName, publisher,
                                                   nullptr, feeds.FeedFor(id)));
        return;
    }
    LOG(Corvanta::Logger::Debug, StreamRoomStreamsCategory, "Updating incoming stream (%spublisher): %s", prefix,
        id.c_str());
    existing->SetPublisher(publisher);
    existing->SetName(QString::fromStdString(displayName));
}

} // namespace

void StreamRoom::OutgoingStreamAdded(const std::shared_ptr<Corvanta::StreamCapture> &capture, const std::string &id,
                                     const std::string &displayName)
{
    RunOnThreadOf(this, [weak = weak_from_this(), capture, id, displayName] {
        if (const auto room = weak.lock())
            AddOutgoingStream(*room, room->parts->feeds, capture, id, displayName);
    });
}

void StreamRoom::IncomingStreamAdded(const std::string &id)
{
    RunOnThreadOf(this, [weak = weak_from_this(), id] {
        if (const auto room = weak.lock())
            AddOrUpdateIncomingStream(*room, room->parts->feeds, id);
    });
}

void StreamRoom::DummyStreamAdded(const std::string &id, const std::string &displayName)
{
    RunOnThreadOf(this, [weak = weak_from_this(), id, displayName] {
        const auto room = weak.lock();
        if (!room)
            return;
        LOG(Corvanta::Logger::Debug, StreamRoomStreamsCategory, "Adding dummy stream: %s", id.c_str());
        room->AddStream(MakeThreadBound<StreamItem>(room, id, Corvanta::StreamIdentifier(id, true).GetStreamType(),
                                                    Corvanta::StreamDirection::Outgoing, displayName, false,
                                                    nullptr, room->parts->feeds.FeedFor(id)));
    });
}

void StreamRoom::StreamRemoved(const std::string &id, int value)
{
    ReleaseFeed(id);
    RemoveStreamItem(id, value);
}

void StreamRoom::ReleaseFeed(const std::string &id)
{
    parts->feeds.Release(id);
}

void StreamRoom::RemoveStreamItem(const std::string &id, int value)
{
    RunOnThreadOf(this, [weak = weak_from_this(), id, value] {
        const auto room = weak.lock();
        if (!room)
            return;
        RunStreamHooks(room->parts->streamUpkeep, room->streamHooks, &RoomStreamHooks::OnStreamRemoving, id, value);
        room->parts->streams.Remove(id);
        RunStreamHooks(room->parts->streamUpkeep, room->streamHooks, &RoomStreamHooks::OnStreamRemoved, id);
    });
}

void StreamRoom::RemoveStream(const std::string &id)
{
    StreamRemoved(id, 0);
}

void StreamRoom::RepublishStreams()
{
    const std::string localId = GetLocalStreamId();
    const auto engine = Corvanta::VideoRoom::Instance();
    const auto outgoing = engine->GetOutgoingStreamManager();
    for (const auto &stream : parts->streams.List(Corvanta::StreamDirection::Outgoing)) {
        const auto identifier = stream->GetStreamIdentifier();
        const std::string id = identifier.ToString(true);
        // The engine itself brings the participant's own camera back; the sidecar brings its files.
        if (identifier.GetStreamType() == Corvanta::StreamType::DAM || id == localId)
            continue;
        if (const auto settings = outgoing->GetStreamSettings(id))
            engine->StartOutgoingStream(*settings, id);
    }
}

Corvanta::BasicStreamSettings StreamRoom::GetBasicStreamSettings()
{
    const auto settings = LocalDeviceSettings::CameraStreamSettings();
    Corvanta::VideoRoom::Instance()->GetOutgoingStreamManager()->ApplyStreamSettings(GetLocalStreamId(), settings);
    return settings.GetBasicSettings();
}

void StreamRoom::AddStream(const std::shared_ptr<StreamItem> &stream)
{
    if (!stream)
        return;
    const std::string key = stream->GetStreamIdentifier().ToString(true);
    if (!parts->streams.Add(key, stream)) {
        LOG(Corvanta::Logger::Warning, StreamRoomStreamsCategory, "Attempting to add already existing stream: %s", key.c_str());
        return;
    }
    parts->feeds.Register(key, stream->GetMediaFeed());
    auto *item = stream.get();
    const auto follow = [this, item, key](auto signal, void (RoomStreamHooks::*hook)(const std::string &)) {
        connect(item, signal, this, [this, key, hook] { RunStreamHooks(parts->streamUpkeep, streamHooks, hook, key); },
                Qt::QueuedConnection);
    };
    follow(&StreamItem::IsVideoCaptureEnabledChanged, &RoomStreamHooks::OnStreamVideoCaptureEnabledChanged);
    follow(&StreamItem::IsAudioCaptureEnabledChanged, &RoomStreamHooks::OnStreamAudioCaptureEnabledChanged);
    follow(&StreamItem::IsPoppedOutChanged, &RoomStreamHooks::OnStreamPoppedOutChanged);
    follow(&StreamItem::IsPublisherChanged, &RoomStreamHooks::OnStreamPublisherChanged);
    RunStreamHooks(parts->streamUpkeep, streamHooks, &RoomStreamHooks::OnStreamAdded, stream);
}

void StreamRoom::OutgoingStreamEnded(const std::string &id)
{
    switch (Corvanta::StreamIdentifier(id, true).GetStreamType()) {
    case Corvanta::StreamType::DAM:
        if (const auto sidecar = parts->services.GetDAMSidecarPlaybackManager())
            sidecar->StopDAMSidecarStream(id);
        break;
    case Corvanta::StreamType::Lodestar:
        if (const auto lodestar = parts->services.GetLodestarPlaybackManager())
            lodestar->StopMetadataObserver(id);
        break;
    default:
        break;
    }
}

bool StreamRoom::IsSidecarPlaybackState(const std::string &id, int32_t state) const
{
    // A library stream's core id is its sidecar stream id; `state` is the library it plays from.
    const auto sidecar = parts->services.GetDAMSidecarPlaybackManager();
    const auto info = sidecar ? sidecar->GetDAMPlaybackInfo(Corvanta::StreamIdentifier(id, true).GetCoreID()) : nullptr;
    return info && static_cast<int32_t>(info->integrationType) == state;
}

// Arrives on the core's task thread; the client announces the figures to the panels on its own.
void StreamRoom::LocalConnectivityStatsUpdated(const Corvanta::Backend::ConnectivityStats &stats)
{
    const auto client = parts->services.GetConnectivityStatsClient();
    if (!client)
        return;
    RunOnThreadOf(client.get(), [weak = std::weak_ptr(client), stats] {
        if (const auto locked = weak.lock())
            locked->SetLocalStats(stats);
    });
}

bool StreamRoom::HasStream(const std::string &id) const
{
    return parts->streams.Contains(id);
}

bool StreamRoom::IsOwnStream(const Corvanta::StreamIdentifier &identifier) const
{
    // An asset-library file belongs to whoever had the sidecar play it, not to the sidecar.
    if (identifier.GetStreamType() == Corvanta::StreamType::DAM)
        if (const auto sidecar = parts->services.GetDAMSidecarPlaybackManager())
            if (const auto info = sidecar->GetDAMPlaybackInfo(identifier.GetCoreID()))
                return info->userId == GetUserId();
    return identifier.GetOwnerID() == GetUserId();
}

std::string StreamRoom::GetStreamOwnerName(const std::string &id) const
{
    return GetParticipantName(Corvanta::StreamIdentifier(id, false).GetOwnerID());
}

void StreamRoom::StreamSourceInfoUpdated(const Corvanta::StreamSourceInfo &info)
{
    // After the stream's own announcement, which may still be on its way to the room's thread.
    RunOnThreadOf(this, [weak = weak_from_this(), info] {
        const auto room = weak.lock();
        if (const auto stream = room ? room->GetStream(info.streamId) : nullptr) {
            stream->SetSourceName(QString::fromStdString(info.sourceName));
            stream->SetSourceFrameRate(static_cast<float>(info.frameRate));
        }
    });
}

void StreamRoom::StreamConnectionIssuesChanged(const std::string &id, bool hasIssues)
{
    if (const auto stream = GetStream(id))
        stream->SetHasConnectionIssues(hasIssues);
}

void StreamRoom::RecordingStateChanged(bool recording, int64_t startedAt)
{
    if (const auto manager = parts->services.GetRecordingManager())
        manager->RecordingStateChanged(recording, startedAt);
}

void StreamRoom::RecordingAgentPresenceChanged(bool present)
{
    if (const auto manager = parts->services.GetRecordingManager())
        manager->AgentPresenceChanged(present);
}

std::shared_ptr<StreamItem> StreamRoom::GetStream(const std::string &id) const
{
    return parts->streams.Find(id);
}

std::vector<std::shared_ptr<StreamItem>> StreamRoom::GetStreams() const
{
    return parts->streams.List();
}

std::string StreamRoom::GetParticipantName(const std::string &userId) const
{
    if (userId == GetUserId())
        return GetUserDisplayName();
    const auto stream = parts->streamQueries.FindParticipantStream(userId);
    return stream ? stream->GetName().toStdString() : std::string();
}

std::vector<std::string> StreamRoom::GetPoppedOutStreams() const
{
    return parts->streams.PoppedOut();
}

std::shared_ptr<StreamPins> StreamRoom::GetStreamPins() const
{
    return parts->services.GetStreamsOrderingHandler();
}

void StreamRoom::ConnectStreamItem(StreamItem &item)
{
    connect(this, &StreamRoom::HasAudioPlaybackDeviceChanged, &item, &StreamItem::HasAudioPlaybackDeviceChanged);
    connect(this, &Corvanta::VideoRoomDelegate::IsRoomAudioPlaybackMutedChanged, &item,
            &StreamItem::IsAudioPlaybackEnabledChanged);
    connect(this, &Corvanta::VideoRoomDelegate::IsRoomAudioDisabledChanged, &item,
            &StreamItem::IsAudioCaptureEnabledChanged);
    connect(this, &Corvanta::VideoRoomDelegate::IsRoomVideoDisabledChanged, &item,
            &StreamItem::IsVideoCaptureEnabledChanged);
    connect(this, &StreamRoom::ActiveSpeakerChanged, &item, &StreamItem::IsActiveSpeakerChanged);
    if (const auto ordering = parts->services.GetStreamsOrderingHandler())
        connect(ordering.get(), &StreamsOrderingHandler::StreamsChanged, &item, &StreamItem::IsPinnedChanged);
    connect(&GetDetails(), &RoomDetails::RoomAccessChanged, &item, &StreamItem::RoomAccessChanged);
}

std::shared_ptr<StreamItem> StreamRoom::GetLocalStream() const
{
    return GetStream(GetLocalStreamId());
}

// The callbacks hold the stream's feed, not the room: a picture goes into it without a look-up, and
// once the stream or the room ends the feed keeps nothing more.
Corvanta::VideoFrameCallback StreamRoom::GetVideoFrameCallback(const std::string &id)
{
    return [feed = parts->feeds.FeedFor(id)](const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame) {
        feed->WritePicture(frame);
    };
}

Corvanta::AudioSampleCallback StreamRoom::GetAudioSampleCallback(const std::string &id)
{
    return [feed = parts->feeds.FeedFor(id)](const uint8_t *data, int32_t sampleCount, int32_t sampleRate,
                                             uint64_t channelCount, uint64_t bytesPerSample, int64_t timestamp) {
        feed->WriteSound({data, sampleCount, sampleRate, channelCount, bytesPerSample, timestamp});
    };
}

Corvanta::AudioLevelsCallback StreamRoom::GetAudioLevelsCallback(const std::string &)
{
    return {};
}
