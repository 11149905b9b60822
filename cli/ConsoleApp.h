#pragma once

#include "CallbackGate.h"
#include "JoinInfo.h"

#include <Corvanta/LodestarStreamSettings.h>
#include <Corvanta/NDIStreamSettings.h>

#include <QFuture>
#include <QObject>
#include <QPromise>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

class RoomHandler;

namespace Corvanta {
struct BasicStreamSettings;
struct DataChannelMessage;
class StreamSettings;
} // namespace Corvanta

// Leaves the event loop with that exit code once the loop gets to it; any thread, also before the
// loop runs.
void QuitLater(int exitCode);

// The console client's application object: brings up the core, connects to a room of one of three
// kinds, publishes one source, watches that the stream's owner stays in an Atelier room, and ends
// the program in order.
class ConsoleApp : public QObject {
    Q_OBJECT
public:
    using BasicSettingsProvider = std::function<Corvanta::BasicStreamSettings()>;

    // `ownerPresenceUnit` is what one second of --owner-presence-timeout lasts, `sourceLookupTime` how
    // long a named NDI or Lodestar source is looked for; tests shorten them.
    explicit ConsoleApp(std::chrono::milliseconds ownerPresenceUnit = std::chrono::seconds(1),
                        std::chrono::milliseconds sourceLookupTime = std::chrono::seconds(1));
    ~ConsoleApp() override;

    // The room connection (ConsoleAppRoom.cpp).
    QFuture<JoinInfo> PrepareRoomConnection(const JoinInfo &joinInfo);
    QFuture<void> StartRoomConnection(const JoinInfo &joinInfo, const BasicSettingsProvider &provider);
    // Once only, on this object's thread (a call from another is carried over to it): stops the engine
    // and leaves the event loop with `exitCode`.
    void Shutdown(int exitCode = 0);
    // The published source failed for good: says why on the error stream and ends with 1.
    void HandleStreamFailure(const std::string &reason);
    static QFuture<void> DestroySidecar(const std::string &sidecarId, const std::string &streamKey);

    // Stream starts (ConsoleAppStreams.cpp) and source look-ups (ConsoleAppSources.cpp).
    QFuture<void> StartFileStream(const JoinInfo &joinInfo, const std::string &location,
                                  const VideoStreamSettings &video, const AudioStreamSettings &audio, int bitRate);
    QFuture<void> FindAndStartLodestarStream(const JoinInfo &joinInfo, const std::string &sourceId,
                                             const VideoStreamSettings &video, const AudioStreamSettings &audio,
                                             int bitRate);
    QFuture<void> FindAndStartNDIStream(const JoinInfo &joinInfo, const std::string &sourceId,
                                        const VideoStreamSettings &video, const AudioStreamSettings &audio,
                                        int bitRate);
    QFuture<void> FindAndStartScreenshare(const JoinInfo &joinInfo, int screenId, const VideoStreamSettings &video,
                                          int audioInputId, const AudioStreamSettings &audio, int bitRate,
                                          bool hideCursor, bool enableRemoteControl, bool disableBrowserHotkeys);
    QFuture<void> ListLodestarSources();
    QFuture<void> ListNDISources();

    // The owner-presence watch and the remote-control hand-off (ConsoleAppOwner.cpp).
    void OnDataChannelMessage(const Corvanta::DataChannelMessage &message);

private:
    QFuture<JoinInfo> PrepareAtelierRoomConnection(const JoinInfo &joinInfo) const;
    static JoinInfo WithJanusMemberId(const JoinInfo &joinInfo);
    QFuture<void> StartAtelierRoomConnection(const JoinInfo &joinInfo, const BasicSettingsProvider &provider);
    QFuture<void> StartPodiumRoomConnection(const JoinInfo &joinInfo, const BasicSettingsProvider &provider);
    QFuture<void> StartJanusVideoRoomConnection(const JoinInfo &joinInfo, const BasicSettingsProvider &provider);
    QFuture<void> ConnectRoomHandler(const JoinInfo &joinInfo, const BasicSettingsProvider &provider, bool atelier);
    void FinishConnection();
    void FailConnection(const std::string &reason);
    // A published file plays once: its end is told on the console, once (ConsoleAppStreams.cpp).
    void WatchFileEnd();
    void CheckFileEnd();

    void ArmOwnerPresenceWatch(const JoinInfo &joinInfo);
    void CheckOwnerPresence(const JoinInfo &joinInfo, const std::vector<std::string> &participants);
    enum class OwnerAbsence { Left, NeverCame };
    void HandleOwnerNotPresent(const JoinInfo &joinInfo, OwnerAbsence absence);

    QFuture<void> StartLodestarStream(const JoinInfo &joinInfo, const std::string &sourceId,
                                      const VideoStreamSettings &video, const AudioStreamSettings &audio, int bitRate);
    QFuture<void> StartNDIStream(const JoinInfo &joinInfo, const std::string &sourceId,
                                 const VideoStreamSettings &video, const AudioStreamSettings &audio, int bitRate);
    QFuture<void> StartScreenshare(const JoinInfo &joinInfo, int screenId, const VideoStreamSettings &video,
                                   int audioInputId, const AudioStreamSettings &audio, int bitRate, bool hideCursor,
                                   bool enableRemoteControl, bool disableBrowserHotkeys);
    QFuture<void> ConnectAndPublish(const JoinInfo &joinInfo, std::shared_ptr<const Corvanta::StreamSettings> settings);

    QFuture<Corvanta::LodestarSourceInfo> FindLodestarSource(const std::string &sourceId);
    QFuture<Corvanta::NDISource> FindNDISource(const std::string &sourceId);
    static QFuture<int> FindScreen(int screenId);

    QPromise<void> listingPromise;
    QPromise<Corvanta::LodestarSourceInfo> lodestarLookupPromise;
    QPromise<Corvanta::NDISource> ndiLookupPromise;
    QPromise<void> connectionPromise;
    // Counts the connections started; this object's thread only.
    uint64_t connectionAttempt = 0;
    // The room handler's callbacks pass it: the engine may call one while this object goes.
    CallbackGate roomCallbacks;
    std::shared_ptr<RoomHandler> roomHandler;
    // Written by the owner check on the engine's thread, read by the connected callback.
    std::atomic<bool> ownerSeen = false;
    QTimer ownerPresenceTimer;
    // The published stream when it is a file or URL; this object's thread only.
    std::string fileStreamId;
    QTimer fileEndWatch;
    bool fileEndTold = false;
    std::atomic<bool> remoteControlEnabled = false;
    std::atomic<int> ownerLeft = 0;
    std::atomic<int> shutdownStarted = 0;
    // The discoveries still running, stopped at the latest when the object goes: their callbacks
    // point at it.
    uint64_t lodestarDiscovery = 0;
    uint64_t ndiDiscovery = 0;
    const std::chrono::milliseconds ownerPresenceUnit;
    const std::chrono::milliseconds sourceLookupTime;
};
