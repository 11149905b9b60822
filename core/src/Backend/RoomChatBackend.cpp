/*
 * Keeps a room's chat in a history store and shares it with the other members through room
 * messages. Local posts, edits and deletions are stored first and then sent, or queued until the
 * link takes them. ReceiveRoomMessage only records what arrives; FollowRoom, which has to be
 * called repeatedly, flushes the queue, merges the arrivals, answers history requests and compares
 * digests to find what is lacking. The bookkeeping these calls share lies under mutex, while
 * sendMutex keeps outgoing chunks in order and is taken first where both are needed.
 */
#include "Backend/RoomChatBackend.h"

#include "Corvanta/DataChannelMessage.h"
#include "Corvanta/Exceptions.h"
#include "Corvanta/Logger.h"

#include <algorithm>

namespace Corvanta::Backend {
namespace {

constexpr auto RoomChatCategory = "Chat";
// A peer that floods the channel cannot make this client keep more than this of what waits to be stored.
constexpr size_t MaxWaitingArrivals = 20000;

// The form in which a message travels, reversed by EntityOf. It carries no display name, which the
// receiver takes from its own member list, and 0 for an update or deletion that never happened.
ChatMessageState StateOf(const ChatMessageEntity &message)
{
    ChatMessageState state;
    state.id = message.id;
    state.userId = message.userId;
    state.createdAtMs = message.createdAt.toMSecsSinceEpoch();
    state.updatedAtMs = message.updatedAt.isValid() ? message.updatedAt.toMSecsSinceEpoch() : 0;
    state.deletedAtMs = message.deletedAt.isValid() ? message.deletedAt.toMSecsSinceEpoch() : 0;
    // A deletion travels without its text: the others learn that the message is gone, not what it
    // said.
    if (!message.deletedAt.isValid())
        state.content = message.content;
    return state;
}

// 0 means "not set" and becomes an invalid QDateTime rather than the first moment of 1970; StateOf
// tests isValid() to get the 0 back.
QDateTime TimeOf(int64_t milliseconds)
{
    return milliseconds == 0 ? QDateTime() : QDateTime::fromMSecsSinceEpoch(milliseconds);
}

ChatMessageEntity EntityOf(const ChatMessageState &state, const std::string &displayName)
{
    ChatMessageEntity message;
    message.id = state.id;
    message.userId = state.userId;
    message.displayName = displayName;
    message.content = state.content;
    message.createdAt = TimeOf(state.createdAtMs);
    message.updatedAt = TimeOf(state.updatedAtMs);
    message.deletedAt = TimeOf(state.deletedAtMs);
    return message;
}

// The most one data-channel message may hold on its way through the server.
constexpr size_t MaxSentBytes = 240 * 1024;

// Refused before it is kept: a text the others would drop, or one no channel takes, would wait for ever
// and hold back what is written after it.
void RefuseLongText(const std::string &content)
{
    // Ids of the greatest length take the place of the real ones, so a text that passes here also
    // fits with shorter ids. The encoded message is measured too, since it is larger than the text
    // alone.
    ChatMessageState state;
    state.id = std::string(MaxChatIdBytes, 'x');
    state.userId = std::string(MaxChatIdBytes, 'x');
    state.content = content;
    state.createdAtMs = 1;
    if (content.size() > MaxChatContentBytes || RoomMessages::ChatMessages({state}).size() > MaxSentBytes)
        throw Exception("This message is too long to send in this room", "40000", 400);
}

} // namespace

RoomChatBackend::RoomChatBackend(std::string historyKey, RoomChatLink link, ChatHistoryStore store)
    : historyKey(std::move(historyKey)), link(std::move(link)), store(std::move(store))
{
}

// The account's id counts only until the room has first named the local member. An empty result
// means that neither is known, which AuthorOrFail turns into a 401.
std::string RoomChatBackend::LocalAuthorId(const OptionalAccount &account) const
{
    // Between two connections the room names nobody: the chat goes on as the member it last named.
    const std::string member = link.localUserId();
    std::lock_guard lock(mutex);
    if (!member.empty())
        knownLocalUserId = member;
    return !knownLocalUserId.empty() ? knownLocalUserId : ChatBackend::LocalAuthorId(account);
}

std::string RoomChatBackend::AuthorOrFail(const OptionalAccount &account) const
{
    std::string author = LocalAuthorId(account);
    if (author.empty())
        throw Exception("Not signed in", "40100", 401);
    return author;
}

// Whether a message still waits is known to this object's undelivered set, so the mark is set anew
// on messages read from the store. Takes mutex itself: the caller must not hold it.
ChatMessageEntity &RoomChatBackend::MarkDelivery(ChatMessageEntity &message) const
{
    std::lock_guard lock(mutex);
    message.notSent = undelivered.count(message.id) > 0;
    return message;
}

ChatPageRecord RoomChatBackend::GetChatPage(const std::string &, const ChatMessageEntity &before, int limit)
{
    auto page = store.Page(historyKey, before, limit);
    for (auto &message : page.messages)
        MarkDelivery(message);
    return page;
}

// Returns the store's changes and also the messages that SendWaiting got out since the last call.
// Sending those changed nothing in the store, so its revisions alone would never tell the caller
// that notSent has ended.
ChatChangesRecord RoomChatBackend::GetChatChanges(const std::string &, int64_t sinceRevision)
{
    std::set<std::string> sent;
    {
        std::lock_guard lock(mutex);
        sent = delivered;
    }
    auto changes = store.Changes(historyKey, sinceRevision);
    for (const std::string &id : sent) {
        const bool listed = std::any_of(changes.changed.begin(), changes.changed.end(),
                                        [&](const auto &message) { return message.id == id; });
        if (!listed)
            if (const auto message = store.Find(historyKey, id))
                changes.changed.push_back(*message);
    }
    {
        std::lock_guard lock(mutex);
        // Erased only after the store has answered, so that ids remain for the next call if it
        // throws. Only the copied ids go, because others may have been delivered meanwhile.
        for (const std::string &id : sent)
            delivered.erase(id);
    }
    for (auto &message : changes.changed)
        MarkDelivery(message);
    return changes;
}

// Stores the message before sending it, so one that cannot go out now is still in the history and
// is returned with notSent set.
ChatMessageEntity RoomChatBackend::PostChatMessage(const OptionalAccount &account, const std::string &,
                                                   const ChatMessageEntity &draft)
{
    RefuseLongText(draft.content);
    // The name the room shows for the local member, as the others' clients keep it.
    ChatAuthor author{AuthorOrFail(account), account ? account->displayName : draft.displayName};
    {
        std::lock_guard lock(mutex);
        // The room's name for the local member wins over the account's, and the last one seen
        // stays in use while the member list lacks it.
        for (const auto &member : link.members())
            if (member.userId == author.userId && !member.displayName.empty())
                knownLocalName = member.displayName;
        if (!knownLocalName.empty())
            author.displayName = knownLocalName;
    }
    // Kept at the time it was written, also when it reaches the history later.
    auto stored = store.Post(historyKey, author, draft.content, draft.id, draft.createdAt);
    Send({stored}, true);
    return MarkDelivery(stored);
}

ChatMessageEntity RoomChatBackend::EditChatMessage(const OptionalAccount &account, const std::string &,
                                                   const std::string &messageId, const std::string &content)
{
    RefuseLongText(content);
    auto edited = store.Edit(historyKey, AuthorOrFail(account), messageId, content);
    Send({edited}, true);
    return MarkDelivery(edited);
}

void RoomChatBackend::DeleteChatMessage(const OptionalAccount &account, const std::string &,
                                        const std::string &messageId)
{
    Send({store.Delete(historyKey, AuthorOrFail(account), messageId)}, true);
}

// The right to clear is checked before the store is touched. Receivers check it again for the
// sender in KeepArrivals, so they apply these deletions of others' messages only if they grant the
// right too.
void RoomChatBackend::ClearChat(const OptionalAccount &account, const std::string &)
{
    if (!link.mayClear(AuthorOrFail(account)))
        throw Exception("Only a room administrator may delete all chats", "40300", 403);
    Send(store.Clear(historyKey), true);
}

std::vector<ChatMessageEntity> RoomChatBackend::GetChatMessagesBetween(const std::string &, const QDateTime &from,
                                                                       const QDateTime &to)
{
    return store.Between(historyKey, from, to);
}

int64_t RoomChatBackend::GetRecordingAgentJoinTime(const std::string &, const std::string &)
{
    return 0;
}

// Packs the messages into chunks and sends them in the given order. With untilSent, a chunk the
// link does not take is queued and its ids are marked undelivered; without it, that chunk and the
// rest are given up.
void RoomChatBackend::Send(const std::vector<ChatMessageEntity> &messages, bool untilSent)
{
    std::vector<Outgoing> chunks;
    std::vector<ChatMessageState> states;
    Outgoing chunk;
    size_t bytes = 0;
    const auto close = [&] {
        if (states.empty())
            return;
        chunk.text = RoomMessages::ChatMessages(states);
        chunks.push_back(std::move(chunk));
        chunk = {};
        states.clear();
        bytes = 0;
    };
    for (const auto &message : messages) {
        auto state = StateOf(message);
        const size_t size = state.content.size() + state.id.size() + state.userId.size() + 96;
        // The size is an estimate made before encoding. A message that alone exceeds ChunkBytes
        // still goes out, in a chunk of its own, because close() does nothing while states is
        // empty.
        if (bytes + size > ChunkBytes)
            close();
        bytes += size;
        chunk.messageIds.push_back(message.id);
        states.push_back(std::move(state));
    }
    close();

    std::lock_guard order(sendMutex);
    for (auto &outgoing : chunks) {
        // While anything waits, new chunks line up behind it without being tried, so an edit
        // cannot overtake the message it changes.
        if (waiting.empty() && link.send(outgoing.text))
            continue;
        if (!untilSent)
            return;
        {
            std::lock_guard lock(mutex);
            undelivered.insert(outgoing.messageIds.begin(), outgoing.messageIds.end());
        }
        waiting.push_back(std::move(outgoing));
    }
}

void RoomChatBackend::SendWaiting()
{
    std::lock_guard order(sendMutex);
    // A chunk leaves the queue only after the link has taken it; the first refusal ends the round
    // and keeps the order.
    while (!waiting.empty() && link.send(waiting.front().text)) {
        const Outgoing sent = std::move(waiting.front());
        waiting.pop_front();
        std::lock_guard lock(mutex);
        for (const std::string &id : sent.messageIds) {
            // One id can be in several chunks: if a message was written and then edited offline,
            // sending the first chunk leaves it undelivered until the one with the edit has gone
            // too.
            const bool stillWaits = std::any_of(waiting.begin(), waiting.end(), [&](const Outgoing &later) {
                return std::find(later.messageIds.begin(), later.messageIds.end(), id) != later.messageIds.end();
            });
            if (!stillWaits && undelivered.erase(id))
                delivered.insert(id);
        }
    }
}

void RoomChatBackend::ReceiveRoomMessage(const std::string &, const RoomMessage &message)
{
    // Without a sender, neither the authorship check in KeepArrivals nor the digests, which are
    // kept by sender, have anything to go by.
    if (message.senderUserId.empty())
        return;
    const RoomMessage *parsed = &message;
    if (parsed->type == MessageTypes::ChatMessages) {
        auto states = ReadChatMessages(*parsed);
        std::lock_guard lock(mutex);
        for (auto &state : states) {
            // The limit ends the reading of this message, so the rest of its states are dropped
            // while those already queued stay.
            if (arrivals.size() >= MaxWaitingArrivals) {
                LOG(Logger::Warning, RoomChatCategory, "Dropping chat messages of %s: too many wait to be kept",
                    message.senderUserId.c_str());
                break;
            }
            arrivals.push_back({message.senderUserId, std::move(state)});
        }
    } else if (parsed->type == MessageTypes::ChatDigest) {
        if (const auto digest = ReadChatDigest(*parsed)) {
            std::lock_guard lock(mutex);
            digests[message.senderUserId] = *digest;
        }
    } else if (parsed->type == MessageTypes::ChatHistoryRequest) {
        const auto members = ReadChatHistoryRequest(*parsed);
        const std::string local = link.localUserId();
        // A request lists the members it asks, and a client that is not among them ignores it. The
        // flag lets several requests share one answer.
        if (!local.empty() && std::find(members.begin(), members.end(), local) != members.end()) {
            std::lock_guard lock(mutex);
            answerDue = true;
        }
    }
}

// One round of upkeep. Arrivals are merged before the digests are compared, so that what has just
// come in is not asked for again. They are kept even while the room names no local member;
// answering and asking need that name.
void RoomChatBackend::FollowRoom(const std::string &)
{
    SendWaiting();
    const std::vector<Participant> members = link.members();
    std::map<std::string, std::string> names;
    for (const auto &member : members)
        names[member.userId] = member.displayName;
    KeepArrivals(names);
    const std::string local = link.localUserId();
    if (local.empty())
        return;
    // A store that fails now is told by the page and change requests; this waits for the next round.
    try {
        AnswerIfAsked(local);
        TellAndAsk(local, members);
    } catch (const Exception &failure) {
        LOG(Logger::Debug, RoomChatCategory, "The room's chat waits for its history: %s",
            failure.GetDescription().c_str());
    }
}

// Merges queued messages after checking who may send them. A member may send its own messages, and
// somebody else's only as a deletion by one who may clear the chat: if A sends a text under B's
// id, it is refused, whatever A's rights.
void RoomChatBackend::KeepArrivals(const std::map<std::string, std::string> &names)
{
    std::deque<Arrival> taken;
    {
        std::lock_guard lock(mutex);
        // Swapping empties the queue in one step, so messages can go on arriving while the store
        // works without the lock.
        taken.swap(arrivals);
    }
    std::vector<ChatMerge> merges;
    for (const Arrival &arrival : taken) {
        const bool ownMessage = arrival.state.userId == arrival.sender;
        const bool administratorsDeletion =
            !ownMessage && arrival.state.deletedAtMs != 0 && link.mayClear(arrival.sender);
        if (!ownMessage && !administratorsDeletion) {
            LOG(Logger::Warning, RoomChatCategory, "Refusing a chat message that %s sent in the name of %s",
                arrival.sender.c_str(), arrival.state.userId.c_str());
            continue;
        }
        std::string name;
        // For an administrator's deletion the name stays empty, since the sender is not the
        // author.
        if (ownMessage) {
            const auto known = names.find(arrival.sender);
            name = known != names.end() && !known->second.empty() ? known->second : arrival.sender;
        }
        merges.push_back({EntityOf(arrival.state, name), administratorsDeletion});
    }
    if (merges.empty())
        return;
    try {
        store.Merge(historyKey, merges);
    } catch (const Exception &failure) {
        LOG(Logger::Warning, RoomChatCategory, "Chat messages of the room wait to be kept: %s",
            failure.GetDescription().c_str());
        std::lock_guard lock(mutex);
        // Put back in front of what arrived meanwhile, so the next round merges them in their
        // first order.
        arrivals.insert(arrivals.begin(), taken.begin(), taken.end());
    }
}

void RoomChatBackend::AnswerIfAsked(const std::string &localUserId)
{
    const auto now = link.now();
    {
        std::lock_guard lock(mutex);
        // A request that comes too soon after the last answer stays due and is met in a later
        // round.
        if (!answerDue || now - lastAnswer < AnswerInterval)
            return;
    }
    std::vector<ChatMessageEntity> share = store.WrittenBy(historyKey, localUserId);
    // An administrator's deletions of others' messages are its share too.
    if (link.mayClear(localUserId))
        for (auto &deleted : store.Deleted(historyKey))
            if (deleted.userId != localUserId)
                share.push_back(std::move(deleted));
    {
        std::lock_guard lock(mutex);
        // Cleared only after the store has been read: if that throws, the request is still due
        // next time.
        answerDue = false;
        lastAnswer = now;
    }
    // An answer that cannot go out now is not kept: the one who asked asks again.
    Send(share, false);
}

// Tells the others what the store holds of the local member's messages and asks those whose own
// digest differs from what it holds of theirs. Each member vouches only for its own messages.
void RoomChatBackend::TellAndAsk(const std::string &localUserId, const std::vector<Participant> &members)
{
    const auto now = link.now();
    {
        // Digests come every few seconds: the store is asked about them not at every look.
        std::lock_guard lock(mutex);
        if (now - lastComparison < ComparisonInterval)
            return;
        lastComparison = now;
    }
    std::set<std::string> others;
    for (const auto &member : members)
        if (member.userId != localUserId)
            others.insert(member.userId);
    std::map<std::string, ChatDigestState> heard;
    bool digestDue = false;
    {
        std::lock_guard lock(mutex);
        // Who left is asked again when it comes back.
        for (auto it = digests.begin(); it != digests.end();)
            it = others.count(it->first) ? std::next(it) : digests.erase(it);
        for (auto it = asking.begin(); it != asking.end();)
            it = others.count(it->first) ? std::next(it) : asking.erase(it);
        heard = digests;
        digestDue = !others.empty() && now - lastDigest >= DigestInterval;
        if (digestDue)
            lastDigest = now;
    }
    if (digestDue) {
        const auto own = store.DigestOf(historyKey, localUserId);
        link.send(RoomMessages::ChatDigest({own.count, own.latestChangeMs}));
    }
    std::vector<std::string> ask;
    for (const auto &[member, digest] : heard) {
        const auto held = store.DigestOf(historyKey, member);
        std::lock_guard lock(mutex);
        // If a member tells of 12 messages and the store counts 11, the digests differ and the
        // member is asked. Once they agree, its entry goes, so a later difference is asked about
        // without the grown delay.
        if (held == ChatDigest{digest.count, digest.latestChangeMs}) {
            asking.erase(member);
            continue;
        }
        // A new entry is due at once. After each request the wait doubles: with a first delay d,
        // the next ones follow after at least d, 2d and 4d, up to LongestRequestDelay, so a member
        // who cannot answer is not asked at every comparison.
        const auto entry = asking.try_emplace(member, Asking{now}).first;
        if (now < entry->second.next)
            continue;
        ask.push_back(member);
        entry->second.next = now + entry->second.delay;
        entry->second.delay = std::min<RoomChatLink::Clock::duration>(entry->second.delay * 2, LongestRequestDelay);
    }
    if (!ask.empty())
        link.send(RoomMessages::ChatHistoryRequest(ask));
}

} // namespace Corvanta::Backend
