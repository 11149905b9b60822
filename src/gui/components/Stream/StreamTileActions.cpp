/*
 * Carries out what the user asks of a tile's stream, and finds the stream's room or the tile's
 * window anew for each action. Since the class holds references to the tile's own members, an
 * action works on whatever stream and window the tile has at that moment, and the tile must
 * outlive the object. Most of the work is handed on to the room, its dialogs or the room engine;
 * stopping a remote application instead goes to a backend service that answers later.
 */
#include "StreamTileActions.h"

#include "AuxStreamOutputStopEvent.h"
#include "room/LiveRoom.h"
#include "room/StreamItem.h"
#include "room/ViewContext.h"
#include "services/Toast.h"

#include <Corvanta/Backend/RemoteAppService.h>
#include <Corvanta/Exceptions.h>
#include <Corvanta/Logger.h>
#include <Corvanta/TelemetryService.h>
#include <Corvanta/VideoRoom.h>

#include <QCoreApplication>

namespace {

std::string IdOf(const StreamItem &stream)
{
    return stream.GetStreamIdentifier().ToString(true);
}

} // namespace

// Null also when the room is alive but is not a LiveRoom, because the cast is a checked one. A
// non-null result proves that the stream is non-null too, which callers rely on when they
// dereference it.
std::shared_ptr<LiveRoom> LiveRoomOf(const std::shared_ptr<StreamItem> &stream)
{
    return std::dynamic_pointer_cast<LiveRoom>(stream ? stream->GetRoom().lock() : nullptr);
}

bool IsOwnStream(const std::shared_ptr<StreamItem> &stream)
{
    const auto room = stream ? stream->GetRoom().lock() : nullptr;
    return room && room->IsOwnStream(stream->GetStreamIdentifier());
}

void StreamTileActions::StartDeckLinkOutput() const
{
    if (const auto room = LiveRoomOf(stream))
        room->GetDialogs().ShowDeckLinkOutputModal(IdOf(*stream));
}

void StreamTileActions::StopDeckLinkOutput() const
{
    if (!stream)
        return;
    stream->GetDeckLinkOutput().Stop();
    Corvanta::TelemetryService::Instance()->Track(Corvanta::Mixpanel::AuxStreamOutputStopEvent(IdOf(*stream), "DeckLink"));
}

void StreamTileActions::ShowAppleTVAttach() const
{
    if (const auto room = LiveRoomOf(stream))
        room->GetDialogs().ShowAppleTVAttachModal();
}

// Unlike the tile's own setter, this one wants a living room as well as a stream.
void StreamTileActions::SetPoppedOut(bool poppedOut) const
{
    if (stream && stream->GetRoom().lock())
        stream->SetPoppedOut(poppedOut);
}

// Popped-out streams and streams that are not publishers are left alone, so a click on such a tile
// changes nothing.
void StreamTileActions::ToggleLockedVideo() const
{
    if (!stream || stream->IsPoppedOut() || !stream->IsPublisher())
        return;
    if (const auto room = stream->GetRoom().lock())
        room->LockStream(IdOf(*stream), true);
}

void StreamTileActions::StopStream() const
{
    if (!stream)
        return;
    // Remote applications branch off before the window is looked at, so their stop request goes
    // out even if the window has gone.
    if (stream->GetStreamType() == Corvanta::StreamType::RemoteApp) {
        StopRemoteApp();
        return;
    }
    const auto context = window.lock();
    if (const auto engine = context ? context->GetVideoRoom() : nullptr)
        engine->StopOutgoingStream(IdOf(*stream));
}


// The stream ends when the application has gone; a refusal leaves the tile as it is. The answer may
// come after the tile is gone, so it is received by the application object and shown in the window.
void StreamTileActions::StopRemoteApp() const
{
    // StopStream reaches this point without checking ownership, so the check here keeps a user
    // from ending another user's application.
    if (!IsOwnStream(stream))
        return;
    const std::string remoteAppId = stream->GetRemoteAppId();
    if (remoteAppId.empty())
        return;
    // The lambda copies the weak window pointer and does not capture this: the reference member
    // would dangle once the tile is destroyed. Being weak, the copy does not keep a closed window
    // alive, and then the failure is only logged.
    Corvanta::Backend::RemoteAppService::Instance()
        ->StopRemoteApp(remoteAppId)
        .onFailed(QCoreApplication::instance(), [window = window](const Corvanta::HTTP::Exception &failure) {
            LOG(Corvanta::Logger::Error, "RemoteApp", "Error stopping remote app: status=%i, %s",
                failure.GetHttpStatusCode(), failure.GetDescription().c_str());
            if (const auto locked = window.lock())
                locked->ShowToast({Toast::Type::Error, {}, "Failed to stop remote app", false}, false);
        });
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
