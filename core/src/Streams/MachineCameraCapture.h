#pragma once

#include "Corvanta/VideoRoomDelegate.h"

#include <QCamera>
#include <QMediaCaptureSession>
#include <QObject>
#include <QVideoSink>

#include <memory>
#include <string>

namespace Corvanta::Stream {

// One of the machine's own cameras, captured through Qt Multimedia: each picture is copied into an
// RGB frame and handed to the frame callback on whichever thread the camera delivers it.
class MachineCameraCapture : public QObject {
    Q_OBJECT
public:
    // Null when no camera of the machine has that name.
    static std::unique_ptr<MachineCameraCapture> Start(const std::string &cameraName, VideoFrameCallback frames);
    ~MachineCameraCapture() override;

private:
    MachineCameraCapture(const QCameraDevice &device, VideoFrameCallback frames);
    void Deliver(const QVideoFrame &frame) const;

    const VideoFrameCallback frames;
    QCamera camera;
    QVideoSink sink;
    QMediaCaptureSession session;
};

} // namespace Corvanta::Stream
