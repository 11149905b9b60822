#include "Corvanta/Backend/ChatService.h"

#include "Backend/ChatBackend.h"
#include "Backend/ChatExport.h"
#include "Corvanta/Async.h"
#include "Corvanta/Backend/AccountService.h"
#include "Corvanta/Backend/ModerationService.h"
#include "Corvanta/RecordingManager.h"

#include <QTimer>

#include <algorithm>

namespace Corvanta::Backend {
namespace {

constexpr int PageSize = 50;
// Often enough that what another client writes shows within a second.
constexpr int WatchIntervalMs = 400;

bool IsOlder(const ChatMessageEntity &left, const ChatMessageEntity &right)
{
    return left.createdAt != right.createdAt ? left.createdAt < right.createdAt : left.id < right.id;
}

auto FindById(std::vector<ChatMessageEntity> &messages, const std::string &id)
{
    return std::find_if(messages.begin(), messages.end(), [&](const auto &message) { return message.id == id; });
}

// Places a message by its time; true when the list changed.
bool Merge(std::vector<ChatMessageEntity> &messages, const ChatMessageEntity &message)
{
    const auto found = FindById(messages, message.id);
    if (found != messages.end()) {
        if (*found == message)
            return false;
        *found = message;
        return true;
    }
    messages.insert(std::upper_bound(messages.begin(), messages.end(), message, IsOlder), message);
    return true;
}

std::string SignedInUserId()
{
    const auto account = AccountService::Instance()->GetAccountInfo();
    return account ? account->userId : std::string();
}

} // namespace

ChatService::ChatService(std::string roomId, std::string roomHash, std::shared_ptr<ModerationService> moderation,
                         std::shared_ptr<RecordingManagerInterface> recording)
    : roomId(std::move(roomId)), roomHash(std::move(roomHash)), moderation(std::move(moderation)),
      recording(std::move(recording))
{
}

ChatService::~ChatService() = default;

ChatService::Messages ChatService::GetAvailableMessages() const
{
    std::lock_guard lock(mutex);
    return messages;
}

bool ChatService::GetNextPageAvailable() const
{
    std::lock_guard lock(mutex);
    return nextPageAvailable;
}

PageEntity ChatService::GetPageInfo() const
{
    std::lock_guard lock(mutex);
    return page;
}

bool ChatService::IsHistoryUnreadable() const
{
    std::lock_guard lock(mutex);
    return historyUnreadable;
}

std::int64_t ChatService::GetRecordingAgentJoinTime(const std::string &recordingSessionId, bool)
{
    {
        std::lock_guard lock(mutex);
        const auto known = agentJoinTimes.find(recordingSessionId);
        if (known != agentJoinTimes.end())
            return known->second;
        agentJoinTimes[recordingSessionId] = 0;
    }
    const auto asked = Async::Run([room = roomId, recordingSessionId] {
        return GetChatBackend().GetRecordingAgentJoinTime(room, recordingSessionId);
    });
    Async::ThenOnThreadOf(this, asked, [this, recordingSessionId](std::int64_t joinTime) {
        {
            std::lock_guard lock(mutex);
            agentJoinTimes[recordingSessionId] = joinTime;
        }
        if (joinTime != 0)
            emit RecordingAgentJoinTimeChanged();
    });
    return 0;
}

QFuture<ChatService::Messages> ChatService::RequestNextPage()
{
    ChatMessageEntity oldest;
    {
        std::lock_guard lock(mutex);
        if (!messages.empty())
            oldest = messages.front();
    }
    const auto requested =
        Async::Run([room = roomId, oldest] { return GetChatBackend().GetChatPage(room, oldest, PageSize); });
    return Async::ThenOnThreadOf(this, requested, [this](const ChatPageRecord &record) {
        ApplyPage(record);
        return GetAvailableMessages();
    });
}

QFuture<ChatService::Messages> ChatService::NewMessage(const std::string &content)
{
    const auto account = AccountService::Instance()->GetAccountInfo();
    const auto posted = Async::Run(
        [room = roomId, account, content] { return GetChatBackend().PostChatMessage(account, room, content); });
    return Async::ThenOnThreadOf(this, posted, [this](const ChatMessageEntity &message) {
        {
            std::lock_guard lock(mutex);
            if (Merge(messages, message))
                ++page.totalMessages;
        }
        Announce(false);
        return GetAvailableMessages();
    });
}

QFuture<ChatService::Messages> ChatService::UpdateMessage(const std::string &messageId, const std::string &content)
{
    const auto account = AccountService::Instance()->GetAccountInfo();
    const auto edited = Async::Run([room = roomId, account, messageId, content] {
        return GetChatBackend().EditChatMessage(account, room, messageId, content);
    });
    return Async::ThenOnThreadOf(this, edited, [this](const ChatMessageEntity &message) {
        {
            std::lock_guard lock(mutex);
            Merge(messages, message);
        }
        Announce(false);
        return GetAvailableMessages();
    });
}

QFuture<ChatService::Messages> ChatService::DeleteMessage(const std::string &messageId)
{
    const auto account = AccountService::Instance()->GetAccountInfo();
    const auto deleted = Async::Run(
        [room = roomId, account, messageId] { GetChatBackend().DeleteChatMessage(account, room, messageId); });
    return Async::ThenOnThreadOf(this, deleted, [this, messageId] {
        {
            std::lock_guard lock(mutex);
            const auto found = FindById(messages, messageId);
            if (found != messages.end()) {
                messages.erase(found);
                page.totalMessages = std::max(0, page.totalMessages - 1);
            }
        }
        Announce(false);
        return GetAvailableMessages();
    });
}

QFuture<ChatService::Messages> ChatService::ClearChat()
{
    const auto account = AccountService::Instance()->GetAccountInfo();
    const auto cleared = Async::Run([room = roomId, account] { GetChatBackend().ClearChat(account, room); });
    return Async::ThenOnThreadOf(this, cleared, [this] {
        {
            std::lock_guard lock(mutex);
            messages.clear();
            nextPageAvailable = false;
            page.totalMessages = 0;
        }
        Announce(false);
        return GetAvailableMessages();
    });
}

QFuture<QString> ChatService::DownloadChatsCsv(QDate first, QDate last)
{
    return Async::Run([room = roomId, first, last] {
        return ChatExport::Csv(GetChatBackend().GetChatMessagesBetween(room, first.startOfDay(), last.endOfDay()));
    });
}

QFuture<QString> ChatService::DownloadChatsTxt(QDate first, QDate last)
{
    return Async::Run([room = roomId, first, last] {
        return ChatExport::Text(GetChatBackend().GetChatMessagesBetween(room, first.startOfDay(), last.endOfDay()));
    });
}

void ChatService::ApplyPage(const ChatPageRecord &record)
{
    bool firstPage = false;
    bool lostHistory = false;
    {
        std::lock_guard lock(mutex);
        lostHistory = record.historyUnreadable && !historyUnreadable;
        historyUnreadable = historyUnreadable || record.historyUnreadable;
        for (const auto &message : record.messages)
            Merge(messages, message);
        nextPageAvailable = record.olderAvailable;
        page.totalMessages = record.totalMessages;
        if (revision < 0) {
            revision = record.revision;
            firstPage = true;
        }
    }
    if (firstPage)
        StartWatching();
    if (lostHistory)
        emit HistoryUnreadable();
    Announce(false);
}

void ChatService::ApplyChanges(const ChatChangesRecord &changes, const std::string &localUserId)
{
    bool changed = false;
    bool unread = false;
    {
        std::lock_guard lock(mutex);
        for (const auto &message : changes.changed) {
            const auto found = FindById(messages, message.id);
            if (message.deletedAt.isValid()) {
                if (found != messages.end()) {
                    messages.erase(found);
                    changed = true;
                }
                continue;
            }
            const bool isNew = found == messages.end();
            // A change to a message of a page not loaded yet arrives with that page.
            if (isNew && nextPageAvailable && !messages.empty() && IsOlder(message, messages.front()))
                continue;
            if (Merge(messages, message)) {
                changed = true;
                unread = unread || (isNew && message.userId != localUserId);
            }
        }
        // The newest loaded page stays complete when a clear emptied the room.
        if (changes.totalMessages == 0)
            nextPageAvailable = false;
        revision = std::max(revision, changes.revision);
        if (page.totalMessages != changes.totalMessages) {
            page.totalMessages = changes.totalMessages;
            changed = true;
        }
    }
    if (changed)
        Announce(unread);
}

void ChatService::Announce(bool countsAsUnread)
{
    Messages list;
    bool older = false;
    PageEntity record;
    {
        std::lock_guard lock(mutex);
        list = messages;
        older = nextPageAvailable;
        record = page;
    }
    emit ChatsUpdated(list, older, record, countsAsUnread);
}

void ChatService::StartWatching()
{
    if (watch)
        return;
    watch = new QTimer(this);
    watch->setInterval(WatchIntervalMs);
    connect(watch, &QTimer::timeout, this, &ChatService::Poll);
    watch->start();
}

void ChatService::Poll()
{
    if (pollPending)
        return;
    pollPending = true;
    std::int64_t since = 0;
    {
        std::lock_guard lock(mutex);
        since = revision;
    }
    const std::string localUserId = SignedInUserId();
    const auto asked = Async::Run([room = roomId, since] { return GetChatBackend().GetChatChanges(room, since); });
    Async::ThenOnThreadOf(this, asked, [this, localUserId](const ChatChangesRecord &changes) {
        pollPending = false;
        ApplyChanges(changes, localUserId);
    }).onFailed(this, [this] { pollPending = false; });
}

} // namespace Corvanta::Backend
