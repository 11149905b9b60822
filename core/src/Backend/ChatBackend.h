#pragma once

#include "Corvanta/Backend/AccountInfoEntity.h"
#include "Corvanta/Backend/ChatEntities.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvanta {
struct RoomMessage;
}

namespace Corvanta::Backend {

// A room's chat as its keeper holds it: the service, or the room itself where the room's members keep
// it among themselves. Requests block for the answer and fail with Backend::Exception.
class ChatBackend {
public:
    virtual ~ChatBackend() = default;

    using OptionalAccount = std::optional<AccountInfoEntity>;

    // A page holds, oldest first, up to `limit` messages written before `before` (the newest of all
    // when `before` has no id).
    virtual ChatPageRecord GetChatPage(const std::string &roomId, const ChatMessageEntity &before, int limit) = 0;
    virtual ChatChangesRecord GetChatChanges(const std::string &roomId, int64_t sinceRevision) = 0;
    // The draft's id is the client's, so that a message sent again after a failure is kept once.
    virtual ChatMessageEntity PostChatMessage(const OptionalAccount &account, const std::string &roomId,
                                              const ChatMessageEntity &draft) = 0;
    // Only the author edits or deletes a message; only an administrator of the room clears its chat.
    virtual ChatMessageEntity EditChatMessage(const OptionalAccount &account, const std::string &roomId,
                                              const std::string &messageId, const std::string &content) = 0;
    virtual void DeleteChatMessage(const OptionalAccount &account, const std::string &roomId,
                                   const std::string &messageId) = 0;
    virtual void ClearChat(const OptionalAccount &account, const std::string &roomId) = 0;
    // The messages written from `from` up to and including `to`, oldest first.
    virtual std::vector<ChatMessageEntity> GetChatMessagesBetween(const std::string &roomId, const QDateTime &from,
                                                                  const QDateTime &to) = 0;
    // When the recording agent joined that recording, in milliseconds; 0 when unknown.
    virtual int64_t GetRecordingAgentJoinTime(const std::string &roomId, const std::string &recordingSessionId) = 0;

    // Who the chat knows as the local user: the signed-in account unless the room names its members.
    virtual std::string LocalAuthorId(const OptionalAccount &account) const
    {
        return account ? account->userId : std::string();
    }
    // A message of the room's data channel, on the channel's delivery thread; a chat that the room does
    // not carry ignores it.
    virtual void ReceiveRoomMessage(const std::string & /*roomId*/, const RoomMessage & /*message*/) {}
    // Runs before each look for changes, on the service's pool: a chat that the room carries sends what
    // is still to be sent and keeps what arrived.
    virtual void FollowRoom(const std::string & /*roomId*/) {}
};

// The keeper of that room's chat, chosen once when the room's chat service is made.
std::shared_ptr<ChatBackend> ChatBackendForRoom(const std::string &roomId);

} // namespace Corvanta::Backend
