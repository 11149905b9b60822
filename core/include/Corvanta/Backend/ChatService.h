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
struct RoomMessage;
}

namespace Corvanta::Backend {

class ChatBackend;
class ModerationService;

// The room's chat, as its keeper holds it: the service, or, in a room on a video-room server, the room's
// members among themselves over its data channel. It follows the room's moderation and recording, which
// it keeps. Once the first page has been asked for, it watches the room's chat for what others write,
// edit and delete. A message that cannot be stored or sent stays in the list, marked as not sent; while
// the failure is of the moment (a store that is busy or full, a service that does not answer) it is
// sent again now and then until it goes out. Requests finish on the service's own thread, where ChatsUpdated
// is emitted too.
class ChatService : public QObject {
    Q_OBJECT
public:
    using Messages = std::vector<ChatMessageEntity>;

    // Without a back end, the one that keeps this room's chat (ChatBackendForRoom).
    ChatService(std::string roomId, std::string roomHash, std::shared_ptr<ModerationService> moderation,
                std::shared_ptr<RecordingManagerInterface> recording, std::shared_ptr<ChatBackend> backend = nullptr);
    ~ChatService() override;

    std::string GetRoomId() const { return roomId; }
    std::string GetRoomHash() const { return roomHash; }
    std::shared_ptr<ModerationService> GetModerationService() const { return moderation; }
    std::shared_ptr<RecordingManagerInterface> GetRecordingManager() const { return recording; }

    // The messages loaded so far, oldest first, those not sent yet among them.
    Messages GetAvailableMessages() const;
    bool GetNextPageAvailable() const;
    PageEntity GetPageInfo() const;
    // True once a page told that the room's history could not be read and was started anew: the chat
    // shows what is written from now on, and the user should be told that older messages are lost.
    bool IsHistoryUnreadable() const;
    // Why the room's history cannot be read now; empty once a page was read. The first page is asked
    // for again now and then until it is.
    std::string GetHistoryError() const;
    // In milliseconds; 0 until the service has answered (RecordingAgentJoinTimeChanged then follows,
    // never from within this call).
    std::int64_t GetRecordingAgentJoinTime(const std::string &recordingSessionId, bool nonLegacyRecording);

    // Each answers with the whole list once the change is made; the change also reaches ChatsUpdated.
    QFuture<Messages> RequestNextPage();
    // A message that cannot be stored or sent fails the request and stays in the list as not sent.
    QFuture<Messages> NewMessage(const std::string &content);
    // A message not sent yet is sent at once; any other is left as it is.
    QFuture<Messages> SendAgain(const std::string &messageId);
    QFuture<Messages> UpdateMessage(const std::string &messageId, const std::string &content);
    QFuture<Messages> DeleteMessage(const std::string &messageId);
    // Only a room administrator may clear the chat.
    QFuture<Messages> ClearChat();
    // The messages written on the days from `first` to `last` (local time), as an export text.
    QFuture<QString> DownloadChatsCsv(QDate first, QDate last);
    QFuture<QString> DownloadChatsTxt(QDate first, QDate last);

    // A message of the room's data channel as the room read it, on its delivery thread: the chat of a
    // room that carries it takes what is its own.
    void HandleRoomMessage(const RoomMessage &message);

signals:
    // After every change: the whole list loaded so far, oldest first; whether an older page exists;
    // the page record; and whether the change counts as an unread message for the room's user.
    void ChatsUpdated(const std::vector<Corvanta::Backend::ChatMessageEntity> &messages, bool nextPageAvailable,
                      const Corvanta::Backend::PageEntity &page, bool countsAsUnread);
    void RecordingAgentJoinTimeChanged();
    // Once, before the ChatsUpdated of the page that told it (IsHistoryUnreadable then answers true).
    void HistoryUnreadable();
    void HistoryErrorChanged();

private:
    // A first attempt that fails keeps the message as not sent.
    QFuture<Messages> Post(const ChatMessageEntity &draft, bool firstAttempt);
    void ApplyPage(const ChatPageRecord &page);
    void ApplyChanges(const ChatChangesRecord &changes, const std::string &localUserId);
    void SetHistoryError(const std::string &error);
    Messages ListLocked() const;
    void Announce(bool countsAsUnread);
    void StartWatching();
    void Poll();
    void SendUnsentAgain();

    const std::string roomId;
    const std::string roomHash;
    const std::shared_ptr<ModerationService> moderation;
    const std::shared_ptr<RecordingManagerInterface> recording;
    const std::shared_ptr<ChatBackend> backend;

    mutable std::mutex mutex;
    Messages messages;
    // Written here but neither stored nor sent yet, by id. A message the keeper could not take now is
    // sent again by itself; one it refused waits for the user.
    struct Unsent {
        ChatMessageEntity message;
        bool byItself = true;
        // The watch at which it last failed: it is tried again a few watches later.
        int failedAtWatch = 0;
    };
    std::map<std::string, Unsent> unsent;
    bool nextPageAvailable = false;
    PageEntity page;
    bool historyUnreadable = false;
    std::string historyError;
    std::int64_t revision = -1;
    std::map<std::string, std::int64_t> agentJoinTimes;

    QTimer *watch = nullptr;
    bool pollPending = false;
    bool pageRetryPending = false;
    bool resendPending = false;
    int watchTicks = 0;
};

} // namespace Corvanta::Backend
