/*
 * Hands each stream event to the room's services that exist at that moment, then tells listeners
 * which of the two lists changed. A removal takes two steps: OnStreamRemoving still finds the item
 * in the registry and stops its output, while OnStreamRemoved has only the id to work with. The
 * capture events end in a broadcast of the local state, and the pop-out event copies the item's
 * flag into the registry's list.
 */
#include "RoomStreamUpkeep.h"

#include "RoomIdentity.h"
#include "RoomServiceSet.h"
#include "RoomStreamRegistry.h"
#include "StreamItem.h"
#include "StreamsOrderingHandler.h"

#include "assetlibrary/LodestarPlaybackManager.h"
#include "assetlibrary/SharedPlaybackManager.h"
#include "room/Drawings/DrawingsManager.h"

#include <Corvanta/IncomingStreamManager.h>
#include <Corvanta/StreamIdentifier.h>
#include <Corvanta/VideoQualityAdapter.h>
#include <Corvanta/VideoRoom.h>

RoomStreamUpkeep::RoomStreamUpkeep(std::shared_ptr<Corvanta::VideoRoom> engine, const RoomServiceSet &services,
                                   RoomStreamRegistry &streams, const RoomIdentity &identity)
    : engine(std::move(engine)), services(services), streams(streams), identity(identity)
{
}

void RoomStreamUpkeep::OnStreamAdded(const std::shared_ptr<StreamItem> &stream)
{
    // The order takes the stream in before the signal goes out, so a directly connected listener
    // that reads the order finds it there.
    if (const auto ordering = services.GetStreamsOrderingHandler())
        ordering->AddStream(stream);
    if (stream->IsParticipant())
        emit ParticipantListChanged();
    else
        emit ContentStreamListChanged();
    const auto identifier = stream->GetStreamIdentifier();
    const std::string id = identifier.ToString(true);
    if (const auto playback = services.GetSharedPlaybackManager())
        playback->AddPlaybackStream(id, identifier.GetStreamType(), stream->GetStreamDirection());
    if (identifier.GetStreamType() == Corvanta::StreamType::Lodestar)
        if (const auto lodestar = services.GetLodestarPlaybackManager())
            lodestar->StartMetadataObserver(id);
}

void RoomStreamUpkeep::OnStreamRemoving(const std::string &id, int)
{
    // An id without an item skips the output, yet the adapter below still hears of the removal.
    if (const auto stream = streams.Find(id))
        stream->GetDeckLinkOutput().Stop();
    if (const auto adapter = services.GetVideoQualityAdapter())
        adapter->OnParticipantRemoved(id);
}

void RoomStreamUpkeep::OnStreamRemoved(const std::string &id)
{
    if (const auto drawings = services.GetDrawingsManager())
        drawings->HandleStreamRemoved(id);
    if (const auto ordering = services.GetStreamsOrderingHandler())
        ordering->RemoveStream(id);
    engine->GetIncomingStreamManager()->ClearStreamState(id);
    // The item has left the registry by now, so its kind is read from the id itself.
    if (Corvanta::StreamIdentifier(id, true).IsParticipant())
        emit ParticipantListChanged();
    else
        emit ContentStreamListChanged();
}

void RoomStreamUpkeep::OnStreamVideoCaptureEnabledChanged(const std::string &id)
{
    BroadcastIfLocal(id);
}

void RoomStreamUpkeep::OnStreamAudioCaptureEnabledChanged(const std::string &id)
{
    BroadcastIfLocal(id);
}

void RoomStreamUpkeep::OnStreamPoppedOutChanged(const std::string &id)
{
    const auto stream = streams.Find(id);
    // A stream that is no longer registered counts as not popped out, so its id leaves the list.
    streams.SetPoppedOut(id, stream && stream->IsPoppedOut());
}

void RoomStreamUpkeep::BroadcastIfLocal(const std::string &id) const
{
    // Capture changes of other streams send nothing, since only the local stream's id passes.
    if (id == identity.Get(&RoomIdentity::Record::localStreamId))
        engine->GetIncomingStreamManager()->BroadcastLocalState();
}
