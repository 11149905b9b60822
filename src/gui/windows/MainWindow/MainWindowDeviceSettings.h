#pragma once

#include <memory>
#include <mutex>
#include <optional>

class LiveRoom;
class MainDeviceSettingsController;
namespace Corvanta {
struct AudioPlaybackSettings;
class VideoFrameBuffer;
} // namespace Corvanta

// The local device settings of a room in the main window: made again for the lobby and for each opening
// of their dialog, and given the frames of their camera preview. They are replaced on the GUI thread
// while the core's frame callbacks read them, so they are held under a lock of their own.
class MainWindowDeviceSettings {
public:
    explicit MainWindowDeviceSettings(LiveRoom &room);
    ~MainWindowDeviceSettings();

    // Null before the first and after the release.
    std::shared_ptr<MainDeviceSettingsController> Get() const;
    void Replace(bool modalLayout, std::optional<Corvanta::AudioPlaybackSettings> audioPlaybackSettings);
    void Release();
    // Any thread: dropped while there are no settings.
    void HandlePreviewFrame(const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame);

private:
    LiveRoom &room;
    mutable std::mutex mutex;
    std::shared_ptr<MainDeviceSettingsController> controller;
};
