#pragma once

#include <string>

namespace Corvanta {

struct LodestarFrameMetadata;

// Hands one frame's metadata to the stream's observer, on the calling thread; false when none observes it.
bool DeliverLodestarFrameMetadata(const std::string &streamId, const LodestarFrameMetadata &metadata);

} // namespace Corvanta
