/*
 * Keeps one frame-metadata callback per stream id in a process-wide map and calls it on the
 * delivering thread. Starting, stopping and delivering all take the same mutex, which is not
 * recursive, so a callback must not start or stop an observer or deliver metadata itself.
 */
#include "Corvanta/LodestarFrameMetadata.h"
#include "Streams/LodestarMetadataObservers.h"

#include <map>
#include <mutex>

namespace Corvanta {
namespace {

// Deliveries hold the lock while they call, so that stopping an observer waits for a call in progress.
struct LodestarMetadataObserverRegistry {
    std::mutex mutex;
    std::map<std::string, LodestarFrameMetadataCallback> callbacks;
};

LodestarMetadataObserverRegistry &LodestarMetadataObservers()
{
    static LodestarMetadataObserverRegistry registry;
    return registry;
}

} // namespace

void StartLodestarFrameMetadataObserver(const std::string &streamId, LodestarFrameMetadataCallback callback)
{
    auto &registry = LodestarMetadataObservers();
    std::lock_guard lock(registry.mutex);
    // A second start under the same id replaces the earlier callback. An empty callback is stored
    // too, but a delivery treats it as no observer.
    registry.callbacks[streamId] = std::move(callback);
}

void StopLodestarFrameMetadataObserver(const std::string &streamId)
{
    auto &registry = LodestarMetadataObservers();
    std::lock_guard lock(registry.mutex);
    registry.callbacks.erase(streamId);
}

bool DeliverLodestarFrameMetadata(const std::string &streamId, const LodestarFrameMetadata &metadata)
{
    auto &registry = LodestarMetadataObservers();
    std::lock_guard lock(registry.mutex);
    const auto it = registry.callbacks.find(streamId);
    if (it == registry.callbacks.end() || !it->second)
        return false;
    it->second(metadata);
    return true;
}

} // namespace Corvanta
