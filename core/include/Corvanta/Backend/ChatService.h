#pragma once

#include "Corvanta/Backend/ChatEntities.h"

#include <QDate>
#include <QFuture>
#include <QObject>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class QTimer;

namespace Corvanta {
class RecordingManagerInterface;
}

namespace Corvanta::Backend {

class ModerationService;

// The room's chat on the service. It follows the room's moderation and recording, which it keeps.
// Once the first page has been asked for, it watches the room's chat for what others write, edit and
// delete. Requests finish on the service's own thread, where ChatsUpdated is emitted too.
class ChatService : public QObject {
    Q_OBJECT
public:
    using Messages = std::vector<ChatMessageEntity>;

    ChatService(std::string roomId, std::string roomHash, std::shared_ptr<ModerationService> moderation,
                std::shared_ptr<RecordingManagerInterface> recording);
    ~ChatService() override;

    std::string GetRoomId() const { return roomId; }
    std::string GetRoomHash() const { return roomHash; }
    std::shared_ptr<ModerationService> GetModerationService() const { return moderation; }
    std::shared_ptr<RecordingManagerInterface> GetRecordingManager() const { return recording; }

    // The messages loaded so far, oldest first.
    Messages GetAvailableMessages() const;
    bool GetNextPageAvailable() const;
    PageEntity GetPageInfo() const;
    // True once a page told that the room's history could not be read and was started anew: the chat
    // shows what is written from now on, and the user should be told that older messages are lost.
    bool IsHistoryUnreadable() const;
    // In milliseconds; 0 until the service has answered (RecordingAgentJoinTimeChanged then follows).
    std::int64_t GetRecordingAgentJoinTime(const std::string &recordingSessionId, bool nonLegacyRecording);

    // Each answers with the whole list once the change is made; the change also reaches ChatsUpdated.
    QFuture<Messages> RequestNextPage();
    QFuture<Messages> NewMessage(const std::string &content);
    QFuture<Messages> UpdateMessage(const std::string &messageId, const std::string &content);
    QFuture<Messages> DeleteMessage(const std::string &messageId);
    // Only a room administrator may clear the chat.
    QFuture<Messages> ClearChat();
    // The messages written on the days from `first` to `last` (local time), as an export text.
    QFuture<QString> DownloadChatsCsv(QDate first, QDate last);
    QFuture<QString> DownloadChatsTxt(QDate first, QDate last);

signals:
    // After every change: the whole list loaded so far, oldest first; whether an older page exists;
    // the page record; and whether the change counts as an unread message for the room's user.
    void ChatsUpdated(const std::vector<Corvanta::Backend::ChatMessageEntity> &messages, bool nextPageAvailable,
                      const Corvanta::Backend::PageEntity &page, bool countsAsUnread);
    void RecordingAgentJoinTimeChanged();
    // Once, before the ChatsUpdated of the page that told it (IsHistoryUnreadable then answers true).
    void HistoryUnreadable();

private:
    void ApplyPage(const ChatPageRecord &page);
    void ApplyChanges(const ChatChangesRecord &changes, const std::string &localUserId);
    void Announce(bool countsAsUnread);
    void StartWatching();
    void Poll();

    const std::string roomId;
    const std::string roomHash;
    const std::shared_ptr<ModerationService> moderation;
    const std::shared_ptr<RecordingManagerInterface> recording;

    mutable std::mutex mutex;
    Messages messages;
    bool nextPageAvailable = false;
    PageEntity page;
    bool historyUnreadable = false;
    std::int64_t revision = -1;
    std::map<std::string, std::int64_t> agentJoinTimes;

    QTimer *watch = nullptr;
    bool pollPending = false;
};

} // namespace Corvanta::Backend
