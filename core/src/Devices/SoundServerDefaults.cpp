#include "Devices/SoundServerDefaults.h"

#include "Devices/MachineCameras.h"

#include <gst/gst.h>

namespace Corvanta::Devices {
namespace {

constexpr const char *SourceClass = "Audio/Source";
constexpr const char *SinkClass = "Audio/Sink";

// The server's own name of a device: PulseAudio's provider keeps it in the device's "internal-name",
// PipeWire's in the "node.name" of its properties.
std::string ServerNameOf(GstDevice *device, GstStructure *properties)
{
    std::string name;
    if (g_object_class_find_property(G_OBJECT_GET_CLASS(device), "internal-name")) {
        gchar *internal = nullptr;
        g_object_get(device, "internal-name", &internal, nullptr);
        if (internal)
            name = internal;
        g_free(internal);
    }
    if (name.empty()) {
        if (const gchar *node = gst_structure_get_string(properties, "node.name"))
            name = node;
    }
    return name;
}

} // namespace

SoundServerDefaults AskSoundServerDefaults()
{
    SoundServerDefaults defaults;
    // GStreamer is started once for the process, with the cameras.
    if (!CamerasAvailable())
        return defaults;
    GstDeviceMonitor *monitor = gst_device_monitor_new();
    gst_device_monitor_add_filter(monitor, SourceClass, nullptr);
    gst_device_monitor_add_filter(monitor, SinkClass, nullptr);
    // Only a started monitor has asked the server which devices are its defaults; a probe alone marks
    // none of them.
    if (!gst_device_monitor_start(monitor)) {
        gst_object_unref(monitor);
        return defaults;
    }
    GList *devices = gst_device_monitor_get_devices(monitor);
    for (GList *item = devices; item; item = item->next) {
        GstDevice *device = GST_DEVICE(item->data);
        GstStructure *properties = gst_device_get_properties(device);
        gboolean isDefault = FALSE;
        if (properties && gst_structure_get_boolean(properties, "is-default", &isDefault) && isDefault) {
            std::string &slot = gst_device_has_classes(device, SinkClass) ? defaults.sink : defaults.source;
            if (slot.empty())
                slot = ServerNameOf(device, properties);
        }
        if (properties)
            gst_structure_free(properties);
    }
    g_list_free_full(devices, gst_object_unref);
    gst_device_monitor_stop(monitor);
    gst_object_unref(monitor);
    return defaults;
}

} // namespace Corvanta::Devices
