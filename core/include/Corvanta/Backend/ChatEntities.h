#pragma once

#include <QDateTime>

#include <cstdint>
#include <string>
#include <vector>

namespace Corvanta::Backend {

// One chat message. Texts are UTF-8; the times are local date-times (invalid when not set).
struct ChatMessageEntity {
    std::string id;
    std::string userId;
    std::string displayName;
    // The recording during which the message was written; empty outside a recording.
    std::string recordingSessionId;
    // Seconds into that recording.
    std::int32_t recordingSessionTime = 0;
    std::string content;
    QDateTime createdAt;
    // Invalid for a message never edited.
    QDateTime updatedAt;
    // Set only on a message the service reports as deleted.
    QDateTime deletedAt;
    // Written here but not in the room's chat yet: it could not be stored or sent, and is sent again.
    bool notSent = false;

    bool operator==(const ChatMessageEntity &other) const = default;
};

// Where the loaded messages stand in the room's whole chat.
struct PageEntity {
    std::int32_t totalMessages = 0;
};

// A page of the room's chat, oldest first; `revision` is the room's chat revision when it was read.
struct ChatPageRecord {
    std::vector<ChatMessageEntity> messages;
    bool olderAvailable = false;
    std::int32_t totalMessages = 0;
    std::int64_t revision = 0;
    // The history kept for the room could not be read and was started anew: older messages are lost.
    bool historyUnreadable = false;
};

// Every message written, edited or deleted after a revision, in the order of their changes.
struct ChatChangesRecord {
    std::vector<ChatMessageEntity> changed;
    std::int32_t totalMessages = 0;
    std::int64_t revision = 0;
};

} // namespace Corvanta::Backend
