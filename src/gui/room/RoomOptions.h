#pragma once

#include "RoomMode.h"

#include <cstdint>

// How a room is joined: a room of the service opened by its id or hash (interactively or in record
// mode), one that connects nowhere, a Podium room, or a generic Janus video room.
enum class RoomKind : std::int32_t { Service = 0, Unconnected = 1, Podium = 2, GenericVideoRoom = 3 };

// Only a room of the service has its moderation, recording, pins and chat, and a mode its access
// answer decides.
constexpr bool IsServiceRoom(RoomKind kind)
{
    return kind == RoomKind::Service;
}

// A Podium or generic video room keeps the mode it was started in.
constexpr bool KeepsStartMode(RoomKind kind)
{
    return kind == RoomKind::Podium || kind == RoomKind::GenericVideoRoom;
}

constexpr bool ConnectsToMediaServer(RoomKind kind)
{
    return IsServiceRoom(kind) || KeepsStartMode(kind);
}

// How a room is joined and shown: its kind, the local user's mode, the stream layout (0 interactive;
// 1 grid, 2 thumbnails on top, 3 primary stream in record mode) and the most streams shown at once.
struct RoomOptions {
    RoomKind roomKind = RoomKind::Service;
    RoomMode mode = RoomMode::Conference;
    std::int32_t layout = 0;
    std::int32_t maxVisibleStreams = 25;

    friend bool operator==(const RoomOptions &, const RoomOptions &) = default;
};
