#pragma once

#include <cstdint>

namespace Corvanta::Render {

// Which uniform block a settings buffer holds: the GUI compositing block or one of the video blocks.
enum class RenderSettingsType : uint32_t {
    None = 0,
    Gui = 1,
    RGB8 = 2,
    YUV8 = 3,
    YUV16 = 4,
};

} // namespace Corvanta::Render
