#include "StreamTileActions.h"

#include "AuxStreamOutputStopEvent.h"
#include "room/LiveRoom.h"
#include "room/StreamItem.h"

#include <Corvanta/TelemetryService.h>
#include <Corvanta/VideoRoom.h>

namespace {

std::string IdOf(const StreamItem &stream)
{
    return stream.GetStreamIdentifier().ToString(true);
}

} // namespace

std::shared_ptr<LiveRoom> LiveRoomOf(const std::shared_ptr<StreamItem> &stream)
{
    return std::dynamic_pointer_cast<LiveRoom>(stream ? stream->GetRoom().lock() : nullptr);
}

void StreamTileActions::StartDeckLinkOutput() const
{
    if (const auto room = LiveRoomOf(stream))
        room->ShowDeckLinkOutputModal(IdOf(*stream));
}

void StreamTileActions::StopDeckLinkOutput() const
{
    if (!stream)
        return;
    stream->StopDeckLinkOutput();
    Corvanta::TelemetryService::Instance()->Track(Corvanta::Mixpanel::AuxStreamOutputStopEvent(IdOf(*stream), "DeckLink"));
}

void StreamTileActions::ShowAppleTVAttach() const
{
    if (const auto room = LiveRoomOf(stream))
        room->ShowAppleTVAttachModal();
}

void StreamTileActions::SetPoppedOut(bool poppedOut) const
{
    if (stream && stream->GetRoom().lock())
        stream->SetPoppedOut(poppedOut);
}

void StreamTileActions::ToggleLockedVideo() const
{
    if (!stream || stream->IsPoppedOut() || !stream->IsPublisher())
        return;
    if (const auto room = stream->GetRoom().lock())
        room->LockStream(IdOf(*stream), true);
}

// A remote application ends with the application, not as an outgoing stream.
void StreamTileActions::StopStream() const
{
    if (!stream || stream->GetStreamType() == Corvanta::StreamType::RemoteApp)
        return;
    Corvanta::VideoRoom::Instance()->StopOutgoingStream(IdOf(*stream));
}

void StreamTileActions::RemoveFromRoom() const
{
    if (stream)
        stream->removeFromRoom();
}

void StreamTileActions::MuteForAll() const
{
    if (stream)
        stream->muteForAll();
}
