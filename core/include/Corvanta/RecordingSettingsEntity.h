#pragma once

#include <cstdint>
#include <string>

namespace Corvanta {

// What the user chose for a new recording of the room. The codes pass unchanged to the recorder.
struct RecordingSettingsEntity {
    std::string name;
    std::int32_t recordingLayout = 0;
    std::int32_t maxThumbnailCount = 0;
    std::int32_t resolution = 0;
    std::int32_t frameRate = 0;
    std::int32_t colorFormat = 0;
    std::int32_t audioChannelLayout = 0;
};

} // namespace Corvanta
