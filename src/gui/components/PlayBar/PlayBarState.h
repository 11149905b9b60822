#pragma once

#include "PlayBarPlayback.h"

#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <cstdint>

struct PlaybackInfo;

// What a play bar shows of its stream: the stream's name and sound, the playback's time, progress,
// pause, buffering and volume with what the user may do with them, and the bar's full-screen and
// pop-out flags. Every value announces itself only when it changes. It knows no room and no stream:
// PlayBarController binds the bar and reports what it finds through the Show operations, whose rules
// of what follows from a report live here.
class PlayBarState : public QQuickItem {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool playBarVisible READ IsPlayBarVisible NOTIFY PlayBarVisibleChanged)
    Q_PROPERTY(bool playBarPoppedOut READ IsPlayBarPoppedOut NOTIFY PlayBarPoppedOutChanged)
    Q_PROPERTY(bool isFullScreen READ IsFullScreen WRITE SetIsFullScreen NOTIFY FullScreenChanged)
    Q_PROPERTY(QString streamName READ GetStreamName NOTIFY StreamNameChanged)
    Q_PROPERTY(bool playbackControlsVisible READ ArePlaybackControlsVisible NOTIFY PlaybackControlsVisibleChanged)
    Q_PROPERTY(bool canControlPlayback READ CanControlPlayback NOTIFY CanControlPlaybackChanged)
    Q_PROPERTY(bool currentTimeVisible READ IsCurrentTimeVisible NOTIFY CurrentTimeVisibleChanged)
    Q_PROPERTY(QString currentTime READ GetCurrentTime NOTIFY CurrentTimeChanged)
    Q_PROPERTY(QString totalTime READ GetTotalTime NOTIFY TotalTimeChanged)
    Q_PROPERTY(double videoProgress READ GetVideoProgress NOTIFY VideoProgressChanged)
    Q_PROPERTY(bool isPaused READ IsPaused NOTIFY IsPausedChanged)
    Q_PROPERTY(bool isBuffering READ IsBuffering NOTIFY IsBufferingChanged)
    Q_PROPERTY(bool audioLevelsVisible READ AreAudioLevelsVisible NOTIFY AudioLevelsVisibleChanged)
    Q_PROPERTY(bool isAudioLossless READ IsAudioLossless NOTIFY IsAudioLosslessChanged)
    Q_PROPERTY(bool volumeControlVisible READ IsVolumeControlVisible NOTIFY VolumeControlVisibleChanged)
    Q_PROPERTY(bool volumeControlEnabled READ IsVolumeControlEnabled NOTIFY VolumeControlEnabledChanged)
    Q_PROPERTY(double currentVolume READ GetCurrentVolume NOTIFY CurrentVolumeChanged)
    Q_PROPERTY(double defaultVolumePosition READ GetDefaultVolumePosition NOTIFY CurrentVolumeChanged)
    Q_PROPERTY(QString currentVolumeDB READ GetCurrentVolumeDB NOTIFY CurrentVolumeChanged)
    Q_PROPERTY(bool metadataButtonVisible READ IsMetadataButtonVisible NOTIFY MetadataButtonVisibleChanged)
    Q_PROPERTY(bool canExportNextFrame READ CanExportNextFrame NOTIFY CanExportNextFrameChanged)

public:
    bool IsPlayBarVisible() const { return playBarVisible; }
    bool IsPlayBarPoppedOut() const { return playBarPoppedOut; }
    bool IsFullScreen() const { return fullScreen; }
    QString GetStreamName() const { return streamName; }
    bool ArePlaybackControlsVisible() const { return playbackControlsVisible; }
    bool CanControlPlayback() const { return canControlPlayback; }
    bool IsCurrentTimeVisible() const { return currentTimeVisible; }
    QString GetCurrentTime() const;
    QString GetTotalTime() const;
    double GetVideoProgress() const { return videoProgress; }
    bool IsPaused() const { return paused; }
    bool IsBuffering() const { return buffering; }
    bool AreAudioLevelsVisible() const { return audioLevelsVisible; }
    bool IsAudioLossless() const { return audioLossless; }
    bool IsVolumeControlVisible() const { return volumeControlVisible; }
    bool IsVolumeControlEnabled() const { return volumeControlEnabled; }
    double GetCurrentVolume() const { return currentVolume; }
    double GetDefaultVolumePosition() const;
    QString GetCurrentVolumeDB() const;
    bool IsMetadataButtonVisible() const { return metadataButtonVisible; }
    // Exporting frames is not offered.
    bool CanExportNextFrame() const { return false; }

    void SetIsFullScreen(bool value);
    // Whether the bar belongs to a stream shown in a window of its own.
    void SetPlayBarPoppedOut(bool value);

signals:
    void PlayBarVisibleChanged();
    void StreamNameChanged();
    void VideoProgressChanged();
    void PlaybackControlsVisibleChanged();
    void AudioLevelsVisibleChanged();
    void IsAudioLosslessChanged();
    void VolumeControlVisibleChanged();
    void VolumeControlEnabledChanged();
    void MetadataButtonVisibleChanged();
    void CurrentTimeVisibleChanged();
    void CanControlPlaybackChanged();
    void CurrentTimeChanged();
    void TotalTimeChanged();
    void CurrentVolumeChanged();
    void IsPausedChanged();
    void CanExportNextFrameChanged();
    void IsBufferingChanged();
    void PlayBarPoppedOutChanged();
    void FullScreenChanged(bool on);

protected:
    // A bound stream as the bar shows it before its playback is known.
    struct Shown {
        QString name;
        bool hasAudio = false;
        bool audioLossless = false;
        // A timeline is offered once the playback reports a length.
        bool playable = false;
        bool volumeVisible = false;
        bool volumeEnabled = false;
    };

    explicit PlayBarState(QQuickItem *parent);

    // No stream, or one that shows no bar: every part of the bar hides. The last playback's time,
    // pause, buffering, volume and control right stay as they were.
    void ShowNoStream();
    void ShowStream(const Shown &shown);
    // The bar becomes visible, once its stream and playback are shown.
    void ShowBar();
    // What the stream says of itself on every poll.
    void ShowSource(const QString &name, bool audioLossless);
    // The playback as its manager reports it: the length first, then the position. A negative or
    // not-a-number volume keeps the last one.
    void ShowPlayback(const PlaybackInfo &info, const PlayBarPlayback::Controls &controls);
    int64_t GetTotalTimeMs() const { return totalTimeMs; }

private:
    void ShowTimes(int64_t totalMs, int64_t currentMs);
    // Current time over total time; not clamped, so a position past the end reads above 1.
    void UpdateVideoProgress();
    template<typename T>
    void Store(T &field, const T &value, void (PlayBarState::*signal)());

    bool playBarVisible = false;
    bool playBarPoppedOut = false;
    bool fullScreen = false;
    QString streamName;
    bool playbackControlsVisible = false;
    bool canControlPlayback = false;
    bool currentTimeVisible = false;
    int64_t currentTimeMs = 0;
    int64_t totalTimeMs = 0;
    double videoProgress = 0.0;
    bool paused = false;
    bool buffering = false;
    bool audioLevelsVisible = false;
    bool audioLossless = false;
    double currentVolume = 1.0;
    bool volumeControlVisible = false;
    bool volumeControlEnabled = false;
    bool metadataButtonVisible = false;
};
