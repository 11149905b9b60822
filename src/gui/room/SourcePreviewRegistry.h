#pragma once

#include "CapturePreview.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace Corvanta {
class ScreenCapturePreview;
class VideoFrameBuffer;
}

// The capture previews the open stream dialogs show: the previews they register, by handle, and the
// screen-share dialog's screen capture preview while that dialog is open. The core's frame threads
// route and deliver pictures while the room's thread registers and unregisters, so every call locks.
class SourcePreviewRegistry {
public:
    // A handle for Unregister, never given twice; -1 for a null preview.
    int Register(CapturePreview *preview);
    // Nothing for a handle already unregistered or never given.
    void Unregister(int handle);
    // Lets go of every registered preview; their objects lose their parent.
    void Clear();
    bool IsPreviewingDevice(int deviceId) const;

    // Which preview a capture's pictures go to, decided once per capture.
    enum class Route { None, Source, ScreenCapture };
    Route RouteOf(const std::string &captureId) const;
    void DeliverToSources(const std::string &captureId, const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame);
    void DeliverToScreenCapture(const std::string &captureId,
                                const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame);

    std::shared_ptr<Corvanta::ScreenCapturePreview> GetScreenCapture() const;
    // Makes the screen capture preview when there is none.
    void EnsureScreenCapture();
    void DropScreenCapture();

private:
    mutable std::mutex mutex;
    // By handle: a handle names its own preview whatever is unregistered before it.
    std::map<int, GuardedCapturePreview> sourcePreviews;
    int lastHandle = -1;
    std::shared_ptr<Corvanta::ScreenCapturePreview> screenCapture;
};
