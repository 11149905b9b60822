#pragma once

#include <string>

namespace Corvanta::Devices {

// Registers, with GStreamer started, a device provider of one "Video/Source" device of that name:
// the camera that tests and machines without one use in place of a real device. Its element is a
// live, moving test picture (videotestsrc) and its modes those of a common webcam (YUY2 at 640×480,
// 1280×720 and 1920×1080, 30 pictures a second, the largest at 15 too), so that it goes through the
// device monitor, the element the device makes and the capture's pipeline as a real camera does.
// Once per process; a second call does nothing.
void RegisterStandInCamera(const std::string &name);

} // namespace Corvanta::Devices
