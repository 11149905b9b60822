#pragma once

#include "utils/LoadableState.h"

#include <Corvanta/Backend/ChatEntities.h>

#include <QAbstractListModel>
#include <QDate>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class StreamRoom;

namespace Corvanta::Backend {
class ChatService;
}

// The live room's chat for its side panel: every list the room's chat service announces becomes the
// rows, and the panel's requests go to the service. The rows change only when the service announces a
// list; the requests that change the chat share `chatState`, the export has `downloadState`.
// A new list reaches the views as the rows inserted, changed and removed against the last one, so that
// a new message in a long chat costs one row, not a rebuilt list.
class ChatListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool isNextPageAvailable READ IsNextPageAvailable NOTIFY NextPageAvailableChanged)
    Q_PROPERTY(int messagesCount READ GetMessagesCount NOTIFY MessagesCountChanged)
    Q_PROPERTY(QVariant chatList READ GetChatList NOTIFY ChatListChanged)
    Q_PROPERTY(LoadableStateBase *chatState READ GetChatState CONSTANT)
    Q_PROPERTY(LoadableStateBase *downloadState READ GetDownloadState CONSTANT)
    // Counts the announcements of new recording-agent join times, for the rows that show one.
    Q_PROPERTY(int agentJoinTimesRevision READ GetAgentJoinTimesRevision NOTIFY AgentJoinTimesChanged)
public:
    using Messages = std::vector<Corvanta::Backend::ChatMessageEntity>;

    enum Role {
        MessageIdRole = Qt::UserRole + 1,
        MessageContentRole,
        IsEditAvailableRole,
        IsEditedRole,
        ProfileDisplayNameRole,
        RecordingSessionTimeRole,
        RecordingSessionIdRole,
        IsRecordingAvailableRole,
        DateRole,
        IsLoadingRole,
        // The message could not be stored or sent yet; the service sends it again.
        IsNotSentRole,
    };

    ChatListModel();
    ~ChatListModel() override;

    // Follows the room's chat service for as long as the model lives; the room is never null.
    void SetStreamRoom(const std::shared_ptr<StreamRoom> &room);
    std::optional<Corvanta::Backend::ChatMessageEntity> FindMessage(const QString &messageId) const;
    // `done` runs once the service has cleared the chat, on the thread that completes the request.
    void ClearAllMessages(std::function<void()> done);

    bool IsNextPageAvailable() const { return isNextPageAvailable; }
    int GetMessagesCount() const { return messagesCount; }
    // Built on each read: the views read the rows, not this list.
    QVariant GetChatList() const;
    int GetAgentJoinTimesRevision() const { return agentJoinTimesRevision; }
    LoadableStateBase *GetChatState() const { return chatState; }
    LoadableStateBase *GetDownloadState() const { return downloadState; }

    Q_INVOKABLE void loadMore();
    Q_INVOKABLE void sendMessage(const QString &content);
    // A message not sent yet goes out now (the service tries again by itself as well).
    Q_INVOKABLE void sendAgain(const QString &messageId);
    Q_INVOKABLE void deleteMessage(const QString &messageId);
    Q_INVOKABLE void editMessage(const QString &messageId, const QString &content);
    Q_INVOKABLE void openRecording(const QString &messageId);
    Q_INVOKABLE void downloadMessages(QDate startDate, QDate endDate, const QString &filePath);
    Q_INVOKABLE qlonglong getAgentJoinTime(const QString &sessionID);
    // One row as a map of its role names, or an empty map outside the rows.
    Q_INVOKABLE QVariantMap rowAt(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The date text of a row: "TUE, DEC 15, 2026 AT 8:22 PM", in the time the service gives.
    static QString DateText(const QDateTime &createdAt);

signals:
    void ChatListChanged();
    void NextPageAvailableChanged();
    void MessagesCountChanged();
    void ScrollRequestChanged();
    void AgentJoinTimesChanged();

private:
    struct Row {
        QString messageId;
        QString content;
        bool isEditAvailable = false;
        bool isEdited = false;
        QString displayName;
        QString recordingSessionTime;
        QString recordingSessionId;
        bool isRecordingAvailable = false;
        QString date;
        bool isLoading = false;
        bool isNotSent = false;
    };

    Row MakeRow(const Corvanta::Backend::ChatMessageEntity &message, const QString &pendingMessageId) const;
    QVariant RoleValue(const Row &row, int role) const;
    void UpdateChatList(const Messages &messages, const QString &pendingMessageId, bool nextPageAvailable);
    bool UpdateRowsInPlace(const Messages &next, const QString &pendingMessageId);
    void ResetRows(const Messages &next, const QString &pendingMessageId);
    void SetMessagesCount(int count);

    std::shared_ptr<Corvanta::Backend::ChatService> chatService;
    std::weak_ptr<StreamRoom> streamRoom;
    std::string localUserId;
    bool nonLegacyRecordingEnabled = false;
    bool canAccessRecordings = false;
    LoadableState<Messages> *chatState = nullptr;
    // The messages the rows were built from, row for row, and the pending id they were built with.
    Messages shownMessages;
    QString shownPendingId;
    std::vector<Row> rows;
    bool rowsBuilt = false;
    int agentJoinTimesRevision = 0;
    bool isNextPageAvailable = false;
    int messagesCount = 0;
    bool scrollPending = false;
    LoadableState<QString> *downloadState = nullptr;
};
