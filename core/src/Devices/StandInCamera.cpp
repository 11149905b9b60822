/*
 * Makes a synthetic camera discoverable through GStreamer's ordinary device look-up. Two GObject
 * types are built at run time: a provider, whose probe lists one device, and that device, whose
 * create_element hook makes the picture source. Registration stores the camera's name before the
 * provider becomes known, and a later probe reads it back to describe the device.
 */
#include "Devices/StandInCamera.h"

#include "Corvanta/Logger.h"

#include <gst/gst.h>

#include <mutex>

namespace Corvanta::Devices {
namespace {

constexpr auto StandInCategory = "Camera";
// In caps text, semicolons separate whole alternatives and braces list the values one field may
// take, so the last entry offers two frame rates at a single size.
constexpr const char *StandInModes = "video/x-raw, format=YUY2, width=640, height=480, framerate=30/1; "
                                     "video/x-raw, format=YUY2, width=1280, height=720, framerate=30/1; "
                                     "video/x-raw, format=YUY2, width=1920, height=1080, framerate={ 30/1, 15/1 }";

// Written once, inside the call_once below, before the provider is registered; probes only read
// it, so it has no lock.
std::string &StandInName()
{
    static std::string name;
    return name;
}

// Returns null where the videotestsrc plugin is not installed. Otherwise the element carries the
// floating reference the factory gave it, for the caller to take over.
GstElement *StandInCreateElement(GstDevice *, const gchar *elementName)
{
    GstElement *source = gst_element_factory_make("videotestsrc", elementName);
    if (!source)
        return nullptr;
    // Live, as a camera is: pictures come at the mode's rate whether or not anybody keeps up.
    g_object_set(source, "is-live", TRUE, "horizontal-speed", 4, nullptr);
    // The pattern is an enumeration whose type has no public header, so it is set from its text
    // form.
    gst_util_set_object_arg(G_OBJECT(source), "pattern", "smpte");
    return source;
}

GType StandInDeviceType()
{
    // A GType name can be registered only once in a process; the static initialiser runs once even
    // when several threads arrive together. The parent's own sizes are passed because the type
    // adds no fields.
    static const GType type = g_type_register_static_simple(
        GST_TYPE_DEVICE, "CorvantaStandInCamera", sizeof(GstDeviceClass),
        [](gpointer deviceClass, gpointer) { GST_DEVICE_CLASS(deviceClass)->create_element = StandInCreateElement; },
        sizeof(GstDevice), nullptr, GTypeFlags(0));
    return type;
}

GList *StandInProbe(GstDeviceProvider *)
{
    GstCaps *modes = gst_caps_from_string(StandInModes);
    GstStructure *properties =
        gst_structure_new("stand-in", "device.path", G_TYPE_STRING, ("stand-in:" + StandInName()).c_str(), nullptr);
    gpointer device = g_object_new(StandInDeviceType(), "display-name", StandInName().c_str(), "caps", modes,
                                   "device-class", "Video/Source", "properties", properties, nullptr);
    // The device holds its own reference to the caps and its own copy of the structure, so the
    // ones made here are released.
    gst_caps_unref(modes);
    gst_structure_free(properties);
    // The list holds a full reference, as a provider's probe hands out.
    return g_list_append(nullptr, gst_object_ref_sink(device));
}

GType StandInProviderType()
{
    static const GType type = g_type_register_static_simple(
        GST_TYPE_DEVICE_PROVIDER, "CorvantaStandInCameraProvider", sizeof(GstDeviceProviderClass),
        [](gpointer providerClass, gpointer) {
            auto *provider = GST_DEVICE_PROVIDER_CLASS(providerClass);
            provider->probe = StandInProbe;
            gst_device_provider_class_set_static_metadata(provider, "Stand-in camera", "Source/Video",
                                                          "A test picture in place of a camera", "Corvanta");
        },
        sizeof(GstDeviceProvider), nullptr, GTypeFlags(0));
    return type;
}

} // namespace

void RegisterStandInCamera(const std::string &name)
{
    static std::once_flag once;
    std::call_once(once, [&] {
        StandInName() = name;
        // No plugin is named, which makes this a static registration by the program itself. A
        // failure is only logged: call_once counts the call as done, so a later call does not try
        // again.
        if (!gst_device_provider_register(nullptr, "corvantastandincamera", GST_RANK_PRIMARY, StandInProviderType()))
            LOG(Logger::Error, StandInCategory, "The stand-in camera could not be registered");
        else
            LOG(Logger::Info, StandInCategory, "A test picture stands in for a camera: %s", name.c_str());
    });
}

} // namespace Corvanta::Devices
