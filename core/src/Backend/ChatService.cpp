/*
 * Keeps the chat of one room as the views see it: the loaded messages, sorted by time, and apart
 * from them the messages that could not be sent yet. Requests run through Async::Run, and their
 * answers come back on this object's thread, where they are merged under the mutex and announced
 * as one ChatsUpdated signal. RequestNextPage loads the history backwards and starts a timer,
 * whose polls fetch what changed since the last known revision and retry what failed. The mutex is
 * released before each signal and before each request, since handlers and slots take it again.
 */
#include "Corvanta/Backend/ChatService.h"

#include "Backend/ChatBackend.h"
#include "Backend/ChatExport.h"
#include "Corvanta/Async.h"
#include "Corvanta/Backend/AccountService.h"
#include "Corvanta/Backend/ModerationService.h"
#include "Corvanta/Exceptions.h"
#include "Corvanta/RecordingManager.h"

#include <QTimer>
#include <QUuid>

#include <algorithm>

namespace Corvanta::Backend {
namespace {

// The limit passed to GetChatPage for each page of history.
constexpr int PageSize = 50;
// Often enough that what another client writes shows within a second.
constexpr int WatchIntervalMs = 400;
// How many watches pass between two tries of what failed: a page that could not be read, a message
// that could not be stored or sent.
constexpr int RetryEveryWatches = 5;

// The id decides between messages of the same time, so that their order does not depend on which
// arrived first: with equal times, "a1" stands before "b2".
bool IsOlder(const ChatMessageEntity &left, const ChatMessageEntity &right)
{
    return left.createdAt != right.createdAt ? left.createdAt < right.createdAt : left.id < right.id;
}

// Gives end() for an unknown id. The iterator holds only until the list is next inserted into or
// erased from, so it is used under the same lock that it was found under.
auto FindById(std::vector<ChatMessageEntity> &messages, const std::string &id)
{
    return std::find_if(messages.begin(), messages.end(), [&](const auto &message) { return message.id == id; });
}

// Places a message by its time; true when the list changed.
bool Merge(std::vector<ChatMessageEntity> &messages, const ChatMessageEntity &message)
{
    // The id alone decides whether a message is already held, so an edited message takes the place
    // of its earlier text instead of showing twice.
    const auto found = FindById(messages, message.id);
    if (found != messages.end()) {
        // An answer that repeats what is held counts as no change, which spares the views an
        // update and keeps totals from being counted up twice.
        if (*found == message)
            return false;
        *found = message;
        return true;
    }
    // The binary search needs a list already sorted by IsOlder, so whatever adds to the list has
    // to come through here.
    messages.insert(std::upper_bound(messages.begin(), messages.end(), message, IsOlder), message);
    return true;
}

// Read anew for each request instead of being kept, so that a sign-in or sign-out counts from the
// next request on. Empty when nobody is signed in.
std::optional<AccountInfoEntity> SignedIn()
{
    return AccountService::Instance()->GetAccountInfo();
}

} // namespace

// A given backend is used as it is; without one, the room's id chooses it. this->roomId is the
// member, because the parameter of that name has been moved from by then; the class must therefore
// declare roomId before backend.
ChatService::ChatService(std::string roomId, std::string roomHash, std::shared_ptr<ModerationService> moderation,
                         std::shared_ptr<RecordingManagerInterface> recording, std::shared_ptr<ChatBackend> backend)
    : roomId(std::move(roomId)), roomHash(std::move(roomHash)), moderation(std::move(moderation)),
      recording(std::move(recording)), backend(backend ? std::move(backend) : ChatBackendForRoom(this->roomId))
{
}

ChatService::~ChatService() = default;

// What the views are shown: the loaded messages with the waiting ones placed among them by time.
// The caller holds the mutex. Works on a copy, so that waiting messages never get into the loaded
// list.
ChatService::Messages ChatService::ListLocked() const
{
    Messages list = messages;
    // A message that is both loaded and waiting, such as one that a poll brought although its
    // sending seemed to fail, is shown once, as loaded.
    for (const auto &[id, waiting] : unsent)
        if (FindById(list, id) == list.end())
            list.insert(std::upper_bound(list.begin(), list.end(), waiting.message, IsOlder), waiting.message);
    return list;
}

ChatService::Messages ChatService::GetAvailableMessages() const
{
    std::lock_guard lock(mutex);
    return ListLocked();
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

std::string ChatService::GetHistoryError() const
{
    std::lock_guard lock(mutex);
    return historyError;
}

// Answers at once with what is known, 0 until the backend has told the time. A view calls again
// after RecordingAgentJoinTimeChanged to get the real value.
std::int64_t ChatService::GetRecordingAgentJoinTime(const std::string &recordingSessionId, bool)
{
    {
        std::lock_guard lock(mutex);
        const auto known = agentJoinTimes.find(recordingSessionId);
        if (known != agentJoinTimes.end())
            return known->second;
        // The zero marks the session as asked for, so that a view that calls repeatedly does not
        // start a request each time.
        agentJoinTimes[recordingSessionId] = 0;
    }
    // The values are copied into the request, so it does not touch this object while it runs.
    const auto asked = Async::Run([backend = backend, room = roomId, recordingSessionId] {
        return backend->GetRecordingAgentJoinTime(room, recordingSessionId);
    });
    Async::ThenOnThreadOf(this, asked, [this, recordingSessionId](std::int64_t joinTime) {
        {
            std::lock_guard lock(mutex);
            agentJoinTimes[recordingSessionId] = joinTime;
        }
        // An answer that is already there continues within this call, which a view may be making while it
        // evaluates what it shows: the news waits for the next turn of the event loop.
        if (joinTime != 0)
            QMetaObject::invokeMethod(this, &ChatService::RecordingAgentJoinTimeChanged, Qt::QueuedConnection);
    });
    return 0;
}

// Loads the page before the oldest loaded message, or the first page when nothing is loaded. Call
// it on this object's thread, since it may create the timer.
QFuture<ChatService::Messages> ChatService::RequestNextPage()
{
    // Comes before the request, so that polling runs, and retries the page, even when this first
    // read fails.
    StartWatching();
    // Stays at its defaults while nothing is loaded, which is how the backend is asked for the
    // first page.
    ChatMessageEntity oldest;
    {
        std::lock_guard lock(mutex);
        if (!messages.empty())
            oldest = messages.front();
    }
    const auto requested = Async::Run(
        [backend = backend, room = roomId, oldest] { return backend->GetChatPage(room, oldest, PageSize); });
    return Async::ThenOnThreadOf(this, requested,
                                 [this](const ChatPageRecord &record) {
                                     // A page that could be read ends the error of an earlier try.
                                     SetHistoryError({});
                                     ApplyPage(record);
                                     return GetAvailableMessages();
                                 })
        .onFailed(this, [this](const std::exception &failure) -> Messages {
            // The error is kept for GetHistoryError and also thrown on, so that the caller's own
            // future fails too.
            SetHistoryError(failure.what());
            throw;
        });
}

// Builds the message completely before sending it. Its id and time are fixed here, so that each
// later try sends the same message and not another one.
QFuture<ChatService::Messages> ChatService::NewMessage(const std::string &content)
{
    const auto account = SignedIn();
    ChatMessageEntity draft;
    draft.id = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    draft.userId = backend->LocalAuthorId(account);
    draft.displayName = account ? account->displayName : std::string();
    draft.content = content;
    draft.createdAt = QDateTime::currentDateTime();
    // Shows as not sent if the draft has to wait; the message that the backend answers with
    // replaces the draft on success.
    draft.notSent = true;
    return Post(draft, true);
}

// The user's own retry, which also works for messages that the service refused and that are no
// longer tried by themselves. For an id that is not waiting, it answers with the current list and
// sends nothing.
QFuture<ChatService::Messages> ChatService::SendAgain(const std::string &messageId)
{
    ChatMessageEntity draft;
    {
        std::lock_guard lock(mutex);
        const auto found = unsent.find(messageId);
        if (found == unsent.end())
            return Async::MakeReadyFuture(ListLocked());
        draft = found->second.message;
    }
    return Post(draft, false);
}

// Sends one draft. On success it moves from the waiting messages to the loaded ones; on failure it
// waits, and the returned future fails. `firstAttempt` tells a new message from a repeated one,
// which must already be waiting to be kept.
QFuture<ChatService::Messages> ChatService::Post(const ChatMessageEntity &draft, bool firstAttempt)
{
    const auto posted = Async::Run([backend = backend, account = SignedIn(), room = roomId, draft] {
        return backend->PostChatMessage(account, room, draft);
    });
    return Async::ThenOnThreadOf(this, posted,
                                 [this, id = draft.id](const ChatMessageEntity &message) {
                                     {
                                         std::lock_guard lock(mutex);
                                         unsent.erase(id);
                                         // A poll may have brought the message before this answer.
                                         // It is then already in the list and in the total, and is
                                         // not counted again.
                                         if (Merge(messages, message))
                                             ++page.totalMessages;
                                     }
                                     Announce(false);
                                     return GetAvailableMessages();
                                 })
        .onFailed(this, [this, draft, firstAttempt](const std::exception &failure) -> Messages {
            // A service that refused the message (a status below 500) would refuse it again: the user decides.
            const auto *http = dynamic_cast<const HTTP::Exception *>(&failure);
            // Zero stands for a failure without an HTTP status. So 403 leaves the message to the
            // user, while 503 or 0 lets SendUnsentAgain try it again.
            const int status = http ? http->GetHttpStatusCode() : 0;
            const bool byItself = status == 0 || status >= 500;
            // A message tried again stays while it waits; one the user deleted meanwhile is not brought back.
            bool kept = false;
            {
                std::lock_guard lock(mutex);
                // Keeps the text that waits rather than the draft that was sent, so an edit made
                // during the try is not lost. The current watch is noted, from which the pause
                // before the next try counts.
                if (const auto waiting = unsent.find(draft.id); waiting != unsent.end())
                    waiting->second = Unsent{waiting->second.message, byItself, watchTicks};
                else if (firstAttempt && FindById(messages, draft.id) == messages.end())
                    kept = unsent.emplace(draft.id, Unsent{draft, byItself, watchTicks}).second;
            }
            if (kept)
                Announce(false);
            throw;
        });
}

// A waiting message is changed here without a request; any other is edited by the backend, and the
// list changes only once that has answered.
QFuture<ChatService::Messages> ChatService::UpdateMessage(const std::string &messageId, const std::string &content)
{
    bool waiting = false;
    {
        // A message not sent yet is changed where it waits.
        std::lock_guard lock(mutex);
        if (const auto found = unsent.find(messageId); found != unsent.end()) {
            found->second.message.content = content;
            waiting = true;
        }
    }
    if (waiting) {
        Announce(false);
        return Async::MakeReadyFuture(GetAvailableMessages());
    }
    const auto edited = Async::Run([backend = backend, account = SignedIn(), room = roomId, messageId, content] {
        return backend->EditChatMessage(account, room, messageId, content);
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

// A message that still waits is dropped here without a request. Any other leaves the list only
// after the backend has deleted it, so a failed deletion leaves it shown.
QFuture<ChatService::Messages> ChatService::DeleteMessage(const std::string &messageId)
{
    bool wasUnsent = false;
    {
        std::lock_guard lock(mutex);
        wasUnsent = unsent.erase(messageId) > 0;
    }
    if (wasUnsent) {
        Announce(false);
        return Async::MakeReadyFuture(GetAvailableMessages());
    }
    const auto deleted = Async::Run([backend = backend, account = SignedIn(), room = roomId, messageId] {
        backend->DeleteChatMessage(account, room, messageId);
    });
    return Async::ThenOnThreadOf(this, deleted, [this, messageId] {
        {
            std::lock_guard lock(mutex);
            const auto found = FindById(messages, messageId);
            // A poll may have removed the message first and set the new total; the total is then
            // not lowered a second time.
            if (found != messages.end()) {
                messages.erase(found);
                page.totalMessages = std::max(0, page.totalMessages - 1);
            }
        }
        Announce(false);
        return GetAvailableMessages();
    });
}

// Empties the list only after the backend has cleared the room. The waiting messages go too, or
// the next retry would send them into the cleared room.
QFuture<ChatService::Messages> ChatService::ClearChat()
{
    const auto cleared = Async::Run(
        [backend = backend, account = SignedIn(), room = roomId] { backend->ClearChat(account, room); });
    return Async::ThenOnThreadOf(this, cleared, [this] {
        {
            std::lock_guard lock(mutex);
            messages.clear();
            unsent.clear();
            // Nothing older is left to load, so the views stop offering another page.
            nextPageAvailable = false;
            page.totalMessages = 0;
        }
        Announce(false);
        return GetAvailableMessages();
    });
}

// Both days count in full: with the same date twice, the export covers that day from its start to
// its end. It reads from the backend, not from the loaded pages, so it does not depend on how far
// the user has scrolled.
QFuture<QString> ChatService::DownloadChatsCsv(QDate first, QDate last)
{
    return Async::Run([backend = backend, room = roomId, first, last] {
        return ChatExport::Csv(backend->GetChatMessagesBetween(room, first.startOfDay(), last.endOfDay()));
    });
}

QFuture<QString> ChatService::DownloadChatsTxt(QDate first, QDate last)
{
    return Async::Run([backend = backend, room = roomId, first, last] {
        return ChatExport::Text(backend->GetChatMessagesBetween(room, first.startOfDay(), last.endOfDay()));
    });
}

// Hands the message to the backend for this room. The loaded list is not touched here.
void ChatService::HandleRoomMessage(const RoomMessage &message)
{
    backend->ReceiveRoomMessage(roomId, message);
}

void ChatService::SetHistoryError(const std::string &error)
{
    {
        std::lock_guard lock(mutex);
        // The same error again sends no signal, so that retries every few seconds do not disturb
        // the views.
        if (historyError == error)
            return;
        historyError = error;
    }
    emit HistoryErrorChanged();
}

// Takes in one page of history. Merging by id lets a page overlap with what is already loaded.
void ChatService::ApplyPage(const ChatPageRecord &record)
{
    bool lostHistory = false;
    {
        std::lock_guard lock(mutex);
        // Once set, the mark stays for the life of this object, so HistoryUnreadable is emitted
        // once at most.
        lostHistory = record.historyUnreadable && !historyUnreadable;
        historyUnreadable = historyUnreadable || record.historyUnreadable;
        for (const auto &message : record.messages)
            Merge(messages, message);
        nextPageAvailable = record.olderAvailable;
        page.totalMessages = record.totalMessages;
        // Only the first page sets the revision. If 10 is held and an older page comes with 14, 10
        // stays, because the changes from 11 to 14 to messages loaded earlier still have to be
        // fetched.
        if (revision < 0)
            revision = record.revision;
    }
    if (lostHistory)
        emit HistoryUnreadable();
    Announce(false);
}

// Takes in what a poll found. `unread` is set only by messages that are new here and written by
// someone else; edits and deletions update the views without counting.
void ChatService::ApplyChanges(const ChatChangesRecord &changes, const std::string &localUserId)
{
    bool changed = false;
    bool unread = false;
    {
        std::lock_guard lock(mutex);
        for (const auto &message : changes.changed) {
            const auto found = FindById(messages, message.id);
            // A valid deletion time marks a tombstone: the message is taken out if it is loaded,
            // and otherwise ignored.
            if (message.deletedAt.isValid()) {
                if (found != messages.end()) {
                    messages.erase(found);
                    changed = true;
                }
                continue;
            }
            // Must be read before Merge, which adds the message and may make `found` invalid.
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
        // Never goes back, so an answer with a lower revision cannot cause old changes to be
        // fetched again.
        revision = std::max(revision, changes.revision);
        if (page.totalMessages != changes.totalMessages) {
            page.totalMessages = changes.totalMessages;
            changed = true;
        }
    }
    if (changed)
        Announce(unread);
}

// Sends the whole state to the views. It is copied under the lock and emitted after it, so that a
// slot may call the getters, which take the mutex. Callers must have released the mutex as well.
void ChatService::Announce(bool countsAsUnread)
{
    Messages list;
    bool older = false;
    PageEntity record;
    {
        std::lock_guard lock(mutex);
        list = ListLocked();
        older = nextPageAvailable;
        record = page;
    }
    emit ChatsUpdated(list, older, record, countsAsUnread);
}

void ChatService::StartWatching()
{
    // Each page request comes through here, but there is only ever one timer. As a child of this
    // object, it ends with it.
    if (watch)
        return;
    watch = new QTimer(this);
    watch->setInterval(WatchIntervalMs);
    connect(watch, &QTimer::timeout, this, &ChatService::Poll);
    watch->start();
}

void ChatService::Poll()
{
    // True at each fifth watch, every two seconds at 400 ms. Ticks count even while an earlier
    // poll is unanswered, because the pauses of waiting messages are measured in them.
    const bool retryDue = ++watchTicks % RetryEveryWatches == 0;
    if (retryDue) {
        SendUnsentAgain();
        bool unread = false;
        {
            // A negative revision means that no page has been read yet, so there is nothing to ask
            // changes against.
            std::lock_guard lock(mutex);
            unread = revision < 0;
        }
        if (unread && !pageRetryPending) {
            pageRetryPending = true;
            // Its failure is the history's error, which the caller of the first page has seen.
            Async::ThenOnThreadOf(this, RequestNextPage(), [this](const Messages &) { pageRetryPending = false; })
                .onFailed(this, [this] { pageRetryPending = false; });
        }
    }
    // One poll at a time: a slow backend gets no queue of requests. Both outcomes below reset the
    // flag, or polling would stop for good.
    if (pollPending)
        return;
    pollPending = true;
    std::int64_t since = 0;
    {
        std::lock_guard lock(mutex);
        since = revision;
    }
    const std::string localUserId = backend->LocalAuthorId(SignedIn());
    // The room is followed even before the first page is read; changes are asked for only once a
    // revision is known.
    const auto asked = Async::Run([backend = backend, room = roomId, since]() -> std::optional<ChatChangesRecord> {
        backend->FollowRoom(room);
        if (since < 0)
            return std::nullopt;
        return backend->GetChatChanges(room, since);
    });
    Async::ThenOnThreadOf(this, asked, [this, localUserId](const std::optional<ChatChangesRecord> &changes) {
        pollPending = false;
        if (changes)
            ApplyChanges(*changes, localUserId);
    }).onFailed(this, [this] { pollPending = false; });
}

// One message at a time, the oldest first, so that they reach the room in the order they were written.
void ChatService::SendUnsentAgain()
{
    ChatMessageEntity oldest;
    {
        std::lock_guard lock(mutex);
        // Each success starts the next message from its own handler, so this flag keeps a tick of
        // the timer from starting a second chain beside it.
        if (resendPending)
            return;
        const Unsent *first = nullptr;
        // Picks the oldest message that may be retried and has paused long enough. One that failed
        // at watch 12 is passed over at 15 (3 watches) and taken at 20 (8 watches).
        for (const auto &[id, waiting] : unsent)
            if (waiting.byItself && watchTicks - waiting.failedAtWatch >= RetryEveryWatches &&
                (!first || IsOlder(waiting.message, first->message)))
                first = &waiting;
        if (!first)
            return;
        // Copied while locked, since `first` points into the waiting messages, which may change
        // once the mutex is free.
        oldest = first->message;
        resendPending = true;
    }
    // Success goes on to the next message at once. A failure ends the chain until a later tick, so
    // an unreachable service is not asked for every waiting message in turn.
    Async::ThenOnThreadOf(this, Post(oldest, false), [this](const Messages &) {
        resendPending = false;
        SendUnsentAgain();
    }).onFailed(this, [this] { resendPending = false; });
}

} // namespace Corvanta::Backend
