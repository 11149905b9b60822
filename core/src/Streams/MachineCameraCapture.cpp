#include "Streams/MachineCameraCapture.h"

#include "Corvanta/Logger.h"
#include "Corvanta/RGBFrameBuffer.h"

#include <QImage>
#include <QMediaDevices>
#include <QVideoFrame>

#include <cstring>

namespace Corvanta::Stream {

std::unique_ptr<MachineCameraCapture> MachineCameraCapture::Start(const std::string &cameraName,
                                                                  VideoFrameCallback frames)
{
    if (!frames)
        return nullptr;
    for (const QCameraDevice &device : QMediaDevices::videoInputs())
        if (device.description().toStdString() == cameraName)
            return std::unique_ptr<MachineCameraCapture>(new MachineCameraCapture(device, std::move(frames)));
    return nullptr;
}

MachineCameraCapture::MachineCameraCapture(const QCameraDevice &device, VideoFrameCallback callback)
    : frames(std::move(callback)), camera(device)
{
    session.setCamera(&camera);
    session.setVideoSink(&sink);
    // Direct: the picture is copied where the camera delivers it; the callback takes any thread.
    connect(&sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame &frame) { Deliver(frame); },
            Qt::DirectConnection);
    connect(&camera, &QCamera::errorOccurred, this, [](QCamera::Error, const QString &text) {
        LOG(Logger::Error, "Camera", "Camera capture failed: %s", text.toUtf8().constData());
    });
    camera.start();
}

MachineCameraCapture::~MachineCameraCapture()
{
    sink.disconnect(this);
    camera.stop();
}

void MachineCameraCapture::Deliver(const QVideoFrame &frame) const
{
    const QImage image = frame.toImage().convertToFormat(QImage::Format_RGBA8888);
    if (image.isNull())
        return;
    auto buffer = RGBFrameBuffer::Create(image.width(), image.height());
    const auto rowBytes = static_cast<size_t>(buffer->GetStride());
    for (int row = 0; row < image.height(); ++row)
        std::memcpy(buffer->GetData() + row * rowBytes, image.constScanLine(row), rowBytes);
    frames(buffer);
}

} // namespace Corvanta::Stream
