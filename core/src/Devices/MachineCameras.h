#pragma once

#include <gst/gst.h>

#include <string>
#include <vector>

namespace Corvanta::Devices {

// The size and rate a camera's pictures are asked for; 0 leaves each to the camera's own largest mode.
struct CameraFormat {
    int width = 0;
    int height = 0;
    double frameRate = 0;

    bool operator==(const CameraFormat &other) const = default;
};

// One video capture device of the machine as GStreamer's device monitor offers it (class
// "Video/Source": V4L2 on Linux): its name (unique within the list: a second device of the same name
// gets " (2)") and the system's identifier of it (the device node where the provider names one).
struct MachineCamera {
    std::string name;
    std::string id;
};

// The machine's cameras, in the monitor's order; empty without GStreamer. Each call probes the
// devices afresh. With CORVANTA_STAND_IN_CAMERA set, a device of that name stands in for a camera:
// its element is a moving test picture (videotestsrc), its modes those of a common webcam, and it
// goes through the same monitor, element and pipeline as a real device.
std::vector<MachineCamera> ListMachineCameras();

bool IsMachineCamera(const std::string &name);

// A new source element of the camera with that name, and the fixed caps of its mode that suits the
// format best (CameraModes.h); both null when no camera has that name or it offers no usable mode.
// The caller owns both: the caps, and the element floating, for the bin it joins.
struct CameraSource {
    GstElement *element = nullptr;
    GstCaps *mode = nullptr;
};
CameraSource MakeCameraSource(const std::string &name, const CameraFormat &format);

// GStreamer started for the cameras (once, with the stand-in registered when asked for); false, logged
// once, when it cannot start.
bool CamerasAvailable();

} // namespace Corvanta::Devices
