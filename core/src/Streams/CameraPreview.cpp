#include "Corvanta/Stream/CameraPreview.h"

#include "Backend/ServiceBackend.h"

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
    // The machine's own cameras are not captured by this stand-in: only the service's simulated ones.
    capture = Backend::GetServiceBackend().StartCameraCapture(cameraName, streamId);
    return capture != 0;
}

void CameraPreview::Stop()
{
    if (capture == 0)
        return;
    Backend::GetServiceBackend().StopCameraCapture(capture);
    capture = 0;
}

} // namespace Corvanta::Stream
