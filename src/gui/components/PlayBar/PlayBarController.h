#pragma once

#include "PlayBarAudioMeter.h"
#include "PlayBarPreview.h"
#include "PlayBarState.h"

#include <QtQml/qqmlregistration.h>

#include <memory>
#include <mutex>
#include <string>

class SharedPlaybackManagerInterface;
class StreamItem;
class StreamRoom;
class VulkanWindow;

// The native side of every play bar: it binds the bar to a stream of the room, keeps what PlayBarState
// shows current from the stream and the playback manager of the stream's kind, and sends the user's
// playback commands there. Its own properties are fed by its two helpers: PlayBarAudioMeter keeps the
// levels of the core's audio meter, PlayBarPreview the scrubber's picture. PlayBarPlayback picks the
// playback manager and says what the user may do, and PlayBarFormat makes the texts.
class PlayBarController : public PlayBarState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<double> audioLevels READ GetAudioLevels NOTIFY AudioLevelsChanged)
    Q_PROPERTY(int audioChannelCount READ GetAudioChannelCount NOTIFY AudioLevelsChanged)
    Q_PROPERTY(bool hasPreview READ HasPreview WRITE SetHasPreview NOTIFY HasPreviewChanged)
    Q_PROPERTY(bool previewLoading READ IsPreviewLoading WRITE SetPreviewLoading NOTIFY IsPreviewLoadingChanged)
    Q_PROPERTY(double previewProgress READ GetPreviewProgress WRITE SetPreviewProgress NOTIFY PreviewProgressChanged)

public:
    explicit PlayBarController(QQuickItem *parent = nullptr);
    ~PlayBarController() override;

    void SetWindow(VulkanWindow *window);
    void SetStreamRoom(std::weak_ptr<StreamRoom> room);
    void SetStream(const std::shared_ptr<StreamItem> &stream);
    std::shared_ptr<StreamItem> GetActiveStream() const;
    void HandleStreamRemoved(const std::string &streamId);

    QList<double> GetAudioLevels() const { return audioMeter.GetLevels(); }
    int GetAudioChannelCount() const { return static_cast<int>(audioMeter.GetLevels().size()); }
    bool HasPreview() const { return preview.HasPreview(); }
    void SetHasPreview(bool value) { preview.SetHasPreview(value); }
    bool IsPreviewLoading() const { return preview.IsLoading(); }
    void SetPreviewLoading(bool value) { preview.SetLoading(value); }
    double GetPreviewProgress() const { return preview.GetProgress(); }
    void SetPreviewProgress(double progress);

    Q_INVOKABLE void activeStreamPlay();
    Q_INVOKABLE void activeStreamPause();
    Q_INVOKABLE void activeStreamNextFrame();
    Q_INVOKABLE void activeStreamPrevFrame();
    Q_INVOKABLE void activeStreamSeek(double progress);
    Q_INVOKABLE void activeStreamSetVolume(double volume);
    Q_INVOKABLE QString getTimeForProgress(double progress) const;
    Q_INVOKABLE void exportNextFrame();

signals:
    void AudioLevelsChanged();
    void HasPreviewChanged();
    void IsPreviewLoadingChanged();
    void PreviewProgressChanged();
    void streamRemoved();

protected:
    void componentComplete() override;
    void timerEvent(QTimerEvent *event) override;

private:
    std::shared_ptr<SharedPlaybackManagerInterface> FindPlaybackManager() const;
    void BindStream(const std::shared_ptr<StreamItem> &stream);
    void FollowSight(bool pollNow);
    void Poll();
    void RefreshPlaybackStatus();

    std::weak_ptr<StreamRoom> room;
    mutable std::recursive_mutex lock;
    std::string streamId;
    std::shared_ptr<StreamItem> stream;
    PlayBarAudioMeter audioMeter;
    PlayBarPreview preview;
    int pollTimer = 0;
    int statusTimer = 0;
};
