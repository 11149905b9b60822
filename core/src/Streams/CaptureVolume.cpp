#include "Corvanta/CaptureVolume.h"

#include "Corvanta/FilePlayback.h"
#include "Corvanta/StreamCapture.h"

#include <QVariant>

namespace Corvanta {
namespace {

// Kept on the capture object itself, so that it ends with the capture.
constexpr auto CaptureVolumeProperty = "corvantaCaptureVolume";

} // namespace

float GetCaptureVolume(const StreamCapture &capture)
{
    if (const auto playback = capture.GetFilePlayback())
        return static_cast<float>(playback->GetVolume());
    const QVariant stored = capture.property(CaptureVolumeProperty);
    return stored.isValid() ? stored.toFloat() : 1.0f;
}

void SetCaptureVolume(StreamCapture &capture, float volume)
{
    if (const auto playback = capture.GetFilePlayback())
        playback->SetVolume(volume);
    else
        capture.setProperty(CaptureVolumeProperty, volume);
}

} // namespace Corvanta
