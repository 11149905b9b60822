#include "ChatListModel.h"

#include "ChatMessageSentEvent.h"
#include "room/RoomAccess.h"
#include "room/StreamRoom.h"
#include "services/DeepLink.h"

#include <Corvanta/Backend/ChatService.h>
#include <Corvanta/Exceptions.h>
#include <Corvanta/Logger.h>
#include <Corvanta/TelemetryService.h>

#include <QLocale>
#include <QSaveFile>

namespace {

constexpr const char *ChatListModelCategory = "Chat";

// The export's file step: the text whole, as UTF-8, replacing what the file held. A file that cannot be
// written fails the export, so that it never reports a file that is not there.
QString WriteExport(const QString &filePath, const QString &text)
{
    QSaveFile file(filePath);
    if (file.open(QIODevice::WriteOnly | QIODevice::Text) && file.write(text.toUtf8()) >= 0 && file.commit())
        return text;
    LOG(Corvanta::Logger::Error, ChatListModelCategory, "Failed to save a file");
    throw Corvanta::Backend::Exception("Failed to save a file", {});
}

} // namespace

ChatListModel::ChatListModel()
    : chatState(new LoadableState<Messages>(this)), downloadState(new LoadableState<QString>(this))
{
}

ChatListModel::~ChatListModel() = default;

QString ChatListModel::DateText(const QDateTime &createdAt)
{
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toString(createdAt, QStringLiteral("ddd, MMM d, yyyy 'at' h:mm AP"))
        .toUpper();
}

void ChatListModel::SetStreamRoom(const std::shared_ptr<StreamRoom> &room)
{
    streamRoom = room;
    localUserId = room->GetUserId();
    if (const auto access = room->GetRoomAccess()) {
        nonLegacyRecordingEnabled = access->IsRoomNonLegacyRecordingEnabled();
        canAccessRecordings = access->UserCanAccessRecordings();
    }
    chatService = room->GetChatService();
    if (!chatService)
        return;
    connect(chatService.get(), &Corvanta::Backend::ChatService::ChatsUpdated, this,
            [this](const Messages &messages, bool nextPageAvailable, const Corvanta::Backend::PageEntity &page, bool) {
                UpdateChatList(messages, {}, nextPageAvailable);
                SetMessagesCount(page.totalMessages);
            });
    connect(chatService.get(), &Corvanta::Backend::ChatService::RecordingAgentJoinTimeChanged, this, [this] {
        const bool nextPage = chatService->GetNextPageAvailable();
        UpdateChatList(chatService->GetAvailableMessages(), {}, nextPage);
    });
    scrollPending = true;
    const Messages messages = chatService->GetAvailableMessages();
    UpdateChatList(messages, {}, chatService->GetNextPageAvailable());
    SetMessagesCount(chatService->GetPageInfo().totalMessages);
    if (messages.empty())
        loadMore();
}

std::optional<Corvanta::Backend::ChatMessageEntity> ChatListModel::FindMessage(const QString &messageId) const
{
    if (!chatService)
        return std::nullopt;
    const std::string id = messageId.toStdString();
    for (const auto &message : chatService->GetAvailableMessages())
        if (message.id == id)
            return message;
    return std::nullopt;
}

void ChatListModel::ClearAllMessages(std::function<void()> done)
{
    if (!chatService)
        return;
    chatState->Load(chatService->ClearChat().then(QtFuture::Launch::Sync, [done = std::move(done)](Messages messages) {
        done();
        return messages;
    }));
}

void ChatListModel::loadMore()
{
    if (chatService)
        chatState->Load(chatService->RequestNextPage());
}

void ChatListModel::sendMessage(const QString &content)
{
    if (!chatService)
        return;
    if (const auto room = streamRoom.lock())
        Corvanta::TelemetryService::Instance()->Track(
            Corvanta::Mixpanel::ChatMessageSentEvent(room->GetRoomId(), static_cast<int>(content.size())));
    scrollPending = true;
    chatState->Load(chatService->NewMessage(content.toStdString()));
}

void ChatListModel::deleteMessage(const QString &messageId)
{
    if (chatService)
        chatState->Load(chatService->DeleteMessage(messageId.toStdString()));
}

void ChatListModel::editMessage(const QString &messageId, const QString &content)
{
    if (chatService)
        chatState->Load(chatService->UpdateMessage(messageId.toStdString(), content.toStdString()));
}

void ChatListModel::openRecording(const QString &messageId)
{
    if (!chatService)
        return;
    if (const auto message = FindMessage(messageId))
        OpenRecordingLink(chatService->GetRoomHash(), message->recordingSessionId, message->recordingSessionTime);
}

void ChatListModel::downloadMessages(QDate startDate, QDate endDate, const QString &filePath)
{
    if (!chatService)
        return;
    const bool csv = filePath.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive);
    QFuture<QString> text =
        csv ? chatService->DownloadChatsCsv(startDate, endDate) : chatService->DownloadChatsTxt(startDate, endDate);
    downloadState->Load(
        text.then(QtFuture::Launch::Sync, [filePath](const QString &exported) { return WriteExport(filePath, exported); }));
}

qlonglong ChatListModel::getAgentJoinTime(const QString &sessionID)
{
    if (!chatService)
        return -1;
    return chatService->GetRecordingAgentJoinTime(sessionID.toStdString(), nonLegacyRecordingEnabled);
}

int ChatListModel::rowCount(const QModelIndex &) const
{
    return static_cast<int>(chatList.toList().size());
}

QVariant ChatListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const auto names = roleNames();
    if (!names.contains(role))
        return {};
    const QVariant value = chatList.toList().at(index.row()).toMap().value(QString::fromLatin1(names.value(role)));
    switch (role) {
    case IsEditAvailableRole:
    case IsEditedRole:
    case IsRecordingAvailableRole:
    case IsLoadingRole:
        return value.toBool();
    default:
        return value.toString();
    }
}

QHash<int, QByteArray> ChatListModel::roleNames() const
{
    static const QHash<int, QByteArray> names{
        {MessageIdRole, "messageID"},
        {MessageContentRole, "messageContent"},
        {IsEditAvailableRole, "isEditAvailable"},
        {IsEditedRole, "isEdited"},
        {ProfileDisplayNameRole, "profileDisplayName"},
        {RecordingSessionTimeRole, "recordingSessionTime"},
        {RecordingSessionIdRole, "recordingSessionId"},
        {IsRecordingAvailableRole, "isRecordingAvailable"},
        {DateRole, "date"},
        {IsLoadingRole, "isLoading"},
    };
    return names;
}

void ChatListModel::UpdateChatList(const Messages &messages, const QString &pendingMessageId, bool nextPageAvailable)
{
    const auto names = roleNames();
    const auto key = [&](Role role) { return QString::fromLatin1(names.value(role)); };
    QVariantList rows;
    rows.reserve(static_cast<qsizetype>(messages.size()));
    for (const auto &message : messages) {
        const QString id = QString::fromStdString(message.id);
        QVariantMap row;
        row.insert(key(MessageIdRole), id);
        row.insert(key(MessageContentRole), QString::fromStdString(message.content));
        row.insert(key(IsEditAvailableRole), message.userId == localUserId);
        row.insert(key(IsEditedRole), message.updatedAt.isValid() && message.updatedAt != message.createdAt);
        row.insert(key(ProfileDisplayNameRole), QString::fromStdString(message.displayName));
        row.insert(key(RecordingSessionTimeRole), QString::number(message.recordingSessionTime));
        row.insert(key(RecordingSessionIdRole), QString::fromStdString(message.recordingSessionId));
        row.insert(key(IsRecordingAvailableRole), canAccessRecordings && !message.recordingSessionId.empty());
        row.insert(key(DateRole), DateText(message.createdAt));
        row.insert(key(IsLoadingRole), id == pendingMessageId);
        rows.append(row);
    }
    beginResetModel();
    chatList = rows;
    endResetModel();
    if (nextPageAvailable != isNextPageAvailable) {
        isNextPageAvailable = nextPageAvailable;
        emit NextPageAvailableChanged();
    }
    emit ChatListChanged();
    if (scrollPending) {
        scrollPending = false;
        emit ScrollRequestChanged();
    }
}

void ChatListModel::SetMessagesCount(int count)
{
    if (count == messagesCount)
        return;
    messagesCount = count;
    emit MessagesCountChanged();
}
