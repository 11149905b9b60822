#pragma once

#include <string>

namespace Corvanta {

struct LodestarMetadata;

// Hands one frame's metadata to the stream's observer, on the calling thread; false when none observes it.
bool DeliverLodestarFrameMetadata(const std::string &streamId, const LodestarMetadata &metadata);

} // namespace Corvanta
