/*
 * Passes reads and writes through from the tile to its stream, and keeps the settings that the
 * tile's owner makes. Reads test the stream first, and where the answer lies with the room they
 * also lock the room for the length of the call, so a missing stream or a room that has gone gives
 * a default instead of a crash. Writes to the stream do nothing without one and announce nothing
 * here: the tile's signal follows when the stream emits its own and StreamTileRelay repeats it.
 * The owner's settings live in the tile itself and go through one helper that announces real
 * changes.
 */
#include "StreamController.h"

#include "room/LiveRoom.h"
#include "room/StreamItem.h"
#include "room/StreamRoom.h"

namespace {

// Both value parameters deduce the same type, so a property's setter must take exactly the type of
// its member or the call does not compile. The signal comes in as a member pointer, which lets one
// body serve bool, int, colour and enum properties alike.
template<typename Value>
void Store(StreamController &tile, Value &member, const Value &value, void (StreamController::*changed)())
{
    // An equal value ends here: setting a border width of 2 over 2 emits nothing, while 2 to 3
    // stores and emits once. This also stops two properties bound to each other from signalling
    // back and forth for ever.
    if (value == member)
        return;
    // The member is written before the signal goes out, because a directly connected slot reads
    // the property at once and would otherwise get the old value.
    member = value;
    emit(tile.*changed)();
}

} // namespace

// What the tile mirrors of its stream; every read answers the default while the tile has no stream.

QString StreamController::GetStreamIdText() const
{
    return stream ? stream->GetId() : QString();
}

// Participant is also the answer without a stream, so a caller that must tell an empty tile from a
// participant's has to look at something else, such as the stream id text.
Corvanta::StreamType StreamController::GetStreamType() const
{
    return stream ? stream->GetStreamType() : Corvanta::StreamType::Participant;
}

// An empty tile reads as Outgoing. Code that acts on the direction must therefore check ownership
// or the stream as well, as CanStopStream does.
Corvanta::StreamDirection StreamController::GetStreamDirection() const
{
    return stream ? stream->GetStreamDirection() : Corvanta::StreamDirection::Outgoing;
}

bool StreamController::IsContentStream() const
{
    return stream && stream->IsContentStream();
}

QString StreamController::GetName() const
{
    return stream ? stream->GetName() : QString();
}

bool StreamController::IsPublisher() const
{
    return stream && stream->IsPublisher();
}

bool StreamController::IsLocalParticipant() const
{
    return stream && stream->IsLocalParticipant();
}

bool StreamController::IsActiveSpeaker() const
{
    return stream && stream->IsActiveSpeaker();
}

bool StreamController::HasConnectionIssues() const
{
    return stream && stream->HasConnectionIssues();
}

bool StreamController::HasVideoSource() const
{
    return stream && stream->HasVideoSource();
}

bool StreamController::IsVideoCaptureEnabled() const
{
    return stream && stream->IsVideoCaptureEnabled(false);
}

bool StreamController::IsVideoRenderEnabled() const
{
    return stream && stream->IsVideoRenderEnabled();
}

bool StreamController::IsVideoDisplayEnabled() const
{
    return stream && stream->IsVideoDisplayEnabled();
}

// Nothing is kept for later: a value set while the tile has no stream is dropped, and a stream
// bound afterwards brings its own state.
void StreamController::SetVideoDisplayEnabled(bool enabled)
{
    if (stream)
        stream->SetVideoDisplayEnabled(enabled);
}

bool StreamController::HasAudioSource() const
{
    return stream && stream->HasAudioSource();
}

bool StreamController::IsAudioCaptureEnabled() const
{
    return stream && stream->IsAudioCaptureEnabled(false);
}

bool StreamController::HasAudioPlaybackDevice() const
{
    return stream && stream->HasAudioPlaybackDevice();
}

bool StreamController::IsAudioPlaybackEnabled() const
{
    return stream && stream->IsAudioPlaybackEnabled(false);
}

void StreamController::SetAudioPlaybackEnabled(bool enabled)
{
    if (stream)
        stream->SetAudioPlaybackEnabled(enabled);
}

bool StreamController::IsLocalSoundMixed() const
{
    return stream && stream->IsLocalSoundMixed();
}

// Zero without a stream, as is the maximum below, so code that divides one by the other must
// expect a zero maximum.
float StreamController::GetPlaybackVolume() const
{
    return stream ? stream->GetPlaybackVolume() : 0.0f;
}

void StreamController::SetPlaybackVolume(float volume)
{
    if (stream)
        stream->SetPlaybackVolume(volume);
}

float StreamController::GetMaxAudioPlaybackVolume() const
{
    return stream ? stream->GetMaxAudioPlaybackVolume() : 0.0f;
}

bool StreamController::IsVideoVisible() const
{
    return stream && stream->IsVideoVisible();
}

void StreamController::SetVideoVisible(bool visible)
{
    if (stream)
        stream->SetVideoVisible(visible);
}

bool StreamController::IsStreamOwned() const
{
    return IsOwnStream(stream);
}

// Ownership is tested first, which makes an empty tile answer false although its default direction
// is Outgoing. An owned remote application passes whatever its direction, so an incoming one can
// be stopped, while an owned incoming participant stream cannot.
bool StreamController::CanStopStream() const
{
    return IsStreamOwned()
           && (GetStreamDirection() == Corvanta::StreamDirection::Outgoing || IsRemoteApp());
}

// The flag belongs to the live room, not to the tile, so tiles whose streams share a room read and
// write the same one. In a room of another kind the cast in LiveRoomOf gives null, and the answer
// is false.
bool StreamController::IsMouseOverStreams() const
{
    const auto room = LiveRoomOf(stream);
    return room && room->IsMouseOverStreams();
}

void StreamController::SetMouseOverStreams(bool value)
{
    if (const auto room = LiveRoomOf(stream))
        room->SetMouseOverStreams(value);
}

bool StreamController::IsDeckLinkOutputActive() const
{
    return stream && stream->IsDeckLinkOutputActive();
}

// The locked pointer keeps the room alive until the id has been copied into the QString. An empty
// result can mean no stream, no room or an empty id.
QString StreamController::GetUserId() const
{
    const auto room = stream ? stream->GetRoom().lock() : nullptr;
    return room ? QString::fromStdString(room->GetUserId()) : QString();
}

QString StreamController::GetUserNameInitials() const
{
    return stream ? stream->GetUserNameInitials() : QString();
}

QString StreamController::GetRoomId() const
{
    const auto room = stream ? stream->GetRoom().lock() : nullptr;
    return room ? QString::fromStdString(room->GetRoomId()) : QString();
}

// Conference stands in when there is no stream or its room has gone, so it does not prove that a
// room exists.
RoomMode StreamController::GetRoomMode() const
{
    const auto room = stream ? stream->GetRoom().lock() : nullptr;
    return room ? room->GetDetails().GetRoomMode() : RoomMode::Conference;
}

// A plain pointer that carries no ownership, and null without a stream; callers check it before
// use.
RoomAccess *StreamController::GetRoomAccess() const
{
    return stream ? stream->GetRoomAccess() : nullptr;
}

bool StreamController::IsPinned() const
{
    return stream && stream->IsPinned();
}

void StreamController::SetPinned(bool pinned)
{
    if (stream)
        stream->SetPinned(pinned);
}

bool StreamController::IsPoppedOut() const
{
    return stream && stream->IsPoppedOut();
}

void StreamController::SetPoppedOut(bool poppedOut)
{
    if (stream)
        stream->SetPoppedOut(poppedOut);
}

// What the tile's owner sets: stored, and announced only when it changes.

void StreamController::SetDragAxis(ThumbnailDragAxis axis)
{
    Store(*this, dragAxis, axis, &StreamController::DragAxisChanged);
}

void StreamController::SetIsDragEnabled(bool value)
{
    Store(*this, dragEnabled, value, &StreamController::IsDragEnabledChanged);
}

void StreamController::SetIsDragging(bool value)
{
    Store(*this, dragging, value, &StreamController::IsDraggingChanged);
}

void StreamController::SetBackgroundColor(const QColor &color)
{
    Store(*this, backgroundColor, color, &StreamController::BackgroundColorChanged);
}

void StreamController::SetBorderWidth(int width)
{
    Store(*this, borderWidth, width, &StreamController::BorderWidthChanged);
}

void StreamController::SetIsDetached(bool value)
{
    Store(*this, detached, value, &StreamController::IsDetachedStateChanged);
}

void StreamController::SetEnableDrawing(bool value)
{
    Store(*this, drawingEnabled, value, &StreamController::IsDrawingEnabledChanged);
}
