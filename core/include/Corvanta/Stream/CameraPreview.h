#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Corvanta::Stream {

class MachineCameraCapture;

// The cameras the client may pick: the machine's own (GStreamer's device monitor), or, on a machine
// without any, the simulated ones the service offers (the demo data's test-pattern cameras). Names are
// unique within the list.
std::vector<std::string> ListCameras();

// The local preview of one camera, delivered through the room delegate's frame callback of a fixed
// stream id. One capture at a time; the capture stops with the object.
class CameraPreview {
public:
    explicit CameraPreview(std::string streamId);
    ~CameraPreview();
    CameraPreview(const CameraPreview &) = delete;
    CameraPreview &operator=(const CameraPreview &) = delete;

    // Replaces the running capture, a machine's camera at that size and rate (the default is the
    // participant camera's default quality). False, with nothing running, when that camera cannot be
    // captured here or no room receives the pictures.
    bool Start(const std::string &cameraName, int width = 1280, int height = 720, double frameRate = 30);
    void Stop();
    bool IsRunning() const { return capture != 0 || machineCapture; }

private:
    const std::string streamId;
    // A simulated camera of the service, or one of the machine's own.
    int capture = 0;
    std::unique_ptr<MachineCameraCapture> machineCapture;
};

} // namespace Corvanta::Stream
