#include "LiveRoom.h"

#include "LocalDeviceSettings.h"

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
    switch (previews.RouteOf(id)) {
    case SourcePreviewRegistry::Route::Source:
        return [weak, id](const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame) {
            if (const auto room = weak.lock())
                room->previews.DeliverToSources(id, frame);
        };
    case SourcePreviewRegistry::Route::ScreenCapture:
        return [weak, id](const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame) {
            if (const auto room = weak.lock())
                room->previews.DeliverToScreenCapture(id, frame);
        };
    case SourcePreviewRegistry::Route::None:
        break;
    }
    return StreamRoom::GetVideoFrameCallback(id);
}

Corvanta::AudioLevelsCallback LiveRoom::GetAudioLevelsCallback(const std::string &)
{
    // Remote audio levels are not used.
    return [](float) {};
}
