#pragma once

#include <QObject>

#include <atomic>
#include <memory>
#include <mutex>

namespace Corvanta {

class FilePlayback;
class VideoQualityAdapter;

// Blur radius of the camera's background; 0 is off.
enum class BackgroundBlurLevel : int {
    Off = 0,
    On = 20,
};

// The microphone's noise suppression; -1 is off.
enum class NoiseSuppressionLevel : int {
    Off = -1,
    Low = 0,
    Medium = 1,
    High = 2,
    Maximum = 3,
};

// The capture behind one stream this client publishes: its sources and the switches of its video and
// audio. The stand-in keeps the switches in memory and announces every change; setters may be called
// from any thread and the signals are emitted on the caller's thread.
class StreamCapture : public QObject {
    Q_OBJECT
public:
    // `captureKind` 0 is the local participant's camera and microphone.
    explicit StreamCapture(int captureKind = 0, bool hasVideoSource = true, bool hasAudioSource = true);
    ~StreamCapture() override;

    virtual int GetCaptureKind() const;
    virtual bool HasVideoSource() const;
    virtual bool HasAudioSource() const;
    void SetSources(bool video, bool audio);

    // `includePending` also counts a switch that is being applied; the stand-in applies at once.
    virtual bool IsVideoCaptureEnabled(bool includePending) const;
    virtual void SetVideoCaptureEnabled(bool enabled);
    virtual bool IsAudioCaptureEnabled(bool includePending) const;
    virtual void SetAudioCaptureEnabled(bool enabled);
    virtual bool IsAudioPlaybackEnabled(bool includePending) const;
    virtual void SetAudioPlaybackEnabled(bool enabled);
    virtual bool IsVideoRenderEnabled() const;
    virtual void SetVideoRenderEnabled(bool enabled);
    virtual float GetPlaybackVolume() const;
    virtual void SetPlaybackVolume(float volume);
    virtual bool IsAudioLossless() const;

    virtual void SetBackgroundBlur(BackgroundBlurLevel level);
    BackgroundBlurLevel GetBackgroundBlur() const;
    virtual void SetNoiseSuppressionLevel(NoiseSuppressionLevel level);
    NoiseSuppressionLevel GetNoiseSuppressionLevel() const;

    // The room's adaptation of the published quality, and the local preview shown mirrored.
    void SetVideoQualityAdapter(std::shared_ptr<VideoQualityAdapter> adapter);
    std::shared_ptr<VideoQualityAdapter> GetVideoQualityAdapter() const;
    void SetLocalMirroringEnabled(bool enabled);
    bool IsLocalMirroringEnabled() const { return localMirroring; }
    // The timeline of a published file or URL; null for every other capture.
    void SetFilePlayback(std::shared_ptr<FilePlayback> playback);
    std::shared_ptr<FilePlayback> GetFilePlayback() const;

    friend float GetCaptureVolume(const StreamCapture &capture);
    friend void SetCaptureVolume(StreamCapture &capture, float volume);

signals:
    void IsVideoCaptureEnabledChanged();
    void IsAudioCaptureEnabledChanged();
    void IsAudioPlaybackEnabledChanged();
    void IsVideoRenderEnabledChanged();
    void PlaybackVolumeChanged();

private:
    const int captureKind;
    std::atomic<bool> hasVideoSource;
    std::atomic<bool> hasAudioSource;
    std::atomic<bool> videoCapture = true;
    std::atomic<bool> audioCapture = true;
    std::atomic<bool> audioPlayback = true;
    std::atomic<bool> videoRender = true;
    std::atomic<float> playbackVolume;
    // How loud the source goes into the stream (CaptureVolume.h); a file keeps it on its timeline.
    std::atomic<float> captureVolume;
    std::atomic<int> backgroundBlur = 0;
    std::atomic<int> noiseSuppression = -1;
    std::atomic<bool> localMirroring = false;
    mutable std::mutex adapterMutex;
    std::shared_ptr<VideoQualityAdapter> videoQualityAdapter;
    std::shared_ptr<FilePlayback> filePlayback;
};

} // namespace Corvanta
