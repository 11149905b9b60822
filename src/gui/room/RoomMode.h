#pragma once

// How the local user takes part in the room; the same numbering as the views' Types.RoomMode.
enum class RoomMode : int {
    Conference = 0,
    StreamOnly = 1,
    ViewOnly = 2,
    Recording = 3,
};
