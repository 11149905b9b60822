/*
 * Keeps the switches, volumes and processing levels of one stream's capture, and converts volume
 * slider positions to gain. The switches and the playback volume are atomics whose setters go
 * through Store, which emits the matching signal on the calling thread when the value differs. The
 * file playback is a shared pointer and is guarded by a mutex instead. Both volumes start at the
 * default position, which the conversion at the end maps to unchanged sound.
 */
#include "Corvanta/StreamCapture.h"

#include "Corvanta/AudioUtils.h"

#include <cmath>

namespace Corvanta {
namespace {

// Stores and announces only a real change, so receivers never see a notification for nothing.
template<typename T, typename Signal>
void Store(StreamCapture *capture, std::atomic<T> &value, T newValue, Signal signal)
{
    // Exchange swaps and returns the old value in one step, so when two threads set the same new
    // value at once, only one sees a change and emits.
    if (value.exchange(newValue) != newValue)
        emit(capture->*signal)();
}

} // namespace

StreamCapture::StreamCapture(int captureKind, bool hasVideoSource, bool hasAudioSource)
    : captureKind(captureKind), hasVideoSource(hasVideoSource), hasAudioSource(hasAudioSource),
      playbackVolume(static_cast<float>(AudioUtils::GetDefaultVolumePosition())),
      captureVolume(static_cast<float>(AudioUtils::GetDefaultVolumePosition()))
{
}

StreamCapture::~StreamCapture() = default;

void StreamCapture::SetFilePlayback(std::shared_ptr<FilePlayback> playback)
{
    std::lock_guard lock(adapterMutex);
    filePlayback = std::move(playback);
}

std::shared_ptr<FilePlayback> StreamCapture::GetFilePlayback() const
{
    // The copy is made under the lock and shares ownership, so the caller's playback stays alive
    // even if SetFilePlayback replaces it meanwhile.
    std::lock_guard lock(adapterMutex);
    return filePlayback;
}

int StreamCapture::GetCaptureKind() const { return captureKind; }
bool StreamCapture::HasVideoSource() const { return hasVideoSource; }
bool StreamCapture::HasAudioSource() const { return hasAudioSource; }

// Announces nothing, unlike the switches below, and sets the two values one after the other.
void StreamCapture::SetSources(bool video, bool audio)
{
    hasVideoSource = video;
    hasAudioSource = audio;
}

// The bool argument is ignored here and in the two audio getters below; the answer is the stored
// switch.
bool StreamCapture::IsVideoCaptureEnabled(bool) const { return videoCapture; }
void StreamCapture::SetVideoCaptureEnabled(bool enabled)
{
    Store(this, videoCapture, enabled, &StreamCapture::IsVideoCaptureEnabledChanged);
}

bool StreamCapture::IsAudioCaptureEnabled(bool) const { return audioCapture; }
void StreamCapture::SetAudioCaptureEnabled(bool enabled)
{
    Store(this, audioCapture, enabled, &StreamCapture::IsAudioCaptureEnabledChanged);
}

bool StreamCapture::IsAudioPlaybackEnabled(bool) const { return audioPlayback; }
void StreamCapture::SetAudioPlaybackEnabled(bool enabled)
{
    Store(this, audioPlayback, enabled, &StreamCapture::IsAudioPlaybackEnabledChanged);
}

bool StreamCapture::IsVideoRenderEnabled() const { return videoRender; }
void StreamCapture::SetVideoRenderEnabled(bool enabled)
{
    Store(this, videoRender, enabled, &StreamCapture::IsVideoRenderEnabledChanged);
}

float StreamCapture::GetPlaybackVolume() const { return playbackVolume; }
void StreamCapture::SetPlaybackVolume(float volume)
{
    Store(this, playbackVolume, volume, &StreamCapture::PlaybackVolumeChanged);
}

bool StreamCapture::IsAudioLossless() const { return false; }

// Stored as an int and cast back on reading; no signal follows a change.
void StreamCapture::SetBackgroundBlur(BackgroundBlurLevel level) { backgroundBlur = static_cast<int>(level); }
BackgroundBlurLevel StreamCapture::GetBackgroundBlur() const { return static_cast<BackgroundBlurLevel>(backgroundBlur.load()); }

void StreamCapture::SetNoiseSuppressionLevel(NoiseSuppressionLevel level) { noiseSuppression = static_cast<int>(level); }
NoiseSuppressionLevel StreamCapture::GetNoiseSuppressionLevel() const
{
    return static_cast<NoiseSuppressionLevel>(noiseSuppression.load());
}

} // namespace Corvanta

namespace Corvanta::AudioUtils {

double GetDefaultVolumePosition()
{
    return 0.75;
}

// Both branches meet at 0 dB at position 0.75. Position 0 gives -60 dB, 0.375 gives -60 * (1 -
// 0.5) = -30 dB, 0.875 gives 12 * 0.125 / 0.25 = 6 dB, and 1 gives 12 dB.
double ConvertVolumePositionToDB(double position)
{
    // Linear in decibels on each side of the default, so that the slider's lower part spans the
    // useful attenuation and its top a modest boost.
    constexpr double Floor = -60.0;
    constexpr double Boost = 12.0;
    const double rest = GetDefaultVolumePosition();
    if (position <= rest)
        return Floor * (1.0 - position / rest);
    return Boost * (position - rest) / (1.0 - rest);
}

double ConvertVolumePositionToGain(double position)
{
    // The negated comparison below also catches NaN, which fails every ordering test. It makes
    // position 0, at exactly -60 dB, fully silent instead of a gain of 0.001.
    const double decibels = ConvertVolumePositionToDB(position);
    // A position that is no number scales to nothing rather than to noise.
    if (!(decibels > -60.0))
        return 0.0;
    // Dividing by 20 gives an amplitude factor for the samples: 0 dB is 1.0, 12 dB about 3.98.
    return std::pow(10.0, decibels / 20.0);
}

} // namespace Corvanta::AudioUtils
