/*
 * Maps handles to capture previews and hands captured pictures either to them or to one screen
 * capture preview. RouteOf names the destination of a capture id, and the matching Deliver call
 * looks the preview up again, so one that left in between simply gets nothing. One mutex guards
 * the map, the handle counter and the screen capture pointer.
 */
#include "SourcePreviewRegistry.h"

#include <Corvanta/ScreenCapturePreview.h>

#include <QObject>

int SourcePreviewRegistry::Register(CapturePreview *preview)
{
    if (!preview)
        return -1;
    std::lock_guard lock(mutex);
    // The counter starts at -1, so the first handle is 0 and -1 stays free to mean that nothing
    // was registered.
    const int handle = ++lastHandle;
    sourcePreviews.emplace(handle, preview);
    return handle;
}

void SourcePreviewRegistry::Unregister(int handle)
{
    std::lock_guard lock(mutex);
    sourcePreviews.erase(handle);
}

void SourcePreviewRegistry::Clear()
{
    std::lock_guard lock(mutex);
    // Register admits no null preview, so an empty entry is one whose guarded preview has gone
    // since; it is passed over here and in the loops below.
    for (const auto &[handle, preview] : sourcePreviews)
        if (preview)
            preview->GetPreviewObject()->setParent(nullptr);
    sourcePreviews.clear();
}

bool SourcePreviewRegistry::IsPreviewingDevice(int deviceId) const
{
    std::lock_guard lock(mutex);
    for (const auto &[handle, preview] : sourcePreviews)
        if (preview && preview->GetDeviceId() == deviceId)
            return true;
    return false;
}

SourcePreviewRegistry::Route SourcePreviewRegistry::RouteOf(const std::string &captureId) const
{
    std::lock_guard lock(mutex);
    // Registered previews are asked first, so they win when the screen capture preview knows the
    // same capture id.
    for (const auto &[handle, preview] : sourcePreviews)
        if (preview && preview->GetCaptureId() == captureId)
            return Route::Source;
    if (screenCapture && screenCapture->IsCaptureAvailable(captureId))
        return Route::ScreenCapture;
    return Route::None;
}

void SourcePreviewRegistry::DeliverToSources(const std::string &captureId,
                                             const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame)
{
    std::lock_guard lock(mutex);
    // The loop does not stop at the first match: two previews of one capture both get the picture.
    // HandleVideoFrame runs under the lock, and the mutex is not recursive, so it must not call
    // back into the registry.
    for (const auto &[handle, preview] : sourcePreviews)
        if (preview && preview->GetCaptureId() == captureId)
            preview->HandleVideoFrame(frame);
}

void SourcePreviewRegistry::DeliverToScreenCapture(const std::string &captureId,
                                                   const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame)
{
    std::lock_guard lock(mutex);
    if (screenCapture)
        screenCapture->UpdateFrame(captureId, frame);
}

std::shared_ptr<Corvanta::ScreenCapturePreview> SourcePreviewRegistry::GetScreenCapture() const
{
    std::lock_guard lock(mutex);
    // The caller's copy keeps the preview alive even if DropScreenCapture runs right afterwards.
    return screenCapture;
}

void SourcePreviewRegistry::EnsureScreenCapture()
{
    std::lock_guard lock(mutex);
    if (!screenCapture)
        screenCapture = std::make_shared<Corvanta::ScreenCapturePreview>();
}

void SourcePreviewRegistry::DropScreenCapture()
{
    // Declared before the lock and so destroyed after it: if this is the last reference, the
    // preview is destroyed with the mutex already released.
    std::shared_ptr<Corvanta::ScreenCapturePreview> dropped;
    std::lock_guard lock(mutex);
    dropped.swap(screenCapture);
}
