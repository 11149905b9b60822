#include "LiveRoom.h"

#include "LocalDeviceSettings.h"

#include <Corvanta/ScreenCapturePreview.h>

// Where a stream's frames go is decided once, when the core asks for its callback, not per frame.
Corvanta::VideoFrameCallback LiveRoom::GetVideoFrameCallback(const std::string &id)
{
    const auto weak = WeakFromThis();
    if (id == LocalDeviceSettings::PreviewStreamId()) {
        // Without a device-settings controller at that moment its preview frames are dropped.
        return [weak](const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame) {
            const auto room = weak.lock();
            if (!room)
                return;
            if (room->viewHost)
                room->viewHost->HandleDeviceSettingsPreviewFrame(frame);
        };
    }
    {
        std::lock_guard lock(previewMutex);
        for (const auto &preview : sourcePreviews) {
            if (preview && preview->GetCaptureId() == id) {
                return [weak, id](const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame) {
                    if (const auto room = weak.lock())
                        room->HandleSourcePreviewFrame(id, frame);
                };
            }
        }
        if (screenCapturePreview && screenCapturePreview->IsCaptureAvailable(id)) {
            return [weak, id](const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame) {
                if (const auto room = weak.lock())
                    room->HandleScreenCapturePreviewFrame(id, frame);
            };
        }
    }
    return StreamRoom::GetVideoFrameCallback(id);
}

Corvanta::AudioLevelsCallback LiveRoom::GetAudioLevelsCallback(const std::string &)
{
    // Remote audio levels are not used.
    return [](float) {};
}

int LiveRoom::RegisterSourcePreview(CapturePreview *preview)
{
    if (!preview)
        return -1;
    std::lock_guard lock(previewMutex);
    sourcePreviews.emplace_back(preview);
    return static_cast<int>(sourcePreviews.size()) - 1;
}

void LiveRoom::UnregisterSourcePreview(int handle)
{
    std::lock_guard lock(previewMutex);
    if (handle < 0 || handle >= static_cast<int>(sourcePreviews.size()))
        return;
    // An entry whose preview is gone keeps its place: later handles stay valid.
    if (sourcePreviews[handle])
        sourcePreviews.erase(sourcePreviews.begin() + handle);
}

bool LiveRoom::GetSourcePreview(int deviceId) const
{
    std::lock_guard lock(previewMutex);
    for (const auto &preview : sourcePreviews)
        if (preview && preview->GetDeviceId() == deviceId)
            return true;
    return false;
}

std::shared_ptr<Corvanta::ScreenCapturePreview> LiveRoom::GetScreenCapturePreview() const
{
    std::lock_guard lock(previewMutex);
    return screenCapturePreview;
}

void LiveRoom::HandleSourcePreviewFrame(const std::string &id, const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame)
{
    std::lock_guard lock(previewMutex);
    for (const auto &preview : sourcePreviews)
        if (preview && preview->GetCaptureId() == id)
            preview->HandleVideoFrame(frame);
}

void LiveRoom::HandleScreenCapturePreviewFrame(const std::string &id,
                                               const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame)
{
    std::lock_guard lock(previewMutex);
    if (screenCapturePreview)
        screenCapturePreview->UpdateFrame(id, frame);
}
