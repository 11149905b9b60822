#pragma once

#include "StreamDeckLinkOutput.h"
#include "StreamSoundFormat.h"
#include "StreamSubscription.h"
#include "StreamWatchers.h"
#include "room/Drawings/DrawingsSource.h"

#include "Corvanta/DeckLinkTypes.h"
#include "Corvanta/RateMeter.h"
#include "Corvanta/StreamCapture.h"
#include "Corvanta/StreamComponentConfiguration.h"
#include "Corvanta/StreamDirection.h"
#include "Corvanta/StreamIdentifier.h"

#include <QSize>
#include <QtQml/qqmlregistration.h>

#include <atomic>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class MediaFeed;
class RoomAccess;
class StreamItemRoom;
class StreamRoom;
namespace Corvanta {
class IncomingStreamManager;
class VideoRoom;
struct VideoColorCharacteristics;
class VideoFrameBuffer;
}
namespace Corvanta::Backend {
class RemoteApp;
}

// The room an item belongs to, held weakly: as the item hands it back to its callers, and as the item
// itself asks it (StreamItemRoom). Made from the room's shared pointer where the room's class is known.
struct StreamItemOwner {
    StreamItemOwner(std::nullptr_t = nullptr) {}
    template<typename Room>
    StreamItemOwner(const std::shared_ptr<Room> &room)
        : room(room), asked(room), engine(room ? room->GetVideoRoom() : nullptr)
    {
    }

    std::weak_ptr<StreamRoom> room;
    std::weak_ptr<StreamItemRoom> asked;
    // The room's engine, which carries the stream; null without a room.
    std::shared_ptr<Corvanta::VideoRoom> engine;
};

// One stream of the room: its identity and names, its media feed (the latest picture) and what is known
// about its source, and the switches of its media, most of which read through to the core at the moment
// they are asked. Every stream is also its drawing canvas. Its lifetime is the room's shared reference,
// never a Qt parent. Pictures and sound go into its feed on the core's threads; the feed announces them
// on the item's thread, where the item describes them: every signal of the item is emitted there. It
// hands four jobs to parts of its own: what the room engine carries of it (StreamSubscription), who
// watches its video (StreamWatchers), its play-out on a capture card (StreamDeckLinkOutput) and what
// its received sound is (StreamSoundFormat).
Q_MOC_INCLUDE("room/RoomAccess.h")

class StreamItem : public DrawingsSource {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The room makes one item per stream")
    Q_PROPERTY(QString id READ GetId NOTIFY IdChanged)
    Q_PROPERTY(QString name READ GetName NOTIFY NameChanged)
    Q_PROPERTY(QString sourceName READ GetSourceName NOTIFY SourceNameChanged)
    Q_PROPERTY(float sourceFrameRate READ GetSourceFrameRate NOTIFY SourceFrameRateChanged)
    Q_PROPERTY(float sourceWidth READ GetSourceWidthF NOTIFY SourceWidthChanged)
    Q_PROPERTY(float sourceHeight READ GetSourceHeightF NOTIFY SourceHeightChanged)
    Q_PROPERTY(int streamType READ GetStreamTypeValue NOTIFY StreamTypeChanged)
    Q_PROPERTY(int streamDirection READ GetStreamDirectionValue NOTIFY StreamDirectionChanged)
    Q_PROPERTY(bool isPublisher READ IsPublisher NOTIFY IsPublisherChanged)
    Q_PROPERTY(bool isLocalParticipant READ IsLocalParticipant NOTIFY IsLocalParticipantChanged)
    Q_PROPERTY(bool isActiveSpeaker READ IsActiveSpeaker NOTIFY IsActiveSpeakerChanged)
    Q_PROPERTY(bool isPinned READ IsPinned WRITE SetPinned NOTIFY IsPinnedChanged)
    Q_PROPERTY(bool isPoppedOut READ IsPoppedOut WRITE SetPoppedOut NOTIFY IsPoppedOutChanged)
    Q_PROPERTY(bool hasConnectionIssues READ HasConnectionIssues NOTIFY HasConnectionIssuesChanged)
    Q_PROPERTY(bool hasVideoSource READ HasVideoSource NOTIFY HasVideoSourceChanged)
    Q_PROPERTY(bool isVideoVisible READ IsVideoVisible WRITE SetVideoVisible NOTIFY IsVideoVisibleChanged)
    Q_PROPERTY(bool sourceReceivingFrames READ IsSourceReceivingFrames NOTIFY IsSourceReceivingFramesChanged)
    Q_PROPERTY(bool videoCaptureEnabled READ IsVideoCaptureEnabledProperty WRITE SetVideoCaptureEnabled
                   NOTIFY IsVideoCaptureEnabledChanged)
    Q_PROPERTY(bool videoRenderEnabled READ IsVideoRenderEnabled WRITE SetVideoRenderEnabled
                   NOTIFY IsVideoRenderEnabledChanged)
    Q_PROPERTY(bool videoDisplayEnabled READ IsVideoDisplayEnabled WRITE SetVideoDisplayEnabled
                   NOTIFY IsVideoDisplayEnabledChanged)
    Q_PROPERTY(bool hasAudioSource READ HasAudioSource NOTIFY HasAudioSourceChanged)
    Q_PROPERTY(bool audioCaptureEnabled READ IsAudioCaptureEnabledProperty WRITE SetAudioCaptureEnabled
                   NOTIFY IsAudioCaptureEnabledChanged)
    Q_PROPERTY(bool hasAudioPlaybackDevice READ HasAudioPlaybackDevice NOTIFY HasAudioPlaybackDeviceChanged)
    Q_PROPERTY(bool audioPlaybackEnabled READ IsAudioPlaybackEnabledProperty WRITE SetAudioPlaybackEnabled
                   NOTIFY IsAudioPlaybackEnabledChanged)
    Q_PROPERTY(bool localSoundMixed READ IsLocalSoundMixed NOTIFY PlaybackVolumeChanged)
    Q_PROPERTY(float playbackVolume READ GetPlaybackVolume WRITE SetPlaybackVolume NOTIFY PlaybackVolumeChanged)
    Q_PROPERTY(float maxAudioPlaybackVolume READ GetMaxAudioPlaybackVolume NOTIFY MaxAudioPlaybackVolumeChanged)
    Q_PROPERTY(bool isDeckLinkOutputActive READ IsDeckLinkOutputActive NOTIFY IsDeckLinkOutputActiveChanged)
    Q_PROPERTY(QString userNameInitials READ GetUserNameInitials NOTIFY UserNameInitialsChanged)
    Q_PROPERTY(RoomAccess *roomAccess READ GetRoomAccess NOTIFY RoomAccessChanged)

public:
    // Without a feed the item makes its own; the room hands the one the stream was subscribed with.
    StreamItem(StreamItemOwner room, const std::string &id, Corvanta::StreamType type,
               Corvanta::StreamDirection direction, const std::string &name, bool publisher,
               const std::shared_ptr<Corvanta::StreamCapture> &capture, std::shared_ptr<MediaFeed> feed = nullptr);
    // A canvas-only item with no room engine behind it: its display switch is its own flag and its
    // media switches do nothing. The drawings' tests make streams this way.
    StreamItem(StreamItemOwner room, Corvanta::StreamIdentifier identifier);
    ~StreamItem() override;

    // Identity and names.
    QString GetId() const;
    Corvanta::StreamIdentifier GetStreamIdentifier() const { return identifier; }
    std::weak_ptr<StreamRoom> GetRoom() const { return room; }
    Corvanta::StreamType GetStreamType() const { return streamType; }
    Corvanta::StreamDirection GetStreamDirection() const { return streamDirection; }
    QString GetName() const { return name; }
    void SetName(const QString &name);
    QString GetSourceName() const { return sourceName; }
    void SetSourceName(const QString &name);
    QString GetUserNameInitials() const;
    float GetSourceFrameRate() const { return sourceFrameRate; }
    void SetSourceFrameRate(float rate);

    // Room-wide facts, read through the room.
    bool IsActiveSpeaker() const;
    bool IsPrimaryStream() const;
    bool IsPrimaryStreamOfRoom() const;
    bool IsPinned() const;
    void SetPinned(bool pinned);
    RoomAccess *GetRoomAccess() const;
    Q_INVOKABLE void removeFromRoom();
    Q_INVOKABLE void muteForAll();

    // Flags of the stream and its tile.
    bool IsPublisher() const { return publisher; }
    void SetPublisher(bool value);
    bool IsLocalParticipant() const;
    bool IsContentStream() const;
    bool IsParticipant() const { return streamType == Corvanta::StreamType::Participant; }
    bool HasConnectionIssues() const { return connectionIssues; }
    void SetHasConnectionIssues(bool value);
    bool IsVideoVisible() const { return videoVisible; }
    void SetVideoVisible(bool value);
    bool IsPoppedOut() const { return poppedOut; }
    void SetPoppedOut(bool value);
    bool HasVideoSource() const;
    bool HasAudioSource() const;
    bool HasAudioPlaybackDevice() const;
    bool IsAudioLossless() const;
    std::string GetRemoteAppId() const;
    std::shared_ptr<Corvanta::Backend::RemoteApp> GetRemoteApp() const;

    // The stream's pictures and sound: what the core writes, the tiles, the pop-out window and the
    // capture card's output read.
    const std::shared_ptr<MediaFeed> &GetMediaFeed() const { return feed; }
    // Writes into the feed, on any thread.
    void HandleVideoFrame(const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame);
    // The room let the item go: pictures that still arrive are neither kept nor announced.
    void StopAnnouncingFrames();
    void HandleAudioSamples(const uint8_t *data, int32_t sampleCount, int32_t sampleRate, uint64_t channelCount,
                            uint64_t bytesPerSample, int64_t timestamp);
    std::shared_ptr<Corvanta::VideoFrameBuffer> GetCurrentFrame() const;
    RateMeasurement GetVideoFrameRate() const;
    bool IsSourceReceivingFrames() const { return receivingFrames; }
    int GetSourceWidth() const { return GetSourceSize().width(); }
    int GetSourceHeight() const { return GetSourceSize().height(); }
    // Both sides of the same picture, read at once.
    QSize GetSourceSize() const { return UnpackedSize(sourceSize); }
    void SetSourceSize(int width, int height);
    Corvanta::VideoColorCharacteristics GetSourceColorCharacteristics() const;
    int32_t GetSourcePixelFormat() const { return sourcePixelFormat; }
    // What the received sound is.
    const StreamSoundFormat &GetSourceSoundFormat() const { return soundFormat; }

    // Media switches: read from and written to the capture (outgoing) or the room engine (incoming).
    bool IsVideoCaptureEnabled(bool includePending) const;
    void SetVideoCaptureEnabled(bool enabled);
    bool IsAudioCaptureEnabled(bool includePending) const;
    void SetAudioCaptureEnabled(bool enabled);
    bool IsAudioPlaybackEnabled(bool includePending) const;
    void SetAudioPlaybackEnabled(bool enabled);
    bool IsVideoRenderEnabled() const;
    void SetVideoRenderEnabled(bool enabled);
    bool IsVideoDisplayEnabled() const;
    void SetVideoDisplayEnabled(bool enabled);
    float GetPlaybackVolume() const;
    void SetPlaybackVolume(float volume);
    float GetMaxAudioPlaybackVolume() const;
    bool IsLocalSoundMixed() const;
    // What the room engine carries of the stream.
    StreamSubscription &GetSubscription() { return subscription; }
    // Blocked video is neither carried nor rendered; unblocked, both come back as last asked.
    void SetVideoBlocked(bool blocked);
    // Who shows the stream's video: the tiles tell them, and a capture card that plays it out watches
    // it as well. A received stream nobody watches is not rendered (the room engine stops decoding
    // it), and back on once a tile shows it again. What the user switched keeps: while unwatched the
    // render switch reads and remembers the user's choice. Only received streams are ever unwatched.
    StreamWatchers &GetWatchers() { return watchers; }
    // What the engine is told of the size a received stream is shown at: the largest its tiles show
    // it at, and no bound while the main viewer shows it, a capture card plays it out or the room is
    // recorded. Asked again as any of those changes.
    void FollowShownSize();
    void SetBackgroundBlur(bool enabled);
    void SetNoiseSuppressionLevel(Corvanta::NoiseSuppressionLevel level);

    // Play-out of the stream on a capture card's output.
    StreamDeckLinkOutput &GetDeckLinkOutput() { return deckLinkOutput; }
    bool IsDeckLinkOutputActive() const { return deckLinkOutput.IsActive(); }

signals:
    void IdChanged();
    void NameChanged();
    void SourceNameChanged();
    void SourceWidthChanged();
    void SourceHeightChanged();
    void SourceFrameRateChanged();
    void SourceColorCharacteristicsChanged();
    void SourcePixelFormatChanged();
    void StreamTypeChanged();
    void StreamDirectionChanged();
    void IsPublisherChanged();
    void IsLocalParticipantChanged();
    void IsActiveSpeakerChanged();
    void IsPinnedChanged();
    void IsPoppedOutChanged();
    void HasConnectionIssuesChanged();
    void HasVideoSourceChanged();
    void IsVideoVisibleChanged();
    void IsSourceReceivingFramesChanged();
    void IsVideoCaptureEnabledChanged();
    void IsVideoRenderEnabledChanged();
    void IsVideoDisplayEnabledChanged();
    // On the item's thread, as the feed announces new pictures: at most once per turn of the item's
    // event loop, with the latest of them.
    void CurrentFrameChanged(std::shared_ptr<Corvanta::VideoFrameBuffer> frame);
    void HasAudioSourceChanged();
    void IsAudioCaptureEnabledChanged();
    void HasAudioPlaybackDeviceChanged();
    void IsAudioPlaybackEnabledChanged();
    void PlaybackVolumeChanged();
    void MaxAudioPlaybackVolumeChanged();
    void IsDeckLinkOutputActiveChanged();
    void UserNameInitialsChanged();
    void RoomAccessChanged();

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    friend class TestStreamItemFrames;
    // The watchdog's check, once a second: a stream that sent no picture for a while is silent. The
    // time is the steady clock's count; tests hand in a later one rather than wait.
    void CheckForSilence(int64_t steadyNow);
    void ConnectCapture();
    void ConnectIncomingStreamManager();
    std::string GetIdString() const { return idString; }
    std::shared_ptr<Corvanta::StreamCapture> LockCapture() const { return capture.lock(); }
    bool IsOutgoing() const { return streamDirection == Corvanta::StreamDirection::Outgoing && !canvasOnly; }
    bool IsIncoming() const { return streamDirection == Corvanta::StreamDirection::Incoming && !canvasOnly; }

    float GetSourceWidthF() const { return static_cast<float>(GetSourceWidth()); }
    float GetSourceHeightF() const { return static_cast<float>(GetSourceHeight()); }
    int GetStreamTypeValue() const { return static_cast<int>(streamType); }
    int GetStreamDirectionValue() const { return static_cast<int>(streamDirection); }
    bool IsVideoCaptureEnabledProperty() const { return IsVideoCaptureEnabled(false); }
    bool IsAudioCaptureEnabledProperty() const { return IsAudioCaptureEnabled(false); }
    bool IsAudioPlaybackEnabledProperty() const { return IsAudioPlaybackEnabled(false); }

    void SetSourceColorCharacteristics(const Corvanta::VideoColorCharacteristics &characteristics);
    void SetSourcePixelFormat(int32_t format);
    void SetReceivingFrames(bool receiving);
    // The watchers settled: a received stream nobody watches is no longer rendered, and back as the
    // user left it once watched again.
    void FollowWatch();
    // The feed's announcement: what its latest picture and sound say of the source.
    void DescribeFeed();
    // The engine's received streams; null without an engine.
    std::shared_ptr<Corvanta::IncomingStreamManager> IncomingStreams() const;

    const std::weak_ptr<StreamRoom> room;
    const std::weak_ptr<StreamItemRoom> owner;
    // The engine that carries the stream; the item asks and tells it nothing when null.
    const std::shared_ptr<Corvanta::VideoRoom> engine;
    const std::weak_ptr<Corvanta::StreamCapture> capture;
    const Corvanta::StreamIdentifier identifier;
    const std::string idString;
    const Corvanta::StreamType streamType;
    const Corvanta::StreamDirection streamDirection;
    const bool canvasOnly;
    QString name;
    QString sourceName;
    std::atomic<float> sourceFrameRate = -1.0f;
    std::atomic<int32_t> sourcePixelFormat = 1;
    // Written and read on the item's thread.
    const std::unique_ptr<Corvanta::VideoColorCharacteristics> sourceColorCharacteristics;
    StreamSoundFormat soundFormat;
    std::atomic<bool> connectionIssues = false;
    std::atomic<bool> videoVisible = true;
    std::atomic<bool> poppedOut = false;
    std::atomic<bool> publisher;
    StreamSubscription subscription;
    // The width in the high half, the height in the low one: one value, so no reader sees one side
    // of a picture beside the other side of the one before.
    static uint64_t PackedSize(int width, int height) { return uint64_t(uint32_t(width)) << 32 | uint32_t(height); }
    static QSize UnpackedSize(uint64_t packed) { return QSize(int(uint32_t(packed >> 32)), int(uint32_t(packed))); }
    std::atomic<uint64_t> sourceSize = 0;
    const std::shared_ptr<MediaFeed> feed;
    // The feed's count of pictures when the item last described it.
    int64_t picturesDescribed = 0;
    std::atomic<bool> receivingFrames = false;
    int watchdogTimerId = 0;
    bool videoBlocked = false;
    bool rememberedRender = false;
    // Nobody watches the stream, and the render switch the user left meanwhile.
    bool videoUnwatched = false;
    bool unwatchedRender = true;
    // The shown size the engine was last told; none told yet.
    std::optional<QSize> toldShownSize;
    std::atomic<bool> canvasDisplayEnabled = false;
    // After the feed, so that they go before it: the card output reads the feed, and the watchers ask
    // the card output whether it plays.
    StreamDeckLinkOutput deckLinkOutput;
    StreamWatchers watchers;
};
