#pragma once

// How the main viewer shows the room's streams.
enum class MainViewerLayout : int {
    ActiveSpeaker = 0,
    Grid = 1,
    AutoAdjusted = 2,
};
