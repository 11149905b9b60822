#pragma once

// How the window's output maps its content's brightness to the display's.
enum class ToneMappingMode {
    Off = 0,
    HDR10 = 1,
    HLG = 2,
};
