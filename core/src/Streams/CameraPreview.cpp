/*
 * Runs a camera preview through one of two sources: a capture opened on the machine, or else one
 * started by the service backend. Start tries them in that order and Stop ends whichever is held,
 * so at most one is in use after either call.
 */
#include "Corvanta/Stream/CameraPreview.h"

#include "Backend/RoomBackend.h"
#include "Backend/ServiceBackend.h"
#include "Corvanta/StreamSourceUtils.h"
#include "Corvanta/VideoRoomDelegate.h"
#include "Streams/MachineCameraCapture.h"

namespace Corvanta::Stream {

std::vector<std::string> ListCameras()
{
    std::vector<std::string> names;
    for (const auto &camera : StreamSourceUtils::GetVideoCaptureDevices())
        names.push_back(camera.GetName());
    return names;
}

CameraPreview::CameraPreview(std::string id) : streamId(std::move(id)) {}

CameraPreview::~CameraPreview()
{
    Stop();
}

bool CameraPreview::Start(const std::string &cameraName, int width, int height, double frameRate)
{
    // Ends an earlier preview first; its service capture id would otherwise be overwritten and
    // could no longer be stopped.
    Stop();
    // The pictures go where the room takes them, under the preview's stream id.
    if (const auto delegate = Backend::GetRoomBackend().GetRoomDelegate()) {
        machineCapture = MachineCameraCapture::Open(cameraName, {width, height, frameRate},
                                                    delegate->GetVideoFrameCallback(streamId));
        // A capture that opened but did not start is let go, so that the check below turns to the
        // service just as it does when there is no delegate.
        if (machineCapture && !machineCapture->Start())
            machineCapture.reset();
    }
    if (!machineCapture)
        capture = Backend::GetServiceBackend().StartCameraCapture(cameraName, streamId);
    return IsRunning();
}

void CameraPreview::Stop()
{
    machineCapture.reset();
    // Zero stands for no service capture, which lets Stop run repeatedly, as from Start and then
    // the destructor.
    if (capture == 0)
        return;
    Backend::GetServiceBackend().StopCameraCapture(capture);
    capture = 0;
}

} // namespace Corvanta::Stream
