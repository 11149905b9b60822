/*
 * Answers the chat requests from the history store that Chat::Store returns. Posting, editing,
 * deleting and clearing need a signed-in account and throw Backend::Exception without one, while
 * reading takes no account at all. The author of a change is taken from the account.
 */
#pragma once

#include "Backend/ChatBackend.h"

namespace Corvanta::Demo {

// The demo service's answers about the rooms' chats (DemoChatRequests.cpp).
class DemoChatBackend final : public Backend::ChatBackend {
public:
    static DemoChatBackend &Instance();

    Backend::ChatPageRecord GetChatPage(const std::string &roomId, const Backend::ChatMessageEntity &before,
                                        int limit) override;
    // Meant to be called repeatedly with the last known revision; it also moves the room's
    // simulated conversation along.
    Backend::ChatChangesRecord GetChatChanges(const std::string &roomId, int64_t sinceRevision) override;
    Backend::ChatMessageEntity PostChatMessage(const OptionalAccount &account, const std::string &roomId,
                                               const Backend::ChatMessageEntity &draft) override;
    Backend::ChatMessageEntity EditChatMessage(const OptionalAccount &account, const std::string &roomId,
                                               const std::string &messageId, const std::string &content) override;
    void DeleteChatMessage(const OptionalAccount &account, const std::string &roomId,
                           const std::string &messageId) override;
    // Besides an account this needs the right that MayClearChat checks.
    void ClearChat(const OptionalAccount &account, const std::string &roomId) override;
    std::vector<Backend::ChatMessageEntity> GetChatMessagesBetween(const std::string &roomId, const QDateTime &from,
                                                                   const QDateTime &to) override;
    // Gives 0, not an exception, for an unknown room or recording.
    int64_t GetRecordingAgentJoinTime(const std::string &roomId, const std::string &recordingSessionId) override;

    // Whether the member may delete all of the room's chats, by the room's data.
    static bool MayClearChat(const std::string &roomId, const std::string &userId);

private:
    DemoChatBackend() = default;
};

} // namespace Corvanta::Demo
