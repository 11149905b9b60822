#pragma once

#include "Corvanta/VideoRoomDelegate.h"
#include "Devices/MachineCameras.h"
#include "Devices/PictureSource.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

namespace Corvanta {
struct DeviceStreamParameters;
}

namespace Corvanta::Stream {

// One of the machine's cameras captured through GStreamer: the device's own element in the mode that
// suits the format (Devices/CameraModes.h), decoded where that mode is JPEG, then paced (pictures are
// dropped, never repeated) and scaled to the format as I420 pictures. Each picture goes to the frame
// callback, on GStreamer's streaming thread, and to Next. The device is open only from Start to Stop.
class MachineCameraCapture : public PictureSource {
public:
    // Null when no camera of the machine has that name or it offers no mode that can be captured. A
    // field of the format that is 0 takes the mode's own.
    static std::unique_ptr<MachineCameraCapture> Open(const std::string &cameraName, const Devices::CameraFormat &format,
                                                      VideoFrameCallback frames = {});
    ~MachineCameraCapture() override;
    MachineCameraCapture(const MachineCameraCapture &) = delete;
    MachineCameraCapture &operator=(const MachineCameraCapture &) = delete;

    bool Start() override;
    // Waits for the next picture: at most 10 s for the first one after a start, 5 s for each later one,
    // after which the camera counts as failed.
    std::shared_ptr<VideoFrameBuffer> Next() override;
    void Stop() override;
    std::string GetFailure() const override;
    // The size and rate of the pictures it delivers.
    const Devices::CameraFormat &GetFormat() const { return format; }
    const std::string &GetCameraName() const { return cameraName; }

    // Called on GStreamer's threads.
    void Deliver(std::shared_ptr<VideoFrameBuffer> frame);
    void Fail(const std::string &reason);

private:
    MachineCameraCapture(std::string cameraName, const Devices::CameraFormat &asked, const Devices::CameraFormat &format,
                         VideoFrameCallback frames);
    GstElement *MakePipeline(std::string &failure);

    const std::string cameraName;
    // What the caller asked for, and what the pictures come at.
    const Devices::CameraFormat asked;
    const Devices::CameraFormat format;
    const VideoFrameCallback frames;
    mutable std::mutex mutex;
    std::condition_variable arrived;
    GstElement *pipeline = nullptr;
    bool running = false;
    std::string failure;
    std::shared_ptr<VideoFrameBuffer> latest;
    bool fresh = false;
    bool waitingForFirst = true;
    // Numbers never repeat across starts, so a receiver never takes a new picture for one it holds.
    int64_t pictures = 0;
};

// The camera format a device stream's settings ask for: the stream dialogs' media block (a resolution
// of 16:9 pictures, a frame rate) where it names a camera, else the participant camera's own size and
// rate.
Devices::CameraFormat CameraFormatOf(const DeviceStreamParameters &parameters);

} // namespace Corvanta::Stream
