#pragma once

#include "RoomMode.h"

#include <cstdint>

// How a room is joined and shown: the kind of room (0 a room opened by id or hash, 2 a Podium room,
// 3 a generic Janus video room), the local user's mode, the stream layout (0 interactive; 1 grid,
// 2 thumbnails on top, 3 primary stream in record mode) and the most streams shown at once.
struct RoomOptions {
    std::int32_t roomKind = 0;
    RoomMode mode = RoomMode::Conference;
    std::int32_t layout = 0;
    std::int32_t maxVisibleStreams = 25;

    friend bool operator==(const RoomOptions &, const RoomOptions &) = default;
};
