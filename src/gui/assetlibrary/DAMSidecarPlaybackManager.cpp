/*
 * Plays asset-library files through a sidecar service and mirrors the streams it lists with local
 * captures. A start asks the service for a stream, then waits until a status message lists it and
 * StartDAMCapture has opened its file on the pool; FinishCaptureStart or FailCapture ends that
 * wait. Later statuses pull the capture's position, pause and volume to the service's, and a
 * stream missing from them is ended. Seek, Play and Pause go to the service, not the capture.
 * playbackInfos and captureStarts share one mutex that methods lock again while holding it, so it
 * has to be recursive.
 */
#include "DAMSidecarPlaybackManager.h"

#include "DAMStreamMetadataReceiver.h"
#include "LocalFilePlayback.h"
#include "PlaybackToast.h"
#include "utils/ThreadHandOff.h"

#include <Corvanta/CaptureVolume.h>
#include <Corvanta/Async.h>
#include <Corvanta/DAMStreamSettings.h>
#include <Corvanta/Exceptions.h>
#include <Corvanta/FilePlayback.h>
#include <Corvanta/Logger.h>
#include <Corvanta/OutgoingStreamManager.h>
#include <Corvanta/StreamCapture.h>
#include <Corvanta/StreamUtils.h>
#include <Corvanta/VideoFileMetadata.h>
#include <Corvanta/VideoRoom.h>

#include <chrono>
#include <cstdlib>
#include <set>

namespace {

constexpr auto DAMSidecarPlaybackManagerCategory = "DAMPlayback";
// Counts on both sides of the end: in a file of 10000 ms, position 9950 is at the end and 9949 is
// not.
constexpr int64_t DAMSidecarEndOfFileWindowMs = 50;
constexpr double DAMSidecarResyncGrowth = 1.5;
// The volume is set as a float and compared as a double, so exact equality could fail on each
// status and set it again.
constexpr double DAMSidecarVolumeTolerance = 0.001;

std::shared_ptr<Corvanta::OutgoingStreamManager>
DAMSidecarOutgoingStreams(const std::shared_ptr<Corvanta::VideoRoom> &engine)
{
    return engine ? engine->GetOutgoingStreamManager() : nullptr;
}

using SidecarStream = Corvanta::Backend::DAMServiceClient::Stream;

// Reads the file and starts its local capture; the identifier of the capture, none when it did not
// start. Runs on the core's pool and uses only what it is handed, since the manager may go meanwhile.
std::optional<Corvanta::StreamIdentifier>
StartSidecarCapture(const SidecarStream &entry, const Corvanta::Backend::AuthToken &token,
                    const std::shared_ptr<Corvanta::Backend::DAMServiceClient> &client,
                    const std::shared_ptr<Corvanta::VideoRoom> &engine)
{
    const Corvanta::FileLocation location{entry.url, {}};
    // Read before anything is started, because the capture settings below are built from it.
    const auto metadata = Corvanta::VideoFileMetadata::Read(location, true, &token);
    if (!metadata)
        return std::nullopt;
    Corvanta::DAMStreamParameters parameters;
    parameters.integrationType = entry.integrationType;
    parameters.sidecarStreamId = entry.id;
    parameters.sourceKind = 1;
    parameters.location = location;
    parameters.serverStreamId = entry.id;
    parameters.token = token;
    parameters.loop = true;
    parameters.resolution = Corvanta::StreamUtils::GetNearestResolutionForDimensions(metadata->width, metadata->height);
    parameters.frameRate = metadata->frameRate;
    parameters.pixelFormat = metadata->pixelFormat;
    parameters.colorCharacteristics = metadata->colorCharacteristics;
    parameters.audioSampleRate = metadata->audioSampleRate;
    parameters.audioChannelLayout = metadata->audioChannelLayout;
    // The rate follows from the resolution chosen above, not from the file, and serves as its own
    // ceiling.
    parameters.bitRate = Corvanta::StreamUtils::GetDefaultBitRateForResolution(parameters.resolution);
    parameters.maxBitRate = parameters.bitRate;
    const Corvanta::DAMStreamSettings settings(parameters);
    // Made from the stream owner's id, which need not be the local user's.
    const auto identifier = settings.GenerateStreamID(entry.userId);
    // The text form used as the stream key everywhere here; FindDAMPlaybackInfo parses it back
    // with the same flag, and the two must agree.
    const std::string streamKey = identifier.ToString(true);
    const auto outgoing = DAMSidecarOutgoingStreams(engine);
    if (!outgoing || !outgoing->StartCapture(streamKey, settings, false)) {
        // Ended even though the start failed, so that a half-made capture does not stay under the
        // key.
        if (outgoing)
            outgoing->EndCapture(streamKey, true);
        return std::nullopt;
    }
    // The flag is the one ApplyStreamStatus fills with `buffering`: the stream is reported as
    // buffering until that method first reports false.
    if (client)
        client->SetStreamStatus(entry.id, true);
    return identifier;
}

} // namespace

DAMSidecarPlaybackManager::DAMSidecarPlaybackManager(std::shared_ptr<Corvanta::VideoRoom> engine,
                                                     const std::string &localUserId, bool ownStreamsOnly,
                                                     std::shared_ptr<Corvanta::Backend::DAMServiceClient> damServiceClient)
    : engine(std::move(engine)), localUserId(localUserId), ownStreamsOnly(ownStreamsOnly),
      damServiceClient(std::move(damServiceClient))
{
    // The member has to be named through `this`, as the parameter of the same name has been moved
    // from and is empty.
    if (!this->damServiceClient)
        return;
    // With direct connections both handlers run on whichever thread emits, so they may meet the
    // manager's own calls; the mutex covers the shared maps.
    connect(this->damServiceClient.get(), &Corvanta::Backend::DAMServiceClient::PlaybackStatusUpdated, this,
            &DAMSidecarPlaybackManager::ProcessDAMStatusMessage, Qt::DirectConnection);
    connect(this->damServiceClient.get(), &Corvanta::Backend::DAMServiceClient::PlaybackErrorReceived, this,
            &DAMSidecarPlaybackManager::OnPlaybackErrorReceived, Qt::DirectConnection);
}

// A capture start still on the pool holds nothing of the manager; its outcome is dropped with it, and
// the waits still open end cancelled as their promises go.
DAMSidecarPlaybackManager::~DAMSidecarPlaybackManager() = default;

// The caller shares ownership of the record, which therefore stays valid after RemoveDAMStream has
// erased it from the map.
std::shared_ptr<DAMPlaybackInfo> DAMSidecarPlaybackManager::GetDAMPlaybackInfo(const std::string &serverId) const
{
    std::lock_guard lock(mutex);
    const auto it = playbackInfos.find(serverId);
    return it == playbackInfos.end() ? nullptr : it->second;
}

bool DAMSidecarPlaybackManager::HasDAMPlaybackInfo(const std::string &serverId) const
{
    std::lock_guard lock(mutex);
    return playbackInfos.count(serverId) > 0;
}

std::shared_ptr<DAMPlaybackInfo> DAMSidecarPlaybackManager::FindDAMPlaybackInfo(const std::string &streamKey) const
{
    // The map is keyed by server id while callers hold stream keys, so the key is parsed once and
    // compared with each record.
    const Corvanta::StreamIdentifier identifier(streamKey, true);
    std::lock_guard lock(mutex);
    for (const auto &[serverId, info] : playbackInfos)
        if (info->streamIdentifier == identifier)
            return info;
    return nullptr;
}

// Makes an empty entry when there is none. The caller must hold the mutex, and the reference is
// good only until RemoveCaptureStart erases the entry.
DAMSidecarPlaybackManager::CaptureStart &DAMSidecarPlaybackManager::CaptureStartOf(const std::string &serverId)
{
    return captureStarts[serverId];
}

void DAMSidecarPlaybackManager::RemoveCaptureStart(const std::string &serverId)
{
    std::lock_guard lock(mutex);
    // An unfinished promise that goes ends cancelled.
    captureStarts.erase(serverId);
}

void DAMSidecarPlaybackManager::EndWaits(const std::string &serverId, const Corvanta::Backend::Exception *failure)
{
    std::vector<StreamWait> waits;
    {
        std::lock_guard lock(mutex);
        // Taken out of the entry first: finishing a wait can run a continuation at once, and one
        // that adds a new wait must not change the list being walked.
        waits.swap(CaptureStartOf(serverId).waits);
    }
    for (const auto &wait : waits) {
        if (failure)
            wait->setException(*failure);
        else
            wait->addResult(serverId);
        wait->finish();
    }
}

QFuture<void> DAMSidecarPlaybackManager::StartDAMSidecarStream(const std::string &fileId,
                                                               Corvanta::DAMIntegrationType type,
                                                               Corvanta::PlaybackControlPrivileges privileges)
{
    // This overload replaces whatever is playing. The stops are only asked for, not awaited, so
    // the old streams may still be ending when the new one starts.
    StopAllDAMSidecarStreams();
    LOG(Corvanta::Logger::Debug, DAMSidecarPlaybackManagerCategory, "Attempting to start stream: %s", fileId.c_str());
    if (!damServiceClient)
        return Corvanta::Async::MakeReadyFuture();
    return StartAndWait(damServiceClient->StartStream(fileId, type, privileges), fileId);
}

QFuture<void> DAMSidecarPlaybackManager::StartDAMSidecarStream(const std::string &fileId,
                                                               Corvanta::PlaybackControlPrivileges privileges)
{
    // Starts beside the streams already playing: unlike the overload above, this one stops nothing
    // and passes no integration type.
    LOG(Corvanta::Logger::Debug, DAMSidecarPlaybackManagerCategory, "Attempting to start stream: %s", fileId.c_str());
    if (!damServiceClient)
        return Corvanta::Async::MakeReadyFuture();
    return StartAndWait(damServiceClient->StartStream(fileId, privileges), fileId);
}

// The continuations name the manager as their context: a start that outlives the room ends there.
QFuture<void> DAMSidecarPlaybackManager::StartAndWait(QFuture<std::string> started, const std::string &fileId)
{
    // The first step yields the server id and its continuation returns a second future, the wait
    // for the capture; unwrap joins the two, so the last step runs once the capture is up.
    return ThenOnThreadOf(this, started,
                          [this](const std::string &serverId) {
                              LOG(Corvanta::Logger::Debug, DAMSidecarPlaybackManagerCategory,
                                  "Waiting to add stream ID: %s", serverId.c_str());
                              return FinishedOnThreadOf(this, WaitForStreamAdded(serverId));
                          })
        .unwrap()
        .then(this, [this, fileId](const std::string &serverId) {
            std::lock_guard lock(mutex);
            // The stream may have ended again by now, and then there is no record to fill.
            // RemoveDAMStream announces a removal with this file id.
            if (const auto info = GetDAMPlaybackInfo(serverId))
                info->fileId = fileId;
        });
}

// Gives a future that ends with the next EndWaits for this stream, whatever the cause: a start
// waits for its capture to come up, a stop for the stream to leave the status.
QFuture<std::string> DAMSidecarPlaybackManager::WaitForStreamAdded(const std::string &serverId)
{
    std::lock_guard lock(mutex);
    // Only a start with a result counts as done; a failed one is finished too, but has none.
    auto &start = CaptureStartOf(serverId);
    // The capture may have started before anyone waited for it.
    if (start.start.isValid() && start.start.isFinished() && start.start.resultCount() > 0)
        return Corvanta::Async::MakeReadyFuture(serverId);
    auto wait = std::make_shared<QPromise<std::string>>();
    wait->start();
    start.waits.push_back(wait);
    return wait->future();
}

QFuture<DAMSidecarPlaybackManager::SidecarStream> DAMSidecarPlaybackManager::StartDAMCapture(const SidecarStream &entry)
{
    std::lock_guard lock(mutex);
    auto &start = CaptureStartOf(entry.id);
    // Each status message comes through here for the streams it lists, so one already captured or
    // still starting must not get a second capture. The ready future carries the new entry on to
    // ApplyStreamStatus, which does nothing while there is no record yet.
    if (HasDAMPlaybackInfo(entry.id) || start.start.isRunning())
        return Corvanta::Async::MakeReadyFuture(entry);
    // Without a token the entry keeps no running start, so the next status that lists the stream
    // tries again.
    const auto token = damServiceClient ? damServiceClient->GetSidecarToken() : std::nullopt;
    if (!token)
        return Corvanta::Async::MakeFailedFuture<SidecarStream>(Corvanta::Backend::Exception("No access token.", ""));
    auto promise = std::make_shared<QPromise<SidecarStream>>();
    promise->start();
    // Stored before the task is queued and under the mutex, so that a status arriving meanwhile
    // finds the start running.
    start.start = promise->future();
    // The outcome comes back to the manager's thread; a manager gone by then lets it go.
    captureTasks.Enqueue([entry, token = *token, client = damServiceClient, engine = engine, promise,
                          handBack = HandBack(), self = this] {
        // `self` is a bare pointer and must not be used here on the pool; only the work given to
        // handBack may use it, as that runs with the manager alive or not at all.
        const auto identifier = StartSidecarCapture(entry, token, client, engine);
        handBack([self, entry, identifier, promise] {
            if (identifier)
                self->FinishCaptureStart(entry, *identifier, promise);
            else
                self->FailCapture(entry, promise);
        });
    });
    return promise->future();
}

// Qt's then(context) checks its context on the thread that finished the future and posts to it, which
// races with the context's destruction on its own thread: a post that lands after the destructor took
// the object's waiting events leaves one for a freed object. Work handed back from another thread holds
// the manager while it is posted instead, so the manager is destroyed only afterwards, taking the post
// with it, or is gone before and the work is dropped.
std::function<void(std::function<void()>)> DAMSidecarPlaybackManager::HandBack()
{
    // Needs a manager owned by a shared_ptr: otherwise the weak pointer is empty and each outcome
    // is dropped silently.
    return [weak = weak_from_this()](std::function<void()> work) {
        if (const auto self = weak.lock())
            RunOnThreadOf(self.get(), std::move(work), HandOffTiming::Later);
    };
}

void DAMSidecarPlaybackManager::FailCapture(const SidecarStream &entry,
                                            const std::shared_ptr<QPromise<SidecarStream>> &promise)
{
    // Every wait on this stream fails with the same exception.
    const Corvanta::Backend::Exception failure("Failed to get file metadata", "");
    if (!promise->future().isCanceled())
        promise->setException(failure);
    EndWaits(entry.id, &failure);
    if (!damServiceClient) {
        promise->finish();
        return;
    }
    // The promise is finished only after the service has answered. Until then the start counts as
    // running, so a status that still lists the broken stream does not start its capture again.
    ThenOnThreadOf(this, damServiceClient->RemoveStream(entry.id), [this, id = entry.id, promise] {
        RemoveDAMStream(id);
        promise->finish();
    }).onFailed(this, [promise] { promise->finish(); });
}

void DAMSidecarPlaybackManager::FinishCaptureStart(const SidecarStream &entry, const Corvanta::StreamIdentifier &identifier,
                                                   const std::shared_ptr<QPromise<SidecarStream>> &promise)
{
    std::lock_guard lock(mutex);
    // Recorded before the promise and the waits are finished, because their continuations look the
    // record up.
    playbackInfos[entry.id] = std::make_shared<DAMPlaybackInfo>(entry.id, entry.userId, entry.integrationType, identifier);
    if (damServiceClient) {
        const std::string streamKey = identifier.ToString(true);
        // Nobody waits for the file's details: the manager may be gone by the time they come.
        damServiceClient->GetFileInfo(entry.id)
            .then([handBack = HandBack(), self = this, streamKey](const Corvanta::Backend::DAMItemEntity &item) {
                // fileInfos and the metadata receiver are used without the mutex, so the answer is
                // brought to the manager's thread before it touches them.
                handBack([self, streamKey, item] {
                    self->fileInfos[streamKey] = item;
                    if (auto *controller = self->GetLiveMetadataController())
                        controller->SetFileInfo(streamKey, item);
                });
            })
            .onFailed([] {});
    }
    const auto future = promise->future();
    if (!future.isCanceled() && !future.isFinished()) {
        promise->addResult(entry);
        promise->finish();
    }
    // Also reached when the promise was cancelled: the capture is running all the same, and those
    // waiting for it have to hear of it.
    EndWaits(entry.id);
}

QFuture<void> DAMSidecarPlaybackManager::StopDAMSidecarStream(const std::string &streamKey)
{
    const auto info = FindDAMPlaybackInfo(streamKey);
    if (!info)
        return Corvanta::Async::MakeReadyFuture();
    const std::string serverId = info->serverId;
    // Must come before the wait below: with the finished start still in place, WaitForStreamAdded
    // would return a ready future and the stop would seem done at once.
    RemoveCaptureStart(serverId);
    fileInfos.erase(streamKey);
    if (auto *controller = GetLiveMetadataController())
        controller->RemoveFileInfo(streamKey);
    if (!damServiceClient)
        return Corvanta::Async::MakeReadyFuture();
    // Waiting before asking: the sidecar may report the stream gone before its answer arrives, and
    // that report is what ends the wait.
    auto removed = WaitForStreamAdded(serverId);
    return ThenOnThreadOf(this, damServiceClient->RemoveStream(serverId),
                          [this, removed] { return FinishedOnThreadOf(this, removed); })
        .unwrap()
        .then(this, [this, serverId](const std::string &) { RemoveDAMStream(serverId); });
}

QFuture<void> DAMSidecarPlaybackManager::StopAllDAMSidecarStreams()
{
    // The keys are copied so that the stops can run without the mutex held and without walking a
    // map they may change.
    std::vector<std::string> keys;
    {
        std::lock_guard lock(mutex);
        for (const auto &[serverId, info] : playbackInfos)
            keys.push_back(info->streamIdentifier.ToString(true));
    }
    for (const auto &key : keys)
        StopDAMSidecarStream(key);
    // Ready at once: it does not tell that the streams have stopped, and the futures of the single
    // stops are dropped.
    return Corvanta::Async::MakeReadyFuture();
}

void DAMSidecarPlaybackManager::SetDAMStreamMetadataController(DAMStreamMetadataReceiver *controller)
{
    metadataController = controller;
    metadataControllerObject = controller ? controller->GetReceiverObject() : nullptr;
    if (!controller)
        return;
    // Details that arrived before there was a receiver are handed over now, so it does not matter
    // which comes first.
    for (const auto &[streamKey, info] : fileInfos)
        controller->SetFileInfo(streamKey, info);
}

DAMStreamMetadataReceiver *DAMSidecarPlaybackManager::GetLiveMetadataController() const
{
    // Callers have to come through here and test for null instead of using metadataController,
    // which keeps its value when metadataControllerObject becomes null.
    return metadataControllerObject ? metadataController : nullptr;
}

bool DAMSidecarPlaybackManager::RemoveDAMStream(const std::string &serverId)
{
    LOG(Corvanta::Logger::Debug, DAMSidecarPlaybackManagerCategory, "Removing DAM stream: server ID = %s",
        serverId.c_str());
    std::lock_guard lock(mutex);
    const auto it = playbackInfos.find(serverId);
    const bool found = it != playbackInfos.end();
    // Emitted before the record goes and with the mutex held: a directly connected receiver still
    // finds the stream, but must not wait for another thread that needs this mutex.
    if (found)
        emit DAMSidecarStreamRemoved(it->second->fileId);
    RemoveCaptureStart(serverId);
    // Erasing by id and not through `it` stays valid even if a receiver of the signal has changed
    // the map.
    playbackInfos.erase(serverId);
    return found;
}

void DAMSidecarPlaybackManager::ProcessDAMStatusMessage(const std::list<SidecarStream> &streams)
{
    // With captures for A and B, a status listing B and C starts C, adjusts B and ends A. An empty
    // status ends each recorded stream.
    std::set<std::string> listed;
    for (const auto &entry : streams) {
        if (ownStreamsOnly && entry.userId != localUserId)
            continue;
        listed.insert(entry.id);
        ThenOnThreadOf(this, StartDAMCapture(entry),
                       [this](const SidecarStream &started) { ApplyStreamStatus(started); });
    }
    std::lock_guard lock(mutex);
    // Collected first, because EndSidecarCapture erases from the map this loop walks.
    std::vector<std::string> ended;
    // A capture still starting has no record yet, so a stream that leaves the status meanwhile is
    // ended by the first status after its start has finished.
    for (const auto &[serverId, info] : playbackInfos)
        if (listed.count(serverId) == 0)
            ended.push_back(serverId);
    for (const auto &serverId : ended)
        EndSidecarCapture(serverId);
}

void DAMSidecarPlaybackManager::EndSidecarCapture(const std::string &serverId)
{
    std::lock_guard lock(mutex);
    if (const auto info = GetDAMPlaybackInfo(serverId))
        if (const auto outgoing = DAMSidecarOutgoingStreams(engine))
            outgoing->EndCapture(info->streamIdentifier.ToString(true), true);
    // A stop waits for the stream to leave the status: this ends it.
    EndWaits(serverId);
    // Must follow EndWaits: it erases the capture start, and waits still in it would end cancelled
    // instead of with the server id.
    RemoveDAMStream(serverId);
}

void DAMSidecarPlaybackManager::ApplyStreamStatus(const SidecarStream &entry)
{
    // No record means that the capture is still starting or has gone again; a later status makes
    // up for it.
    const auto info = GetDAMPlaybackInfo(entry.id);
    if (!info)
        return;
    const std::string streamKey = info->streamIdentifier.ToString(true);
    const auto capture = LocalStreamCapture(engine, streamKey);
    const auto playback = capture ? capture->GetFilePlayback() : nullptr;
    if (!playback)
        return;
    const double volume = Corvanta::GetCaptureVolume(*capture);
    const int64_t duration = playback->GetDurationMs();
    const int64_t position = playback->GetPositionMs();
    const bool paused = playback->IsPaused();
    // The stand-in's capture reads the whole file at once and never waits for data.
    const bool buffering = false;

    info->isBuffering = buffering || entry.isBuffering;
    // A paused entry pauses the capture even while the service buffers. An entry that buffers
    // without being paused changes nothing: the capture resumes only with a status that is
    // neither.
    if (buffering != entry.isBuffering || paused != entry.isPaused) {
        if (entry.isPaused)
            playback->Pause();
        else if (!entry.isBuffering)
            playback->Play();
    }
    // At the end the sidecar starts the file again, and every capture follows with the next status.
    // A capture that does not know its length yet stands at no end: taking 0 for one would restart
    // and resume the sidecar on every status, paused or not, each restart bringing the next status.
    if (duration > 0 && std::llabs(position - duration) <= DAMSidecarEndOfFileWindowMs) {
        // These are the manager's own methods and ask the service; the local playback is not moved
        // by them.
        Seek(streamKey, 0, false);
        Play(streamKey);
    }
    const int64_t threshold = info->resyncThresholdMs;
    // A paused picture has to match exactly, a playing one may be off by the threshold: with 600,
    // a capture at 10500 against 10000 is left alone and one at 10700 is moved.
    const bool drifted = entry.isPaused ? position != entry.progress : std::llabs(position - entry.progress) > threshold;
    if (drifted) {
        // The seek is timed because a playing stream moves on meanwhile. One that takes longer
        // than the threshold would land out of range and bring another seek with the next status,
        // so the threshold grows: at 300, a seek of 400 ms raises it to 600. It is not lowered
        // again here.
        const auto started = std::chrono::steady_clock::now();
        playback->Seek(entry.progress, false);
        const int64_t elapsedMs = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                      std::chrono::steady_clock::now() - started).count() / 1000000;
        if (elapsedMs > info->resyncThresholdMs)
            info->resyncThresholdMs = static_cast<int64_t>(static_cast<double>(elapsedMs) * DAMSidecarResyncGrowth);
    }
    if (std::abs(volume - entry.volume) > DAMSidecarVolumeTolerance)
        Corvanta::SetCaptureVolume(*capture, static_cast<float>(entry.volume));
    if (damServiceClient)
        damServiceClient->SetStreamStatus(entry.id, buffering);
}

void DAMSidecarPlaybackManager::OnPlaybackErrorReceived(const Corvanta::Backend::DAMServiceClient::PlaybackErrorType &,
                                                        const std::string &message,
                                                        const std::vector<std::string> &serverIds)
{
    LOG(Corvanta::Logger::Warning, DAMSidecarPlaybackManagerCategory, "Error message received: %s", message.c_str());
    // The user sees the same text for each error type; the service's message goes to the log only.
    ShowPlaybackToast(Toast::Type::Error, "DAM playback error");
    for (const auto &serverId : serverIds) {
        std::lock_guard lock(mutex);
        const auto info = GetDAMPlaybackInfo(serverId);
        if (!info)
            continue;
        if (const auto outgoing = DAMSidecarOutgoingStreams(engine))
            outgoing->EndCapture(info->streamIdentifier.ToString(true), true);
        // Without EndWaits before it, a start or stop still waiting on this stream ends cancelled
        // and not with a result.
        RemoveDAMStream(serverId);
    }
}

void DAMSidecarPlaybackManager::GetPreviewFrame(const std::string &, int64_t,
                                                std::shared_ptr<Corvanta::VideoFrameBuffer> &frame, bool &isLoading)
{
    // There are no preview pictures for these streams: the caller's old frame is emptied, and it
    // is told that none is on its way.
    frame.reset();
    isLoading = false;
}

void DAMSidecarPlaybackManager::Seek(const std::string &streamKey, int64_t millis, bool relative)
{
    // Only the service is asked to move; the capture follows when a later status shows the new
    // position.
    const auto info = FindDAMPlaybackInfo(streamKey);
    if (!info || !damServiceClient)
        return;
    if (relative) {
        const auto playback = LocalFilePlayback(engine, streamKey);
        if (!playback)
            return;
        // The play bar's frame steps send 1 and -1: they move by at least one frame.
        const int64_t frameMs = playback->GetFrameDurationMs();
        // With frames of 40 ms, 1 becomes 40, -1 becomes -40 and 1000 stays. A relative 0 also
        // becomes 40.
        if (std::llabs(millis) < frameMs)
            millis = millis < 0 ? -frameMs : frameMs;
    }
    if (damServiceClient->SeekStream(info->serverId, millis, relative) == 0) {
        LOG(Corvanta::Logger::Debug, DAMSidecarPlaybackManagerCategory, "Seek action failed");
        ShowPlaybackToast(Toast::Type::Warning, "Error seeking stream");
    }
}

void DAMSidecarPlaybackManager::PlayOrPause(const std::string &streamKey, bool play)
{
    const auto info = FindDAMPlaybackInfo(streamKey);
    if (!info || !damServiceClient)
        return;
    // These two calls report failure by an exception, whereas SeekStream and SetStreamVolume
    // return 0.
    try {
        play ? damServiceClient->PlayStream(info->serverId) : damServiceClient->PauseStream(info->serverId);
    } catch (const Corvanta::Backend::Exception &exception) {
        LOG(Corvanta::Logger::Error, DAMSidecarPlaybackManagerCategory, "%s", exception.GetDescription().c_str());
        ShowPlaybackToast(Toast::Type::Error, PlaybackErrorMessage(1));
    }
}

void DAMSidecarPlaybackManager::Play(const std::string &streamKey)
{
    PlayOrPause(streamKey, true);
}

void DAMSidecarPlaybackManager::Pause(const std::string &streamKey)
{
    PlayOrPause(streamKey, false);
}

void DAMSidecarPlaybackManager::SetVolume(const std::string &streamKey, double volume)
{
    if (const auto info = FindDAMPlaybackInfo(streamKey)) {
        // The capture itself is not touched here: the service takes the volume, and
        // ApplyStreamStatus sets it when a status brings it back.
        if (damServiceClient && damServiceClient->SetStreamVolume(info->serverId, volume) == 0)
            ShowPlaybackToast(Toast::Type::Error, PlaybackErrorMessage(1));
        return;
    }
    // A key without a record belongs to no sidecar stream, so its capture is set directly.
    if (const auto capture = LocalStreamCapture(engine, streamKey))
        Corvanta::SetCaptureVolume(*capture, static_cast<float>(volume));
}

std::optional<PlaybackInfo> DAMSidecarPlaybackManager::GetPlaybackInfo(const std::string &streamKey)
{
    auto info = LocalCapturePlaybackInfo(engine, streamKey);
    if (info && LocalFilePlayback(engine, streamKey)) {
        const auto record = FindDAMPlaybackInfo(streamKey);
        // A file capture that has no sidecar record counts as not buffering.
        info->isBuffering = record && record->isBuffering;
    }
    return info;
}
