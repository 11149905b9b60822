/*
 * Plays a video room from the service's stored "rooms" data: members join and leave, send test
 * pictures or files, and the client's own streams are captured and passed on to them, with the
 * delegate told of what happens. Start picks the room and queues its events as timed tasks on one
 * task queue. A task carries the generation that was current when it was posted, and LockDelegate
 * gives it no delegate once Start or Stop has raised that number. The mutex guards the state
 * shared between tasks, media callbacks and callers; delegate calls and the stopping of media
 * happen outside it. Stop must end the old room before a new one is set up, so Start calls it
 * first.
 */
#include "Demo/RoomEngine.h"

#include <QDateTime>

#include "Corvanta/Backend/ModerationService.h"
#include "Corvanta/FilePlayback.h"
#include "Corvanta/IncomingStreamManager.h"
#include "Corvanta/Logger.h"
#include "Corvanta/OutgoingStream.h"
#include "Corvanta/OutgoingStreamManager.h"
#include "Corvanta/StreamCapture.h"
#include "Corvanta/StreamIdentifier.h"
#include "Corvanta/TestPatternSource.h"
#include "Corvanta/VideoFrameBuffer.h"
#include "Corvanta/VideoRoomDelegate.h"
#include "Demo/ClientTraffic.h"
#include "Demo/DataChannel.h"
#include "Demo/DemoLibrarySidecars.h"
#include "Demo/DemoService.h"
#include "Demo/DemoWaitingRoom.h"
#include "Demo/PublishedFrames.h"
#include "Demo/PublishedSound.h"
#include "Streams/PublishedMedia.h"
#include "Streams/PublishedStreamName.h"
#include "Corvanta/Backend/RemoteApp.h"
#include "Corvanta/Backend/RemoteAppService.h"
#include "Corvanta/RemoteInputHandler.h"
#include "Corvanta/ScreenshareSettings.h"
#include "Corvanta/StreamSettings.h"
#include <utility>
#include "Room/ModerationRegistry.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace Corvanta {
namespace {

constexpr auto RoomEngineCategory = "VideoRoom";
// A file published without a length of its own (tests publish files by kind only).
constexpr int64_t DefaultFileDurationMs = 60000;
// How often the engine reports the local connection's figures, as the real engine does.
constexpr int LocalConnectivityStatsIntervalMs = 2000;
// The room permission to mute other members, one or all.
constexpr int MuteAllPermission = 20;

// Returns a copy of the first room with this id, or a null JSON value when the section is no array
// or nothing matches; Start tests for that null. Entries that are not objects are passed over,
// because value() throws on them.
nlohmann::json FindRoom(const std::string &roomId)
{
    const auto rooms = Demo::DemoService::Instance().Section("rooms");
    if (rooms.is_array())
        for (const auto &room : rooms)
            if (room.is_object() && room.value("id", std::string()) == roomId)
                return room;
    return nullptr;
}

// The id is made of type, owner and core id, with type 0 and "camera" standing in for missing
// fields. Two entries of one member with the same type and core id therefore get the same id, and
// Join keeps the first of them.
std::string StreamIdOf(const std::string &ownerId, const nlohmann::json &stream)
{
    const auto type = static_cast<StreamType>(stream.value("type", 0));
    return StreamIdentifier(type, ownerId, stream.value("coreId", std::string("camera"))).ToString(true);
}

bool IsFile(const nlohmann::json &stream)
{
    const auto type = static_cast<StreamType>(stream.value("type", 0));
    return type == StreamType::File || type == StreamType::URL;
}

// The client drops the stream: its tile, its item, and the feed of its pictures.
void TellEnded(VideoRoomDelegate &receiver, const std::string &streamId)
{
    receiver.OutgoingStreamEnded(streamId);
    receiver.StreamRemoved(streamId, 0);
}

} // namespace

RoomEngine &RoomEngine::Instance()
{
    static RoomEngine engine;
    return engine;
}

// The outgoing-stream manager is a function-local static too: made first, it is destroyed after the
// engine, whose destructor still empties it.
RoomEngine::RoomEngine()
    : localStatsIntervalMs(LocalConnectivityStatsIntervalMs),
      fileStatus([this](const std::string &streamId, std::optional<uint64_t> stay) { return FindFile(streamId, stay); })
{
    VideoRoom::Instance()->GetOutgoingStreamManager();
}

RoomEngine::~RoomEngine()
{
    // Queued tasks and picture callbacks hold this, so the room is taken down while the members
    // they use still exist.
    Stop();
}

// The lookup handed to fileStatus. With a stay given, a file is found only while that generation
// is current, so a question left over from an earlier room gets nothing; without one, the current
// room is searched. It takes the mutex itself.
std::optional<Demo::MemberFileStatus::File> RoomEngine::FindFile(const std::string &streamId,
                                                                 std::optional<uint64_t> stay) const
{
    std::lock_guard lock(mutex);
    const auto it = streams.find(streamId);
    if ((stay && *stay != generation) || it == streams.end() || !it->second->playback)
        return std::nullopt;
    return Demo::MemberFileStatus::File{it->second->ownerId, it->second->playback};
}

// Returns -1 when the delegate is gone, the room is unknown or it refuses connections, and 0
// otherwise. These checks come before Stop, so a refused join leaves the present room running. A
// connection that is set to fail later still returns 0 here, and the delegate hears of the failure
// through RoomConnectionFailed.
int RoomEngine::Start(std::weak_ptr<VideoRoomDelegate> newDelegate, const std::string &roomId, bool publish,
                      bool asParticipant)
{
    const auto receiver = newDelegate.lock();
    const auto room = FindRoom(roomId);
    if (!receiver || room.is_null() || room.value("refuseConnection", false)) {
        LOG(Logger::Warning, RoomEngineCategory, "No room to join: %s", roomId.c_str());
        return -1;
    }
    Stop();
    // What the client published in an earlier room is not republished into this one.
    VideoRoom::Instance()->GetOutgoingStreamManager()->RemoveAllStreams();
    // The delegate is asked before the mutex is taken, so it may call back into the engine while
    // it answers.
    const std::string userId = receiver->GetUserId();
    const std::string displayName = receiver->GetUserDisplayName();
    uint64_t current = 0;
    {
        std::lock_guard lock(mutex);
        delegate = newDelegate;
        current = ++generation;
        this->roomId = roomId;
        localUserId = userId;
        // A room without members, a user not among them or a member without permissions all end in
        // an empty set, with which muting and removing others are refused.
        localPermissions = room.value("members", nlohmann::json::object())
                               .value(userId, nlohmann::json::object())
                               .value("permissions", std::set<int>());
        participants.clear();
        mutedStreams.clear();
        if (asParticipant)
            participants.push_back(Participant{userId, displayName, "participant"});
    }
    PublishParticipants();
    const auto live = room.value("live", nlohmann::json::object());
    // The default of -1 tells a missing setting from 0, which fails the connection without delay.
    // This branch returns early, so in such a room nobody joins, knocks or sends a message.
    if (live.value("failAfterMs", -1) >= 0) {
        thread.Post([this, current] {
            if (const auto locked = LockDelegate(current))
                locked->RoomConnectionFailed();
        }, live.value("failAfterMs", 0));
        return 0;
    }
    // The order inside this task matters: the meter starts afresh and the client hears that it is
    // connected before its main stream is published. The figures are scheduled last, for this
    // generation.
    thread.Post([this, current, publish, userId, displayName] {
        const auto locked = LockDelegate(current);
        if (!locked)
            return;
        meter.Restart(Demo::LocalConnectionMeter::Clock::now());
        locked->RoomConnected();
        if (publish)
            PublishMainStream(locked, userId, displayName);
        ScheduleLocalConnectivityStats(current);
    });
    for (const auto &participant : live.value("participants", nlohmann::json::array()))
        AddParticipant(participant, participant.value("joinAfterMs", 0));
    // The check for the delegate is there for its generation alone: a knock planned for a room
    // that has since been left must not turn up in the next one's waiting room.
    for (const auto &person : live.value("waiting", nlohmann::json::array()))
        thread.Post([this, person, current] {
            if (LockDelegate(current))
                Demo::DemoWaitingRoom::Instance().Knock(person);
        }, person.value("afterMs", 0));
    // Zero ends the session without delay; a missing or negative value lets it go on.
    if (const int sessionEnd = live.value("sessionEndAfterMs", -1); sessionEnd >= 0)
        EndSessionByHost(sessionEnd);
    // A step with a "message" sends that JSON as text, and its "text" is then ignored; "text" is
    // read only when there is no "message".
    for (const auto &step : live.value("script", nlohmann::json::array())) {
        const auto message = step.find("message");
        const std::string text = message != step.end() ? message->dump() : step.value("text", std::string());
        DataChannel::Instance().Deliver(step.value("sender", std::string()), text, step.value("delayMs", 0));
    }
    return 0;
}

void RoomEngine::PublishMainStream(const std::shared_ptr<VideoRoomDelegate> &locked, const std::string &userId,
                                   const std::string &displayName)
{
    // A main stream that is no camera (a file, a screen …) is published by the delegate itself when
    // asked for its settings, as the real engine asks.
    const std::string mainStreamId = locked->GetLocalStreamId();
    // An empty main stream id counts as a camera and goes on to PublishCamera below. The settings
    // returned in the other case are dropped, as the call is made for what the delegate does when
    // asked.
    if (!mainStreamId.empty() && !StreamIdentifier(mainStreamId, true).IsParticipant()) {
        locked->GetBasicStreamSettings();
        return;
    }
    PublishCamera(locked, StreamIdentifier(StreamType::Participant, userId, "camera").ToString(true), userId,
                  displayName);
}

// Publishes the user's own camera in fixed steps: record the stream, hand its capture to the
// outgoing manager, tell the client if the stream is new to it, then register the media and start
// it. PublishMedia does the same for other sources but keeps no SimulatedStream for them.
void RoomEngine::PublishCamera(const std::shared_ptr<VideoRoomDelegate> &receiver, const std::string &streamId,
                               const std::string &userId, const std::string &displayName)
{
    auto stream = std::make_shared<SimulatedStream>();
    stream->id = streamId;
    stream->ownerId = userId;
    stream->displayName = displayName;
    // The user switches the capture the client was handed with the stream, which it keeps while it shows
    // the stream (in a room joined again too): published again, the stream goes on with that one.
    const auto [capture, announce] =
        captures.For(streamId, static_cast<int>(StreamType::Participant), receiver->HasStream(streamId));
    {
        // Publishing again puts a fresh record in place of the old one, so the count of pictures
        // sent belongs to the latest publication.
        std::lock_guard lock(mutex);
        streams[streamId] = stream;
    }
    // Before the media starts: its camera follows the video switch of the capture recorded here.
    VideoRoom::Instance()->GetOutgoingStreamManager()->AddStream(
        std::make_shared<OutgoingStream>(streamId, capture, OutgoingStreamSettings{0, displayName}));
    if (announce)
        receiver->OutgoingStreamAdded(capture, streamId, displayName);
    // The camera and the microphone of the client's main-device settings, as the members see and hear them.
    std::shared_ptr<PublishedMedia> media = PublishedMedia::ForMainDevice(*receiver, streamId);
    std::shared_ptr<PublishedMedia> replaced;
    // Refused when the room was left during one of the delegate calls above. The media has not
    // been started at that point, so there is nothing to stop.
    if (!TakePublishedMedia(receiver, streamId, media, replaced))
        return;
    // The earlier media ends before the new one starts, so that two sources do not send pictures
    // under one id.
    if (replaced)
        replaced->Stop();
    // The record goes along as the counter: a camera published here has no source of its own, so
    // GetFramesDelivered reads the picturesSent that the media's callback raises.
    RunPublishedMedia(receiver, streamId, capture, media, stream);
}

// Takes the room down in an order that lets nothing new slip in: first the connection is made
// invalid, then the waiting tasks go, then the published media, and last the members' streams. The
// delegate is not told about the streams that end here. Calling it without a room does no more
// than raise the generation and clear what is already empty.
void RoomEngine::Stop()
{
    {
        std::lock_guard lock(mutex);
        // From here on LockDelegate gives queued tasks nothing, and TakePublishedMedia refuses
        // media from a task already under way, since the receiver it holds no longer matches the
        // reset delegate.
        ++generation;
        delegate.reset();
    }
    // A task of this room that is under way may still be publishing into it: the published media end
    // once it has, or it would start one that nothing ends.
    thread.Clear();
    fileStatus.Clear();
    EndPublishedMedia();
    std::map<std::string, std::shared_ptr<SimulatedStream>> stopped;
    {
        std::lock_guard lock(mutex);
        stopped.swap(streams);
        participants.clear();
        roomId.clear();
        localUserId.clear();
        localPermissions.clear();
        mutedStreams.clear();
    }
    Demo::DemoWaitingRoom::Instance().Clear();
    Demo::EndLibrarySidecars();
    // Joined outside the lock: a picture being delivered may still ask the engine about its stream.
    for (auto &[id, stream] : stopped) {
        StopStream(*stream);
        DisconnectRemoteApp(*stream);
    }
}

// A member's pattern stream has a source and a member's file has media; a stream without video has
// neither. The user's own camera has neither as well, as its media is kept in publishedMedia and
// ended from there.
void RoomEngine::StopStream(const SimulatedStream &stream)
{
    if (stream.source)
        stream.source->Stop();
    if (stream.media)
        stream.media->Stop();
}

// Gives the delegate only to the connection numbered expected, and null once that has ended or the
// delegate is gone. The returned pointer keeps the delegate alive for the rest of the task, but
// the room can still end meanwhile, so longer tasks check the generation again before they store
// anything.
std::shared_ptr<VideoRoomDelegate> RoomEngine::LockDelegate(uint64_t expected) const
{
    std::lock_guard lock(mutex);
    return expected == generation ? delegate.lock() : nullptr;
}

// Binds the join to the room that is current at the time of the call, not when the delay is over.
void RoomEngine::AddParticipant(const nlohmann::json &participant, int delayMs)
{
    uint64_t current = 0;
    {
        std::lock_guard lock(mutex);
        current = generation;
    }
    thread.Post([this, participant, current] { Join(participant, current); }, delayMs);
    // The stay is counted from the join, so the two delays add up: joining after 500 ms and
    // leaving after 2000 ms puts the leave at 2500 ms from now. Zero or no value means the member
    // stays.
    if (const int leaveAfter = participant.value("leaveAfterMs", 0); leaveAfter > 0)
        RemoveParticipant(participant.value("userId", std::string()), delayMs + leaveAfter);
}

void RoomEngine::RemoveParticipant(const std::string &userId, int delayMs)
{
    uint64_t current = 0;
    {
        std::lock_guard lock(mutex);
        current = generation;
    }
    thread.Post([this, userId, current] { Leave(userId, current); }, delayMs);
}

// Brings one member in: into the list first, then to the data channel and the delegate, and only
// then stream by stream. The client thus knows the member before it hears of a stream with that
// owner.
void RoomEngine::Join(const nlohmann::json &participant, uint64_t current)
{
    const auto receiver = LockDelegate(current);
    if (!receiver || !participant.is_object())
        return;
    const std::string userId = participant.value("userId", std::string());
    // A member without a display name is shown under the user id, and the streams take this name
    // unless they bring their own.
    const std::string displayName = participant.value("displayName", userId);
    {
        std::lock_guard lock(mutex);
        participants.push_back(Participant{userId, displayName, participant.value("role", std::string("participant"))});
    }
    if (participant.value("remoteControl", false))
        RemoteInputHandler::Instance()->GrantControlPermission(userId);
    PublishParticipants();
    LOG(Logger::Debug, RoomEngineCategory, "Participant joined: %s", userId.c_str());
    receiver->ParticipantListUpdated(ParticipantStreamIds());
    receiver->ParticipantJoined(userId, true);
    for (const auto &entry : participant.value("streams", nlohmann::json::array())) {
        auto stream = std::make_shared<SimulatedStream>();
        stream->id = StreamIdOf(userId, entry);
        stream->ownerId = userId;
        stream->displayName = entry.value("name", displayName);
        stream->publisher = entry.value("publisher", true);
        {
            std::lock_guard lock(mutex);
            // Looked at anew for each stream, because the delegate calls in between may have left
            // the room. An id already in use is skipped too, so the running stream is not replaced
            // by one that nobody would stop.
            if (current != generation || streams.count(stream->id))
                continue;
            streams[stream->id] = stream;
        }
        // Announced before the pictures start, since StartPictures and StartFile ask the delegate
        // for the callbacks of this very id.
        receiver->IncomingStreamAdded(stream->id);
        if (IsFile(entry))
            StartFile(stream, entry, receiver, current);
        else if (entry.value("video", true))
            StartPictures(stream, entry.value("pattern", nlohmann::json::object()), receiver);
        if (entry.value("type", 0) == static_cast<int>(StreamType::RemoteApp))
            ConnectRemoteApp(*stream, entry.value("allowNonOwnerControl", false));
    }
}

void RoomEngine::ConnectRemoteApp(SimulatedStream &stream, bool allowNonOwnerControl)
{
    // The application's id travels as the stream's core id; its owner is the member who shares it.
    stream.remoteAppId = StreamIdentifier(stream.id, true).GetCoreID();
    Backend::RemoteAppService::Instance()->OnRemoteAppConnected(
        std::make_shared<Backend::RemoteApp>(stream.remoteAppId, stream.ownerId, allowNonOwnerControl));
}

// A remoteAppId is set only by ConnectRemoteApp, so an empty one marks a stream that was no app
// share and has nothing to disconnect.
void RoomEngine::DisconnectRemoteApp(const SimulatedStream &stream)
{
    if (!stream.remoteAppId.empty())
        Backend::RemoteAppService::Instance()->OnRemoteAppDisconnected(stream.remoteAppId);
}

// Removes a member and the streams that member owns. Streams are taken out of the map under the
// lock and stopped after it, because their callbacks ask the engine for mute and speaker state,
// which needs the same lock. For an unknown id no stream goes, but the list is still sent out
// again.
void RoomEngine::Leave(const std::string &userId, uint64_t current)
{
    const auto receiver = LockDelegate(current);
    if (!receiver)
        return;
    std::vector<std::shared_ptr<SimulatedStream>> leaving;
    {
        std::lock_guard lock(mutex);
        for (auto it = streams.begin(); it != streams.end();) {
            // The user's own streams stay even when the user is taken off the list; they end
            // through StopOutgoingStream or Stop.
            if (it->second->ownerId == userId && userId != localUserId) {
                leaving.push_back(it->second);
                // Forgotten with the stream, so a member who comes back under the same id is not
                // muted from the start.
                mutedStreams.erase(it->first);
                it = streams.erase(it);
            } else {
                ++it;
            }
        }
        // Takes out every entry with this id, so a member who was added twice is gone after one
        // leave.
        std::erase_if(participants, [&](const Participant &member) { return member.userId == userId; });
    }
    PublishParticipants();
    // Pictures stop before the client is told, so none follows the removal of its stream.
    for (const auto &stream : leaving) {
        StopStream(*stream);
        DisconnectRemoteApp(*stream);
        receiver->StreamRemoved(stream->id, 0);
    }
    RemoteInputHandler::Instance()->RevokeControlPermission(userId);
    LOG(Logger::Debug, RoomEngineCategory, "Participant left: %s", userId.c_str());
    receiver->ParticipantListUpdated(ParticipantStreamIds());
}

void RoomEngine::StartPictures(const std::shared_ptr<SimulatedStream> &stream, const nlohmann::json &pattern,
                               const std::shared_ptr<VideoRoomDelegate> &receiver)
{
    auto frames = receiver->GetVideoFrameCallback(stream->id);
    auto levels = receiver->GetAudioLevelsCallback(stream->id);
    stream->source = std::make_unique<TestPatternSource>(TestPatternSettings::FromJson(pattern.dump()));
    receiver->StreamSourceInfoUpdated(
        {stream->id, static_cast<int32_t>(stream->source->GetSettings().frameRate), "Demo pattern"});
    // Kept behind a pointer because the picture callback is not mutable and could not raise a
    // plain captured number.
    auto counter = std::make_shared<int64_t>(0);
    // An App Share is the user's, but its pictures come from the service's browser.
    const bool outgoing = stream->ownerId == GetLocalUserId() && stream->remoteAppId.empty();
    // Captures the id and not the stream: the stream owns the source, so a shared pointer to the
    // stream inside the source's own callback would keep both alive for good.
    stream->source->Start([this, id = stream->id, frames = std::move(frames), levels = std::move(levels),
                           counter, outgoing](const auto &frame) {
        if (frames)
            frames(frame);
        if (outgoing)
            meter.CountSent(frame->GetWidth(), frame->GetHeight());
        else
            meter.CountReceived(frame->GetWidth(), frame->GetHeight());
        // The member whose turn it is speaks with a swelling level; the others murmur, unless muted.
        if (levels) {
            // swell runs between 0 and 1 and repeats after about 63 pictures (2π times 10), some
            // two seconds at 30 pictures a second. The speaker's level lies between 0.6 and 1.0
            // and a listener's between 0 and 0.05. On the first picture the sine is 0 and swell
            // 0.5, which gives 0.8 for the speaker and 0.025 for the others.
            const double swell = 0.5 + 0.5 * std::sin(static_cast<double>((*counter)++) / 10.0);
            levels(IsMuted(id) ? 0.0f : static_cast<float>(IsSpeaking(id) ? 0.6 + 0.4 * swell : 0.05 * swell));
        }
    });
}

// The file's pictures follow its timeline, so a pause holds the picture and a seek jumps with it; the
// member's client tells the room where the file stands from the start.
void RoomEngine::StartFile(const std::shared_ptr<SimulatedStream> &stream, const nlohmann::json &file,
                           const std::shared_ptr<VideoRoomDelegate> &receiver, uint64_t current)
{
    const auto playback = PlaybackOfFile(file);
    auto media = std::make_shared<PublishedMedia>([playback] { return playback->GetCurrentFrame(); },
                                                  playback->GetFrameRate());
    receiver->StreamSourceInfoUpdated({stream->id, static_cast<int32_t>(playback->GetFrameRate()), "Demo pattern"});
    // Started before anybody else can reach it, so that a Stop meanwhile never meets a Start.
    media->Start([this, frames = receiver->GetVideoFrameCallback(stream->id)](const auto &frame) {
        if (frames)
            frames(frame);
        meter.CountReceived(frame->GetWidth(), frame->GetHeight());
    });
    bool kept = false;
    {
        // The room may have ended or the member left while the media was starting. Storing it
        // under the same lock as the check means that Leave and Stop either find the media in the
        // stream or have already taken the stream away.
        std::lock_guard lock(mutex);
        kept = current == generation && streams.count(stream->id) > 0;
        if (kept) {
            stream->playback = playback;
            stream->media = media;
        }
    }
    // The stream was taken down without this media in it, so nobody else would stop it. The room
    // is told about the file only when it was kept.
    if (!kept) {
        media->Stop();
        return;
    }
    fileStatus.Start(stream->id, {stream->ownerId, playback}, current);
}

// Passes on a copy once the lock is released, so the data channel is not called with the mutex
// held. It takes the mutex itself, so call it after the change to the list and outside the lock.
void RoomEngine::PublishParticipants()
{
    std::vector<Participant> copy;
    {
        std::lock_guard lock(mutex);
        copy = participants;
    }
    DataChannel::Instance().SetParticipants(std::move(copy));
}

// One camera id per entry of the list, in the order of joining, whether or not that member has a
// camera stream.
std::vector<std::string> RoomEngine::ParticipantStreamIds() const
{
    std::lock_guard lock(mutex);
    std::vector<std::string> ids;
    for (const auto &member : participants)
        ids.push_back(StreamIdentifier(StreamType::Participant, member.userId, "camera").ToString(true));
    return ids;
}

// Publishes a source described by its settings, which must not be null. Whether a stop is being
// overtaken is settled here, at the time of the call; the rest runs as a task and is dropped if
// the room has ended by then.
void RoomEngine::PublishMedia(const std::string &streamId, std::shared_ptr<const StreamSettings> settings)
{
    // A stop asked for just before is not told where the stream goes on; where its new source cannot be
    // captured, the stream has ended after all.
    const bool resumes = captures.Resumes(streamId);
    PostToDelegate([this, streamId, settings, resumes](const std::shared_ptr<VideoRoomDelegate> &receiver) {
        std::shared_ptr<PublishedMedia> media = PublishedMedia::ForSettings(*settings);
        if (!media) {
            LOG(Logger::Error, RoomEngineCategory, "No source to capture for stream %s", streamId.c_str());
            // The pending stop was kept from the client in the belief that the stream goes on.
            // With no source to go on with, the client is told here, provided it still shows the
            // stream.
            if (resumes && receiver->HasStream(streamId))
                TellEnded(*receiver, streamId);
            return;
        }
        // The user switches the capture the client was handed with the stream: published again under an
        // id the client shows, the stream goes on with that one.
        const auto [capture, announce] =
            captures.For(streamId, static_cast<int>(settings->GetStreamType()), receiver->HasStream(streamId));
        // A file's play bar drives its timeline through the capture.
        capture->SetFilePlayback(media->GetFilePlayback());
        const std::string name = PublishedStreamName(*settings, receiver->GetUserDisplayName());
        OutgoingStreamSettings outgoing{capture->GetCaptureKind(), name};
        // The client lays its screen-share overlay over what a screen share captures.
        if (const auto *screen = dynamic_cast<const ScreenshareSettings *>(settings.get()))
            outgoing.screenshare = *screen;
        // The delegate may have left the room from inside one of its calls.
        std::shared_ptr<PublishedMedia> replaced;
        if (!TakePublishedMedia(receiver, streamId, media, replaced))
            return;
        // Added only after the media was accepted, so a refusal above leaves no entry among the
        // outgoing streams.
        VideoRoom::Instance()->GetOutgoingStreamManager()->AddStream(
            std::make_shared<OutgoingStream>(streamId, capture, std::move(outgoing)));
        Demo::ClientTraffic::Instance().publishedStreams.Add(streamId);
        if (replaced)
            replaced->Stop();
        if (announce)
            receiver->OutgoingStreamAdded(capture, streamId, name);
        RunPublishedMedia(receiver, streamId, capture, media);
    });
}

void RoomEngine::RunPublishedMedia(const std::shared_ptr<VideoRoomDelegate> &receiver, const std::string &streamId,
                                   const std::shared_ptr<StreamCapture> &capture,
                                   const std::shared_ptr<PublishedMedia> &media,
                                   const std::shared_ptr<SimulatedStream> &counted)
{
    // A picture goes to the client's own preview first, is then counted as sent, and last reaches
    // the members. Only the camera passes a record in counted; PublishMedia leaves it out, so the
    // check for null is needed.
    media->Start(
        [this, streamId, counted, preview = receiver->GetVideoFrameCallback(streamId)](const auto &frame) {
            if (preview)
                preview(frame);
            meter.CountSent(frame->GetWidth(), frame->GetHeight());
            if (counted)
                ++counted->picturesSent;
            Demo::PublishedFrames::Deliver(streamId, frame);
        },
        PublishedAudio(streamId, capture, receiver),
        [this, streamId](const std::string &reason) {
            LOG(Logger::Error, RoomEngineCategory, "The source of stream %s failed: %s", streamId.c_str(),
                reason.c_str());
            // Posted and not called in place, so a delegate that answers by stopping the stream
            // does so from a task and not from inside the failing source's callback.
            PostToDelegate([streamId, reason](const auto &delegate) { delegate->OutgoingStreamFailed(streamId, reason); });
        });
    // The media was registered before it was started, so a stop in between may have reached it too
    // early to have any effect. This second look catches that case.
    EndIfNoLongerPublished(streamId, media);
}

// Registers the media as the one published under the id and hands back the one it displaces, null
// if there was none; the caller has to stop that one. Checking the delegate and storing happen
// under one lock, so Stop either sees the media in the map or has already reset the delegate, and
// then the result is false.
bool RoomEngine::TakePublishedMedia(const std::shared_ptr<VideoRoomDelegate> &receiver, const std::string &streamId,
                                    const std::shared_ptr<PublishedMedia> &media,
                                    std::shared_ptr<PublishedMedia> &replaced)
{
    std::lock_guard lock(mutex);
    if (delegate.lock() != receiver)
        return false;
    replaced = std::exchange(publishedMedia[streamId], media);
    return true;
}

// Settles what happened to the media while it was starting. Still registered: nothing to do.
// Another one under the id: only this media is stopped. No entry at all: the stream was ended, so
// its sound and its outgoing stream go as well.
void RoomEngine::EndIfNoLongerPublished(const std::string &streamId, const std::shared_ptr<PublishedMedia> &media)
{
    bool replaced = false;
    {
        std::lock_guard lock(mutex);
        const auto found = publishedMedia.find(streamId);
        if (found != publishedMedia.end() && found->second == media)
            return;
        replaced = found != publishedMedia.end();
    }
    media->Stop();
    // Ended rather than replaced: its sound and its place among the outgoing streams end too (a
    // replacement keeps them, under the same id).
    if (!replaced) {
        EndStreamAudio(streamId);
        VideoRoom::Instance()->GetOutgoingStreamManager()->RemoveStream(streamId);
    }
}

// A published stream's sound reaches the room's members and, like its pictures, the delegate's own
// callback of its id; a file's is heard on the speaker too.
OutgoingAudio RoomEngine::PublishedAudio(const std::string &streamId, const std::shared_ptr<StreamCapture> &capture,
                                         const std::shared_ptr<VideoRoomDelegate> &receiver)
{
    // What is heard locally depends on the type held in the id, not on the settings the stream was
    // published with.
    const auto type = StreamIdentifier(streamId, true).GetStreamType();
    const bool playsLocally = type == StreamType::File || type == StreamType::URL;
    return OutgoingAudio(streamId, capture,
                         [streamId, own = receiver->GetAudioSampleCallback(streamId)](const AudioBlock &block) {
                             CallAudioSampleCallback(own, block);
                             Demo::PublishedSound().Deliver(streamId, block);
                         },
                         playsLocally);
}

void RoomEngine::EndPublishedMedia()
{
    std::map<std::string, std::shared_ptr<PublishedMedia>> ended;
    {
        std::lock_guard lock(mutex);
        // Swapping empties the map in one step, so a StopOutgoingStream at the same time finds
        // nothing left there and each media is ended from one place.
        ended.swap(publishedMedia);
    }
    // Joined outside the lock: a picture on its way may still ask the engine about its stream.
    for (auto &[id, media] : ended) {
        media->Stop();
        EndStreamAudio(id);
    }
}

void RoomEngine::PostToDelegate(std::function<void(const std::shared_ptr<VideoRoomDelegate> &)> task, int delayMs)
{
    uint64_t current = 0;
    {
        std::lock_guard lock(mutex);
        // Read at the time of the call, so a task with a delay belongs to the room that asked for
        // it. If that room is gone when the delay is over, the task is dropped without a word.
        current = generation;
    }
    // Only for the room it was meant for: a task of an ended connection finds no delegate.
    thread.Post([this, current, task = std::move(task)] {
        if (const auto locked = LockDelegate(current))
            task(locked);
    }, delayMs);
}

// Beats only while the connection it was started for lasts: a later room starts its own.
void RoomEngine::ScheduleLocalConnectivityStats(uint64_t current)
{
    // Read anew for each beat, so a change counts from the next scheduling on: switched from 2000
    // to 500 ms, the beat already queued still comes after 2000. With zero or less no further beat
    // is queued, and a positive value set later takes effect with the next connection.
    const int intervalMs = localStatsIntervalMs;
    if (intervalMs <= 0)
        return;
    thread.Post([this, current] {
        const auto locked = LockDelegate(current);
        if (!locked)
            return;
        MeasureLocalConnectivityStats(locked);
        ScheduleLocalConnectivityStats(current);
    }, intervalMs);
}

void RoomEngine::ReportLocalConnectivityStats()
{
    PostToDelegate([this](const auto &receiver) { MeasureLocalConnectivityStats(receiver); });
}

void RoomEngine::SetLocalConnectivityStatsIntervalMs(int intervalMs)
{
    localStatsIntervalMs = intervalMs;
}

void RoomEngine::MeasureLocalConnectivityStats(const std::shared_ptr<VideoRoomDelegate> &receiver)
{
    // The service's latency is one way: 40 ms there make a round trip of 80 ms.
    const int roundTripMs = 2 * Demo::DemoService::Instance().LatencyMs();
    receiver->LocalConnectivityStatsUpdated(meter.Measure(Demo::LocalConnectionMeter::Clock::now(), roundTripMs));
}

void RoomEngine::FailConnection()
{
    PostToDelegate([](const auto &delegate) { delegate->RoomConnectionFailed(); });
}

void RoomEngine::NotifyModeration(bool kicked)
{
    // The delegate itself is not used; going through it ties the notice to the present connection,
    // so none comes after the room was left.
    PostToDelegate([kicked](const auto &) { VideoRoom::Instance()->NotifyRoomStatusListeners(kicked); });
}

void RoomEngine::Publish(const std::string &streamId, const OutgoingStreamSettings &settings)
{
    // Published again before the client heard of a stop: it hears of none.
    captures.Resumes(streamId);
    // Two paths: the user's own camera is published with running media, while for anything else
    // the capture is only registered and announced, and no pictures are started here.
    PostToDelegate([this, streamId, settings](const auto &delegate) {
        Demo::ClientTraffic::Instance().publishedStreams.Add(streamId);
        const StreamIdentifier identifier(streamId, true);
        const std::string userId = GetLocalUserId();
        // All three must hold: captured as a participant, an id of that type, and the local user
        // as its owner.
        if (settings.captureKind == static_cast<int>(StreamType::Participant) && identifier.IsParticipant() &&
            identifier.GetOwnerID() == userId) {
            PublishCamera(delegate, streamId, userId, settings.displayName);
            return;
        }
        // The client switches the capture it was handed with a stream it still shows, and plays its file
        // through it.
        const auto [capture, announce] = captures.For(streamId, settings.captureKind, delegate->HasStream(streamId));
        // A capture used before keeps the timeline it has, so publishing the file again does not
        // set it back to the start; only one without a timeline gets the default length.
        if ((settings.captureKind == static_cast<int>(StreamType::File) ||
             settings.captureKind == static_cast<int>(StreamType::URL)) &&
            !capture->GetFilePlayback())
            capture->SetFilePlayback(std::make_shared<FilePlayback>(DefaultFileDurationMs, TestPatternSettings()));
        VideoRoom::Instance()->GetOutgoingStreamManager()->AddStream(
            std::make_shared<OutgoingStream>(streamId, capture, settings));
        if (announce)
            delegate->OutgoingStreamAdded(capture, streamId, settings.displayName);
    });
}

void RoomEngine::RequestRepublish()
{
    PostToDelegate([](const auto &delegate) { delegate->RepublishStreams(); });
}

void RoomEngine::EndSessionByHost(int delayMs)
{
    // The signal goes out on every registered moderation service. After leaving the room within
    // the delay, no service hears of it.
    PostToDelegate([](const auto &) {
        ForEachModerationService([](Backend::ModerationService &service) { emit service.RoomSessionEnded(); });
    }, delayMs);
}

void RoomEngine::ConfirmRecording(bool recording, int delayMs)
{
    PostToDelegate([recording](const std::shared_ptr<VideoRoomDelegate> &receiver) {
        // The start is taken when the task runs, after the delay, in milliseconds since the epoch;
        // a stopped recording reports 0.
        const auto startedAt = recording ? QDateTime::currentMSecsSinceEpoch() : int64_t{0};
        receiver->RecordingStateChanged(recording, startedAt);
    }, delayMs);
}

void RoomEngine::StopOutgoingStream(const std::string &streamId)
{
    // The number marks this particular stop. If the stream is published again before the task
    // below runs, Ends no longer accepts the number and the client is not told of an end.
    const uint64_t stop = captures.Stopping(streamId);
    std::shared_ptr<SimulatedStream> stopped;
    std::shared_ptr<PublishedMedia> media;
    {
        std::lock_guard lock(mutex);
        // Only streams the local user owns are taken; another member's id leaves that member's
        // stream running.
        if (const auto it = streams.find(streamId); it != streams.end() && it->second->ownerId == localUserId) {
            stopped = it->second;
            streams.erase(it);
        }
        if (const auto it = publishedMedia.find(streamId); it != publishedMedia.end()) {
            media = it->second;
            publishedMedia.erase(it);
        }
    }
    // Joined outside the lock: a picture on its way may still ask the engine about its stream.
    if (media) {
        media->Stop();
        EndStreamAudio(streamId);
    }
    const bool published = VideoRoom::Instance()->GetOutgoingStreamManager()->RemoveStream(streamId);
    // The id was neither one of the user's streams nor among the outgoing ones, so the client has
    // nothing to be told.
    if (!stopped && !published)
        return;
    if (stopped && stopped->source)
        stopped->source->Stop();
    PostToDelegate([this, streamId, stop](const auto &delegate) {
        if (captures.Ends(streamId, stop))
            TellEnded(*delegate, streamId);
    });
}

// Turns of a few seconds each, in the order of the members' camera ids.
std::string RoomEngine::GetActiveSpeaker(const std::vector<std::string> &excluded) const
{
    constexpr int64_t TurnMs = 4000;
    const auto isExcluded = [&](const std::string &id) {
        return std::find(excluded.begin(), excluded.end(), id) != excluded.end();
    };
    std::lock_guard lock(mutex);
    // A pinned speaker holds the turn without a look at whether that stream exists or is muted. If
    // the caller excludes it, nobody speaks; the turn does not pass to another member.
    if (!pinnedSpeaker.empty())
        return isExcluded(pinnedSpeaker) ? std::string() : pinnedSpeaker;
    std::vector<std::string> speakers;
    // Takes part in the turns: another member's camera stream that publishes, has pictures, and is
    // neither muted nor excluded. The map is sorted by id, which keeps the order the same from
    // call to call.
    for (const auto &[id, stream] : streams)
        if (stream->ownerId != localUserId && stream->publisher && stream->source
            && StreamIdentifier(id, true).IsParticipant() && !isExcluded(id) && mutedStreams.count(id) == 0)
            speakers.push_back(id);
    if (speakers.empty())
        return {};
    // The clock alone decides, so callers with the same list get the same speaker without any
    // stored turn. With three speakers at 20000 ms the turn is 5, and 5 % 3 = 2 picks the third.
    // When somebody joins, leaves or is muted, the turn can jump at once.
    const int64_t turn = QDateTime::currentMSecsSinceEpoch() / TurnMs;
    return speakers[static_cast<size_t>(turn % static_cast<int64_t>(speakers.size()))];
}

void RoomEngine::SetSpeaker(const std::string &streamId)
{
    std::lock_guard lock(mutex);
    // An empty id lifts the pin and brings the turns back.
    pinnedSpeaker = streamId;
}

bool RoomEngine::IsSpeaking(const std::string &streamId) const
{
    return GetActiveSpeaker({}) == streamId;
}

// Makes up figures for a member from the user id and the clock; nothing is measured. A stream
// whose owner is not in the room gets no figures.
std::optional<Backend::ConnectivityStats> RoomEngine::GetParticipantStats(const std::string &streamId) const
{
    const std::string owner = StreamIdentifier(streamId, true).GetOwnerID();
    {
        std::lock_guard lock(mutex);
        if (std::none_of(participants.begin(), participants.end(),
                         [&](const Participant &member) { return member.userId == owner; }))
            return std::nullopt;
    }
    // Each member's figures wander slowly around a level of its own.
    const double seed = static_cast<double>(std::hash<std::string>{}(owner) % 1000) / 1000.0;
    const double t = static_cast<double>(QDateTime::currentMSecsSinceEpoch()) / 1000.0;
    const double wave = std::sin(t / 7.0 + seed * 6.28);
    Backend::ConnectivityStats stats;
    // With a seed of 0.5 and the wave at 0 this gives 10000000, and the round trip below 50 ms.
    // The wave adds or takes away up to 1500000 over a cycle of about 44 seconds.
    stats.downloadBitrate = std::round((8.0 + 4.0 * seed + 1.5 * wave) * 1e6);
    stats.uploadBitrate = std::round((2.5 + 1.0 * seed + 0.5 * std::cos(t / 5.0 + seed)) * 1e6);
    stats.roundTripTime = static_cast<int>(std::lround(30 + 40 * seed + 8 * wave));
    // The lowest case, seed 0 with the sine at -1, gives exactly 0, so the jitter does not turn
    // negative.
    stats.jitter = static_cast<int>(std::lround(2 + 6 * seed + 2 * std::sin(t / 3.0)));
    stats.connectionType = seed < 0.5 ? "Wi-Fi" : "Ethernet";
    stats.applicationVersion = "Corvanta Desktop 3.4.1";
    stats.operatingSystem = seed < 0.3 ? "macOS" : "Windows";
    stats.platformVersion = seed < 0.3 ? "14.5" : "11 23H2";
    stats.cpuType = seed < 0.3 ? "Apple M2 Pro" : "Intel Core i7-12700";
    stats.cpuAppUsage = std::to_string(static_cast<int>(std::lround(12 + 6 * seed + 4 * wave))) + "%";
    stats.cpuSystemUsage = std::to_string(static_cast<int>(std::lround(35 + 20 * seed + 8 * wave))) + "%";
    return stats;
}

// Stop clears the permissions, so outside a room every right is refused.
bool RoomEngine::LocalUserMay(int permission) const
{
    std::lock_guard lock(mutex);
    return localPermissions.count(permission) > 0;
}

// True means the user had the right to mute, not that the stream was found; the id is passed on
// unchecked.
bool RoomEngine::MuteParticipant(const std::string &streamId)
{
    if (!LocalUserMay(MuteAllPermission)) {
        LOG(Logger::Warning, RoomEngineCategory, "Mute refused: no right to mute %s", streamId.c_str());
        return false;
    }
    MuteStream(streamId);
    return true;
}

bool RoomEngine::MuteAll()
{
    if (!LocalUserMay(MuteAllPermission)) {
        LOG(Logger::Warning, RoomEngineCategory, "Mute refused: no right to mute everyone");
        return false;
    }
    // The ids are gathered first because MuteStream takes the mutex itself and would otherwise
    // lock it a second time. With no other member in the room the list is empty and the result is
    // still true.
    std::vector<std::string> microphones;
    {
        std::lock_guard lock(mutex);
        for (const auto &[id, stream] : streams)
            if (stream->ownerId != localUserId && stream->publisher && StreamIdentifier(id, true).IsParticipant())
                microphones.push_back(id);
    }
    for (const auto &id : microphones)
        MuteStream(id);
    return true;
}

// The muted member's client switches its microphone off and tells the room, as a real one does.
void RoomEngine::MuteStream(const std::string &streamId)
{
    {
        std::lock_guard lock(mutex);
        // Silences the level reported with each picture and takes the member out of the speaker
        // turns. Muting twice changes nothing more, and the entry lasts until the member leaves or
        // the room ends.
        mutedStreams.insert(streamId);
    }
    const auto incoming = VideoRoom::Instance()->GetIncomingStreamManager();
    // Only the sound is switched off; the video and lossless states are read back and passed in
    // again, as the call sets all three together.
    incoming->SetPublisherState(streamId, incoming->IsVideoCaptureEnabled(streamId), false,
                                incoming->IsAudioLossless(streamId));
    const StreamIdentifier identifier(streamId, true);
    const nlohmann::json state = {{"type", "stream-state-broadcast"},
                                  {"streamId", streamId},
                                  {"message", {{"isAudioEnabled", false}, {"isVideoEnabled", true}}}};
    // Sent in the name of the stream's owner, so the client takes it as that member's own
    // announcement.
    DataChannel::Instance().Deliver(identifier.GetOwnerID(), state.dump(), 0);
}

bool RoomEngine::IsMuted(const std::string &streamId) const
{
    std::lock_guard lock(mutex);
    return mutedStreams.count(streamId) > 0;
}

bool RoomEngine::KickFromRoom(const std::string &streamId)
{
    constexpr int KickPermission = 19;
    if (!LocalUserMay(KickPermission)) {
        LOG(Logger::Warning, RoomEngineCategory, "Removal refused: no right to remove %s", streamId.c_str());
        return false;
    }
    // The whole member goes, whichever of the member's streams was named. The removal is a queued
    // task, so a result of true can come back before the member has left.
    RemoveParticipant(StreamIdentifier(streamId, true).GetOwnerID(), 0);
    return true;
}

bool RoomEngine::WaitUntilIdle(int timeoutMs)
{
    return thread.WaitUntilIdle(timeoutMs);
}

std::string RoomEngine::GetLocalUserId() const
{
    std::lock_guard lock(mutex);
    return localUserId;
}

// Looks among the members' streams and the user's camera; an unknown id gives an empty name.
std::string RoomEngine::GetStreamDisplayName(const std::string &streamId) const
{
    std::lock_guard lock(mutex);
    const auto it = streams.find(streamId);
    return it == streams.end() ? std::string() : it->second->displayName;
}

bool RoomEngine::IsPublisherStream(const std::string &streamId) const
{
    std::lock_guard lock(mutex);
    const auto it = streams.find(streamId);
    return it != streams.end() && it->second->publisher;
}

int64_t RoomEngine::GetFramesDelivered(const std::string &streamId) const
{
    std::lock_guard lock(mutex);
    const auto it = streams.find(streamId);
    if (it == streams.end())
        return 0;
    // A pattern stream is counted by its source. The user's camera has none and is counted in
    // picturesSent, which the media's callback raises without the lock; hence the load().
    return it->second->source ? it->second->source->GetFramesDelivered() : it->second->picturesSent.load();
}

} // namespace Corvanta
