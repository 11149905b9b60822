#pragma once

#include <QFuture>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Corvanta {

enum class ScreenshareSource : int32_t {
    Screens = 0,
    Windows = 1,
};

namespace StreamSourceUtils {
// The screens (or windows) that can be shared, as id and name, in the display server's order. The
// future finishes on a core thread.
QFuture<std::vector<std::pair<int32_t, std::string>>> GetAvailableScreenshareSources(ScreenshareSource source);
} // namespace StreamSourceUtils

} // namespace Corvanta
