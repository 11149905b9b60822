#pragma once

#include "Corvanta/Backend/ChatEntities.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Corvanta::Backend {

struct ChatAuthor {
    std::string userId;
    std::string displayName;
};

// How much of one author's messages a history holds: how many (deleted ones too) and when the latest
// of them was written, edited or deleted, in milliseconds since the epoch.
struct ChatDigest {
    std::int64_t count = 0;
    std::int64_t latestChangeMs = 0;

    bool operator==(const ChatDigest &other) const = default;
};

struct ChatMerge {
    ChatMessageEntity message;
    bool deletesAnyone = false;
};

// The chat histories of rooms in one SQLite file that persists between runs and that several clients
// on one machine may share, each room's under its key. Deleted messages stay as tombstones, so that the
// clients watching a room learn of a deletion by the room's revision. Every call opens the file for its
// own length; failures throw Backend::Exception with a text for the user.
class ChatHistoryStore {
public:
    // Without a path, the file that the "Chat.DatabaseFile" setting names at each call.
    explicit ChatHistoryStore(QString path = {});

    QString Path() const;

    ChatPageRecord Page(const std::string &roomKey, const ChatMessageEntity &before, int limit) const;
    ChatChangesRecord Changes(const std::string &roomKey, std::int64_t sinceRevision) const;
    std::optional<ChatMessageEntity> Find(const std::string &roomKey, const std::string &messageId) const;
    // An empty id makes a new one; a message with an id that exists is not written again. An invalid
    // `createdAt` is now.
    ChatMessageEntity Post(const std::string &roomKey, const ChatAuthor &author, const std::string &content,
                           const std::string &id = {}, const QDateTime &createdAt = {},
                           const std::string &recordingSessionId = {}, std::int32_t recordingSessionTime = 0) const;
    // Only the author's own messages; others fail as forbidden, unknown ids as not found.
    ChatMessageEntity Edit(const std::string &roomKey, const std::string &userId, const std::string &messageId,
                           const std::string &content) const;
    // Answers with the message as deleted.
    ChatMessageEntity Delete(const std::string &roomKey, const std::string &userId,
                             const std::string &messageId) const;
    // Answers with the messages it deleted, as deleted.
    std::vector<ChatMessageEntity> Clear(const std::string &roomKey) const;
    std::vector<ChatMessageEntity> Between(const std::string &roomKey, const QDateTime &from,
                                           const QDateTime &to) const;

    // Messages as other members' clients report them, in one write: each is kept when it is new, its
    // text when it is newer than the one held, a deletion always (the earliest time of it winning), so that
    // histories that hear the same changes in any order end alike. Under an id known as another author's
    // one changes nothing, unless it deletes and `deletesAnyone` (a room administrator's deletion).
    // Answers how many changed something.
    int Merge(const std::string &roomKey, const std::vector<ChatMerge> &merges) const;
    // Every message of the author, deleted ones too, oldest first.
    std::vector<ChatMessageEntity> WrittenBy(const std::string &roomKey, const std::string &userId) const;
    // Every deleted message, whoever wrote it, oldest first.
    std::vector<ChatMessageEntity> Deleted(const std::string &roomKey) const;
    ChatDigest DigestOf(const std::string &roomKey, const std::string &userId) const;

private:
    QString path;
};

} // namespace Corvanta::Backend
