#pragma once

#include <cstdint>

namespace Corvanta {

// The asset-library services a library file can come from; the values travel with the files.
enum class DAMIntegrationType : std::int32_t {
    Box = 0,
    FrameIO = 1,
};

} // namespace Corvanta
