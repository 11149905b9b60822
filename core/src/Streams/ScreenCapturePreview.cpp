#include "Corvanta/ScreenCapturePreview.h"

namespace Corvanta {

void ScreenCapturePreview::StartCapture(const std::string &captureId)
{
    std::lock_guard lock(mutex);
    captures.try_emplace(captureId);
}

void ScreenCapturePreview::StopCapture(const std::string &captureId)
{
    std::lock_guard lock(mutex);
    captures.erase(captureId);
}

bool ScreenCapturePreview::IsCaptureAvailable(const std::string &captureId) const
{
    std::lock_guard lock(mutex);
    return captures.count(captureId) > 0;
}

void ScreenCapturePreview::UpdateFrame(const std::string &captureId, const std::shared_ptr<VideoFrameBuffer> &frame)
{
    std::lock_guard lock(mutex);
    if (const auto it = captures.find(captureId); it != captures.end())
        it->second = frame;
}

std::shared_ptr<VideoFrameBuffer> ScreenCapturePreview::GetLatestFrame(const std::string &captureId) const
{
    std::lock_guard lock(mutex);
    const auto it = captures.find(captureId);
    return it == captures.end() ? nullptr : it->second;
}

} // namespace Corvanta
