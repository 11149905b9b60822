#pragma once

#include "Backend/ChatBackend.h"
#include "Backend/ChatHistoryStore.h"
#include "Corvanta/RoomMessage.h"
#include "Corvanta/VideoRoom.h"

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace Corvanta::Backend {

// What the chat of a room that carries it needs of the room.
struct RoomChatLink {
    using Clock = std::chrono::steady_clock;
    // Hands a text to the room's data channel; false when it cannot go out now.
    std::function<bool(const std::string &text)> send;
    // The room's members, as the server names them.
    std::function<std::vector<Participant>()> members;
    // The local member as the room knows it; empty before the room is joined.
    std::function<std::string()> localUserId;
    // Whether a member may delete all of the room's chats.
    std::function<bool(const std::string &userId)> mayClear;
    std::function<Clock::time_point()> now = [] { return Clock::now(); };
};

// The chat of a room whose members keep it among themselves, over the room's data channel: each client
// keeps the room's history in its own store and tells the others of every message it writes, edits or
// deletes ("chat-messages"). Every few seconds each member tells how much it wrote ("chat-digest"); a
// member whose history holds less of that author's messages asks for them ("chat-history-request") and
// the author sends its whole share again, so that a member who joins, or comes back, gets what the
// members in the room wrote meanwhile. What a message says of its author counts only when the room
// names the same member as its sender; a room administrator's deletions alone may name others.
// What cannot go out now waits and goes out, in order, once the channel takes it; what arrives while
// the store fails waits too.
class RoomChatBackend final : public ChatBackend {
public:
    static constexpr auto DigestInterval = std::chrono::seconds(2);
    static constexpr auto FirstRequestDelay = std::chrono::milliseconds(1500);
    static constexpr auto LongestRequestDelay = std::chrono::seconds(30);
    static constexpr auto AnswerInterval = std::chrono::seconds(1);
    static constexpr auto ComparisonInterval = std::chrono::seconds(1);
    // The most text of messages one data-channel message carries; a longer message goes alone.
    static constexpr size_t ChunkBytes = 16 * 1024;

    // `historyKey` keeps this room's history apart from the others in the store.
    RoomChatBackend(std::string historyKey, RoomChatLink link, ChatHistoryStore store = ChatHistoryStore());

    ChatPageRecord GetChatPage(const std::string &roomId, const ChatMessageEntity &before, int limit) override;
    ChatChangesRecord GetChatChanges(const std::string &roomId, int64_t sinceRevision) override;
    ChatMessageEntity PostChatMessage(const OptionalAccount &account, const std::string &roomId,
                                      const ChatMessageEntity &draft) override;
    ChatMessageEntity EditChatMessage(const OptionalAccount &account, const std::string &roomId,
                                      const std::string &messageId, const std::string &content) override;
    void DeleteChatMessage(const OptionalAccount &account, const std::string &roomId,
                           const std::string &messageId) override;
    void ClearChat(const OptionalAccount &account, const std::string &roomId) override;
    std::vector<ChatMessageEntity> GetChatMessagesBetween(const std::string &roomId, const QDateTime &from,
                                                          const QDateTime &to) override;
    int64_t GetRecordingAgentJoinTime(const std::string &roomId, const std::string &recordingSessionId) override;

    std::string LocalAuthorId(const OptionalAccount &account) const override;
    void ReceiveRoomMessage(const std::string &roomId, const RoomMessage &message) override;
    void FollowRoom(const std::string &roomId) override;

private:
    struct Arrival {
        std::string sender;
        ChatMessageState state;
    };
    struct Outgoing {
        std::string text;
        std::vector<std::string> messageIds;
    };
    struct Asking {
        RoomChatLink::Clock::time_point next;
        RoomChatLink::Clock::duration delay = FirstRequestDelay;
    };

    std::string AuthorOrFail(const OptionalAccount &account) const;
    // In chunks, in the order given, each behind what already waits. With `untilSent`, what cannot go out
    // now waits, and its messages count as not sent until it has gone; without, it is dropped.
    void Send(const std::vector<ChatMessageEntity> &messages, bool untilSent);
    void SendWaiting();
    void KeepArrivals(const std::map<std::string, std::string> &names);
    void AnswerIfAsked(const std::string &localUserId);
    void TellAndAsk(const std::string &localUserId, const std::vector<Participant> &members);
    ChatMessageEntity &MarkDelivery(ChatMessageEntity &message) const;

    const std::string historyKey;
    const RoomChatLink link;
    const ChatHistoryStore store;

    // Holds the order of what goes out: taken around every send.
    std::mutex sendMutex;
    std::deque<Outgoing> waiting;

    mutable std::mutex mutex;
    // The local member as the room last named it.
    mutable std::string knownLocalUserId;
    std::string knownLocalName;
    std::set<std::string> undelivered;
    // Sent after waiting: the next look for changes reports them as delivered.
    std::set<std::string> delivered;
    std::deque<Arrival> arrivals;
    std::map<std::string, ChatDigestState> digests;
    std::map<std::string, Asking> asking;
    bool answerDue = false;
    RoomChatLink::Clock::time_point lastAnswer{};
    RoomChatLink::Clock::time_point lastDigest{};
    RoomChatLink::Clock::time_point lastComparison{};
};

} // namespace Corvanta::Backend
