#pragma once

#include <QObject>

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace Corvanta {

struct SubscriptionOptions;

// The room engine's switches of the streams this client receives, by stream id. A stream it has not
// heard of has everything on at volume 1. Any thread may call it; signals carry the stream id and are
// emitted on the caller's thread when a value changes.
class IncomingStreamManager : public QObject {
    Q_OBJECT
public:
    IncomingStreamManager();
    ~IncomingStreamManager() override;

    // The stream's audio level meter: the callback runs on a core thread with one level per channel
    // and the meter's floor and top, until unsubscribed. An empty id means the subscription failed.
    using AudioMeterCallback = std::function<void(const std::vector<double> &levels, double floor, double top)>;
    std::string SubscribeToAudioMeter(const std::string &streamId, AudioMeterCallback callback);
    void UnsubscribeFromAudioMeter(const std::string &streamId, const std::string &subscriptionId);

    // Whether the publisher captures video or audio at all.
    bool IsVideoCaptureEnabled(const std::string &streamId) const;
    bool IsAudioCaptureEnabled(const std::string &streamId) const;
    bool IsAudioPlaybackEnabled(const std::string &streamId) const;
    bool IsVideoRenderEnabled(const std::string &streamId) const;
    double GetRemoteVolume(const std::string &streamId) const;
    bool IsAudioLossless(const std::string &streamId) const;

    void SetAudioPlaybackEnabled(const std::string &streamId, bool enabled);
    void SetVideoRenderEnabled(const std::string &streamId, bool enabled);
    void SetRemoteVolume(const std::string &streamId, double volume);
    // The largest size in pixels the client shows the stream's pictures at (0 × 0: not bounded); the
    // room sends no larger a layer of it than that needs, where the publisher sends several.
    void SetVideoShownSize(const std::string &streamId, int width, int height);
    // What the publisher reports about its own capture.
    void SetPublisherState(const std::string &streamId, bool videoCapture, bool audioCapture, bool audioLossless);

    // Forgets every stream, as when the room ends.
    void Shutdown();
    // Which kinds of stream the client subscribes to in the next connection.
    void SetSubscriptionOptions(const SubscriptionOptions &options);
    SubscriptionOptions GetSubscriptionOptions() const;
    // Forgets one stream that left the room, so that a later stream of the same id starts afresh.
    void ClearStreamState(const std::string &streamId);

    // Has the room's delegate send the local participant's stream state now, or a moment later: a
    // member who just joined needs time to subscribe before the message can reach them.
    void BroadcastLocalState();
    void BroadcastLocalStateDelayed();

signals:
    void IsAudioPlaybackEnabledChanged(std::string streamId);
    void IsVideoRenderEnabledChanged(std::string streamId);
    void RemoteVolumeChanged(std::string streamId);

private:
    struct State {
        bool videoCapture = true;
        bool audioCapture = true;
        bool audioPlayback = true;
        bool videoRender = true;
        bool audioLossless = false;
        double volume = 1.0;
    };
    State Get(const std::string &streamId) const;

    mutable std::mutex mutex;
    std::map<std::string, State> states;
    bool subscribeParticipants = true;
    bool subscribeContent = true;
    bool subscribeAudio = true;
};

} // namespace Corvanta
