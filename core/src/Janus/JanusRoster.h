#pragma once

#include "Corvanta/VideoRoom.h"
#include "Janus/JanusMessages.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Corvanta::Janus {

// Who a member of the room says it is: the VideoRoom's display text of each of our handles carries it,
// as JSON {"user", "name", "stream", "title", "device"}. A display that does not read as one (another kind of
// client) names a member of its own, by its feed id.
struct MemberDescriptor {
    std::string userId;
    std::string displayName;
    // Empty for a handle that joined without publishing.
    std::string streamId;
    // The stream's own name (a file's); empty: the member's.
    std::string streamName;
    // A device joined with a stream key (a recorder, a console client): its streams are shown, but it
    // is no participant of the room.
    bool device = false;
};
std::string DescribeMember(const MemberDescriptor &member);
MemberDescriptor ReadMemberDescriptor(uint64_t feedId, const std::string &display);

// A stream another member publishes, as one feed of the room.
struct RemoteStream {
    uint64_t feedId = 0;
    std::string streamId;
    std::string userId;
    std::string displayName;
    std::vector<PublishedMedium> media;
};

// The members of the room and their feeds as the server announced them, and which stream each feed
// is. Changed on the engine's thread as the server's events arrive; asked from any thread.
class JanusRoster {
public:
    struct Change {
        std::vector<RemoteStream> added;
        std::vector<RemoteStream> removed;
        std::vector<std::string> joinedUsers;
        std::vector<std::string> leftUsers;
        bool MembersChanged() const { return !joinedUsers.empty() || !leftUsers.empty(); }
    };

    void Reset(const std::string &localUserId, const std::string &localDisplayName, bool localIsParticipant);
    // Our own handles' ids: the server announces our own feeds like anybody's.
    void AddOwnId(uint64_t id);
    Change AddPublishers(const std::vector<Publisher> &publishers);
    Change AddAttendee(const Attendee &attendee);
    // A feed that stopped publishing; its member stays.
    Change RemoveFeed(uint64_t feedId);
    // A member's handle that left the room, with what it published.
    Change RemoveMember(uint64_t id);

    std::optional<RemoteStream> StreamOfFeed(uint64_t feedId) const;
    // Every stream the other members publish.
    std::vector<RemoteStream> Streams() const;
    // Every handle a member has in the room: one per stream it publishes, then the member's own.
    std::vector<uint64_t> HandlesOfUser(const std::string &userId) const;
    bool IsOwnId(uint64_t id) const;
    // "audio", "video" or "data" for a medium of a feed as the server announced it, ours included;
    // empty for one it did not announce.
    std::string MediumType(uint64_t feedId, const std::string &mid) const;
    std::optional<RemoteStream> FindStream(const std::string &streamId) const;
    // The member behind a feed, for the sender of its data-channel messages; none for an unknown feed.
    std::optional<std::string> UserOfFeed(uint64_t feedId) const;
    std::string GetLocalUserId() const;
    std::vector<Participant> Participants() const;
    // The participant stream of every member, the local user first.
    std::vector<std::string> ParticipantStreamIds() const;

    // The room's active speaker follows the loudest recent sound of a participant's stream.
    void SetLevel(const std::string &streamId, float peak);
    std::string ActiveSpeaker(const std::vector<std::string> &excluded) const;

private:
    struct Entry {
        MemberDescriptor member;
        std::vector<PublishedMedium> media;
        bool publishing = false;
        // For a waiting feed: when it was announced, against the others.
        uint64_t order = 0;
    };
    struct Level {
        float peak = 0;
        std::chrono::steady_clock::time_point at;
    };
    std::vector<std::string> UsersLocked() const;
    void TakeOverLocked(const std::string &streamId, Change &change);
    void CompareUsers(const std::vector<std::string> &before, Change &change) const;

    mutable std::mutex mutex;
    std::string localUserId;
    std::string localDisplayName;
    bool localIsParticipant = true;
    std::set<uint64_t> ownIds;
    // Our own feeds' media, as the server announces them to our other handles.
    std::map<uint64_t, std::vector<PublishedMedium>> ownMedia;
    std::map<uint64_t, Entry> entries;
    // Feeds that name a stream another feed publishes (a member who came back before the server said
    // that its last connection left): the newest takes the stream over once the other ends.
    std::map<uint64_t, Entry> waiting;
    uint64_t announced = 0;
    std::map<std::string, Level> levels;
};

} // namespace Corvanta::Janus
