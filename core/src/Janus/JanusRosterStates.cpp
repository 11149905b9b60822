/*
 * Turns a member's own report about its stream's sound and picture into the switches of the
 * received stream. A plain text search comes first, then the parse, the shape of the body and the
 * check of ownership; a message that fails one of these steps changes nothing.
 */
#include "Janus/JanusRosterStates.h"

#include "Corvanta/DataChannelMessage.h"
#include "Corvanta/IncomingStreamManager.h"
#include "Corvanta/Logger.h"
#include "Corvanta/RoomMessage.h"
#include "Corvanta/StreamIdentifier.h"
#include "Corvanta/VideoRoom.h"

namespace Corvanta::Janus {
namespace {

constexpr auto StatesCategory = "Janus";

bool IsStateMessage(const std::string &text)
{
    // Most messages are of other kinds: those are not read twice.
    return text.find(MessageTypes::StreamStateBroadcast) != std::string::npos ||
           text.find(MessageTypes::StreamMicBroadcast) != std::string::npos;
}

} // namespace

void FollowPublisherState(const DataChannelMessage &message)
{
    if (!IsStateMessage(message.text))
        return;
    const auto read = ParseRoomMessage(message);
    // The text search also matches a message that merely quotes one of these names, so the parsed
    // type decides.
    if (!read || (read->type != MessageTypes::StreamStateBroadcast && read->type != MessageTypes::StreamMicBroadcast))
        return;
    const auto streamId = read->body.find("streamId");
    const auto state = read->body.find("message");
    if (streamId == read->body.end() || !streamId->is_string() || state == read->body.end() || !state->is_object())
        return;
    const auto audio = state->find("isAudioEnabled");
    const auto video = state->find("isVideoEnabled");
    if (audio == state->end() || !audio->is_boolean() || video == state->end() || !video->is_boolean())
        return;
    const std::string id = streamId->get<std::string>();
    const StreamIdentifier identifier(id, true);
    // The owner is read from the parsed identifier but the raw text goes on as the key, so the two
    // must agree to the letter.
    if (identifier.ToString(true) != id || identifier.GetOwnerID() != message.senderUserId) {
        LOG(Logger::Warning, StatesCategory, "Ignoring a stream state from %s about a stream of %s",
            message.senderUserId.c_str(), identifier.GetOwnerID().c_str());
        return;
    }
    const auto incoming = VideoRoom::Instance()->GetIncomingStreamManager();
    // The message brings no lossless setting, so the manager's present one is handed back.
    incoming->SetPublisherState(id, video->get<bool>(), audio->get<bool>(), incoming->IsAudioLossless(id));
}

} // namespace Corvanta::Janus
