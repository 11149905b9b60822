/*
 * Carries a user's pinned streams over the room's data channel to the same user's recording
 * client. In Conference mode, while recording runs, stream changes lead to OnStreamsChanged, which
 * sends the whole pinned set when it differs from the last one sent. In Recording mode
 * OnDataChannelMessage checks an incoming set and ApplyPinnedStreams turns it into pin and unpin
 * calls. The room's mode decides which side is active, and the two remember their sets separately.
 */
#include "PinnedStreamsBroadcastHandler.h"

#include "RoomDetails.h"
#include "StreamsOrderingHandler.h"

#include <Corvanta/Logger.h>
#include <Corvanta/RecordingManager.h>
#include <Corvanta/RoomMessage.h>
#include <Corvanta/VideoRoom.h>

#include <nlohmann/json.hpp>

namespace {
constexpr auto SendCategory = "PinnedStreamsBroadcast";
constexpr auto ReceiveCategory = "PinnedStreams";
}

PinnedStreamsBroadcastHandler::PinnedStreamsBroadcastHandler(
    std::shared_ptr<Corvanta::VideoRoom> engine, std::weak_ptr<const RoomDetails> weakRoom,
    std::shared_ptr<StreamsOrderingHandler> ordering, std::shared_ptr<Corvanta::RecordingManagerInterface> recording)
    : engine(std::move(engine)), room(std::move(weakRoom)), streamsOrderingHandler(std::move(ordering)),
      recordingManager(std::move(recording))
{
    // With the room already gone there is no mode to follow, and the handler stays unsubscribed.
    const auto locked = room.lock();
    if (!locked)
        return;
    SetRoomMode(locked->GetRoomMode());
    // The room is locked again inside rather than captured, as a shared pointer held by its own
    // connection would keep it alive.
    connect(locked.get(), &RoomDetails::RoomModeChanged, this, [this] {
        if (const auto current = room.lock())
            SetRoomMode(current->GetRoomMode());
    });
}

PinnedStreamsBroadcastHandler::~PinnedStreamsBroadcastHandler() = default;

void PinnedStreamsBroadcastHandler::SetRoomMode(RoomMode mode)
{
    roomMode = mode;
    StopBroadcasting();
    if (mode != RoomMode::Conference || !recordingManager)
        return;
    // The signal below reports later changes, so a recording already running has to be picked up
    // here.
    if (recordingManager->GetRecordingStatus() == Corvanta::RecordingStatus::Recording)
        StartBroadcasting();
    // One subscription, and only Conference mode broadcasts: repeated entries into Conference mode
    // would otherwise send every change once per entry, and a later mode would broadcast too.
    disconnect(recordingStatusConnection);
    recordingStatusConnection = connect(
        recordingManager.get(), &Corvanta::RecordingManagerInterface::RecordingStatusChanged, this,
        [this](Corvanta::RecordingStatus status) {
            // The connection outlives a switch to another mode, because that path returns before
            // the disconnect above; hence the mode test.
            if (status == Corvanta::RecordingStatus::Recording && roomMode == RoomMode::Conference)
                StartBroadcasting();
            else
                StopBroadcasting();
        });
}

void PinnedStreamsBroadcastHandler::StartBroadcasting()
{
    if (!streamsOrderingHandler)
        return;
    disconnect(streamsChangedConnection);
    streamsChangedConnection = connect(streamsOrderingHandler.get(), &StreamsOrderingHandler::StreamsChanged, this,
                                       &PinnedStreamsBroadcastHandler::OnStreamsChanged);
    // Forgetting the last set makes a new recording send the current pins even if they have not
    // changed. With nothing pinned the two empty sets match and no message goes out.
    lastBroadcastPinnedStreams.clear();
    OnStreamsChanged();
}

void PinnedStreamsBroadcastHandler::StopBroadcasting()
{
    if (!streamsOrderingHandler)
        return;
    disconnect(streamsChangedConnection);
    lastBroadcastPinnedStreams.clear();
}

void PinnedStreamsBroadcastHandler::OnStreamsChanged()
{
    if (!streamsOrderingHandler)
        return;
    // A set, so a mere change of order sends nothing.
    std::unordered_set<std::string> pinned;
    for (const auto &entry : streamsOrderingHandler->GetOrderedStreams())
        if (entry.isPinned)
            pinned.insert(entry.id);
    if (pinned == lastBroadcastPinnedStreams)
        return;
    // The full set goes out, not the difference: going from one pinned stream to none sends an
    // empty list, which lets the receiver unpin it.
    SendPinnedStreams(std::vector<std::string>(pinned.begin(), pinned.end()));
    lastBroadcastPinnedStreams = std::move(pinned);
}

void PinnedStreamsBroadcastHandler::SendPinnedStreams(const std::vector<std::string> &ids)
{
    const std::string text =
        Corvanta::RoomMessages::PinnedStreamsBroadcast(engine->GetUserID(), ids);
    LOG(Corvanta::Logger::Debug, SendCategory, "Sending data channel message: %s", text.c_str());
    engine->SendDataChannelMessage(text);
}

void PinnedStreamsBroadcastHandler::OnDataChannelMessage(const Corvanta::RoomMessage &message)
{
    if (roomMode != RoomMode::Recording || message.type != Corvanta::MessageTypes::PinnedStreamsBroadcast)
        return;
    const char *text = message.text.c_str();
    try {
        const auto &json = message.body;
        if (!json.contains("userId") || !json.contains("controlRecording") || !json.contains("pinnedStreams")) {
            LOG(Corvanta::Logger::Error, ReceiveCategory, "Malformed message: %s", text);
            return;
        }
        // Only the recording client's own user steers it, and only through that user's own channel:
        // a message that names the user but came from somebody else is forged.
        const auto &userId = json.at("userId");
        if (userId != engine->GetUserID() || userId != message.senderUserId) {
            LOG(Corvanta::Logger::Error, ReceiveCategory, "Rejecting message (incorrect user ID): %s", text);
            return;
        }
        // A value of another JSON type throws here and ends in the catch below.
        if (!json.at("controlRecording").get<bool>()) {
            LOG(Corvanta::Logger::Error, ReceiveCategory, "Rejecting message (does not control recording): %s", text);
            return;
        }
        LOG(Corvanta::Logger::Debug, ReceiveCategory, "Accepting message: %s", text);
        ApplyPinnedStreams(json.at("pinnedStreams").get<std::vector<std::string>>());
    } catch (const std::exception &) {
        // A message this client cannot read is somebody else's business; it changes nothing here.
    }
}

void PinnedStreamsBroadcastHandler::ApplyPinnedStreams(const std::vector<std::string> &ids)
{
    if (!streamsOrderingHandler)
        return;
    const std::unordered_set<std::string> received(ids.begin(), ids.end());
    // Both lists are made before appliedPinnedStreams changes, since erasing from it inside its
    // own loop would break the iteration. With a and b applied and b and c received, c is pinned,
    // a is unpinned and b is left alone; pins not made by this method are outside the comparison.
    std::vector<std::string> toPin;
    std::vector<std::string> toUnpin;
    for (const auto &id : appliedPinnedStreams)
        if (!received.count(id))
            toUnpin.push_back(id);
    for (const auto &id : received)
        if (!appliedPinnedStreams.count(id))
            toPin.push_back(id);
    for (const auto &id : toPin) {
        LOG(Corvanta::Logger::Debug, ReceiveCategory, "Pinning stream: %s", id.c_str());
        streamsOrderingHandler->PinStream(id);
        appliedPinnedStreams.insert(id);
    }
    for (const auto &id : toUnpin) {
        LOG(Corvanta::Logger::Debug, ReceiveCategory, "Unpinning stream: %s", id.c_str());
        streamsOrderingHandler->UnpinStream(id);
        appliedPinnedStreams.erase(id);
    }
}
