/*
 * Simulates video capture from the demo's DeckLink cards by running a test pattern source for each
 * capture. Starting one connects the source to the delegate's frame callback for a stream, and
 * returns a number; that number is what later stops it. The running sources sit in one table
 * shared by all callers and guarded by its mutex.
 */
#include "Demo/DemoBackend.h"

#include "Backend/DeckLinkDeviceDescription.h"
#include "Corvanta/TestPatternSource.h"
#include "Corvanta/VideoRoomDelegate.h"
#include "Demo/DataChannel.h"

#include <map>
#include <memory>
#include <mutex>

namespace Corvanta::Demo {
namespace {

// The running captures of the demo's cards: each sends the test pattern in its signal's format.
struct DemoDeckLinkCapturesRunning {
    std::mutex mutex;
    // Starts at 1 because 0 means "not started", and only grows: after captures 1 and 2, stopping
    // 1 makes the next one 3, so an old number never hits a newer capture.
    int next = 1;
    std::map<int, std::shared_ptr<TestPatternSource>> sources;
};

DemoDeckLinkCapturesRunning &DemoDeckLinkCaptures()
{
    static DemoDeckLinkCapturesRunning running;
    return running;
}

} // namespace

int DemoBackend::StartDeckLinkCapture(uint64_t deviceId, int width, int height, double frameRate,
                                      const std::string &streamId)
{
    bool present = false;
    // The card must be listed and have an input; an output-only card is refused like an unknown
    // one.
    for (const auto &card : GetDeckLinkDevices())
        present = present || (card.id == deviceId && card.input);
    const auto delegate = DataChannel::Instance().GetDelegate();
    if (!present || !delegate || width <= 0 || height <= 0 || frameRate <= 0)
        return 0;
    TestPatternSettings pattern;
    pattern.width = width;
    pattern.height = height;
    pattern.frameRate = frameRate;
    auto source = std::make_shared<TestPatternSource>(pattern);
    source->Start(delegate->GetVideoFrameCallback(streamId));
    auto &running = DemoDeckLinkCaptures();
    std::lock_guard lock(running.mutex);
    const int capture = running.next++;
    running.sources[capture] = std::move(source);
    return capture;
}

void DemoBackend::StopDeckLinkCapture(int capture)
{
    std::shared_ptr<TestPatternSource> stopped;
    {
        auto &running = DemoDeckLinkCaptures();
        std::lock_guard lock(running.mutex);
        const auto it = running.sources.find(capture);
        // An unknown number, 0 or a second stop does nothing.
        if (it == running.sources.end())
            return;
        stopped = std::move(it->second);
        running.sources.erase(it);
    }
    // Outside the lock: stopping waits for a delivery in progress.
    stopped->Stop();
}

} // namespace Corvanta::Demo
