#include "SharedPlaybackManagerInterface.h"

std::string PlaybackErrorMessage(int32_t kind)
{
    switch (kind) {
    case 0:
        return "Stream start failed";
    case 1:
        return "Playback instruction failed";
    case 2:
        return "Stream finished abruptly";
    default:
        return "Ups something failed";
    }
}
