#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Corvanta::Backend {

// One alert of the signed-in account; its text is plain text.
struct AlertEntity {
    std::string id;
    std::string content;
};

// The alerts in display order, each with whether the user has read (dismissed) it.
using AlertList = std::vector<std::pair<AlertEntity, bool>>;

} // namespace Corvanta::Backend
