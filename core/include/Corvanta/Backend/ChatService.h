#pragma once

#include <QObject>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvanta {
class RecordingManagerInterface;
}

namespace Corvanta::Backend {

class ModerationService;

struct ChatMessageEntity {
    std::string messageId;
    std::string userId;
    std::string text;
};

// Where the loaded messages stand in the room's whole chat.
struct PageEntity {
    std::int32_t totalMessages = 0;
};

// The room's chat on the service. It follows the room's moderation and recording, which it keeps.
class ChatService : public QObject {
    Q_OBJECT
public:
    ChatService(std::string roomId, std::string roomHash, std::shared_ptr<ModerationService> moderation,
                std::shared_ptr<RecordingManagerInterface> recording);
    ~ChatService() override;

    std::string GetRoomId() const { return roomId; }
    std::string GetRoomHash() const { return roomHash; }
    std::shared_ptr<ModerationService> GetModerationService() const { return moderation; }
    std::shared_ptr<RecordingManagerInterface> GetRecordingManager() const { return recording; }

signals:
    // After every change: the whole list loaded so far, oldest first; whether an older page exists;
    // the page record; and whether the change counts as an unread message for the room's user.
    void ChatsUpdated(const std::vector<ChatMessageEntity> &messages, bool nextPageAvailable,
                      const PageEntity &page, bool countsAsUnread);

private:
    const std::string roomId;
    const std::string roomHash;
    const std::shared_ptr<ModerationService> moderation;
    const std::shared_ptr<RecordingManagerInterface> recording;
};

} // namespace Corvanta::Backend
