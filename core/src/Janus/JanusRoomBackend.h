#pragma once

#include "Backend/RoomBackend.h"
#include "Backend/ServiceBackend.h"
#include "Corvanta/ScreenshareSettings.h"
#include "Janus/ReceivedStreams.h"
#include "Streams/HandedCaptures.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace Corvanta {
class PublishedMedia;
class RemoteControlRelay;
class RemoteInputHandler;
namespace Backend {
class RemoteAppService;
}
}

namespace Corvanta::Janus {

class DataChannelSenders;
class DelegateNotifier;
class EngineTimerFactory;
class JanusAppShares;
class JanusRoomConnection;
class JanusRoster;
struct JanusRoomTarget;

// The live room on a Janus server: rooms whose signalling address names one are joined for real
// over its WebSocket API, and their media and data travel through WebRTC (GStreamer's webrtcbin).
// Calls return at once from any thread; the work runs on the engine's own thread, and the delegate
// hears of it on the engine's notification threads. The process's engine is Instance(), made where the
// back end is installed; tests and benchmarks make more, one per member they play.
class JanusRoomBackend final : public Backend::RoomBackend {
public:
    static JanusRoomBackend &Instance();
    // The room on the server of a room the service names by its id; none for a room it does not know.
    using ServerRoomLookup = std::function<std::optional<Backend::VideoRoomServerRoom>(const std::string &roomId)>;
    // The wait, after a member joined, before the local state is said again for them.
    static constexpr auto NewcomersStateTimerName = "JanusNewcomersState";
    // The pause between the repeats of who may control the screens shared here, after a share or a
    // member's stream came.
    static constexpr auto OwnedControlTimerName = "JanusOwnedControl";
    // The room's shared applications are announced to `apps`; control of this computer's goes
    // through `input` while the room lasts. The timers of the media connections' recoveries and the
    // newcomers' wait come from `timers` (Qt's timers when none is given). A room joined by its id
    // rather than its number is found through `serverRooms`; without it, only rooms joined by their
    // number are.
    JanusRoomBackend(std::shared_ptr<Backend::RemoteAppService> apps, std::shared_ptr<RemoteInputHandler> input,
                     std::shared_ptr<EngineTimerFactory> timers = nullptr, ServerRoomLookup serverRooms = {});
    ~JanusRoomBackend() override;

    void SetRoomDelegate(std::weak_ptr<VideoRoomDelegate> delegate) override;
    std::shared_ptr<VideoRoomDelegate> GetRoomDelegate() const override;
    int StartRoom(std::weak_ptr<VideoRoomDelegate> delegate, const Backend::RoomJoin &join) override;
    void StopRoom() override;
    std::string GetLocalUserId() const override;
    std::string GetStreamDisplayName(const std::string &streamId) const override;
    bool IsPublisherStream(const std::string &streamId) const override;
    std::vector<Participant> GetParticipants() const override;
    void PublishStream(const std::string &streamId, const OutgoingStreamSettings &settings) override;
    void PublishStream(const std::string &streamId, const StreamSettings &settings) override;
    void StopOutgoingStream(const std::string &streamId) override;
    void EndAllCaptures() override;
    std::string GetActiveSpeaker(const std::vector<std::string> &excluded) const override;
    std::optional<Backend::ConnectivityStats> GetParticipantStats(const std::string &streamId) const override;
    bool SendDataChannelMessage(const std::string &text) override;
    // The application's window on the X server (the first shown one whose whole title or WM_CLASS
    // name is the application's) is published as the App Share, its size following the window's; the
    // share ends, and the service's application with it, once the window is gone. Returns once the
    // server has taken the share's stream, and throws when it did not or the share ended first: never
    // call it on the engine's threads.
    void PublishRemoteApp(const std::string &roomId, const std::string &remoteAppId, const std::string &streamName,
                          const std::string &appTitle) override;
    bool EndRemoteApp(const std::string &remoteAppId) override;
    void ConfigureStream(const std::string &streamId, const StreamComponentConfiguration &configuration,
                         bool outgoing) override;
    void RenegotiateOutboundPeerConnection(const std::string &streamId, bool iceRestart) override;
    void RestartInboundPeerConnection(const std::string &streamId,
                                      const StreamComponentConfiguration &configuration) override;
    bool ApplyStreamSettings(const std::string &streamId, int width, int height, int frameRate) override;
    void ClearStreamState(const std::string &streamId) override;
    void SetVideoDecoding(const std::string &streamId, bool decoded) override;
    void SetVideoShownSize(const std::string &streamId, int width, int height) override;
    void BroadcastLocalState(bool delayed) override;
    void BroadcastStreamsMetadata() override;
    void MuteParticipant(const std::string &id) override;
    void MuteAll() override;
    void KickFromRoom(const std::string &id) override;

    // Ends the connection and the engine's threads, waiting for them (the process is ending).
    void Shutdown();

private:
    // Tests and benchmarks reach the figures and seams below through it (tests/support).
    friend class JanusRoomBackendProbe;

    // Publishes a capture of the caller's own (a generated picture and sound) under the stream id.
    void PublishCapture(const std::string &streamId, const std::string &name, std::shared_ptr<PublishedMedia> media,
                        bool sound);
    int64_t GetFramesReceived(const std::string &streamId);
    // The RTP packets of the stream's pictures that reached its decoders on the current connection,
    // dropped before them or not, and of those the ones the server sent again on request.
    PacketsReceived GetPacketsReceived(const std::string &streamId);
    int64_t GetFramesPublished(const std::string &streamId);
    bool IsInRoom();
    // As if every timer of the connection (entry deadline, answers' time-outs, keepalive) ran out now.
    void ExpireTimers();
    // As if ICE of every media connection had reached the state (0 connected, 1 disconnected,
    // 2 failed).
    void ReportIceState(int state);
    // As if the decoders of a received stream broke: its packets still come, nothing is decoded.
    void StarveDecoders(const std::string &streamId);
    // Waits until the engine has done what it was asked and the delegate has heard what is due.
    bool WaitUntilIdle(int timeoutMs);

    struct Engine;
    Engine &EnsureEngine();
    std::optional<JanusRoomTarget> TargetOf(const Backend::RoomJoin &join, const VideoRoomDelegate &delegate) const;
    void Post(uint64_t connection, std::function<void(JanusRoomConnection &)> work);
    // As Post, but after the streams asked to be published before it: those pass the notification
    // thread first (their sources open there), so the end of a stream just started finds it.
    void PostAfterPublishing(uint64_t connection, std::function<void(JanusRoomConnection &)> work);
    // Runs the work on the connection now and waits for it (the seams for tests and benchmarks).
    void RunNow(const std::function<void(JanusRoomConnection &)> &work);
    void PublishMainStream(uint64_t connection, const std::shared_ptr<VideoRoomDelegate> &delegate);
    // False where the settings name no source that can be captured here: nothing is published.
    bool Prepare(uint64_t connection, const std::string &streamId, const std::shared_ptr<const StreamSettings> &settings,
                 const std::shared_ptr<VideoRoomDelegate> &delegate);
    // `screenshare`: what a screen share captures, which the client lays its share overlay over;
    // `settled`: whether the server took the stream (see OutgoingStream).
    void Publish(uint64_t connection, const std::string &streamId, const std::string &name, int captureKind,
                 std::shared_ptr<PublishedMedia> media, bool sound, const std::shared_ptr<VideoRoomDelegate> &delegate,
                 std::optional<ScreenshareSettings> screenshare = std::nullopt,
                 std::function<void(bool published)> settled = {});
    uint64_t CurrentConnection() const;
    // The room ended: the App Shares published here end, and every application of the room leaves.
    void EndAppShares();
    void EndAppShareOfGoneWindow(const std::string &remoteAppId);
    // The other members' App Shares and screen shares come and go with their streams.
    void FollowRemoteApps(const std::vector<std::string> &added, const std::vector<std::string> &removed);
    // A screen share of this client, or a screen it shares as an application: published through
    // `publish` with its control carried through the room from the server's taking it to its stop.
    // False for any other stream, for which `publish` is not run.
    bool PublishControlledShare(const std::string &streamId, const StreamSettings &settings,
                                const std::function<void(std::function<void(bool published)>)> &publish);
    // The stream stops: the control of the share it is ends.
    void EndControlledShare(const std::string &streamId);
    // Says who may control the local user's shares again a few times: a member who is subscribing to
    // them now hears it once their data channel is open. Engine's thread.
    void RepeatOwnedControl();

    const std::shared_ptr<EngineTimerFactory> timers;
    const ServerRoomLookup serverRooms;
    mutable std::mutex mutex;
    // The room that StartRoom was given, as the service names it.
    std::string joinedRoomId;
    std::weak_ptr<VideoRoomDelegate> delegate;
    std::unique_ptr<Engine> engine;
    const std::shared_ptr<JanusRoster> roster;
    const std::shared_ptr<RemoteInputHandler> input;
    // The control of the room's shared applications, which travels between the members.
    const std::shared_ptr<RemoteControlRelay> controlRelay;
    // The App Shares published here.
    const std::unique_ptr<JanusAppShares> appShares;
    // The captures the delegate was handed with the streams published here, and the ends of the
    // streams it stopped that it is still to hear of.
    HandedCaptures captures;
};

} // namespace Corvanta::Janus
