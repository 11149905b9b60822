// The media switches of a stream item: reads ask the core at that moment, writes go to the core, and
// the change signals come back through the connections made at construction.
#include "StreamItem.h"

#include "RoomDetails.h"
#include "StreamItemRoom.h"

#include "Corvanta/AudioUtils.h"
#include "Corvanta/IncomingStreamManager.h"
#include "Corvanta/VideoRoom.h"

#include <cmath>
#include <utility>

namespace {

float DefaultOutgoingVolume()
{
    return static_cast<float>(Corvanta::AudioUtils::GetDefaultVolumePosition());
}

} // namespace

std::shared_ptr<Corvanta::IncomingStreamManager> StreamItem::IncomingStreams() const
{
    return engine ? engine->GetIncomingStreamManager() : nullptr;
}

bool StreamItem::IsVideoCaptureEnabled(bool includePending) const
{
    if (IsOutgoing()) {
        const auto captureObject = LockCapture();
        return captureObject && captureObject->IsVideoCaptureEnabled(includePending);
    }
    const auto incoming = IsIncoming() ? IncomingStreams() : nullptr;
    return incoming && incoming->IsVideoCaptureEnabled(idString);
}

bool StreamItem::IsAudioCaptureEnabled(bool includePending) const
{
    if (IsOutgoing()) {
        const auto captureObject = LockCapture();
        return captureObject && captureObject->IsAudioCaptureEnabled(includePending);
    }
    const auto incoming = IsIncoming() ? IncomingStreams() : nullptr;
    return incoming && incoming->IsAudioCaptureEnabled(idString);
}

bool StreamItem::IsAudioPlaybackEnabled(bool includePending) const
{
    if (IsOutgoing()) {
        if (const auto captureObject = LockCapture())
            return captureObject->IsAudioPlaybackEnabled(includePending);
        const auto roomObject = owner.lock();
        return roomObject && !roomObject->IsRoomAudioPlaybackMuted();
    }
    const auto incoming = IsIncoming() ? IncomingStreams() : nullptr;
    return incoming && incoming->IsAudioPlaybackEnabled(idString);
}

bool StreamItem::IsVideoRenderEnabled() const
{
    if (videoBlocked)
        return false;
    if (videoUnwatched)
        return unwatchedRender;
    if (IsOutgoing()) {
        const auto captureObject = LockCapture();
        return captureObject && captureObject->IsVideoRenderEnabled();
    }
    const auto incoming = IsIncoming() ? IncomingStreams() : nullptr;
    return incoming && incoming->IsVideoRenderEnabled(idString);
}

float StreamItem::GetPlaybackVolume() const
{
    if (IsOutgoing()) {
        const auto captureObject = LockCapture();
        return captureObject ? captureObject->GetPlaybackVolume() : 0.0f;
    }
    const auto incoming = IsIncoming() ? IncomingStreams() : nullptr;
    return incoming ? static_cast<float>(incoming->GetRemoteVolume(idString)) : 0.0f;
}

float StreamItem::GetMaxAudioPlaybackVolume() const
{
    return IsOutgoing() ? DefaultOutgoingVolume() : 1.0f;
}

bool StreamItem::IsVideoDisplayEnabled() const
{
    if (canvasOnly)
        return canvasDisplayEnabled;
    const bool shown = IsVideoCaptureEnabled(false) && IsVideoRenderEnabled();
    return IsParticipant() ? shown && receivingFrames : shown;
}

bool StreamItem::IsLocalSoundMixed() const
{
    float full = 1.0f;
    if (IsOutgoing()) {
        if (!LockCapture())
            return false;
        full = DefaultOutgoingVolume();
    } else if (!IsIncoming()) {
        return false;
    }
    const float volume = GetPlaybackVolume();
    return (std::isnan(volume) || volume != full) && volume != 0.0f;
}

void StreamItem::SetVideoCaptureEnabled(bool enabled)
{
    if (IsOutgoing()) {
        const auto captureObject = LockCapture();
        if (!captureObject)
            return;
        captureObject->SetVideoCaptureEnabled(enabled);
        if (enabled)
            subscription.Apply({true, std::nullopt});
    } else if (const auto incoming = IsIncoming() ? IncomingStreams() : nullptr) {
        incoming->SetVideoRenderEnabled(idString, enabled);
    }
}

void StreamItem::SetAudioCaptureEnabled(bool enabled)
{
    if (IsOutgoing()) {
        const auto captureObject = LockCapture();
        if (!captureObject)
            return;
        captureObject->SetAudioCaptureEnabled(enabled);
        if (enabled)
            subscription.Apply({std::nullopt, true});
    } else if (const auto incoming = IsIncoming() ? IncomingStreams() : nullptr) {
        incoming->SetAudioPlaybackEnabled(idString, enabled);
    }
}

void StreamItem::SetAudioPlaybackEnabled(bool enabled)
{
    if (IsOutgoing()) {
        const auto captureObject = LockCapture();
        if (!captureObject)
            return;
        if (IsLocalParticipant()) {
            if (const auto roomObject = owner.lock())
                roomObject->SetRoomAudioPlaybackMuted(!enabled);
        }
        captureObject->SetAudioPlaybackEnabled(enabled);
    } else if (const auto incoming = IsIncoming() ? IncomingStreams() : nullptr) {
        incoming->SetAudioPlaybackEnabled(idString, enabled);
    }
}

void StreamItem::SetVideoRenderEnabled(bool enabled)
{
    if (videoBlocked) {
        rememberedRender = enabled;
        return;
    }
    if (videoUnwatched) {
        if (std::exchange(unwatchedRender, enabled) != enabled)
            emit IsVideoRenderEnabledChanged();
        return;
    }
    if (IsOutgoing()) {
        if (const auto captureObject = LockCapture())
            captureObject->SetVideoRenderEnabled(enabled);
    } else if (const auto incoming = IsIncoming() ? IncomingStreams() : nullptr) {
        incoming->SetVideoRenderEnabled(idString, enabled);
    }
}

void StreamItem::SetVideoDisplayEnabled(bool enabled)
{
    if (canvasOnly) {
        if (canvasDisplayEnabled.exchange(enabled) != enabled)
            emit IsVideoDisplayEnabledChanged();
        return;
    }
    if (IsOutgoing() && IsLocalParticipant())
        SetVideoCaptureEnabled(enabled);
    else
        SetVideoRenderEnabled(enabled);
}

void StreamItem::SetPlaybackVolume(float volume)
{
    if (IsOutgoing()) {
        if (const auto captureObject = LockCapture())
            captureObject->SetPlaybackVolume(volume);
    } else if (const auto incoming = IsIncoming() ? IncomingStreams() : nullptr) {
        incoming->SetRemoteVolume(idString, static_cast<double>(volume));
    }
}

void StreamItem::SetVideoBlocked(bool blocked)
{
    if (blocked == videoBlocked)
        return;
    if (blocked) {
        const bool render = IsVideoRenderEnabled();
        subscription.Hold();
        SetVideoRenderEnabled(false);
        videoBlocked = true;
        rememberedRender = render;
        return;
    }
    videoBlocked = false;
    subscription.Release();
    SetVideoRenderEnabled(rememberedRender);
}

void StreamItem::SetBackgroundBlur(bool enabled)
{
    if (const auto captureObject = LockCapture())
        captureObject->SetBackgroundBlur(enabled ? Corvanta::BackgroundBlurLevel::On : Corvanta::BackgroundBlurLevel::Off);
}

void StreamItem::SetNoiseSuppressionLevel(Corvanta::NoiseSuppressionLevel level)
{
    if (const auto captureObject = LockCapture())
        captureObject->SetNoiseSuppressionLevel(level);
}
