#include "DAMSidecarPlaybackManager.h"

#include "DAMStreamMetadataReceiver.h"
#include "LocalFilePlayback.h"
#include "PlaybackToast.h"

#include <Corvanta/CaptureVolume.h>
#include <Corvanta/Async.h>
#include <Corvanta/DAMStreamSettings.h>
#include <Corvanta/Exceptions.h>
#include <Corvanta/FilePlayback.h>
#include <Corvanta/Logger.h>
#include <Corvanta/OutgoingStreamManager.h>
#include <Corvanta/StreamCapture.h>
#include <Corvanta/StreamUtils.h>
#include <Corvanta/ThreadPool.h>
#include <Corvanta/VideoFileMetadata.h>
#include <Corvanta/VideoRoom.h>

#include <chrono>
#include <cstdlib>
#include <set>

namespace {

constexpr auto DAMSidecarPlaybackManagerCategory = "DAMPlayback";
constexpr int64_t DAMSidecarEndOfFileWindowMs = 50;
constexpr double DAMSidecarResyncGrowth = 1.5;
constexpr double DAMSidecarVolumeTolerance = 0.001;

std::shared_ptr<Corvanta::OutgoingStreamManager> DAMSidecarOutgoingStreams()
{
    const auto room = Corvanta::VideoRoom::Instance();
    return room ? room->GetOutgoingStreamManager() : nullptr;
}

} // namespace

DAMSidecarPlaybackManager::DAMSidecarPlaybackManager(const std::string &localUserId, bool ownStreamsOnly,
                                                     std::shared_ptr<Corvanta::Backend::DAMServiceClient> damServiceClient)
    : localUserId(localUserId), ownStreamsOnly(ownStreamsOnly),
      captureThreadPool(std::make_unique<Corvanta::ThreadPool>(1)), damServiceClient(std::move(damServiceClient))
{
    if (!this->damServiceClient)
        return;
    connect(this->damServiceClient.get(), &Corvanta::Backend::DAMServiceClient::PlaybackStatusUpdated, this,
            &DAMSidecarPlaybackManager::ProcessDAMStatusMessage, Qt::DirectConnection);
    connect(this->damServiceClient.get(), &Corvanta::Backend::DAMServiceClient::PlaybackErrorReceived, this,
            &DAMSidecarPlaybackManager::OnPlaybackErrorReceived, Qt::DirectConnection);
}

DAMSidecarPlaybackManager::~DAMSidecarPlaybackManager()
{
    // A capture task uses the manager: it runs to its end before any member goes.
    captureThreadPool.reset();
}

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
    const Corvanta::StreamIdentifier identifier(streamKey, true);
    std::lock_guard lock(mutex);
    for (const auto &[serverId, info] : playbackInfos)
        if (info->streamIdentifier == identifier)
            return info;
    return nullptr;
}

std::shared_ptr<DAMSidecarPlaybackManager::CaptureWatcher>
DAMSidecarPlaybackManager::GetCaptureWatcher(const std::string &serverId)
{
    std::lock_guard lock(mutex);
    auto &watcher = captureWatchers[serverId];
    if (!watcher) {
        // A watcher that never carried a capture holds a cancelled, finished future and reports nothing.
        watcher = std::make_shared<CaptureWatcher>();
        watcher->moveToThread(thread());
    }
    return watcher;
}

void DAMSidecarPlaybackManager::RemoveCaptureWatcher(const std::string &serverId)
{
    std::lock_guard lock(mutex);
    captureWatchers.erase(serverId);
}

QFuture<void> DAMSidecarPlaybackManager::StartDAMSidecarStream(const std::string &fileId,
                                                               Corvanta::DAMIntegrationType type,
                                                               Corvanta::PlaybackControlPrivileges privileges)
{
    StopAllDAMSidecarStreams();
    LOG(Corvanta::Logger::Debug, DAMSidecarPlaybackManagerCategory, "Attempting to start stream: %s", fileId.c_str());
    if (!damServiceClient)
        return Corvanta::Async::MakeReadyFuture();
    return StartAndWait(damServiceClient->StartStream(fileId, type, privileges), fileId);
}

QFuture<void> DAMSidecarPlaybackManager::StartDAMSidecarStream(const std::string &fileId,
                                                               Corvanta::PlaybackControlPrivileges privileges)
{
    LOG(Corvanta::Logger::Debug, DAMSidecarPlaybackManagerCategory, "Attempting to start stream: %s", fileId.c_str());
    if (!damServiceClient)
        return Corvanta::Async::MakeReadyFuture();
    return StartAndWait(damServiceClient->StartStream(fileId, privileges), fileId);
}

// The continuations name the manager as their context: a start that outlives the room ends there.
QFuture<void> DAMSidecarPlaybackManager::StartAndWait(QFuture<std::string> started, const std::string &fileId)
{
    return started
        .then(this,
              [this](const std::string &serverId) {
                  LOG(Corvanta::Logger::Debug, DAMSidecarPlaybackManagerCategory, "Waiting to add stream ID: %s",
                      serverId.c_str());
                  return WaitForStreamAdded(serverId);
              })
        .unwrap()
        .then(this, [this, fileId](const std::string &serverId) {
            std::lock_guard lock(mutex);
            if (const auto info = GetDAMPlaybackInfo(serverId))
                info->fileId = fileId;
        });
}

QFuture<std::string> DAMSidecarPlaybackManager::WaitForStreamAdded(const std::string &serverId)
{
    std::lock_guard lock(mutex);
    const auto watcher = GetCaptureWatcher(serverId);
    auto promise = std::make_shared<QPromise<std::string>>();
    promise->start();
    // A capture that failed reads as cancelled: its exception fails the wait.
    // Each wait resolves once: the watcher reports `finished` again when the stream leaves the
    // sidecar's status, and a promise finished a second time runs its continuations again.
    connect(watcher.get(), &CaptureWatcher::canceled, this, [watcher, promise] {
        if (promise->future().isFinished())
            return;
        auto future = watcher->future();
        try {
            if (future.resultCount() > 0) {
                promise->addResult(future.resultAt(0).id);
            } else if (future.isFinished()) {
                future.waitForFinished();
                return;
            } else {
                // Cancelled while the capture still runs: only a stored failure does that, and it
                // throws here without waiting.
                (void)future.result();
                return;
            }
        } catch (const Corvanta::Backend::Exception &exception) {
            if (!promise->future().isCanceled())
                promise->setException(exception);
        } catch (...) {
            return;
        }
        promise->finish();
    });
    connect(watcher.get(), &CaptureWatcher::finished, this, [watcher, promise, serverId] {
        auto future = watcher->future();
        if (promise->future().isFinished() || !future.isFinished())
            return;
        try {
            future.waitForFinished();
        } catch (...) {
            return;
        }
        promise->addResult(serverId);
        promise->finish();
    });
    return promise->future();
}

QFuture<DAMSidecarPlaybackManager::SidecarStream> DAMSidecarPlaybackManager::StartDAMCapture(const SidecarStream &entry)
{
    std::lock_guard lock(mutex);
    const auto watcher = GetCaptureWatcher(entry.id);
    if (HasDAMPlaybackInfo(entry.id) || watcher->isRunning())
        return Corvanta::Async::MakeReadyFuture(entry);
    const auto token = damServiceClient ? damServiceClient->GetSidecarToken() : std::nullopt;
    if (!token)
        return Corvanta::Async::MakeFailedFuture<SidecarStream>(Corvanta::Backend::Exception("No access token.", ""));
    auto promise = std::make_shared<QPromise<SidecarStream>>();
    promise->start();
    watcher->setFuture(promise->future());
    captureThreadPool->Enqueue([this, entry, token = *token, promise] { RunCaptureTask(entry, token, promise); });
    return promise->future();
}

void DAMSidecarPlaybackManager::RunCaptureTask(const SidecarStream &entry, const Corvanta::Backend::AuthToken &token,
                                               const std::shared_ptr<QPromise<SidecarStream>> &promise)
{
    const Corvanta::FileLocation location{entry.url, {}};
    const auto metadata = Corvanta::VideoFileMetadata::Read(location, true, &token);
    if (!metadata) {
        FailCapture(entry, promise);
        return;
    }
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
    parameters.bitRate = Corvanta::StreamUtils::GetDefaultBitRateForResolution(parameters.resolution);
    parameters.maxBitRate = parameters.bitRate;
    const Corvanta::DAMStreamSettings settings(parameters);
    const auto identifier = settings.GenerateStreamID(entry.userId);
    const std::string streamKey = identifier.ToString(true);
    const auto outgoing = DAMSidecarOutgoingStreams();
    if (!outgoing || !outgoing->StartCapture(streamKey, settings, false)) {
        if (outgoing)
            outgoing->EndCapture(streamKey, true);
        FailCapture(entry, promise);
        return;
    }
    QMetaObject::invokeMethod(
        this, [this, entry, identifier, promise] { FinishCaptureStart(entry, identifier, promise); },
        Qt::QueuedConnection);
    if (const auto client = damServiceClient)
        client->SetStreamStatus(entry.id, true);
}

void DAMSidecarPlaybackManager::FailCapture(const SidecarStream &entry,
                                            const std::shared_ptr<QPromise<SidecarStream>> &promise)
{
    if (!promise->future().isCanceled()) {
        // Every wait on this stream fails with the same exception.
        promise->setException(Corvanta::Backend::Exception("Failed to get file metadata", ""));
    }
    if (!damServiceClient) {
        promise->finish();
        return;
    }
    damServiceClient->RemoveStream(entry.id)
        .then(this,
              [this, id = entry.id, promise] {
                  RemoveDAMStream(id);
                  promise->finish();
              })
        .onFailed(this, [promise] { promise->finish(); });
}

void DAMSidecarPlaybackManager::FinishCaptureStart(const SidecarStream &entry, const Corvanta::StreamIdentifier &identifier,
                                                   const std::shared_ptr<QPromise<SidecarStream>> &promise)
{
    std::lock_guard lock(mutex);
    playbackInfos[entry.id] = std::make_shared<DAMPlaybackInfo>(entry.id, entry.userId, entry.integrationType, identifier);
    if (damServiceClient) {
        const std::string streamKey = identifier.ToString(true);
        damServiceClient->GetFileInfo(entry.id)
            .then(this,
                  [this, streamKey](const Corvanta::Backend::DAMItemEntity &item) {
                      fileInfos[streamKey] = item;
                      if (auto *controller = GetLiveMetadataController())
                          controller->SetFileInfo(streamKey, item);
                  })
            .onFailed(this, [] {});
    }
    const auto future = promise->future();
    if (!future.isCanceled() && !future.isFinished()) {
        promise->addResult(entry);
        promise->finish();
    }
}

QFuture<void> DAMSidecarPlaybackManager::StopDAMSidecarStream(const std::string &streamKey)
{
    const auto info = FindDAMPlaybackInfo(streamKey);
    if (!info)
        return Corvanta::Async::MakeReadyFuture();
    const std::string serverId = info->serverId;
    RemoveCaptureWatcher(serverId);
    fileInfos.erase(streamKey);
    if (auto *controller = GetLiveMetadataController())
        controller->RemoveFileInfo(streamKey);
    if (!damServiceClient)
        return Corvanta::Async::MakeReadyFuture();
    // Waiting before asking: the sidecar may report the stream gone before its answer arrives, and
    // that report is what ends the wait.
    auto removed = WaitForStreamAdded(serverId);
    return damServiceClient->RemoveStream(serverId)
        .then(this, [removed] { return removed; })
        .unwrap()
        .then(this, [this, serverId](const std::string &) { RemoveDAMStream(serverId); });
}

QFuture<void> DAMSidecarPlaybackManager::StopAllDAMSidecarStreams()
{
    std::vector<std::string> keys;
    {
        std::lock_guard lock(mutex);
        for (const auto &[serverId, info] : playbackInfos)
            keys.push_back(info->streamIdentifier.ToString(true));
    }
    for (const auto &key : keys)
        StopDAMSidecarStream(key);
    return Corvanta::Async::MakeReadyFuture();
}

void DAMSidecarPlaybackManager::SetDAMStreamMetadataController(DAMStreamMetadataReceiver *controller)
{
    metadataController = controller;
    metadataControllerObject = controller ? controller->GetReceiverObject() : nullptr;
    if (!controller)
        return;
    for (const auto &[streamKey, info] : fileInfos)
        controller->SetFileInfo(streamKey, info);
}

DAMStreamMetadataReceiver *DAMSidecarPlaybackManager::GetLiveMetadataController() const
{
    return metadataControllerObject ? metadataController : nullptr;
}

bool DAMSidecarPlaybackManager::RemoveDAMStream(const std::string &serverId)
{
    LOG(Corvanta::Logger::Debug, DAMSidecarPlaybackManagerCategory, "Removing DAM stream: server ID = %s",
        serverId.c_str());
    std::lock_guard lock(mutex);
    const auto it = playbackInfos.find(serverId);
    const bool found = it != playbackInfos.end();
    if (found)
        emit DAMSidecarStreamRemoved(it->second->fileId);
    captureWatchers.erase(serverId);
    playbackInfos.erase(serverId);
    return found;
}

void DAMSidecarPlaybackManager::ProcessDAMStatusMessage(const std::list<SidecarStream> &streams)
{
    std::set<std::string> listed;
    for (const auto &entry : streams) {
        if (ownStreamsOnly && entry.userId != localUserId)
            continue;
        listed.insert(entry.id);
        StartDAMCapture(entry).then([this](const SidecarStream &started) { ApplyStreamStatus(started); });
    }
    std::lock_guard lock(mutex);
    std::vector<std::string> ended;
    for (const auto &[serverId, info] : playbackInfos)
        if (listed.count(serverId) == 0)
            ended.push_back(serverId);
    for (const auto &serverId : ended)
        EndSidecarCapture(serverId);
}

void DAMSidecarPlaybackManager::EndSidecarCapture(const std::string &serverId)
{
    std::lock_guard lock(mutex);
    const auto watcher = GetCaptureWatcher(serverId);
    if (const auto info = GetDAMPlaybackInfo(serverId))
        if (const auto outgoing = DAMSidecarOutgoingStreams())
            outgoing->EndCapture(info->streamIdentifier.ToString(true), true);
    emit watcher->finished();
    RemoveDAMStream(serverId);
}

void DAMSidecarPlaybackManager::ApplyStreamStatus(const SidecarStream &entry)
{
    const auto info = GetDAMPlaybackInfo(entry.id);
    if (!info)
        return;
    const std::string streamKey = info->streamIdentifier.ToString(true);
    const auto capture = LocalStreamCapture(streamKey);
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
        Seek(streamKey, 0, false);
        Play(streamKey);
    }
    const int64_t threshold = info->resyncThresholdMs;
    const bool drifted = entry.isPaused ? position != entry.progress : std::llabs(position - entry.progress) > threshold;
    if (drifted) {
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
    ShowPlaybackToast(Toast::Type::Error, "DAM playback error");
    for (const auto &serverId : serverIds) {
        std::lock_guard lock(mutex);
        const auto info = GetDAMPlaybackInfo(serverId);
        if (!info)
            continue;
        if (const auto outgoing = DAMSidecarOutgoingStreams())
            outgoing->EndCapture(info->streamIdentifier.ToString(true), true);
        RemoveDAMStream(serverId);
    }
}

void DAMSidecarPlaybackManager::GetPreviewFrame(const std::string &, int64_t,
                                                std::shared_ptr<Corvanta::VideoFrameBuffer> &frame, bool &isLoading)
{
    frame.reset();
    isLoading = false;
}

void DAMSidecarPlaybackManager::Seek(const std::string &streamKey, int64_t millis, bool relative)
{
    const auto info = FindDAMPlaybackInfo(streamKey);
    if (!info || !damServiceClient)
        return;
    if (relative) {
        const auto playback = LocalFilePlayback(streamKey);
        if (!playback)
            return;
        // The play bar's frame steps send 1 and -1: they move by at least one frame.
        const int64_t frameMs = playback->GetFrameDurationMs();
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
        if (damServiceClient && damServiceClient->SetStreamVolume(info->serverId, volume) == 0)
            ShowPlaybackToast(Toast::Type::Error, PlaybackErrorMessage(1));
        return;
    }
    if (const auto capture = LocalStreamCapture(streamKey))
        Corvanta::SetCaptureVolume(*capture, static_cast<float>(volume));
}

std::optional<PlaybackInfo> DAMSidecarPlaybackManager::GetPlaybackInfo(const std::string &streamKey)
{
    auto info = LocalCapturePlaybackInfo(streamKey);
    if (info && LocalFilePlayback(streamKey)) {
        const auto record = FindDAMPlaybackInfo(streamKey);
        info->isBuffering = record && record->isBuffering;
    }
    return info;
}
