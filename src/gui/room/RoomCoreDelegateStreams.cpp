/*
 * Turns the core's stream callbacks into stream items, media feeds and messages. Work that
 * creates, changes or drops an item goes through OnRoomThread, so it may run after the callback
 * has returned; lookups, the frame and sound callbacks and the release of a feed happen directly
 * on the calling thread. A stream is tied together by its id: the registry finds its item by it,
 * and the item and the callbacks both ask for their feed with it. What the owner may decide
 * (keeping a stream, routing its pictures, supplying its levels) is asked through the installed
 * events.
 */
#include "RoomCoreDelegate.h"

#include "LocalDeviceSettings.h"
#include "RoomCoreEvents.h"
#include "RoomIdentity.h"
#include "RoomMediaFeeds.h"
#include "RoomServiceSet.h"
#include "RoomStreamQueries.h"
#include "RoomStreamRegistry.h"
#include "StreamItem.h"

#include "assetlibrary/DAMSidecarPlaybackManager.h"
#include "assetlibrary/LodestarPlaybackManager.h"
#include "modules/Renderer/Frames/MediaFeed.h"
#include "utils/ThreadBoundObject.h"

#include <Corvanta/DeviceStreamSettings.h>
#include <Corvanta/Logger.h>
#include <Corvanta/OutgoingStream.h>
#include <Corvanta/OutgoingStreamManager.h>
#include <Corvanta/RoomMessage.h>
#include <Corvanta/StreamIdentifier.h>
#include <Corvanta/VideoRoom.h>

#include <exception>

namespace {

constexpr auto RoomCoreDelegateCategory = "LiveRoom";

} // namespace

// Builds the item that all three kinds of added stream share. The stream type is read out of the
// id, not passed in, so the id must be the full text form of a stream identifier. The feed comes
// from the same FeedFor(id) call the frame callbacks use, which is how what the core writes
// reaches this item.
std::shared_ptr<StreamItem> RoomCoreDelegate::MakeItem(const std::string &id, Corvanta::StreamDirection direction,
                                                       const std::string &displayName, bool publisher,
                                                       const std::shared_ptr<Corvanta::StreamCapture> &capture)
{
    const auto type = Corvanta::StreamIdentifier(id, true).GetStreamType();
    return MakeThreadBound<StreamItem>(room.itemOwner(), id, type, direction, displayName, publisher, capture,
                                       feeds.FeedFor(id));
}

void RoomCoreDelegate::OutgoingStreamAdded(const std::shared_ptr<Corvanta::StreamCapture> &capture,
                                           const std::string &id, const std::string &displayName)
{
    // Capture, id and name are captured by value because the references are only good during the
    // core's call, while the work may run later.
    OnRoomThread([this, capture, id, displayName](RoomCoreEvents &) {
        LOG(Corvanta::Logger::Debug, RoomCoreDelegateCategory, "Adding outgoing stream: %s", id.c_str());
        room.admit(MakeItem(id, Corvanta::StreamDirection::Outgoing, displayName, true, capture));
    });
}

void RoomCoreDelegate::IncomingStreamAdded(const std::string &id)
{
    OnRoomThread([this, id](RoomCoreEvents &) { AddOrUpdateIncoming(id); });
}

// Handles a repeated announcement of one id without making a second item: the first finds nothing
// in the registry and admits a new item, a later one finds that item and only refreshes it. Must
// run on the room's thread, as it looks up and then changes the room's streams.
void RoomCoreDelegate::AddOrUpdateIncoming(const std::string &id)
{
    const Corvanta::StreamIdentifier identifier(id, true);
    // A view-only id is never a publisher, and the engine is not even asked about it.
    const bool publisher = !identifier.IsViewOnly() && engine->IsPublisherStream(id);
    const std::string displayName = engine->GetIncomingStreamDisplayName(id);
    // Goes in front of the word in the log, so a stream that is not a publisher reads
    // "!publisher".
    const char *prefix = publisher ? "" : "!";
    const auto existing = streams.Find(id);
    if (!existing) {
        LOG(Corvanta::Logger::Debug, RoomCoreDelegateCategory, "Adding incoming stream (%spublisher): %s", prefix,
            id.c_str());
        // An incoming stream has no local capture, hence the null.
        room.admit(MakeItem(id, Corvanta::StreamDirection::Incoming, displayName, publisher, nullptr));
        return;
    }
    LOG(Corvanta::Logger::Debug, RoomCoreDelegateCategory, "Updating incoming stream (%spublisher): %s", prefix,
        id.c_str());
    // Only the publisher flag and the name are refreshed; the item and its feed stay the same, so
    // whoever holds them need not look them up again.
    existing->SetPublisher(publisher);
    existing->SetName(QString::fromStdString(displayName));
}

// A dummy counts as outgoing but is no publisher and has no capture. Being outgoing, it also turns
// up in the list RepublishStreams walks once it is in the registry.
void RoomCoreDelegate::DummyStreamAdded(const std::string &id, const std::string &displayName)
{
    OnRoomThread([this, id, displayName](RoomCoreEvents &) {
        LOG(Corvanta::Logger::Debug, RoomCoreDelegateCategory, "Adding dummy stream: %s", id.c_str());
        room.admit(MakeItem(id, Corvanta::StreamDirection::Outgoing, displayName, false, nullptr));
    });
}

// The stream's feed keeps nothing more from here, on the core's thread as it reports the end, before it
// may subscribe a stream under the same id again, whose callbacks then get a new feed. A stream the
// owner keeps keeps its feed as it keeps its item.
void RoomCoreDelegate::StreamRemoved(const std::string &id, int value)
{
    if (!events.load()->KeepsStream(id))
        feeds.Release(id);
    // The owner is asked again here, since this runs later and uses the events installed by then.
    OnRoomThread([this, id, value](RoomCoreEvents &owner) {
        if (owner.KeepsStream(id))
            return;
        // Caught inside the posted work, so a failed removal ends in the log and a notice to the
        // owner instead of leaving the work as an exception.
        try {
            room.remove(id, value);
        } catch (const std::exception &exception) {
            LOG(Corvanta::Logger::Error, RoomCoreDelegateCategory, "Error removing stream: %s", exception.what());
            owner.OnStreamRemovalFailed();
        }
    });
}

// Starts the outgoing streams again under the ids they had, with the settings the stream manager
// holds for them.
void RoomCoreDelegate::RepublishStreams()
{
    const std::string localId = GetLocalStreamId();
    const auto outgoing = engine->GetOutgoingStreamManager();
    for (const auto &stream : streams.List(Corvanta::StreamDirection::Outgoing)) {
        const auto identifier = stream->GetStreamIdentifier();
        const std::string id = identifier.ToString(true);
        // The engine itself brings the participant's own camera back; the sidecar brings its files.
        if (identifier.GetStreamType() == Corvanta::StreamType::DAM || id == localId)
            continue;
        // A stream the manager has no settings for is passed over, as there is nothing to start it
        // with.
        if (const auto settings = outgoing->GetStreamSettings(id))
            engine->StartOutgoingStream(*settings, id);
    }
}

// More than a getter: each call also applies the saved settings to the local stream. Both uses
// read one settings object, so the basic part returned matches what was applied.
Corvanta::BasicStreamSettings RoomCoreDelegate::GetBasicStreamSettings()
{
    const auto settings = LocalDeviceSettings::CameraStreamSettings();
    engine->GetOutgoingStreamManager()->ApplyStreamSettings(GetLocalStreamId(), settings);
    return settings.GetBasicSettings();
}

// Tells the room whether the local stream really sends sound and picture. Nothing is sent while
// the local stream has no item yet.
void RoomCoreDelegate::BroadcastStreamState()
{
    const auto local = streams.Find(GetLocalStreamId());
    if (!local)
        return;
    const std::string id = local->GetStreamIdentifier().ToString(true);
    // Enabled alone is not enough, a source must be there too. With the microphone on and the
    // camera enabled but without a source, both messages below carry audio true and video false.
    const bool audio = local->IsAudioCaptureEnabled(false) && local->HasAudioSource();
    const bool video = local->IsVideoCaptureEnabled(false) && local->HasVideoSource();
    engine->SendDataChannelMessage(Corvanta::RoomMessages::StreamState(id, audio, video));
    engine->SendDataChannelMessage(Corvanta::RoomMessages::StreamMic(id, audio, video));
}

// Stops only the playback service behind the stream; the item and feed are let go in
// StreamRemoved. Either service may be absent, and then nothing is stopped.
void RoomCoreDelegate::OutgoingStreamEnded(const std::string &id)
{
    switch (Corvanta::StreamIdentifier(id, true).GetStreamType()) {
    case Corvanta::StreamType::DAM:
        if (const auto sidecar = services.GetDAMSidecarPlaybackManager())
            sidecar->StopDAMSidecarStream(id);
        break;
    case Corvanta::StreamType::Lodestar:
        if (const auto lodestar = services.GetLodestarPlaybackManager())
            lodestar->StopMetadataObserver(id);
        break;
    default:
        break;
    }
}

// Answers from the registry at once, so a stream whose item is still on its way to the room's
// thread is not found yet.
bool RoomCoreDelegate::HasStream(const std::string &id) const
{
    return streams.Contains(id);
}

bool RoomCoreDelegate::IsSidecarPlaybackState(const std::string &id, int32_t state) const
{
    // A library stream's core id is its sidecar stream id; `state` is the library it plays from.
    const auto sidecar = services.GetDAMSidecarPlaybackManager();
    const auto info = sidecar ? sidecar->GetDAMPlaybackInfo(Corvanta::StreamIdentifier(id, true).GetCoreID()) : nullptr;
    // Without a sidecar or playback info the answer is false for every state, including 0.
    return info && static_cast<int32_t>(info->integrationType) == state;
}

bool RoomCoreDelegate::IsOwnStream(const Corvanta::StreamIdentifier &identifier) const
{
    // An asset-library file belongs to whoever had the sidecar play it, not to the sidecar.
    if (identifier.GetStreamType() == Corvanta::StreamType::DAM)
        if (const auto sidecar = services.GetDAMSidecarPlaybackManager())
            if (const auto info = sidecar->GetDAMPlaybackInfo(identifier.GetCoreID()))
                return info->userId == GetUserId();
    // Reached by the other stream types, and by an asset-library file when the sidecar or its
    // playback info is missing. Info that is found decides alone.
    return identifier.GetOwnerID() == GetUserId();
}

std::string RoomCoreDelegate::GetStreamOwnerName(const std::string &id) const
{
    return GetParticipantName(Corvanta::StreamIdentifier(id, false).GetOwnerID());
}

std::string RoomCoreDelegate::GetParticipantName(const std::string &userId) const
{
    // The local user comes first, so their name is known even without a participant stream.
    if (userId == GetUserId())
        return GetUserDisplayName();
    const auto stream = queries.FindParticipantStream(userId);
    // A member without a participant stream gets an empty name.
    return stream ? stream->GetName().toStdString() : std::string();
}

void RoomCoreDelegate::StreamSourceInfoUpdated(const Corvanta::StreamSourceInfo &info)
{
    // After the stream's own announcement, which may still be on its way to the room's thread.
    OnRoomThread([this, info](RoomCoreEvents &) {
        // Info for an id without an item is dropped; it never creates one.
        if (const auto stream = streams.Find(info.streamId)) {
            stream->SetSourceName(QString::fromStdString(info.sourceName));
            stream->SetSourceFrameRate(static_cast<float>(info.frameRate));
        }
    });
}

void RoomCoreDelegate::StreamConnectionIssuesChanged(const std::string &id, bool hasIssues)
{
    OnRoomThread([this, id, hasIssues](RoomCoreEvents &owner) {
        // The owner hears of the issue even when no item is found for the id.
        owner.OnStreamConnectionIssues(id, hasIssues);
        if (const auto stream = streams.Find(id))
            stream->SetHasConnectionIssues(hasIssues);
    });
}

// The callbacks hold the stream's feed, not the room: a picture goes into it without a look-up, and
// once the stream or the room ends the feed keeps nothing more.
Corvanta::VideoFrameCallback RoomCoreDelegate::GetVideoFrameCallback(const std::string &id)
{
    // A routed stream returns here, before this method asks for a feed.
    if (auto routed = events.load()->RouteVideoFrames(id))
        return routed;
    return [feed = feeds.FeedFor(id)](const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame) {
        feed->WritePicture(frame);
    };
}

// Sound has no routing step: it goes to the feed even for a stream whose pictures the owner
// routes.
Corvanta::AudioSampleCallback RoomCoreDelegate::GetAudioSampleCallback(const std::string &id)
{
    return [feed = feeds.FeedFor(id)](const uint8_t *data, int32_t sampleCount, int32_t sampleRate,
                                      uint64_t channelCount, uint64_t bytesPerSample, int64_t timestamp) {
        feed->WriteSound({data, sampleCount, sampleRate, channelCount, bytesPerSample, timestamp});
    };
}

Corvanta::AudioLevelsCallback RoomCoreDelegate::GetAudioLevelsCallback(const std::string &id)
{
    // No feed stands behind this one: an empty callback from the owner is passed on as it is.
    return events.load()->AudioLevelsOf(id);
}
