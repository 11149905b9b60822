#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace Corvanta {

class VideoFrameBuffer;

// Previews of screens and windows while the screen-share dialog is open. Each preview capture has an
// id; the engine delivers its pictures through the room's frame callbacks, which hand them back here.
// Any thread.
class ScreenCapturePreview {
public:
    ScreenCapturePreview() = default;

    void StartCapture(const std::string &captureId);
    void StopCapture(const std::string &captureId);
    bool IsCaptureAvailable(const std::string &captureId) const;
    // A picture for a capture that is not running is dropped.
    void UpdateFrame(const std::string &captureId, const std::shared_ptr<VideoFrameBuffer> &frame);
    std::shared_ptr<VideoFrameBuffer> GetLatestFrame(const std::string &captureId) const;

private:
    mutable std::mutex mutex;
    std::map<std::string, std::shared_ptr<VideoFrameBuffer>> captures;
};

} // namespace Corvanta
