/*
 * Delivers metadata that sets just the position of a frame, from a thread of its own, and returns
 * the result.
 */
#include "Corvanta/LodestarFrameMetadata.h"
#include "Corvanta/Testing.h"
#include "Streams/LodestarMetadataObservers.h"

#include <thread>

namespace Corvanta::Testing {

bool DeliverLodestarMetadata(const std::string &streamId, float positionSeconds)
{
    LodestarFrameMetadata metadata;
    metadata.positionSeconds = positionSeconds;
    bool delivered = false;
    std::thread core([&] { delivered = DeliverLodestarFrameMetadata(streamId, metadata); });
    // The join orders the thread's write to delivered before the read below.
    core.join();
    return delivered;
}

} // namespace Corvanta::Testing
