#pragma once

#include <QObject>

#include <memory>
#include <string>

namespace Corvanta {
class RecordingManagerInterface;
}

namespace Corvanta::Backend {

class ModerationService;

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

private:
    const std::string roomId;
    const std::string roomHash;
    const std::shared_ptr<ModerationService> moderation;
    const std::shared_ptr<RecordingManagerInterface> recording;
};

} // namespace Corvanta::Backend
