#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Corvanta {

// What the editing application reports with each frame of its stream.
struct LodestarFrameMetadata {
    int32_t frameNumber = 0;
    int32_t timecodeFrames = 0;
    int32_t flags = 0;
    // Where the application's timeline stands, in seconds.
    float positionSeconds = 0.0f;
};

// The frame metadata of an editing-application stream (published here or received): the callback runs
// on a core thread with each frame's record until the stream's observer is stopped. Starting again for
// the key replaces the callback. Stopping waits for a delivery in progress.
using LodestarFrameMetadataCallback = std::function<void(LodestarFrameMetadata metadata)>;
void StartLodestarFrameMetadataObserver(const std::string &streamId, LodestarFrameMetadataCallback callback);
void StopLodestarFrameMetadataObserver(const std::string &streamId);

} // namespace Corvanta
