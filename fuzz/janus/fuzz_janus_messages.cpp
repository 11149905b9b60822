// Feeds arbitrary text to the reader of the server's messages, as a broken or hostile server would
// send it, and whatever reads as an announcement of members to the roster: neither may crash, and
// what they accept keeps the shapes the engine relies on.
#include "Janus/JanusMessages.h"
#include "Janus/JanusRoster.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace Corvanta::Janus;

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

void Take(JanusRoster &roster, const RoomEvent &event)
{
    if (const auto *joined = std::get_if<RoomJoined>(&event)) {
        Check(joined->id != 0);
        roster.AddPublishers(joined->publishers);
        for (const auto &attendee : joined->attendees)
            roster.AddAttendee(attendee);
    } else if (const auto *announced = std::get_if<PublishersAnnounced>(&event)) {
        roster.AddPublishers(announced->publishers);
    } else if (const auto *unpublished = std::get_if<FeedUnpublished>(&event)) {
        roster.RemoveFeed(unpublished->id);
    } else if (const auto *left = std::get_if<MemberLeft>(&event)) {
        roster.RemoveMember(left->id);
    } else if (const auto *joining = std::get_if<AttendeeJoined>(&event)) {
        roster.AddAttendee(joining->attendee);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static JanusRoster roster;
    roster.Reset("local", "Local", true);
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const auto message = ParseMessage(text);
    if (!message)
        return 0;
    if (const auto *event = std::get_if<PluginEvent>(&message->body)) {
        RoomEventName(event->room);
        if (event->jsep)
            Check(event->jsep->sdp.rfind("v=0", 0) == 0);
        Take(roster, event->room);
    } else if (const auto *success = std::get_if<Success>(&message->body); success && success->room) {
        Take(roster, *success->room);
    } else if (const auto *trickle = std::get_if<Trickle>(&message->body)) {
        Check(trickle->candidate.completed || !trickle->candidate.candidate.empty());
    }
    // Every stream the roster took is its owner's, and nobody else is the local user.
    for (const auto &participant : roster.Participants())
        Check(participant.userId.find(':') == std::string::npos);
    for (const auto &id : roster.ParticipantStreamIds())
        Check(roster.FindStream(id) ? roster.FindStream(id)->userId != "local" : true);
    roster.ActiveSpeaker({});
    return 0;
}
