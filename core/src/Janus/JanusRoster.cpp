/*
 * Keeps what the server has announced about a room's members and feeds, and tells the caller what
 * each announcement changed. Every display text is read into a descriptor first. The feed then
 * goes into entries, or into waiting when another feed already publishes the same stream. The
 * methods that add or remove return a Change with the streams and users that came or went, found
 * by comparing the user list before and after. All state is behind one non-recursive mutex, so
 * helpers ending in Locked, and CompareUsers, expect it to be held already. Queries return copies.
 */
#include "Janus/JanusRoster.h"

#include "Corvanta/Logger.h"
#include "Corvanta/StreamIdentifier.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <iterator>

namespace Corvanta::Janus {
namespace {

constexpr auto RosterCategory = "Janus";
// These bound what other clients can write in their display text. A user or stream id over its
// limit makes the whole descriptor count as unreadable, while a name over its limit is only cut.
constexpr size_t MaxUserIdLength = 128;
constexpr size_t MaxNameLength = 256;
constexpr size_t MaxStreamIdLength = 512;
// Sound quieter than this is nobody speaking; sound older than this is over.
constexpr float SpeakingPeak = 0.05f;
constexpr auto SpeakingWindow = std::chrono::milliseconds(1500);

// The id follows from the user alone, so ParticipantStreamIds can name a member's stream without
// that member publishing a feed.
std::string ParticipantStreamOf(const std::string &userId)
{
    return StreamIdentifier(StreamType::Participant, userId, "camera").ToString(true);
}

std::string StreamName(const MemberDescriptor &member)
{
    return member.streamName.empty() ? member.displayName : member.streamName;
}

// The length counts bytes, as std::string does, not characters.
std::string Clipped(std::string text, size_t length)
{
    if (text.size() > length)
        text.resize(length);
    return text;
}

} // namespace

// Optional keys are written only when they are set, and ReadMemberDescriptor takes a missing key
// as empty or false. A member Ann with user id u1 and no stream gives just "user" and "name".
std::string DescribeMember(const MemberDescriptor &member)
{
    nlohmann::json description = {{"user", member.userId}, {"name", member.displayName}};
    if (!member.streamId.empty())
        description["stream"] = member.streamId;
    if (!member.streamName.empty())
        description["title"] = member.streamName;
    if (member.device)
        description["device"] = true;
    return description.dump();
}

MemberDescriptor ReadMemberDescriptor(uint64_t feedId, const std::string &display)
{
    // With exceptions turned off, text that is not JSON gives a discarded value, which is no
    // object, so it falls through to the guest case below. So does a display such as 42, which is
    // valid JSON but a number.
    const auto json = nlohmann::json::parse(display, nullptr, false);
    if (json.is_object()) {
        const auto user = json.find("user");
        const auto name = json.find("name");
        const auto stream = json.find("stream");
        const auto title = json.find("title");
        // The user and the name are required. The stream and the title may be missing, but one of
        // another type rejects the descriptor as a whole, so no half-read member gets through.
        const bool shaped = user != json.end() && user->is_string() && name != json.end() && name->is_string() &&
                            (stream == json.end() || stream->is_string()) && (title == json.end() || title->is_string());
        if (shaped) {
            MemberDescriptor member{user->get<std::string>(), name->get<std::string>(),
                                    stream == json.end() ? std::string() : stream->get<std::string>(),
                                    title == json.end() ? std::string() : title->get<std::string>()};
            // A stream is taken only as its owner's, by the id the owner gives it; the owner holds no colon.
            const StreamIdentifier identifier(member.streamId, true);
            // The id must come out unchanged when it is parsed and written again, so one stream
            // has one spelling. Streams are compared as plain text everywhere in the roster, and a
            // second spelling would pass as another stream.
            const bool streamFits = member.streamId.empty() ||
                                    (member.streamId.size() <= MaxStreamIdLength &&
                                     identifier.ToString(true) == member.streamId &&
                                     identifier.GetOwnerID() == member.userId);
            if (member.userId.size() <= MaxUserIdLength && member.userId.find(':') == std::string::npos && streamFits) {
                member.displayName = Clipped(std::move(member.displayName), MaxNameLength);
                member.streamName = Clipped(std::move(member.streamName), MaxNameLength);
                // A "device" of another type counts as false and does not reject the descriptor.
                const auto device = json.find("device");
                member.device = device != json.end() && device->is_boolean() && device->get<bool>();
                return member;
            }
        }
    }
    // Another kind of client: a member of its own, named by its display text.
    const std::string id = std::to_string(feedId);
    // Feed 7 with an empty display becomes user "7", named "Guest 7". It gets a participant stream
    // id, so what it publishes is listed like any member's stream.
    return {id, display.empty() ? "Guest " + id : Clipped(display, MaxNameLength), ParticipantStreamOf(id), {}};
}

// The counter of announcements runs on across a reset, since its values are only compared with
// each other.
void JanusRoster::Reset(const std::string &userId, const std::string &displayName, bool isParticipant)
{
    std::lock_guard lock(mutex);
    localUserId = userId;
    localDisplayName = displayName;
    localIsParticipant = isParticipant;
    ownIds.clear();
    ownMedia.clear();
    entries.clear();
    waiting.clear();
    levels.clear();
}

// An id already listed as another member's is taken out again, without a Change to report it. From
// then on AddPublishers keeps only the media of this id, and AddAttendee ignores it.
void JanusRoster::AddOwnId(uint64_t id)
{
    std::lock_guard lock(mutex);
    ownIds.insert(id);
    entries.erase(id);
    waiting.erase(id);
}

// Takes a batch of announcements, which may hold new feeds as well as known ones with new content.
// If feed 5 published stream A and now names B, the Change has A removed and B added. If it still
// names A with other media, only the stored media are replaced and no stream is reported. If it
// comes without media, A is only removed.
JanusRoster::Change JanusRoster::AddPublishers(const std::vector<Publisher> &publishers)
{
    std::lock_guard lock(mutex);
    Change change;
    // Taken once before the loop, so a user who arrives with several feeds in one batch is
    // reported as joined once.
    const auto usersBefore = UsersLocked();
    for (const auto &publisher : publishers) {
        if (ownIds.count(publisher.id)) {
            // Kept for MediumType, which answers for our own feeds too. They never become entries,
            // so they do not show up as remote streams.
            ownMedia[publisher.id] = publisher.media;
            continue;
        }
        MemberDescriptor member = ReadMemberDescriptor(publisher.id, publisher.display);
        if (!localUserId.empty() && member.userId == localUserId) {
            LOG(Logger::Warning, RosterCategory, "Ignoring feed %llu: it names the local user",
                static_cast<unsigned long long>(publisher.id));
            continue;
        }
        // Keeps the rule that at most one entry publishes a given stream. A publishing entry has a
        // stream id, so a member without one is never held back here.
        const bool claimed = std::any_of(entries.begin(), entries.end(), [&](const auto &item) {
            return item.first != publisher.id && item.second.publishing && item.second.member.streamId == member.streamId;
        });
        if (claimed) {
            LOG(Logger::Warning, RosterCategory, "Feed %llu waits: another feed publishes its stream %s",
                static_cast<unsigned long long>(publisher.id), member.streamId.c_str());
            // The entry is stored as already publishing, so TakeOverLocked can move it over as it
            // is. A feed announced again while it waits gets a higher order and counts as the
            // newest. Its user is not reported as joined yet, because UsersLocked reads only
            // entries.
            if (!publisher.media.empty())
                waiting[publisher.id] = Entry{std::move(member), publisher.media, true, ++announced};
            continue;
        }
        // A feed that gets this far waits no longer, for instance because it names another stream
        // now.
        waiting.erase(publisher.id);
        Entry &entry = entries[publisher.id];
        const bool publishes = !member.streamId.empty() && !publisher.media.empty();
        // This has to come before the entry is overwritten below, since the removal reports the
        // old stream, name and media.
        if (entry.publishing && (!publishes || entry.member.streamId != member.streamId))
            change.removed.push_back({publisher.id, entry.member.streamId, entry.member.userId, StreamName(entry.member),
                                      entry.media});
        const bool added = publishes && (!entry.publishing || entry.member.streamId != member.streamId);
        entry.member = std::move(member);
        entry.media = publisher.media;
        entry.publishing = publishes;
        if (added)
            change.added.push_back({publisher.id, entry.member.streamId, entry.member.userId, StreamName(entry.member),
                                    entry.media});
    }
    CompareUsers(usersBefore, change);
    return change;
}

JanusRoster::Change JanusRoster::AddAttendee(const Attendee &attendee)
{
    std::lock_guard lock(mutex);
    Change change;
    // A handle that is already known keeps its entry. Replacing it here would drop the media and
    // the publishing mark of a feed announced earlier.
    if (ownIds.count(attendee.id) || entries.count(attendee.id))
        return change;
    MemberDescriptor member = ReadMemberDescriptor(attendee.id, attendee.display);
    if (!localUserId.empty() && member.userId == localUserId)
        return change;
    const auto usersBefore = UsersLocked();
    // Not publishing yet: if the same id is announced as a publisher later, AddPublishers finds
    // this entry and reports the stream as added.
    entries[attendee.id] = Entry{std::move(member), {}, false};
    CompareUsers(usersBefore, change);
    return change;
}

JanusRoster::Change JanusRoster::RemoveFeed(uint64_t feedId)
{
    std::lock_guard lock(mutex);
    Change change;
    // Done even when the feed has no publishing entry, and before the takeover below, so a feed
    // cannot succeed itself.
    waiting.erase(feedId);
    const auto it = entries.find(feedId);
    if (it == entries.end() || !it->second.publishing)
        return change;
    Entry &entry = it->second;
    change.removed.push_back({feedId, entry.member.streamId, entry.member.userId, StreamName(entry.member), entry.media});
    // Cleared before TakeOverLocked runs, so that two entries never publish the same stream. The
    // entry itself stays, and with it the user.
    entry.publishing = false;
    entry.media.clear();
    // Otherwise the ended stream could remain the active speaker until its last level is older
    // than SpeakingWindow.
    levels.erase(entry.member.streamId);
    const auto usersBefore = UsersLocked();
    // The stream id is passed by reference into the entry. That holds although the takeover may
    // insert into the same map, as std::map keeps its elements in place.
    TakeOverLocked(entry.member.streamId, change);
    CompareUsers(usersBefore, change);
    return change;
}

// Hands the stream to the waiting feed with the highest order. If feeds 9 and 4 wait with orders 1
// and 2, feed 4 gets it. Call it with the mutex held and the former publisher already marked as
// not publishing.
void JanusRoster::TakeOverLocked(const std::string &streamId, Change &change)
{
    // Feed ids carry no order: the feed that asked last is the one announced last, kept last here.
    auto newest = waiting.end();
    for (auto it = waiting.begin(); it != waiting.end(); ++it)
        if (it->second.member.streamId == streamId && (newest == waiting.end() || it->second.order > newest->second.order))
            newest = it;
    if (newest == waiting.end())
        return;
    const uint64_t id = newest->first;
    Entry entry = std::move(newest->second);
    waiting.erase(newest);
    LOG(Logger::Debug, RosterCategory, "Feed %llu publishes %s now", static_cast<unsigned long long>(id), streamId.c_str());
    change.added.push_back({id, entry.member.streamId, entry.member.userId, StreamName(entry.member), entry.media});
    entries[id] = std::move(entry);
}

JanusRoster::Change JanusRoster::RemoveMember(uint64_t id)
{
    // RemoveFeed takes the mutex itself, so it has to run before the lock below; the other way
    // round the thread would block on itself. Both steps add to the same Change. The user is
    // reported as left only if no other entry, such as a feed that has just taken over, still
    // names them.
    Change change = RemoveFeed(id);
    std::lock_guard lock(mutex);
    const auto usersBefore = UsersLocked();
    entries.erase(id);
    CompareUsers(usersBefore, change);
    return change;
}

std::optional<RemoteStream> JanusRoster::StreamOfFeed(uint64_t feedId) const
{
    std::lock_guard lock(mutex);
    const auto it = entries.find(feedId);
    if (it == entries.end() || !it->second.publishing)
        return std::nullopt;
    const Entry &entry = it->second;
    return RemoteStream{feedId, entry.member.streamId, entry.member.userId, StreamName(entry.member), entry.media};
}

std::vector<RemoteStream> JanusRoster::Streams() const
{
    std::lock_guard lock(mutex);
    std::vector<RemoteStream> streams;
    for (const auto &[id, entry] : entries)
        if (entry.publishing)
            streams.push_back({id, entry.member.streamId, entry.member.userId, StreamName(entry.member), entry.media});
    return streams;
}

std::vector<uint64_t> JanusRoster::HandlesOfUser(const std::string &userId) const
{
    std::lock_guard lock(mutex);
    // The streams' handles first: the member's own handle goes last, so that its client, which
    // leaves once that one is gone, has not yet left when the others go.
    std::vector<uint64_t> handles;
    std::vector<uint64_t> own;
    for (const auto &[id, entry] : entries)
        if (entry.member.userId == userId)
            (entry.member.streamId.empty() ? own : handles).push_back(id);
    handles.insert(handles.end(), own.begin(), own.end());
    return handles;
}

bool JanusRoster::IsOwnId(uint64_t id) const
{
    std::lock_guard lock(mutex);
    return ownIds.count(id) > 0;
}

std::string JanusRoster::MediumType(uint64_t feedId, const std::string &mid) const
{
    std::lock_guard lock(mutex);
    const std::vector<PublishedMedium> *media = nullptr;
    // Our own feeds are looked up first, as they have no entry.
    if (const auto own = ownMedia.find(feedId); own != ownMedia.end())
        media = &own->second;
    else if (const auto entry = entries.find(feedId); entry != entries.end())
        media = &entry->second.media;
    if (!media)
        return {};
    const auto medium = std::find_if(media->begin(), media->end(), [&](const auto &item) { return item.mid == mid; });
    return medium == media->end() ? std::string() : medium->type;
}

std::optional<RemoteStream> JanusRoster::FindStream(const std::string &streamId) const
{
    std::lock_guard lock(mutex);
    // The first match is the only one, since no two entries publish the same stream at once.
    for (const auto &[id, entry] : entries)
        if (entry.publishing && entry.member.streamId == streamId)
            return RemoteStream{id, entry.member.streamId, entry.member.userId, StreamName(entry.member), entry.media};
    return std::nullopt;
}

std::optional<std::string> JanusRoster::UserOfFeed(uint64_t feedId) const
{
    std::lock_guard lock(mutex);
    const auto it = entries.find(feedId);
    if (it == entries.end())
        return std::nullopt;
    return it->second.member.userId;
}

std::string JanusRoster::GetLocalUserId() const
{
    std::lock_guard lock(mutex);
    return localUserId;
}

// A user with a handle for the camera and another for a share is listed once. Devices are left
// out, so they cause no joined or left users.
std::vector<std::string> JanusRoster::UsersLocked() const
{
    std::vector<std::string> users;
    for (const auto &[id, entry] : entries)
        if (!entry.member.userId.empty() && !entry.member.device &&
            std::find(users.begin(), users.end(), entry.member.userId) == users.end())
            users.push_back(entry.member.userId);
    // CompareUsers needs both lists sorted, as std::set_difference requires it.
    std::sort(users.begin(), users.end());
    return users;
}

// With a and b before and b and c now, c has joined and a has left. The results are appended, so a
// Change can gather more than one comparison.
void JanusRoster::CompareUsers(const std::vector<std::string> &before, Change &change) const
{
    const auto after = UsersLocked();
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(change.joinedUsers));
    std::set_difference(before.begin(), before.end(), after.begin(), after.end(), std::back_inserter(change.leftUsers));
}

std::vector<Participant> JanusRoster::Participants() const
{
    std::lock_guard lock(mutex);
    std::vector<Participant> participants;
    if (localIsParticipant)
        participants.push_back({localUserId, localDisplayName, "participant", false});
    for (const std::string &user : UsersLocked()) {
        // The search always finds an entry, because the names were taken from the same entries
        // under the same lock. With several handles, the name comes from the one with the lowest
        // id.
        const auto it = std::find_if(entries.begin(), entries.end(),
                                     [&](const auto &item) { return item.second.member.userId == user; });
        participants.push_back({user, it->second.member.displayName, "participant", false});
    }
    return participants;
}

std::vector<std::string> JanusRoster::ParticipantStreamIds() const
{
    std::vector<std::string> ids;
    // No lock is taken here, because Participants takes it.
    for (const auto &participant : Participants())
        ids.push_back(ParticipantStreamOf(participant.userId));
    return ids;
}

void JanusRoster::SetLevel(const std::string &streamId, float peak)
{
    std::lock_guard lock(mutex);
    // Only the latest level of a stream counts, with the time it arrived here. The steady clock
    // keeps its age right when the system time is changed.
    levels[streamId] = {peak, std::chrono::steady_clock::now()};
}

std::string JanusRoster::ActiveSpeaker(const std::vector<std::string> &excluded) const
{
    std::lock_guard lock(mutex);
    const auto now = std::chrono::steady_clock::now();
    std::string speaker;
    // Starting at the threshold makes one comparison do both jobs. Of recent peaks 0.03, 0.2 and
    // 0.1, the first is under 0.05, the second is taken and the third is quieter than it. An empty
    // result means nobody is speaking.
    float loudest = SpeakingPeak;
    for (const auto &[streamId, level] : levels) {
        if (now - level.at > SpeakingWindow || level.peak < loudest ||
            std::find(excluded.begin(), excluded.end(), streamId) != excluded.end() ||
            !StreamIdentifier(streamId, true).IsParticipant())
            continue;
        loudest = level.peak;
        speaker = streamId;
    }
    return speaker;
}

} // namespace Corvanta::Janus
