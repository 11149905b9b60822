/*
 * Ties the streams to the room. AddStream puts an item in the registry, registers its media feed,
 * follows its changes and runs the added hooks; RemoveStreamItem runs hooks on both sides of the
 * registry removal. ConnectStreamItem goes the other way and passes the room's announcements on to
 * an item. The lookups are answered by the registry or the core delegate.
 */
#include "StreamRoom.h"

#include "StreamItem.h"
#include "StreamRoomParts.h"
#include "StreamsOrderingHandler.h"

#include "modules/Renderer/Frames/MediaFeed.h"

#include <Corvanta/Logger.h>
#include <Corvanta/StreamIdentifier.h>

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

} // namespace

void StreamRoom::RemoveStreamItem(const std::string &id, int value)
{
    // These hooks can still look the item up by its id; those after Remove cannot, so whatever
    // needs the item itself has to be done here.
    RunStreamHooks(parts->streamUpkeep, streamHooks, &RoomStreamHooks::OnStreamRemoving, id, value);
    parts->streams.Remove(id);
    RunStreamHooks(parts->streamUpkeep, streamHooks, &RoomStreamHooks::OnStreamRemoved, id);
}

void StreamRoom::RemoveStream(const std::string &id)
{
    parts->coreDelegate.StreamRemoved(id, 0);
}

void StreamRoom::AddStream(const std::shared_ptr<StreamItem> &stream)
{
    if (!stream)
        return;
    const std::string key = stream->GetStreamIdentifier().ToString(true);
    // A key already in the registry ends the call here: connecting the same item again would run
    // its hooks twice for one change.
    if (!parts->streams.Add(key, stream)) {
        LOG(Corvanta::Logger::Warning, StreamRoomStreamsCategory, "Attempting to add already existing stream: %s", key.c_str());
        return;
    }
    parts->feeds.Register(key, stream->GetMediaFeed());
    auto *item = stream.get();
    // The call is queued to the room's thread, so the stream may have left the registry by the
    // time the hook runs. That is why the key is captured and not the item. The owner's hooks are
    // read when the call runs, so hooks taken away in the meantime are not called.
    const auto follow = [this, item, key](auto signal, void (RoomStreamHooks::*hook)(const std::string &)) {
        connect(item, signal, this, [this, key, hook] { RunStreamHooks(parts->streamUpkeep, streamHooks, hook, key); },
                Qt::QueuedConnection);
    };
    follow(&StreamItem::IsVideoCaptureEnabledChanged, &RoomStreamHooks::OnStreamVideoCaptureEnabledChanged);
    follow(&StreamItem::IsAudioCaptureEnabledChanged, &RoomStreamHooks::OnStreamAudioCaptureEnabledChanged);
    follow(&StreamItem::IsPoppedOutChanged, &RoomStreamHooks::OnStreamPoppedOutChanged);
    follow(&StreamItem::IsPublisherChanged, &RoomStreamHooks::OnStreamPublisherChanged);
    // Last, so that the hooks find the stream in the registry with its feed registered.
    RunStreamHooks(parts->streamUpkeep, streamHooks, &RoomStreamHooks::OnStreamAdded, stream);
}

bool StreamRoom::IsOwnStream(const Corvanta::StreamIdentifier &identifier) const
{
    return parts->coreDelegate.IsOwnStream(identifier);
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
    return parts->coreDelegate.GetParticipantName(userId);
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
    // A signal tied to a signal makes the item announce the room's change as its own. For a stream
    // that AddStream follows, switching off the room's audio thus also runs the audio capture
    // hooks for that stream.
    const RoomCoreDelegate *switches = &parts->coreDelegate;
    connect(this, &StreamRoom::HasAudioPlaybackDeviceChanged, &item, &StreamItem::HasAudioPlaybackDeviceChanged);
    connect(switches, &Corvanta::VideoRoomDelegate::IsRoomAudioPlaybackMutedChanged, &item,
            &StreamItem::IsAudioPlaybackEnabledChanged);
    connect(switches, &Corvanta::VideoRoomDelegate::IsRoomAudioDisabledChanged, &item,
            &StreamItem::IsAudioCaptureEnabledChanged);
    connect(switches, &Corvanta::VideoRoomDelegate::IsRoomVideoDisabledChanged, &item,
            &StreamItem::IsVideoCaptureEnabledChanged);
    connect(this, &StreamRoom::ActiveSpeakerChanged, &item, &StreamItem::IsActiveSpeakerChanged);
    // The order has to exist by now: an item connected before it is made hears of no pin changes
    // from here.
    if (const auto ordering = parts->services.GetStreamsOrderingHandler())
        connect(ordering.get(), &StreamsOrderingHandler::StreamsChanged, &item, &StreamItem::IsPinnedChanged);
    connect(&GetDetails(), &RoomDetails::RoomAccessChanged, &item, &StreamItem::RoomAccessChanged);
    // A recording room takes every stream whole from the moment it records.
    connect(&GetDetails(), &RoomDetails::RoomModeChanged, &item, &StreamItem::FollowShownSize);
    // The item is also the receiver, so Qt drops the connection when the item goes and the
    // captured reference is not used after that. When the primary changes from A to B, the items A
    // and B follow their shown size again and C does nothing.
    connect(this, &StreamRoom::PrimaryStreamChanged, &item,
            [&item](const std::string &primary, const std::string &previous) {
                const std::string id = item.GetId().toStdString();
                if (id == primary || id == previous)
                    item.FollowShownSize();
            });
}

std::shared_ptr<StreamItem> StreamRoom::GetLocalStream() const
{
    return GetStream(GetLocalStreamId());
}
