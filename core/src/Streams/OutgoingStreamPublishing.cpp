/*
 * Passes stream settings and library files to the backends, ends captures and runs source
 * discoveries. EndCapture tries the kinds of local preview in turn and goes on to published
 * streams only when none has the id. Lodestar and NDI discoveries share one thread and one lock;
 * each lists its sources once and reports once, unless it is stopped first.
 */
#include "Corvanta/OutgoingStreamManager.h"

#include "Backend/RoomBackend.h"
#include "Backend/ServiceBackend.h"
#include "Corvanta/DAMStreamSettings.h"
#include "Corvanta/DeckLinkManager.h"
#include "Corvanta/LodestarStreamSettings.h"
#include "Corvanta/NDIStreamSettings.h"
#include "Corvanta/Stream/CameraPreview.h"
#include "Corvanta/StreamSettings.h"
#include "Room/CoreTaskThread.h"
#include "Streams/LocalMicrophones.h"
#include "Streams/LodestarCaptures.h"

#include <atomic>
#include <set>

namespace Corvanta {
namespace {

// Discovery runs on one core thread; a stopped handle's pending delivery finds it gone and stays quiet.
// A callback must not start or stop a discovery itself.
class SourceDiscovery {
public:
    static SourceDiscovery &Instance()
    {
        static SourceDiscovery discovery;
        return discovery;
    }

    template<typename Source>
    uint64_t Start(std::function<std::vector<Source>()> list, std::function<void(const std::vector<Source> &)> callback)
    {
        // Counting starts at 1, so no discovery gets the handle 0.
        const uint64_t handle = ++lastHandle;
        {
            // Registered before the task is posted; otherwise the task could run first, miss its
            // handle and never report.
            std::lock_guard lock(mutex);
            running.insert(handle);
        }
        thread.Post([this, handle, list = std::move(list), callback = std::move(callback)] {
            if (!IsRunning(handle))
                return;
            // Listing runs without the lock, so a slow one holds up neither Start nor Stop. The
            // handle may be stopped meanwhile, hence the second check.
            const auto sources = list();
            // Delivered under the lock, so that once Stop has returned no callback is still running
            // and its owner may go.
            std::lock_guard lock(mutex);
            if (callback && running.count(handle))
                callback(sources);
        });
        return handle;
    }

    void Stop(uint64_t handle)
    {
        std::lock_guard lock(mutex);
        // A handle stays in the set after its report until it is stopped here; an unknown one is
        // ignored.
        running.erase(handle);
    }

private:
    bool IsRunning(uint64_t handle)
    {
        std::lock_guard lock(mutex);
        return running.count(handle) > 0;
    }

    std::mutex mutex;
    std::set<uint64_t> running;
    std::atomic<uint64_t> lastHandle = 0;
    // Declared last and so destroyed first, while the mutex and the set its tasks use still exist.
    CoreTaskThread thread;
};

} // namespace

bool OutgoingStreamManager::ApplyStreamSettings(const std::string &streamId, const StreamSettings &settings)
{
    if (streamId.empty())
        return false;
    Backend::GetRoomBackend().PublishStream(streamId, settings);
    return true;
}

bool OutgoingStreamManager::StartCapture(const std::string &streamId, const DAMStreamSettings &settings, bool previewOnly)
{
    // A library file is only ever published, so a request for a mere preview is refused.
    if (streamId.empty() || previewOnly)
        return false;
    return Backend::GetServiceBackend().PublishLibraryFile(streamId, settings);
}

void OutgoingStreamManager::EndCapture(const std::string &streamId, bool removeStream)
{
    if (EndNDICapture(streamId))
        return;
    if (LodestarCaptures::Instance().End(streamId))
        return;
    // A capture card's preview is local only, like a camera's.
    if (DeckLinkManager::Instance()->IsInputPreviewRunning(streamId)) {
        DeckLinkManager::Instance()->StopInputPreview(streamId);
        return;
    }
    std::shared_ptr<Stream::CameraPreview> local;
    {
        std::lock_guard lock(mutex);
        if (const auto it = localCaptures.find(streamId); it != localCaptures.end()) {
            // Moved out under the lock and stopped after it, so the manager's mutex is not held
            // while the camera shuts down.
            local = std::move(it->second);
            localCaptures.erase(it);
            localStreams.erase(streamId);
        }
    }
    if (local) {
        // A local capture was never published: there is nothing to end in the room.
        local->Stop();
        LocalMicrophones::End(streamId);
        return;
    }
    if (removeStream)
        Backend::GetRoomBackend().StopOutgoingStream(streamId);
    else
        RemoveStream(streamId);
}

void OutgoingStreamManager::Deinit()
{
    RemoveAllStreams();
}

uint64_t OutgoingStreamManager::StartLodestarSourceDiscovery(LodestarSourcesCallback callback)
{
    return SourceDiscovery::Instance().Start<LodestarSourceInfo>(
        [] {
            auto sources = Backend::GetServiceBackend().GetLodestarSources();
            // Runs on the discovery thread before the second check of the handle, so the list is
            // remembered even if the discovery was stopped during the listing.
            LodestarCaptures::Instance().RememberSources(sources);
            return sources;
        },
        std::move(callback));
}

void OutgoingStreamManager::StopLodestarSourceDiscovery(uint64_t handle)
{
    SourceDiscovery::Instance().Stop(handle);
}

uint64_t OutgoingStreamManager::StartNDISourceDiscovery(NDISourcesCallback callback)
{
    return SourceDiscovery::Instance().Start<NDISource>([] { return Backend::GetServiceBackend().GetNDISources(); },
                                                        std::move(callback));
}

void OutgoingStreamManager::StopNDISourceDiscovery(uint64_t handle)
{
    SourceDiscovery::Instance().Stop(handle);
}

} // namespace Corvanta
