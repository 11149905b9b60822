#include "Demo/DemoBackend.h"

#include "Corvanta/DAMStreamSettings.h"
#include "Corvanta/Exceptions.h"
#include "Corvanta/FilePlayback.h"
#include "Demo/DemoService.h"
#include "Demo/RoomEngine.h"

#include <map>
#include <mutex>

namespace Corvanta::Demo {

namespace {

constexpr auto LibraryAddress = "demo-library://";

// The sidecars that play library files into rooms, each on its own timeline.
struct LibrarySidecar {
    std::string roomId;
    std::string userId;
    std::shared_ptr<FilePlayback> playback;
};

struct LibrarySidecars {
    mutable std::mutex mutex;
    std::map<std::string, LibrarySidecar> running;
    std::map<std::string, std::string> urls;
    int next = 0;
};

LibrarySidecars &RunningLibrarySidecars()
{
    static LibrarySidecars sidecars;
    return sidecars;
}

// A file of the demo data's "libraryFiles": {"id", "name", "durationMs", "pattern"}.
nlohmann::json FindLibraryFile(const std::string &fileId)
{
    for (const auto &file : DemoService::Instance().Section("libraryFiles"))
        if (file.value("id", std::string()) == fileId)
            return file;
    throw Backend::Exception("File not found (40404)", "40404", 404);
}

} // namespace

std::string DemoBackend::StartLibrarySidecarStream(const std::string &roomId, const std::string &fileId)
{
    DemoService::Instance().Answer("DAMServiceClient.StartStream");
    const auto file = FindLibraryFile(fileId);
    auto &sidecars = RunningLibrarySidecars();
    std::lock_guard lock(sidecars.mutex);
    const std::string id = "library-sidecar-" + std::to_string(++sidecars.next);
    sidecars.running[id] = {roomId, GetLocalUserId(), RoomEngine::PlaybackOfFile(file)};
    sidecars.urls[id] = LibraryAddress + fileId;
    return id;
}

bool DemoBackend::RemoveLibrarySidecarStream(const std::string &id)
{
    DemoService::Instance().Answer("DAMServiceClient.RemoveStream");
    auto &sidecars = RunningLibrarySidecars();
    std::lock_guard lock(sidecars.mutex);
    sidecars.urls.erase(id);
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
    for (const auto &[id, sidecar] : sidecars.running) {
        if (sidecar.roomId != roomId)
            continue;
        Backend::DAMServiceClient::Stream stream;
        stream.id = id;
        stream.userId = sidecar.userId;
        stream.url = sidecars.urls.at(id);
        stream.isPaused = sidecar.playback->IsPaused();
        stream.volume = sidecar.playback->GetVolume();
        stream.progress = sidecar.playback->GetPositionMs();
        streams.push_back(stream);
    }
    return streams;
}

bool DemoBackend::PublishLibraryFile(const std::string &streamId, const DAMStreamSettings &settings)
{
    const std::string url = settings.GetUrl();
    if (url.rfind(LibraryAddress, 0) != 0)
        return false;
    try {
        RoomEngine::Instance().PublishLibraryFile(streamId, FindLibraryFile(url.substr(std::string(LibraryAddress).size())));
    } catch (const Backend::Exception &) {
        return false;
    }
    return true;
}

} // namespace Corvanta::Demo
