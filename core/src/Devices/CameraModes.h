#pragma once

#include "Devices/MachineCameras.h"

#include <gst/gst.h>

namespace Corvanta::Devices {

// The mode to ask of a camera that offers these caps (what gst_device_get_caps reports), for pictures
// of the wanted format: the smallest size that covers the wanted one, else the largest there is; at
// that size the lowest rate that reaches the wanted one, else the highest; raw pictures before JPEG
// ones that would need decoding. A wanted 0 takes the largest size or the highest rate. Each offered
// structure counts at the value of its ranges and lists nearest to the wanted one. Null when no
// structure is raw video or JPEG with a size and a rate. The caller owns the fixed caps returned.
GstCaps *ChooseCameraMode(const GstCaps *offered, const CameraFormat &wanted);

// What a mode delivers, read from its fixed caps: its size, rate and whether it is JPEG.
struct CameraMode {
    CameraFormat format;
    bool jpeg = false;
};
CameraMode ReadCameraMode(const GstCaps *mode);

} // namespace Corvanta::Devices
