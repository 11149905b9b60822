#pragma once

#include "PlayBarAudioMeter.h"
#include "PlayBarPreview.h"

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <mutex>
#include <string>

class SharedPlaybackManagerInterface;
class StreamItem;
class StreamRoom;
class VulkanWindow;
struct PlaybackInfo;

// The native side of every play bar: what its stream is and plays, its audio levels, and the user's
// playback commands, which go to the room's playback manager of the stream's kind.
//
// The properties with their change signals and the invokables below are the fixed interface that the
// play bar documents, their scrubbers and volume sliders are written against, which is why the class
// declares so many. The jobs of their own are small objects: PlayBarAudioMeter keeps the levels of the
// core's audio meter, PlayBarPreview the scrubber's picture, PlayBarPlayback picks the playback
// manager and says what the user may do, and PlayBarFormat makes the texts.
class PlayBarController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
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
    Q_PROPERTY(QList<double> audioLevels READ GetAudioLevels NOTIFY AudioLevelsChanged)
    Q_PROPERTY(int audioChannelCount READ GetAudioChannelCount NOTIFY AudioLevelsChanged)
    Q_PROPERTY(bool isAudioLossless READ IsAudioLossless NOTIFY IsAudioLosslessChanged)
    Q_PROPERTY(bool volumeControlVisible READ IsVolumeControlVisible NOTIFY VolumeControlVisibleChanged)
    Q_PROPERTY(bool volumeControlEnabled READ IsVolumeControlEnabled NOTIFY VolumeControlEnabledChanged)
    Q_PROPERTY(double currentVolume READ GetCurrentVolume NOTIFY CurrentVolumeChanged)
    Q_PROPERTY(double defaultVolumePosition READ GetDefaultVolumePosition NOTIFY CurrentVolumeChanged)
    Q_PROPERTY(QString currentVolumeDB READ GetCurrentVolumeDB NOTIFY CurrentVolumeChanged)
    Q_PROPERTY(bool hasPreview READ HasPreview WRITE SetHasPreview NOTIFY HasPreviewChanged)
    Q_PROPERTY(bool previewLoading READ IsPreviewLoading WRITE SetPreviewLoading NOTIFY IsPreviewLoadingChanged)
    Q_PROPERTY(double previewProgress READ GetPreviewProgress WRITE SetPreviewProgress NOTIFY PreviewProgressChanged)
    Q_PROPERTY(bool metadataButtonVisible READ IsMetadataButtonVisible NOTIFY MetadataButtonVisibleChanged)
    Q_PROPERTY(bool canExportNextFrame READ CanExportNextFrame NOTIFY CanExportNextFrameChanged)

public:
    explicit PlayBarController(QQuickItem *parent = nullptr);
    ~PlayBarController() override;

    void SetWindow(VulkanWindow *window);
    void SetStreamRoom(std::weak_ptr<StreamRoom> room);
    void SetStream(const std::shared_ptr<StreamItem> &stream);
    std::shared_ptr<StreamItem> GetActiveStream() const;
    void HandleStreamRemoved(const std::string &streamId);
    void SetIsFullScreen(bool value);
    void SetPlayBarPoppedOut(bool value);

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
    QList<double> GetAudioLevels() const { return audioMeter.GetLevels(); }
    int GetAudioChannelCount() const { return static_cast<int>(audioMeter.GetLevels().size()); }
    bool IsAudioLossless() const { return audioLossless; }
    bool IsVolumeControlVisible() const { return volumeControlVisible; }
    bool IsVolumeControlEnabled() const { return volumeControlEnabled; }
    double GetCurrentVolume() const { return currentVolume; }
    double GetDefaultVolumePosition() const;
    QString GetCurrentVolumeDB() const;
    bool HasPreview() const { return preview.HasPreview(); }
    void SetHasPreview(bool value) { preview.SetHasPreview(value); }
    bool IsPreviewLoading() const { return preview.IsLoading(); }
    void SetPreviewLoading(bool value) { preview.SetLoading(value); }
    double GetPreviewProgress() const { return preview.GetProgress(); }
    void SetPreviewProgress(double progress);
    bool IsMetadataButtonVisible() const { return metadataButtonVisible; }
    bool CanExportNextFrame() const { return false; }

    Q_INVOKABLE void activeStreamPlay();
    Q_INVOKABLE void activeStreamPause();
    Q_INVOKABLE void activeStreamNextFrame();
    Q_INVOKABLE void activeStreamPrevFrame();
    Q_INVOKABLE void activeStreamSeek(double progress);
    Q_INVOKABLE void activeStreamSetVolume(double volume);
    Q_INVOKABLE QString getTimeForProgress(double progress) const;
    Q_INVOKABLE void exportNextFrame();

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
    void AudioLevelsChanged();
    void HasPreviewChanged();
    void IsPreviewLoadingChanged();
    void PreviewProgressChanged();
    void CanExportNextFrameChanged();
    void IsBufferingChanged();
    void PlayBarPoppedOutChanged();
    void FullScreenChanged(bool on);
    void streamRemoved();

protected:
    void componentComplete() override;
    void timerEvent(QTimerEvent *event) override;

private:
    std::shared_ptr<SharedPlaybackManagerInterface> FindPlaybackManager() const;
    void BindStream(const std::shared_ptr<StreamItem> &stream);
    void Poll();
    void ApplyPlaybackInfo(const StreamItem &stream, const StreamRoom &room, const PlaybackInfo &info);
    void RefreshPlaybackStatus();
    void SetCurrentTimeMs(int64_t ms);
    void SetTotalTimeMs(int64_t ms);
    void UpdateVideoProgress();
    template<typename T, typename Signal>
    void Store(T &field, const T &value, Signal signal);

    std::weak_ptr<StreamRoom> room;
    mutable std::recursive_mutex lock;
    std::string streamId;
    std::shared_ptr<StreamItem> stream;
    PlayBarAudioMeter audioMeter;
    PlayBarPreview preview;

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
    int pollTimer = 0;
    int statusTimer = 0;
};
