#pragma once

#include "Corvanta/Backend/ConnectivityStats.h"
#include "Corvanta/VideoRoom.h"
#include "Demo/LocalConnectionMeter.h"
#include "Demo/MemberFileStatus.h"
#include "Room/CoreTaskThread.h"
#include "Streams/HandedCaptures.h"
#include "Streams/StreamAudio.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Corvanta {

class FilePlayback;
struct OutgoingStreamSettings;
class PublishedMedia;
class StreamCapture;
class StreamSettings;
class TestPatternSource;
class VideoRoomDelegate;

// The stand-in's live room: plays a room of the demo data to the delegate. Its simulated members join
// on their schedule, publish streams whose test pictures and audio levels reach the delegate's
// callbacks at the streams' frame rates, send their scripted data-channel messages and leave again.
// A member's file stream plays on a timeline that its member shares over the data channel, as the
// member's client would: its state every 250 ms, and the client's commands applied when the file's
// privileges let every participant control it.
// Notifications run on the engine's own thread; pictures on one thread per stream.
class RoomEngine {
public:
    static RoomEngine &Instance();
    ~RoomEngine();

    // -1 when the demo data has no such room or the room refuses the connection. A client that joins
    // as a device (with a stream key) is no participant of its own: it publishes what its delegate
    // names as its main stream.
    int Start(std::weak_ptr<VideoRoomDelegate> delegate, const std::string &roomId, bool publish,
              bool asParticipant = true);
    void Stop();

    std::string GetLocalUserId() const;
    std::string GetStreamDisplayName(const std::string &streamId) const;
    bool IsPublisherStream(const std::string &streamId) const;

    // What tests and the demo data drive.
    void AddParticipant(const nlohmann::json &participant, int delayMs);
    void RemoveParticipant(const std::string &userId, int delayMs);
    void FailConnection();
    void NotifyModeration(bool kicked);
    // Publishes (again) a stream of the local user and records it for tests. The participant's own camera
    // comes back with the devices of the client's main-device settings, as after a reconnection; any
    // other stream goes on with the source it has.
    void Publish(const std::string &streamId, const OutgoingStreamSettings &settings);
    // Captures the source the settings name and sends its pictures to the room's members and to the
    // delegate's own frame callback of that id, replacing what the id published before.
    void PublishMedia(const std::string &streamId, std::shared_ptr<const StreamSettings> settings);
    void EndPublishedMedia();
    // A library file of the demo data ({"name", "durationMs", "pattern"}) that a sidecar plays,
    // published as the local capture that follows the sidecar.
    void PublishLibraryFile(const std::string &streamId, const nlohmann::json &file);
    // The timeline of a file of the demo data, playing from its start.
    static std::shared_ptr<FilePlayback> PlaybackOfFile(const nlohmann::json &file);
    // A browser of the service publishes its page into the room as the local user's App Share: a test
    // picture under a stream of the user's, with the application connected. Nothing when the engine
    // plays another room or none.
    void PublishRemoteApp(const std::string &roomId, const std::string &remoteAppId, const std::string &streamName);
    // Ends that App Share as the room sees a stream end; false when there is none.
    bool EndRemoteApp(const std::string &remoteAppId);
    // The engine reconnected and asks the delegate to publish its streams again.
    void RequestRepublish();
    // The room's session is ended by somebody else, after the delay.
    void EndSessionByHost(int delayMs);
    // The service's recorder confirms a start or stop request after the delay, as the back end does.
    void ConfirmRecording(bool recording, int delayMs);
    bool WaitUntilIdle(int timeoutMs);
    // Ends a stream the local user publishes; the delegate hears of it as of any ended stream, unless it
    // publishes the stream again before it has heard: the stream then goes on under the item it shows.
    void StopOutgoingStream(const std::string &streamId);
    // The simulated members take turns to speak; tests may name the speaker instead ("" resumes the turns).
    std::string GetActiveSpeaker(const std::vector<std::string> &excluded) const;
    void SetSpeaker(const std::string &streamId);
    // Figures that move over time, as each member's client would report them.
    std::optional<Backend::ConnectivityStats> GetParticipantStats(const std::string &streamId) const;
    // Moderation of the stream's owner, refused unless the local user holds the right in this room,
    // as the peers would refuse it. A muted member's microphone goes off: the room hears of it, and
    // the member neither speaks nor takes a turn to.
    bool MuteParticipant(const std::string &streamId);
    // Every simulated member who publishes is muted so.
    bool MuteAll();
    bool KickFromRoom(const std::string &streamId);
    int64_t GetFramesDelivered(const std::string &streamId) const;
    // The delegate hears the local connection's figures now instead of at the next beat.
    void ReportLocalConnectivityStats();
    // The beat of rooms connected from now on; 0 leaves the reports to ReportLocalConnectivityStats.
    void SetLocalConnectivityStatsIntervalMs(int intervalMs);

private:
    struct SimulatedStream {
        std::string id;
        std::string ownerId;
        std::string displayName;
        bool publisher = true;
        // A shared application's stream carries the application's id.
        std::string remoteAppId;
        std::unique_ptr<TestPatternSource> source;
        // A file's timeline, which its pictures follow.
        std::shared_ptr<FilePlayback> playback;
        std::shared_ptr<PublishedMedia> media;
        // The pictures the client's own camera sent, which no test pattern of the engine draws.
        std::atomic<int64_t> picturesSent = 0;
    };

    RoomEngine();
    void Join(const nlohmann::json &participant, uint64_t generation);
    void Leave(const std::string &userId, uint64_t generation);
    void ConnectRemoteApp(SimulatedStream &stream, bool allowNonOwnerControl);
    // The local user's App Share of that application; under the engine's lock.
    std::shared_ptr<SimulatedStream> FindRemoteApp(const std::string &remoteAppId) const;
    static void DisconnectRemoteApp(const SimulatedStream &stream);
    void StartPictures(const std::shared_ptr<SimulatedStream> &stream, const nlohmann::json &pattern,
                       const std::shared_ptr<VideoRoomDelegate> &receiver);
    void StartFile(const std::shared_ptr<SimulatedStream> &stream, const nlohmann::json &file,
                   const std::shared_ptr<VideoRoomDelegate> &receiver, uint64_t generation);
    // The file a member plays under that id, for the members' status of it.
    std::optional<Demo::MemberFileStatus::File> FindFile(const std::string &streamId, std::optional<uint64_t> stay) const;
    static void StopStream(const SimulatedStream &stream);
    void MuteStream(const std::string &streamId);
    bool IsMuted(const std::string &streamId) const;
    void PublishParticipants();
    std::vector<std::string> ParticipantStreamIds() const;
    void PublishMainStream(const std::shared_ptr<VideoRoomDelegate> &receiver, const std::string &userId,
                           const std::string &displayName);
    // The participant's camera stream of the user, with the main-device media of the client's settings,
    // replacing what the id published before.
    void PublishCamera(const std::shared_ptr<VideoRoomDelegate> &receiver, const std::string &streamId,
                       const std::string &userId, const std::string &displayName);
    void PublishPlayback(const std::shared_ptr<VideoRoomDelegate> &receiver, const std::string &streamId,
                         const std::string &name, const std::shared_ptr<FilePlayback> &playback);
    // Makes `media` the stream's, handing back the one it replaces; false, and nothing taken, when the
    // receiver is no longer the room's delegate (the room stopped while it was asked).
    bool TakePublishedMedia(const std::shared_ptr<VideoRoomDelegate> &receiver, const std::string &streamId,
                            const std::shared_ptr<PublishedMedia> &media, std::shared_ptr<PublishedMedia> &replaced);
    // Stops `media`, just started, when the room ended or replaced it from inside a call of its delegate;
    // where it ended, with the stream's sound and outgoing stream.
    void EndIfNoLongerPublished(const std::string &streamId, const std::shared_ptr<PublishedMedia> &media);
    // Starts a stream's media just taken: its pictures reach the delegate's own callback of its id, the
    // meter and the members (counted into `counted` where given), its sound goes through the capture's
    // switch; stopped again where the room ended or replaced it meanwhile.
    void RunPublishedMedia(const std::shared_ptr<VideoRoomDelegate> &receiver, const std::string &streamId,
                           const std::shared_ptr<StreamCapture> &capture, const std::shared_ptr<PublishedMedia> &media,
                           const std::shared_ptr<SimulatedStream> &counted = {});
    static OutgoingAudio PublishedAudio(const std::string &streamId, const std::shared_ptr<StreamCapture> &capture,
                                        const std::shared_ptr<VideoRoomDelegate> &receiver);
    std::shared_ptr<VideoRoomDelegate> LockDelegate(uint64_t generation) const;
    void PostToDelegate(std::function<void(const std::shared_ptr<VideoRoomDelegate> &)> task, int delayMs = 0);
    bool LocalUserMay(int permission) const;
    bool IsSpeaking(const std::string &streamId) const;
    void ScheduleLocalConnectivityStats(uint64_t generation);
    void MeasureLocalConnectivityStats(const std::shared_ptr<VideoRoomDelegate> &receiver);

    mutable std::mutex mutex;
    std::weak_ptr<VideoRoomDelegate> delegate;
    uint64_t generation = 0;
    std::string roomId;
    std::string localUserId;
    std::map<std::string, std::shared_ptr<SimulatedStream>> streams;
    std::vector<Participant> participants;
    std::map<std::string, std::shared_ptr<PublishedMedia>> publishedMedia;
    std::set<int> localPermissions;
    std::set<std::string> mutedStreams;
    std::string pinnedSpeaker;
    Demo::LocalConnectionMeter meter;
    std::atomic<int> localStatsIntervalMs;
    // The captures the delegate was handed with the streams it publishes, kept across rooms: a client that
    // joins again still shows its camera. And the ends of stopped streams it is still to hear of.
    HandedCaptures captures;
    CoreTaskThread thread;
    // Declared last: it goes first, while the streams it asks about are still there.
    Demo::MemberFileStatus fileStatus;
};

} // namespace Corvanta
