#pragma once

#include "VideoFrameController.h"

#include "Corvanta/VideoColorCharacteristics.h"

struct VideoFrameController::Colours {
    Corvanta::VideoColorCharacteristics source;
    // The worker thread's: the conversion it last logged.
    Corvanta::VideoColorCharacteristics lastCpuSource;
    Corvanta::VideoColorCharacteristics lastCpuTarget;
};
