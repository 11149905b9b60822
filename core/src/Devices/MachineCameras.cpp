/*
 * Finds the machine's cameras through GStreamer's device monitor and makes capture elements for
 * them by name. The listing, the name check and the element creation share one walk,
 * ForEachCamera, which first makes sure GStreamer has started and then probes anew. Names are
 * therefore worked out again on each call, and a numbered one such as "Camera (2)" depends on the
 * order in which the monitor reports the devices.
 */
#include "Devices/MachineCameras.h"

#include "Corvanta/Logger.h"
#include "Devices/CameraModes.h"
#include "Devices/StandInCamera.h"

#include <QtGlobal>

#include <functional>
#include <map>
#include <mutex>

namespace Corvanta::Devices {
namespace {

constexpr auto CamerasCategory = "Camera";
constexpr const char *VideoSourceClass = "Video/Source";

bool StartGStreamer()
{
    GError *error = nullptr;
    if (!gst_init_check(nullptr, nullptr, &error)) {
        LOG(Logger::Error, CamerasCategory, "GStreamer cannot start, so no camera can be captured: %s",
            error ? error->message : "unknown error");
        if (error)
            g_error_free(error);
        return false;
    }
    const QByteArray standIn = qgetenv("CORVANTA_STAND_IN_CAMERA");
    // Registered after GStreamer has started and before the first probe here, as ForEachCamera
    // passes through this start-up before it asks for devices.
    if (!standIn.isEmpty())
        RegisterStandInCamera(standIn.toStdString());
    return true;
}

// The device node where the provider names one (V4L2 under either of its keys, PipeWire its object).
std::string IdOf(GstDevice *device)
{
    GstStructure *properties = gst_device_get_properties(device);
    std::string id;
    // Keys are tried in this order and the first one present wins; with none of them the id stays
    // empty.
    for (const char *key : {"api.v4l2.path", "device.path", "object.path"}) {
        const gchar *value = properties ? gst_structure_get_string(properties, key) : nullptr;
        if (value) {
            id = value;
            break;
        }
    }
    if (properties)
        gst_structure_free(properties);
    return id;
}

// Visits each camera of a fresh probe with its unique name, until `visit` returns true.
void ForEachCamera(const std::function<bool(const MachineCamera &camera, GstDevice *device)> &visit)
{
    if (!CamerasAvailable())
        return;
    GstDeviceMonitor *monitor = gst_device_monitor_new();
    gst_device_monitor_add_filter(monitor, VideoSourceClass, nullptr);
    GList *devices = gst_device_monitor_get_devices(monitor);
    std::map<std::string, int> seen;
    for (GList *item = devices; item; item = item->next) {
        GstDevice *device = GST_DEVICE(item->data);
        gchar *display = gst_device_get_display_name(device);
        std::string name = display && *display ? display : "Camera";
        g_free(display);
        // Counted by the plain display name: three devices called "Cam" become "Cam", "Cam (2)"
        // and "Cam (3)".
        if (const int count = ++seen[name]; count > 1)
            name += " (" + std::to_string(count) + ")";
        // The visitor only borrows the device, whose list reference is released below. Stopping
        // early leaves the loop rather than the function, so that the clean-up still runs.
        if (visit({name, IdOf(device)}, device))
            break;
    }
    g_list_free_full(devices, gst_object_unref);
    gst_object_unref(monitor);
}

} // namespace

bool CamerasAvailable()
{
    static std::once_flag once;
    static bool available = false;
    // Runs once per process while concurrent callers wait for it. A failed start is remembered
    // too, and is not tried again.
    std::call_once(once, [] { available = StartGStreamer(); });
    return available;
}

std::vector<MachineCamera> ListMachineCameras()
{
    std::vector<MachineCamera> cameras;
    ForEachCamera([&](const MachineCamera &camera, GstDevice *) {
        cameras.push_back(camera);
        return false;
    });
    return cameras;
}

bool IsMachineCamera(const std::string &name)
{
    bool found = false;
    // The assignment is also the return value, so a match both records the result and ends the
    // walk.
    ForEachCamera([&](const MachineCamera &camera, GstDevice *) { return found = camera.name == name; });
    return found;
}

CameraSource MakeCameraSource(const std::string &name, const CameraFormat &format)
{
    CameraSource made;
    ForEachCamera([&](const MachineCamera &camera, GstDevice *device) {
        if (camera.name != name)
            return false;
        GstCaps *offered = gst_device_get_caps(device);
        made.mode = ChooseCameraMode(offered, format);
        if (offered)
            gst_caps_unref(offered);
        if (!made.mode) {
            LOG(Logger::Warning, CamerasCategory, "%s offers no picture format that can be captured", name.c_str());
            // The name has matched, so the walk ends even on failure; going on could not find
            // another camera of that name.
            return true;
        }
        made.element = gst_device_create_element(device, nullptr);
        if (!made.element) {
            LOG(Logger::Warning, CamerasCategory, "%s gives no element to capture it with", name.c_str());
            // Without an element the mode is released and cleared, so the caller gets both or
            // neither.
            gst_caps_unref(made.mode);
            made.mode = nullptr;
        }
        return true;
    });
    return made;
}

} // namespace Corvanta::Devices
