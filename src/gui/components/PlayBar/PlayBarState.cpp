/*
 * Holds the values a play bar displays and signals their changes to the bindings that read them. A
 * bound stream first sets the provisional look, playback reports then replace parts of it, and the
 * bar itself is made visible by a separate step. Times are kept in milliseconds and volume as a
 * slider position; their texts are made on each read, so they need no storage or signal of their
 * own. The progress is derived from the two times whenever one of them changes.
 */
#include "PlayBarState.h"

#include "PlayBarFormat.h"
#include "assetlibrary/SharedPlaybackManagerInterface.h"

#include <Corvanta/AudioUtils.h>

#include <utility>

PlayBarState::PlayBarState(QQuickItem *parent) : QQuickItem(parent) {}

// The field is written before the signal goes out, so a directly connected handler that reads the
// property gets the new value. The signal is passed as a member pointer without parameters, which
// lets one body serve fields of different types.
template<typename T>
void PlayBarState::Store(T &field, const T &value, void (PlayBarState::*signal)())
{
    if (field == value)
        return;
    field = value;
    emit(this->*signal)();
}

QString PlayBarState::GetCurrentTime() const
{
    return PlayBarFormat::TimeText(currentTimeMs);
}

QString PlayBarState::GetTotalTime() const
{
    return PlayBarFormat::TimeText(totalTimeMs);
}

double PlayBarState::GetDefaultVolumePosition() const
{
    return Corvanta::AudioUtils::GetDefaultVolumePosition();
}

QString PlayBarState::GetCurrentVolumeDB() const
{
    // The stored volume is a slider position, not a gain in decibels, so it has to be converted
    // before it is formatted.
    return PlayBarFormat::DecibelText(Corvanta::AudioUtils::ConvertVolumePositionToDB(currentVolume));
}

void PlayBarState::SetIsFullScreen(bool value)
{
    // Store takes only signals without parameters, and this one carries the new value, so the
    // comparison is written out here.
    if (value == fullScreen)
        return;
    fullScreen = value;
    emit FullScreenChanged(value);
}

void PlayBarState::SetPlayBarPoppedOut(bool value)
{
    Store(playBarPoppedOut, value, &PlayBarState::PlayBarPoppedOutChanged);
}

void PlayBarState::ShowNoStream()
{
    // The bar is hidden before its parts are reset, so the name and controls change when it is
    // already marked invisible.
    Store(playBarVisible, false, &PlayBarState::PlayBarVisibleChanged);
    Store(streamName, QString(), &PlayBarState::StreamNameChanged);
    Store(playbackControlsVisible, false, &PlayBarState::PlaybackControlsVisibleChanged);
    Store(currentTimeVisible, false, &PlayBarState::CurrentTimeVisibleChanged);
    Store(audioLevelsVisible, false, &PlayBarState::AudioLevelsVisibleChanged);
    Store(audioLossless, false, &PlayBarState::IsAudioLosslessChanged);
    Store(volumeControlVisible, false, &PlayBarState::VolumeControlVisibleChanged);
    Store(volumeControlEnabled, false, &PlayBarState::VolumeControlEnabledChanged);
    Store(metadataButtonVisible, false, &PlayBarState::MetadataButtonVisibleChanged);
}

void PlayBarState::ShowStream(const Shown &shown)
{
    Store(streamName, shown.name, &PlayBarState::StreamNameChanged);
    // Provisional, from the kind of stream alone: the next playback report sets both flags again
    // from timelineVisible, which also needs a duration above 0.
    Store(playbackControlsVisible, shown.playable, &PlayBarState::PlaybackControlsVisibleChanged);
    Store(currentTimeVisible, shown.playable, &PlayBarState::CurrentTimeVisibleChanged);
    Store(audioLevelsVisible, shown.hasAudio, &PlayBarState::AudioLevelsVisibleChanged);
    Store(audioLossless, shown.audioLossless, &PlayBarState::IsAudioLosslessChanged);
    Store(volumeControlVisible, shown.volumeVisible, &PlayBarState::VolumeControlVisibleChanged);
    Store(volumeControlEnabled, shown.volumeEnabled, &PlayBarState::VolumeControlEnabledChanged);
    Store(metadataButtonVisible, true, &PlayBarState::MetadataButtonVisibleChanged);
}

void PlayBarState::ShowBar()
{
    Store(playBarVisible, true, &PlayBarState::PlayBarVisibleChanged);
}

// Writes two of the fields ShowStream sets, so a renamed stream or a changed sound format reaches
// the bar without disturbing its controls.
void PlayBarState::ShowSource(const QString &name, bool lossless)
{
    Store(streamName, name, &PlayBarState::StreamNameChanged);
    Store(audioLossless, lossless, &PlayBarState::IsAudioLosslessChanged);
}

void PlayBarState::ShowPlayback(const PlaybackInfo &info, const PlayBarPlayback::Controls &controls)
{
    ShowTimes(info.duration, info.progress);
    Store(paused, info.isPaused, &PlayBarState::IsPausedChanged);
    Store(canControlPlayback, controls.canControl, &PlayBarState::CanControlPlaybackChanged);
    Store(playbackControlsVisible, controls.timelineVisible, &PlayBarState::PlaybackControlsVisibleChanged);
    Store(currentTimeVisible, controls.timelineVisible, &PlayBarState::CurrentTimeVisibleChanged);
    if (info.volume >= 0)
        Store(currentVolume, info.volume, &PlayBarState::CurrentVolumeChanged);
    Store(volumeControlEnabled, controls.volumeEnabled, &PlayBarState::VolumeControlEnabledChanged);
    // For playbacks that do not show buffering the flag is left alone rather than cleared, so it
    // keeps its last value.
    if (controls.showsBuffering)
        Store(buffering, info.isBuffering, &PlayBarState::IsBufferingChanged);
}

void PlayBarState::ShowTimes(int64_t totalMs, int64_t currentMs)
{
    // The exchange stores the new total and returns the old one, so the field is already current
    // when the signal goes out. For a first report of 20000 ms in total at 5000 ms, this step
    // leaves the progress at 0 because the position is still 0, and the position step below then
    // makes it 0.25.
    if (std::exchange(totalTimeMs, totalMs) != totalMs) {
        emit TotalTimeChanged();
        UpdateVideoProgress();
    }
    if (std::exchange(currentTimeMs, currentMs) != currentMs) {
        emit CurrentTimeChanged();
        UpdateVideoProgress();
    }
}

void PlayBarState::UpdateVideoProgress()
{
    // Both times must be above 0: an unknown length would otherwise divide by zero, and a negative
    // position would give a negative progress.
    const double progress = currentTimeMs > 0 && totalTimeMs > 0
                                ? static_cast<double>(currentTimeMs) / static_cast<double>(totalTimeMs)
                                : 0.0;
    Store(videoProgress, progress, &PlayBarState::VideoProgressChanged);
}
