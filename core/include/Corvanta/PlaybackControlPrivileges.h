#pragma once

#include <cstdint>

namespace Corvanta {

// Who may control the playback of a shared file: the participant who publishes it, or everybody.
enum class PlaybackControlPrivileges : std::int32_t {
    PublisherOnly = 0,
    AllParticipants = 1,
};

} // namespace Corvanta
