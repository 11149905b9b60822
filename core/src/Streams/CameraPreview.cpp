#include "Corvanta/Stream/CameraPreview.h"

#include "Backend/RoomBackend.h"
#include "Backend/ServiceBackend.h"
#include "Corvanta/VideoRoomDelegate.h"
#include "Streams/MachineCameraCapture.h"

#include <QCameraDevice>
#include <QMediaDevices>

#include <algorithm>

namespace Corvanta::Stream {

std::vector<std::string> ListCameras()
{
    std::vector<std::string> names;
    for (const auto &camera : QMediaDevices::videoInputs())
        names.push_back(camera.description().toStdString());
    for (auto &simulated : Backend::GetServiceBackend().GetSimulatedCameras())
        if (std::find(names.begin(), names.end(), simulated) == names.end())
            names.push_back(std::move(simulated));
    return names;
}

CameraPreview::CameraPreview(std::string id) : streamId(std::move(id)) {}

CameraPreview::~CameraPreview()
{
    Stop();
}

bool CameraPreview::Start(const std::string &cameraName)
{
    Stop();
    // The pictures go where the room takes them, under the preview's stream id.
    if (const auto delegate = Backend::GetRoomBackend().GetRoomDelegate())
        machineCapture = MachineCameraCapture::Start(cameraName, delegate->GetVideoFrameCallback(streamId));
    if (!machineCapture)
        capture = Backend::GetServiceBackend().StartCameraCapture(cameraName, streamId);
    return IsRunning();
}

void CameraPreview::Stop()
{
    machineCapture.reset();
    if (capture == 0)
        return;
    Backend::GetServiceBackend().StopCameraCapture(capture);
    capture = 0;
}

} // namespace Corvanta::Stream
