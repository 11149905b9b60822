#include "StreamController.h"

#include "room/LiveRoom.h"
#include "room/StreamItem.h"
#include "room/StreamRoom.h"

#include <Corvanta/Backend/RemoteApp.h>
#include <Corvanta/Backend/RemoteAppService.h>
#include <Corvanta/Logger.h>

namespace {

constexpr auto StreamControllerRemoteAppCategory = "RemoteApp";

} // namespace

// What the tile mirrors of its stream; every read answers the default while the tile has no stream.

QString StreamController::GetStreamIdText() const
{
    return stream ? stream->GetId() : QString();
}

Corvanta::StreamType StreamController::GetStreamType() const
{
    return stream ? stream->GetStreamType() : Corvanta::StreamType::Participant;
}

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
    if (!stream)
        return false;
    const auto room = stream->GetRoom().lock();
    return room && room->IsOwnStream(stream->GetStreamIdentifier());
}

bool StreamController::CanStopStream() const
{
    return IsStreamOwned()
           && (GetStreamDirection() == Corvanta::StreamDirection::Outgoing || IsRemoteApp());
}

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

std::shared_ptr<Corvanta::Backend::RemoteApp> StreamController::GetRemoteApp() const
{
    return stream ? stream->GetRemoteApp() : nullptr;
}

bool StreamController::IsRemoteApp() const
{
    return stream && stream->GetStreamType() == Corvanta::StreamType::RemoteApp;
}

// Computed on every read: the names of the users who drive the stream's shared application.
QStringList StreamController::GetRemoteControllers() const
{
    const auto room = stream ? stream->GetRoom().lock() : nullptr;
    const auto app = room ? GetRemoteApp() : nullptr;
    if (!app)
        return {};
    const auto controllers = app->GetRemoteControllers();
    LOG(Corvanta::Logger::Debug, StreamControllerRemoteAppCategory, "Found %d remote controllers", static_cast<int>(controllers.size()));
    QStringList names;
    for (const auto &userId : controllers) {
        std::string name = room->GetParticipantName(userId);
        if (name.empty()) {
            LOG(Corvanta::Logger::Error, StreamControllerRemoteAppCategory, "No name found for controller %s", userId.c_str());
            name = "Unknown";
        }
        LOG(Corvanta::Logger::Warning, StreamControllerRemoteAppCategory, "Controller name: %s", name.c_str());
        names.append(QString::fromStdString(name));
    }
    return names;
}

void StreamController::SubscribeToRemoteAppStateChange()
{
    if (!IsRemoteApp())
        return;
    LOG(Corvanta::Logger::Debug, StreamControllerRemoteAppCategory, "StreamController: connecting to remote app signals");
    const auto app = Corvanta::Backend::AwaitRemoteApp(this, &StreamController::SubscribeToRemoteAppStateChange,
                                                       GetRemoteApp());
    if (!app) {
        LOG(Corvanta::Logger::Debug, StreamControllerRemoteAppCategory,
            "StreamController: waiting for instance to become available for signal connection");
        return;
    }
    // A tile rebound to the same application keeps one connection.
    connect(app.get(), &Corvanta::Backend::RemoteApp::RemoteControlStateChanged, this,
            &StreamController::RemoteControllersChanged, Qt::UniqueConnection);
    emit RemoteControllersChanged();
}

bool StreamController::IsDeckLinkOutputActive() const
{
    return stream && stream->IsDeckLinkOutputActive();
}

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

RoomMode StreamController::GetRoomMode() const
{
    const auto room = stream ? stream->GetRoom().lock() : nullptr;
    return room ? room->GetDetails().GetRoomMode() : RoomMode::Conference;
}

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
    if (axis == dragAxis)
        return;
    dragAxis = axis;
    emit DragAxisChanged();
}

void StreamController::SetIsDragEnabled(bool value)
{
    if (value == dragEnabled)
        return;
    dragEnabled = value;
    emit IsDragEnabledChanged();
}

void StreamController::SetIsDragging(bool value)
{
    if (value == dragging)
        return;
    dragging = value;
    emit IsDraggingChanged();
}

void StreamController::SetBackgroundColor(const QColor &color)
{
    if (color == backgroundColor)
        return;
    backgroundColor = color;
    emit BackgroundColorChanged();
}

void StreamController::SetBorderWidth(int width)
{
    if (width == borderWidth)
        return;
    borderWidth = width;
    emit BorderWidthChanged();
}

void StreamController::SetIsDetached(bool value)
{
    if (value == detached)
        return;
    detached = value;
    emit IsDetachedStateChanged();
}

void StreamController::SetEnableDrawing(bool value)
{
    if (value == drawingEnabled)
        return;
    drawingEnabled = value;
    emit IsDrawingEnabledChanged();
}
