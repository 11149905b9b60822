/*
 * Compares the room's streams with the display order, the popped-out list and the streams the room
 * names, and turns mismatches into lines of text. The ids gathered in the first loop are the
 * measure for the order and for the named streams. Sets hold the ids sorted and without
 * duplicates, so a line's text does not depend on the order in which the registry lists its items.
 */
#include "RoomStreamsCheck.h"

#include "RoomServiceSet.h"
#include "StreamItem.h"
#include "StreamRoom.h"
#include "StreamsOrderingHandler.h"

#include <set>

namespace {

// The ids a and b give "a, b"; a single id gets no comma, because the text is still empty when its
// separator is chosen.
std::string Joined(const std::set<std::string> &ids)
{
    std::string text;
    for (const auto &id : ids)
        text += (text.empty() ? "" : ", ") + id;
    return text;
}

// One line for a rule that the named streams break; nothing when none does.
void Report(std::vector<std::string> &faults, const std::string &rule, const std::set<std::string> &ids)
{
    if (!ids.empty())
        faults.push_back(rule + ": " + Joined(ids));
}

} // namespace

std::vector<std::string> CheckRoomStreams(const StreamRoom &room)
{
    std::vector<std::string> faults;
    std::set<std::string> registered;
    std::set<std::string> misfiled;
    for (const auto &stream : room.GetStreams()) {
        // An empty item has no identifier to read, so it gets its own line and takes no part in
        // the later comparisons.
        if (!stream) {
            faults.emplace_back("the room holds an empty stream item");
            continue;
        }
        const std::string id = stream->GetStreamIdentifier().ToString(true);
        // The insert comes first, so a misfiled id still counts as registered. It fails when two
        // items share an identifier; the look-up then catches an item kept under another key,
        // because it compares the pointers.
        if (!registered.insert(id).second || room.GetStream(id) != stream)
            misfiled.insert(id);
    }
    Report(faults, "streams not found under their own identifier", misfiled);

    const auto ordering = room.GetServices().GetStreamsOrderingHandler();
    if (ordering) {
        std::set<std::string> ordered;
        std::set<std::string> twice;
        std::set<std::string> unknown;
        std::set<std::string> unknownPins;
        // With a, b, c registered and a, b, b, x ordered, b is reported as ordered twice, c as
        // missing, and x as unknown, on the line for pins if its entry is pinned.
        for (const auto &entry : ordering->GetOrderedStreams()) {
            if (!ordered.insert(entry.id).second)
                twice.insert(entry.id);
            if (!registered.count(entry.id))
                (entry.isPinned ? unknownPins : unknown).insert(entry.id);
        }
        std::set<std::string> unordered;
        for (const auto &id : registered)
            if (!ordered.count(id))
                unordered.insert(id);
        Report(faults, "ordered more than once", twice);
        Report(faults, "ordered but not streams of the room", unknown);
        Report(faults, "pinned but not streams of the room", unknownPins);
        Report(faults, "streams of the room missing from the order", unordered);
    }

    // The leave keeps the list with the room object, which goes next.
    std::set<std::string> poppedOut;
    std::set<std::string> poppedTwice;
    std::set<std::string> notPoppedOut;
    for (const auto &id : ordering ? room.GetPoppedOutStreams() : std::vector<std::string>{}) {
        if (!poppedOut.insert(id).second)
            poppedTwice.insert(id);
        const auto stream = room.GetStream(id);
        if (!stream || !stream->IsPoppedOut())
            notPoppedOut.insert(id);
    }
    Report(faults, "popped out more than once", poppedTwice);
    Report(faults, "listed as popped out but not a popped-out stream of the room", notPoppedOut);

    const std::string localId = room.GetLocalStreamId();
    // An empty local id, or one that no stream has, breaks no rule here; only a stream found under
    // it is tested.
    if (const auto local = localId.empty() ? nullptr : room.GetStream(localId);
        local && (!local->IsLocalParticipant() || local->GetStreamDirection() != Corvanta::StreamDirection::Outgoing))
        Report(faults, "the local stream id names another member's stream", {localId});
    std::set<std::string> gone;
    // An empty name means there is none to check, and a missing stream that both name is listed
    // once.
    for (const auto &named : {room.GetActiveSpeaker(), room.GetPrimaryStream()})
        if (!named.empty() && !registered.count(named))
            gone.insert(named);
    Report(faults, "the active speaker or the main viewer's stream is not a stream of the room", gone);
    return faults;
}
