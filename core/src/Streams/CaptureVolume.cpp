#include "Corvanta/CaptureVolume.h"

#include "Corvanta/FilePlayback.h"
#include "Corvanta/StreamCapture.h"

#include <algorithm>

namespace Corvanta {

float GetCaptureVolume(const StreamCapture &capture)
{
    if (const auto playback = capture.GetFilePlayback())
        return static_cast<float>(playback->GetVolume());
    return capture.captureVolume;
}

void SetCaptureVolume(StreamCapture &capture, float volume)
{
    if (const auto playback = capture.GetFilePlayback())
        playback->SetVolume(volume);
    else
        capture.captureVolume = std::clamp(volume, 0.0f, 1.0f);
}

} // namespace Corvanta
