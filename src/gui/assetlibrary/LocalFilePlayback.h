#pragma once

#include "SharedPlaybackManagerInterface.h"

#include <memory>
#include <optional>
#include <string>

namespace Corvanta {
class FilePlayback;
class StreamCapture;
class VideoRoom;
}

// The capture of a stream this client publishes into `engine` under the key; null when it publishes
// none there or without an engine.
std::shared_ptr<Corvanta::StreamCapture> LocalStreamCapture(const std::shared_ptr<Corvanta::VideoRoom> &engine,
                                                            const std::string &streamKey);
// The timeline of a file or URL this client captures under the key; null for every other capture.
std::shared_ptr<Corvanta::FilePlayback> LocalFilePlayback(const std::shared_ptr<Corvanta::VideoRoom> &engine,
                                                          const std::string &streamKey);
// Where the local capture under the key stands, for everybody to control; a capture without a
// timeline reads as paused at 0. Empty without a capture.
std::optional<PlaybackInfo> LocalCapturePlaybackInfo(const std::shared_ptr<Corvanta::VideoRoom> &engine,
                                                     const std::string &streamKey);
