#pragma once

#include "Corvanta/Backend/AccountInfoEntity.h"
#include "Corvanta/Backend/ChatEntities.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Corvanta::Backend {

// The rooms' chats, kept by the service. Requests block for the answer and fail with Backend::Exception.
class ChatBackend {
public:
    virtual ~ChatBackend() = default;

    using OptionalAccount = std::optional<AccountInfoEntity>;

    // A page holds, oldest first, up to `limit` messages written before `before` (the newest of all
    // when `before` has no id).
    virtual ChatPageRecord GetChatPage(const std::string &roomId, const ChatMessageEntity &before, int limit) = 0;
    virtual ChatChangesRecord GetChatChanges(const std::string &roomId, int64_t sinceRevision) = 0;
    virtual ChatMessageEntity PostChatMessage(const OptionalAccount &account, const std::string &roomId,
                                              const std::string &content) = 0;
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
};

ChatBackend &GetChatBackend();

} // namespace Corvanta::Backend
