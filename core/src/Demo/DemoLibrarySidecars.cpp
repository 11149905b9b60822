/*
 * Keeps the sidecars that play library files into rooms, and answers the client's calls about
 * them. Starting one looks up the file, obtains a playback from RoomEngine and stores both under a
 * new id, by which later calls pause, describe or remove it. The address listed for a stream
 * carries the file's id, and publishing or reading metadata takes the id back out of it. The
 * sidecars live in one process-wide registry behind one mutex, until they are removed or
 * EndLibrarySidecars clears them all.
 */
#include "Demo/DemoBackend.h"
#include "Demo/DemoLibrarySidecars.h"

#include "Corvanta/DAMStreamSettings.h"
#include "Corvanta/Exceptions.h"
#include "Corvanta/FilePlayback.h"
#include "Corvanta/VideoFileMetadata.h"
#include "Demo/DemoLibraryData.h"
#include "Demo/DemoService.h"
#include "Demo/RoomEngine.h"

#include <map>
#include <mutex>
#include <optional>
#include <string_view>

namespace Corvanta::Demo {

namespace {

// GetLibrarySidecarStreams puts this before the file's id and LibraryFileIdIn takes it off again,
// so both must use the same prefix.
constexpr auto LibraryAddress = "demo-library://";

// The sidecars that play library files into rooms, each on its own timeline.
struct LibrarySidecar {
    std::string roomId;
    // The local user at the time of the start; it is not updated afterwards.
    std::string userId;
    // Shared with whoever asked for it through GetLibrarySidecarPlayback, so it can outlive the
    // sidecar's removal from the registry.
    std::shared_ptr<FilePlayback> playback;
    std::string fileId;
    DAMIntegrationType type = DAMIntegrationType::Box;
};

// `mutex` guards all the other fields. It is not recursive: a function that holds it must not call
// another one here that locks it.
struct LibrarySidecars {
    mutable std::mutex mutex;
    std::map<std::string, LibrarySidecar> running;
    // Counts on when the sidecars are cleared, so an id from an earlier visit never names a newer
    // sidecar.
    int next = 0;
    bool tokenWithheld = false;
};

LibrarySidecars &RunningLibrarySidecars()
{
    // Constructed at the first call, which C++ makes safe for several threads at once, and shared
    // by all DemoBackend objects.
    static LibrarySidecars sidecars;
    return sidecars;
}

// The library file that a sidecar's address names; none for an address that is not a sidecar's.
std::optional<std::string> LibraryFileIdIn(const std::string &url)
{
    const std::string_view prefix = LibraryAddress;
    if (url.rfind(prefix, 0) != 0)
        return std::nullopt;
    return url.substr(prefix.size());
}

// A file of the demo data's "libraryFiles": {"id", "name", "durationMs", "pattern"}.
nlohmann::json FindLibraryFile(const std::string &fileId)
{
    // Throws instead of returning an empty object, so callers that report failure by their result
    // have to catch it.
    for (const auto &file : DemoService::Instance().Section("libraryFiles"))
        if (file.value("id", std::string()) == fileId)
            return file;
    throw Backend::Exception("File not found (40404)", "40404", 404);
}

// The library's record of a file: {"id", "name", "sizeBytes", "createdAt", "modifiedAt", "owner", "description"}.
Backend::DAMItemEntity LibraryFileItem(const nlohmann::json &file)
{
    Backend::DAMItemEntity item;
    item.type = 0;
    item.id = file.value("id", std::string());
    item.name = file.value("name", std::string());
    // The mere presence of the key counts, whatever its value.
    item.hasThumbnail = file.contains("thumbnail");
    item.isPlayable = true;
    item.createdAt = file.value("createdAt", std::string());
    item.modifiedAt = file.value("modifiedAt", std::string());
    item.description = file.value("description", std::string());
    item.owner = file.value("owner", std::string());
    item.sizeBytes = file.value("sizeBytes", 0);
    return item;
}

} // namespace

std::string DemoBackend::StartLibrarySidecarStream(const std::string &roomId, const std::string &fileId)
{
    return StartLibrarySidecarStreamOfType(roomId, fileId, DAMIntegrationType::Box);
}

std::string DemoBackend::StartLibrarySidecarStreamOfType(const std::string &roomId, const std::string &fileId,
                                                         DAMIntegrationType type)
{
    DemoService::Instance().Answer("DAMServiceClient.StartStream");
    // Looked up before the lock and the counter: an unknown file throws here, with no sidecar
    // stored and no number used up.
    const auto file = FindLibraryFile(fileId);
    auto &sidecars = RunningLibrarySidecars();
    std::lock_guard lock(sidecars.mutex);
    const std::string id = "library-sidecar-" + std::to_string(++sidecars.next);
    // RoomEngine is called with the mutex held, so nothing it reaches may come back into a
    // function here that locks it.
    sidecars.running[id] = {roomId, RoomEngine::Instance().GetLocalUserId(), RoomEngine::PlaybackOfFile(file), fileId, type};
    return id;
}

bool DemoBackend::RemoveLibrarySidecarStream(const std::string &id)
{
    DemoService::Instance().Answer("DAMServiceClient.RemoveStream");
    auto &sidecars = RunningLibrarySidecars();
    std::lock_guard lock(sidecars.mutex);
    // False when no sidecar has the id, so a second removal is harmless.
    return sidecars.running.erase(id) > 0;
}

std::shared_ptr<FilePlayback> DemoBackend::GetLibrarySidecarPlayback(const std::string &id) const
{
    auto &sidecars = RunningLibrarySidecars();
    std::lock_guard lock(sidecars.mutex);
    const auto it = sidecars.running.find(id);
    return it == sidecars.running.end() ? nullptr : it->second.playback;
}

std::list<Backend::DAMServiceClient::Stream> DemoBackend::GetLibrarySidecarStreams(const std::string &roomId) const
{
    std::list<Backend::DAMServiceClient::Stream> streams;
    auto &sidecars = RunningLibrarySidecars();
    std::lock_guard lock(sidecars.mutex);
    // The map orders ids as text, not by start: "library-sidecar-10" comes before
    // "library-sidecar-2".
    for (const auto &[id, sidecar] : sidecars.running) {
        if (sidecar.roomId != roomId)
            continue;
        Backend::DAMServiceClient::Stream stream;
        stream.id = id;
        stream.userId = sidecar.userId;
        stream.url = LibraryAddress + sidecar.fileId;
        stream.isPaused = sidecar.playback->IsPaused();
        stream.volume = sidecar.playback->GetVolume();
        stream.progress = sidecar.playback->GetPositionMs();
        stream.integrationType = sidecar.type;
        streams.push_back(stream);
    }
    return streams;
}

bool DemoBackend::PublishLibraryFile(const std::string &streamId, const DAMStreamSettings &settings)
{
    // An address of another kind is refused with false before anything is looked up.
    const auto fileId = LibraryFileIdIn(settings.GetUrl());
    if (!fileId)
        return false;
    // An unknown file, or a Backend::Exception from the engine, becomes the same false.
    try {
        RoomEngine::Instance().PublishLibraryFile(streamId, FindLibraryFile(*fileId));
    } catch (const Backend::Exception &) {
        return false;
    }
    return true;
}

bool DemoBackend::SetLibrarySidecarPaused(const std::string &id, bool paused)
{
    // An armed failure leaves this method as an exception, while an unknown id gives false.
    DemoService::Instance().ThrowIfArmed(paused ? "DAMServiceClient.PauseStream" : "DAMServiceClient.PlayStream");
    // The lookup locks and unlocks by itself, so the playback is paused or resumed without the
    // registry's mutex.
    const auto playback = GetLibrarySidecarPlayback(id);
    if (!playback)
        return false;
    paused ? playback->Pause() : playback->Play();
    return true;
}

Backend::DAMItemEntity DemoBackend::GetLibrarySidecarFileInfo(const std::string &id) const
{
    DemoService::Instance().Answer("DAMServiceClient.GetFileInfo");
    std::string fileId;
    DAMIntegrationType type = DAMIntegrationType::Box;
    {
        // Only the copying of the two fields needs the lock; the block ends before the demo data
        // is searched.
        auto &sidecars = RunningLibrarySidecars();
        std::lock_guard lock(sidecars.mutex);
        const auto it = sidecars.running.find(id);
        if (it == sidecars.running.end())
            throw Backend::Exception("Stream not found (40404)", "40404", 404);
        fileId = it->second.fileId;
        type = it->second.type;
    }
    // The library's own record where it lists the file; the playable copy's otherwise.
    if (auto item = LibraryData::FindItem(type, fileId))
        return *item;
    // Throws the 404 of FindLibraryFile when neither list has the file.
    return LibraryFileItem(FindLibraryFile(fileId));
}

std::optional<Backend::AuthToken> DemoBackend::GetLibrarySidecarToken(const std::string &roomId) const
{
    auto &sidecars = RunningLibrarySidecars();
    std::lock_guard lock(sidecars.mutex);
    // No token is an expected answer here, not an error, and callers have to handle it.
    if (sidecars.tokenWithheld)
        return std::nullopt;
    return Backend::AuthToken{1, "library-sidecar:" + roomId};
}

std::optional<VideoFileMetadata> DemoBackend::ReadLibraryFileMetadata(const std::string &url)
{
    const auto fileId = LibraryFileIdIn(url);
    if (!fileId)
        return std::nullopt;
    // An armed failure and a missing file both read as "no metadata", the same as a foreign
    // address.
    try {
        DemoService::Instance().ThrowIfArmed("DAMServiceClient.ReadFileMetadata");
        const auto file = FindLibraryFile(*fileId);
        const auto pattern = file.value("pattern", nlohmann::json::object());
        VideoFileMetadata metadata;
        // Each value has its own default: a pattern with only a width of 640 gives 640 by 720 at
        // 25 frames a second.
        metadata.width = pattern.value("width", 1280);
        metadata.height = pattern.value("height", 720);
        metadata.frameRate = pattern.value("frameRate", 25.0);
        return metadata;
    } catch (const Backend::Exception &) {
        return std::nullopt;
    }
}

void EndLibrarySidecars()
{
    auto &sidecars = RunningLibrarySidecars();
    std::lock_guard lock(sidecars.mutex);
    // Only the sidecars go; the id counter and the withheld token stay as they are.
    sidecars.running.clear();
}

void WithholdLibrarySidecarToken(bool withheld)
{
    auto &sidecars = RunningLibrarySidecars();
    std::lock_guard lock(sidecars.mutex);
    sidecars.tokenWithheld = withheld;
}

} // namespace Corvanta::Demo
