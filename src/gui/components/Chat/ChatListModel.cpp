/*
 * Keeps the chat's rows in step with the message list of the room's ChatService. SetStreamRoom
 * must come first: it reads the user's id and rights, connects the service's signals and fills the
 * rows. Requests such as sendMessage or deleteMessage only hand their future to chatState; the
 * rows change when a service signal reaches UpdateChatList, which patches them in place or,
 * failing that, resets them. The messages shown and the rows made from them are parallel lists and
 * must change together.
 */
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

#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace {

constexpr const char *ChatListModelCategory = "Chat";

// The export's file step: the text whole, as UTF-8, replacing what the file held. A file that cannot be
// written fails the export, so that it never reports a file that is not there.
QString WriteExport(const QString &filePath, const QString &text)
{
    QSaveFile file(filePath);
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failure
    // at any of the three steps leaves the earlier file as it was.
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

// The locale is fixed, so the text does not follow the system's language. A time of 15:05 ends it
// as "AT 3:05 PM".
QString ChatListModel::DateText(const QDateTime &createdAt)
{
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toString(createdAt, QStringLiteral("ddd, MMM d, yyyy 'at' h:mm AP"))
        .toUpper();
}

void ChatListModel::SetStreamRoom(const std::shared_ptr<StreamRoom> &room)
{
    streamRoom = room;
    // The id and the rights are needed before the first UpdateChatList below, since MakeRow
    // derives isEditAvailable and isRecordingAvailable from them.
    localUserId = room->GetUserId();
    if (const auto access = room->GetDetails().GetRoomAccess()) {
        nonLegacyRecordingEnabled = access->IsRoomNonLegacyRecordingEnabled();
        canAccessRecordings = access->UserCanAccessRecordings();
    }
    chatService = room->GetServices().GetChatService();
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
        // The join times are not part of the rows: the rows that show one ask again.
        ++agentJoinTimesRevision;
        emit AgentJoinTimesChanged();
    });
    // Raised before the rows are filled, because UpdateChatList is what turns it into
    // ScrollRequestChanged.
    scrollPending = true;
    const Messages messages = chatService->GetAvailableMessages();
    UpdateChatList(messages, {}, chatService->GetNextPageAvailable());
    SetMessagesCount(chatService->GetPageInfo().totalMessages);
    if (messages.empty())
        loadMore();
}

// Searches the messages the service holds now, not the rows, and returns a copy that stays valid
// when the list changes.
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
    // `done` runs only if the clearing succeeds, as a failed future skips this step. With
    // Launch::Sync it runs on the thread that finishes the future, or at once on the caller's if
    // the future is already finished.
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
    // Set before the request, so that an update arriving during the call already finds it.
    scrollPending = true;
    chatState->Load(chatService->NewMessage(content.toStdString()));
}

void ChatListModel::sendAgain(const QString &messageId)
{
    if (chatService)
        chatState->Load(chatService->SendAgain(messageId.toStdString()));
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
    // The file name alone picks the format: "chat.CSV" is exported as CSV, "chat.log" as plain
    // text.
    const bool csv = filePath.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive);
    QFuture<QString> text =
        csv ? chatService->DownloadChatsCsv(startDate, endDate) : chatService->DownloadChatsTxt(startDate, endDate);
    // The file is written inside the future's chain, so downloadState succeeds only once the file
    // is in place. Having a state of its own keeps an export from replacing the request that
    // chatState follows.
    downloadState->Load(
        text.then(QtFuture::Launch::Sync, [filePath](const QString &exported) { return WriteExport(filePath, exported); }));
}

qlonglong ChatListModel::getAgentJoinTime(const QString &sessionID)
{
    // -1 stands for having no chat service to ask.
    if (!chatService)
        return -1;
    return chatService->GetRecordingAgentJoinTime(sessionID.toStdString(), nonLegacyRecordingEnabled);
}

int ChatListModel::rowCount(const QModelIndex &) const
{
    return static_cast<int>(rows.size());
}

QVariant ChatListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount())
        return {};
    return RoleValue(rows[static_cast<size_t>(index.row())], role);
}

QVariant ChatListModel::RoleValue(const Row &row, int role) const
{
    switch (role) {
    case MessageIdRole:
        return row.messageId;
    case MessageContentRole:
        return row.content;
    case IsEditAvailableRole:
        return row.isEditAvailable;
    case IsEditedRole:
        return row.isEdited;
    case ProfileDisplayNameRole:
        return row.displayName;
    case RecordingSessionTimeRole:
        return row.recordingSessionTime;
    case RecordingSessionIdRole:
        return row.recordingSessionId;
    case IsRecordingAvailableRole:
        return row.isRecordingAvailable;
    case DateRole:
        return row.date;
    case IsLoadingRole:
        return row.isLoading;
    case IsNotSentRole:
        return row.isNotSent;
    default:
        return {};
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
        {IsNotSentRole, "isNotSent"},
    };
    return names;
}

// One row as a map with the same keys as the roles, so QML can read a row without a delegate. An
// index out of range gives an empty map.
QVariantMap ChatListModel::rowAt(int row) const
{
    QVariantMap map;
    if (row < 0 || row >= rowCount())
        return map;
    const auto names = roleNames();
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        map.insert(QString::fromLatin1(it.value()), RoleValue(rows[static_cast<size_t>(row)], it.key()));
    return map;
}

QVariant ChatListModel::GetChatList() const
{
    // An invalid value until the first update tells a chat not yet filled from one that has no
    // messages.
    if (!rowsBuilt)
        return {};
    QVariantList list;
    list.reserve(rowCount());
    for (int row = 0; row < rowCount(); ++row)
        list.append(rowAt(row));
    return list;
}

ChatListModel::Row ChatListModel::MakeRow(const Corvanta::Backend::ChatMessageEntity &message,
                                          const QString &pendingMessageId) const
{
    Row row;
    row.messageId = QString::fromStdString(message.id);
    row.content = QString::fromStdString(message.content);
    row.isEditAvailable = message.userId == localUserId;
    // A message counts as edited only if its update time is valid and differs from its creation
    // time.
    row.isEdited = message.updatedAt.isValid() && message.updatedAt != message.createdAt;
    row.displayName = QString::fromStdString(message.displayName);
    row.recordingSessionTime = QString::number(message.recordingSessionTime);
    row.recordingSessionId = QString::fromStdString(message.recordingSessionId);
    row.isRecordingAvailable = canAccessRecordings && !message.recordingSessionId.empty();
    row.date = DateText(message.createdAt);
    row.isLoading = !pendingMessageId.isEmpty() && row.messageId == pendingMessageId;
    row.isNotSent = message.notSent;
    return row;
}

void ChatListModel::ResetRows(const Messages &next, const QString &pendingMessageId)
{
    // The messages, the pending id and the rows are replaced inside one reset, since the next
    // in-place update compares against all three.
    beginResetModel();
    shownMessages = next;
    shownPendingId = pendingMessageId;
    rows.clear();
    rows.reserve(next.size());
    for (const auto &message : next)
        rows.push_back(MakeRow(message, pendingMessageId));
    endResetModel();
}

// Matches the messages by id. Ids that repeat, or kept messages that changed places, cannot be told apart
// row by row: the caller then resets.
bool ChatListModel::UpdateRowsInPlace(const Messages &next, const QString &pendingMessageId)
{
    // Maps each new id to its position. The keys are views into `next`, which must stay unchanged
    // while the map is in use. Both checks finish before any row is touched, so returning false
    // leaves the model as it was.
    std::unordered_map<std::string_view, size_t> nextAt;
    nextAt.reserve(next.size());
    for (size_t i = 0; i < next.size(); ++i)
        if (!nextAt.emplace(next[i].id, i).second)
            return false;
    std::unordered_set<std::string_view> shownIds;
    shownIds.reserve(shownMessages.size());
    std::optional<size_t> lastKept;
    for (const auto &message : shownMessages) {
        if (!shownIds.insert(message.id).second)
            return false;
        const auto found = nextAt.find(message.id);
        if (found == nextAt.end())
            continue;
        // Kept messages must have rising positions in the new list. Shown A B C against new A C B
        // gives 0, 2, 1, and the step from 2 to 1 ends the attempt.
        if (lastKept && found->second <= *lastKept)
            return false;
        lastKept = found->second;
    }

    // Removed runs from the end, so that the indexes still to visit stay where they are.
    for (int last = rowCount() - 1; last >= 0;) {
        if (nextAt.count(shownMessages[static_cast<size_t>(last)].id)) {
            --last;
            continue;
        }
        // Widens the run down to the first neighbour that is also gone. Shown A B C D with new A D
        // E keeps D, then removes rows 1 to 2 in one step and goes on at row 0.
        int first = last;
        while (first > 0 && !nextAt.count(shownMessages[static_cast<size_t>(first - 1)].id))
            --first;
        beginRemoveRows({}, first, last);
        shownMessages.erase(shownMessages.begin() + first, shownMessages.begin() + last + 1);
        rows.erase(rows.begin() + first, rows.begin() + last + 1);
        endRemoveRows();
        last = first - 1;
    }
    // What is left is kept, in the new list's order: every mismatch on the way is a run of new messages.
    size_t row = 0;
    while (row < next.size()) {
        if (row < shownMessages.size() && shownMessages[row].id == next[row].id) {
            // The loading mark is not part of the message, so a change of pending id has to be
            // detected separately or the row would keep its old mark.
            const bool wasPending = !shownPendingId.isEmpty() && rows[row].messageId == shownPendingId;
            const bool isPending = !pendingMessageId.isEmpty() && rows[row].messageId == pendingMessageId;
            if (!(shownMessages[row] == next[row]) || wasPending != isPending) {
                shownMessages[row] = next[row];
                rows[row] = MakeRow(next[row], pendingMessageId);
                const QModelIndex changed = index(static_cast<int>(row));
                emit dataChanged(changed, changed);
            }
            ++row;
            continue;
        }
        // The run ends at the next kept message, or with the list.
        const std::string *kept = row < shownMessages.size() ? &shownMessages[row].id : nullptr;
        // Shown C D with new A B C D: at row 0 the next kept message is C, so `end` stops at 2 and
        // rows 0 to 1 are inserted. The run is never empty, because a match at `row` was handled
        // above.
        size_t end = row;
        while (end < next.size() && !(kept && next[end].id == *kept))
            ++end;
        beginInsertRows({}, static_cast<int>(row), static_cast<int>(end) - 1);
        std::vector<Row> added;
        added.reserve(end - row);
        for (size_t i = row; i < end; ++i)
            added.push_back(MakeRow(next[i], pendingMessageId));
        // From here `kept` may dangle, as the insertion can move the strings it points to; it is
        // not used again before the next pass sets it anew.
        shownMessages.insert(shownMessages.begin() + static_cast<std::ptrdiff_t>(row), next.begin() + row,
                             next.begin() + end);
        rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(row), std::make_move_iterator(added.begin()),
                    std::make_move_iterator(added.end()));
        endInsertRows();
        // Continues at the kept message that ended the run, which now sits at this index and is
        // compared like any other.
        row = end;
    }
    shownPendingId = pendingMessageId;
    return true;
}

void ChatListModel::UpdateChatList(const Messages &messages, const QString &pendingMessageId, bool nextPageAvailable)
{
    // The rows are settled before any of the signals below, so a handler that reads the list or
    // the row count finds the new state.
    if (!UpdateRowsInPlace(messages, pendingMessageId))
        ResetRows(messages, pendingMessageId);
    rowsBuilt = true;
    if (nextPageAvailable != isNextPageAvailable) {
        isNextPageAvailable = nextPageAvailable;
        emit NextPageAvailableChanged();
    }
    emit ChatListChanged();
    if (scrollPending) {
        // Cleared before the signal, so an update started by a handler does not ask for the same
        // scroll again. It comes last, when the rows to scroll to exist.
        scrollPending = false;
        emit ScrollRequestChanged();
    }
}

void ChatListModel::SetMessagesCount(int count)
{
    // The count is the total from the service's page info, not rowCount(), so it can change while
    // the rows stay the same.
    if (count == messagesCount)
        return;
    messagesCount = count;
    emit MessagesCountChanged();
}
