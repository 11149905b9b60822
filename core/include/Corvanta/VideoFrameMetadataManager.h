#pragma once

namespace Corvanta {

// Keeps the per-frame metadata (time codes, source information) that the room's streams carry.
class VideoFrameMetadataManager {
public:
    VideoFrameMetadataManager() = default;
};

} // namespace Corvanta
