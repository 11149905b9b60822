#pragma once

#include <cstdint>

// Which of the two Apple TV dialogs is meant; each dialog names its own kind when it asks to be closed,
// so that a dialog replaced by the other kind cannot close its successor.
enum class AppleTVModal : std::int32_t {
    Attach = 0,
    Request = 1,
};
