/*
 * Answers every question by handing the registry a test on single streams and keeps no result, so
 * two calls in a row may differ. The searches run their test under the registry's lock, the counts
 * on a copy of its list.
 */
#include "RoomStreamQueries.h"

#include "RoomStreamRegistry.h"
#include "StreamItem.h"

#include <Corvanta/StreamIdentifier.h>

RoomStreamQueries::RoomStreamQueries(const RoomStreamRegistry &streams) : streams(streams) {}

std::shared_ptr<StreamItem> RoomStreamQueries::FindStreamByCoreId(const std::string &coreId) const
{
    // Runs under the registry's non-recursive lock, so the test may look at the item but must not
    // call the registry again.
    return streams.FindFirst([&](const StreamItem &stream) {
        const auto identifier = stream.GetStreamIdentifier();
        // The type is tested as well, so a stream of another type with the same core id is passed
        // over.
        return identifier.GetStreamType() == Corvanta::StreamType::DAM && identifier.GetCoreID() == coreId;
    });
}

std::shared_ptr<StreamItem> RoomStreamQueries::FindParticipantStream(const std::string &userId) const
{
    return streams.FindFirst([&](const StreamItem &stream) {
        return stream.IsParticipant() && stream.GetStreamIdentifier().GetOwnerID() == userId;
    });
}

int RoomStreamQueries::GetParticipantCount() const
{
    return streams.Count([](const StreamItem &stream) { return stream.IsParticipant(); });
}

int RoomStreamQueries::GetPublishingParticipantCount() const
{
    return streams.Count([](const StreamItem &stream) { return stream.IsParticipant() && stream.IsPublisher(); });
}

int RoomStreamQueries::GetContentStreamCount() const
{
    return streams.Count([](const StreamItem &stream) { return stream.IsContentStream(); });
}

int RoomStreamQueries::GetNonPublisherStreamCount() const
{
    return streams.Count([](const StreamItem &stream) { return !stream.IsPublisher(); });
}
