/*
 * Answers the engine's questions about one connection and passes its events on to the callbacks
 * the handler was given. Stream announcements of all kinds meet in knownStreamIds, which HasStream
 * reads; both sides take streamIdsMutex because they may run on different threads. A connection
 * failure arrives in two calls, the reason first and the failure itself second. Setters supply the
 * two failure callbacks, and these have to be in place before the engine can report anything.
 */
#include "RoomHandler.h"

#include <Corvanta/DataChannelMessage.h>
#include <Corvanta/IncomingStreamManager.h>
#include <Corvanta/OutgoingStreamManager.h>
#include <Corvanta/StreamComponentConfiguration.h>
#include <Corvanta/StreamIdentifier.h>
#include <Corvanta/VideoRoom.h>

#include <utility>

namespace {

// The console client shows no picture of the room: the server is asked not to send a stream's video
// at all (the room keeps the switch for every connection it receives the stream on). Its data still
// comes, and with it the room's messages (remote input among them).
void SwitchVideoOff(const std::string &streamId)
{
    Corvanta::VideoRoom::Instance()->ConfigureIncomingStream(streamId, {false, std::nullopt});
}

} // namespace

// The callbacks are copied into const members, so they cannot change while engine threads use
// them.
RoomHandler::RoomHandler(const std::string &roomId, const std::string &userId, const std::string &mainStreamId,
                         const std::string &displayName, const ConnectedCallback &connected,
                         const ParticipantsCallback &participants, const DataChannelCallback &dataChannel,
                         const BasicSettingsProvider &basicSettings)
    : roomId(roomId),
      userId(userId),
      mainStreamId(mainStreamId),
      displayName(displayName),
      connected(connected),
      participants(participants),
      dataChannel(dataChannel),
      basicSettings(basicSettings)
{
}

void RoomHandler::RoomConnected()
{
    if (connected)
        connected();
}

void RoomHandler::RoomConnectionFailed()
{
    // The exchange leaves the stored reason empty, so a later failure that comes without one does
    // not repeat this one.
    if (failed)
        failed(std::exchange(failureReason, {}));
}

void RoomHandler::RoomConnectionFailedBecause(const std::string &reason)
{
    failureReason = reason;
}

void RoomHandler::ParticipantListUpdated(const std::vector<std::string> &list)
{
    if (participants)
        participants(list);
}

void RoomHandler::AddStreamId(const std::string &streamId)
{
    // A set keeps one entry per id, so an announcement that is repeated changes nothing and a
    // single removal is enough.
    std::lock_guard lock(streamIdsMutex);
    knownStreamIds.insert(streamId);
}

void RoomHandler::OutgoingStreamAdded(const std::shared_ptr<Corvanta::StreamCapture> &, const std::string &streamId,
                                      const std::string &)
{
    AddStreamId(streamId);
}

void RoomHandler::IncomingStreamAdded(const std::string &streamId)
{
    AddStreamId(streamId);
    // The lock was released when AddStreamId returned, so the engine may call back into HasStream
    // from here.
    SwitchVideoOff(streamId);
}

void RoomHandler::DummyStreamAdded(const std::string &streamId, const std::string &)
{
    AddStreamId(streamId);
}

void RoomHandler::StreamRemoved(const std::string &streamId, int)
{
    std::lock_guard lock(streamIdsMutex);
    knownStreamIds.erase(streamId);
}

void RoomHandler::OutgoingStreamFailed(const std::string &, const std::string &reason)
{
    // The listener learns only the reason, not which stream failed.
    if (streamFailed)
        streamFailed(reason);
}

bool RoomHandler::HasStream(const std::string &streamId) const
{
    std::lock_guard lock(streamIdsMutex);
    return knownStreamIds.count(streamId) > 0;
}

void RoomHandler::BroadcastStateRequested()
{
    Corvanta::VideoRoom::Instance()->GetIncomingStreamManager()->BroadcastLocalState();
    Corvanta::VideoRoom::Instance()->GetOutgoingStreamManager()->BroadcastStreamsMetadata();
}

void RoomHandler::ParticipantJoined(const std::string &, bool broadcast)
{
    if (broadcast)
        Corvanta::VideoRoom::Instance()->GetIncomingStreamManager()->BroadcastLocalStateDelayed();
}

Corvanta::BasicStreamSettings RoomHandler::GetBasicStreamSettings()
{
    // Called without a test, unlike the other callbacks: an empty provider would throw
    // std::bad_function_call, so the constructor must be given a real one. ConnectAndPublish's
    // provider also applies the full settings here.
    return basicSettings();
}

bool RoomHandler::IsOwnStream(const Corvanta::StreamIdentifier &identifier) const
{
    return identifier.GetOwnerID() == GetUserId();
}

Corvanta::VideoFrameCallback RoomHandler::GetVideoFrameCallback(const std::string &)
{
    // A callable that does nothing, rather than an empty function, lets the engine invoke the
    // result without testing it.
    return [](const std::shared_ptr<Corvanta::VideoFrameBuffer> &) {};
}

Corvanta::AudioSampleCallback RoomHandler::GetAudioSampleCallback(const std::string &)
{
    return [](const uint8_t *, int32_t, int32_t, uint64_t, uint64_t, int64_t) {};
}

Corvanta::AudioLevelsCallback RoomHandler::GetAudioLevelsCallback(const std::string &)
{
    return [](float) {};
}

void RoomHandler::OnDataChannelMessage(const Corvanta::DataChannelMessage &message)
{
    if (dataChannel)
        dataChannel(message);
}
