#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>

#include "ChatListModel.h"

class RoomAccess;
class StreamRoom;

// The root of the live room's chat panel: the room's message list, whether the panel is open, the text
// the input composes or edits, the file type of the next export and the user's rights on the chat. It
// turns the input's accept and cancel into requests of the list, and reports the list's failures.
class ChatSidePanelController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ChatListModel *itemsListModel READ GetItemsListModel CONSTANT)
    Q_PROPERTY(bool isChatsDownloadEnabled READ IsChatsDownloadEnabled NOTIFY IsChatsDownloadEnabledChanged)
    Q_PROPERTY(bool isChatsDeleteEnabled READ IsChatsDeleteEnabled NOTIFY IsChatsDeleteEnabledChanged)
    Q_PROPERTY(bool opened READ GetOpened WRITE SetOpened NOTIFY OpenedChanged)
    Q_PROPERTY(QString editingMessageContent READ GetEditingMessageContent WRITE SetEditingMessageContent NOTIFY
                   EditingMessageContentChanged)
    Q_PROPERTY(QString fileExtension READ GetFileExtension WRITE SetFileExtension NOTIFY FileExtensionChanged)
    // The room's earlier messages could not be read: the panel says so, and shows what is written now.
    Q_PROPERTY(bool historyUnreadable READ IsHistoryUnreadable NOTIFY HistoryUnreadableChanged)
    // Why the room's history cannot be read now, for the panel to say instead of "No messages"; empty
    // while it can.
    Q_PROPERTY(QString historyError READ GetHistoryError NOTIFY HistoryErrorChanged)

public:
    explicit ChatSidePanelController(QQuickItem *parent = nullptr);
    ~ChatSidePanelController() override;

    void SetStreamRoom(const std::shared_ptr<StreamRoom> &room);

    ChatListModel *GetItemsListModel() const { return itemsListModel.get(); }
    bool IsChatsDownloadEnabled() const;
    bool IsChatsDeleteEnabled() const;
    bool GetOpened() const { return opened; }
    void SetOpened(bool value);
    QString GetEditingMessageContent() const { return editingMessageContent; }
    void SetEditingMessageContent(const QString &value);
    QString GetFileExtension() const { return fileExtension; }
    // Anything but "csv" (in any letter case) is "txt".
    void SetFileExtension(const QString &value);
    QString GetEditingMessageId() const { return editingMessageId; }
    bool IsHistoryUnreadable() const { return historyUnreadable; }
    QString GetHistoryError() const { return historyError; }

    Q_INVOKABLE void beginEditing(const QString &messageID);
    Q_INVOKABLE void submitEditing(bool submit);
    Q_INVOKABLE void clearAllMessages();
    // Asks where to save the chats of the days from `startDate` to `endDate`, in the file type of
    // `fileExtension`, and exports them there: a file named without its type's extension gets it.
    Q_INVOKABLE void chooseExportFile(QDate startDate, QDate endDate);

signals:
    void OpenedChanged();
    void EditingMessageContentChanged();
    void FileExtensionChanged();
    void IsChatsDownloadEnabledChanged();
    void IsChatsDeleteEnabledChanged();
    void HistoryUnreadableChanged();
    void HistoryErrorChanged();

protected:
    void componentComplete() override;

private:
    void OnChatError(const char *logText, const QString &error);
    void RequestScroll();
    void SetHistoryUnreadable();
    void SetHistoryError(const QString &error);

    std::shared_ptr<ChatListModel> itemsListModel;
    std::shared_ptr<RoomAccess> roomAccess;
    QString editingMessageId;
    // The message of the edit the service has not yet answered: a failed edit is retried on it.
    QString pendingEditId;
    QString editingMessageContent;
    QString fileExtension = QStringLiteral("txt");
    QPointer<QQuickItem> chatMessageInput;
    bool opened = false;
    bool historyUnreadable = false;
    QString historyError;
};
