#include "Janus/GstSupport.h"

#include "Corvanta/Configuration.h"
#include "Corvanta/ConfigurationKeys.h"
#include "Corvanta/Logger.h"

#include <QHostAddress>
#include <QString>

#include <openssl/crypto.h>

#include <atomic>
#include <functional>
#include <mutex>

namespace Corvanta::Janus {
namespace {

constexpr auto MediaCategory = "Janus";

// What a room needs in any case; H.264 (x264enc, avdec_h264) is looked for only by a room that uses it.
constexpr const char *RequiredElements[] = {
    "webrtcbin", "nicesrc",   "dtlssrtpenc", "sctpenc",     "appsrc",       "appsink",      "videoconvert",
    "videoscale", "videorate", "vp8enc",      "avdec_vp8",      "rtpvp8pay",    "rtpvp8depay",  "opusenc",
    "rtpopuspay", "rtpopusdepay", "audioconvert", "audioresample", "capsfilter", "queue"};

bool Initialize()
{
    // OpenSSL frees every thread's state at exit, and then again as each thread still running ends (a
    // GStreamer pool thread that outlives main): a double free. The process's end reclaims it all anyway.
    OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr);
    GError *error = nullptr;
    if (!gst_init_check(nullptr, nullptr, &error)) {
        LOG(Logger::Error, MediaCategory, "GStreamer cannot start: %s", error ? error->message : "unknown error");
        if (error)
            g_error_free(error);
        return false;
    }
    for (const char *name : RequiredElements) {
        GstElementFactory *factory = gst_element_factory_find(name);
        if (!factory) {
            LOG(Logger::Error, MediaCategory, "The GStreamer element %s is missing; rooms on a video-room server cannot carry media",
                name);
            return false;
        }
        gst_object_unref(factory);
    }
    return true;
}

struct BusWatch {
    std::string name;
    std::function<void(const std::string &error)> failed;
    std::atomic<bool> stopping = false;
};

GstBusSyncReply OnBusMessage(GstBus *, GstMessage *message, gpointer data)
{
    const auto *watch = static_cast<const BusWatch *>(data);
    const GstMessageType type = GST_MESSAGE_TYPE(message);
    if (type == GST_MESSAGE_ERROR || type == GST_MESSAGE_WARNING) {
        GError *error = nullptr;
        gchar *debug = nullptr;
        if (type == GST_MESSAGE_ERROR)
            gst_message_parse_error(message, &error, &debug);
        else
            gst_message_parse_warning(message, &error, &debug);
        const std::string text = std::string(error ? error->message : "") + " (" +
                                 GST_OBJECT_NAME(GST_MESSAGE_SRC(message)) + ")";
        // GStreamer's own detail (the flow return of a stopped stream, the element's path) goes to the log only.
        const bool stopping = watch->stopping.load();
        LOG(type == GST_MESSAGE_ERROR && !stopping ? Logger::Error : Logger::Debug, MediaCategory, "%s: %s%s%s%s",
            watch->name.c_str(), stopping ? "while stopping: " : "", text.c_str(), debug ? " " : "", debug ? debug : "");
        if (error)
            g_error_free(error);
        g_free(debug);
        if (type == GST_MESSAGE_ERROR && !stopping && watch->failed)
            watch->failed(text);
    }
    return GST_BUS_DROP;
}

} // namespace

bool EnsureGStreamer()
{
    static std::once_flag once;
    static bool ready = false;
    std::call_once(once, [] { ready = Initialize(); });
    return ready;
}

bool PublishesSimulcast()
{
    const QString text = qEnvironmentVariable("CORVANTA_SIMULCAST");
    if (!text.isEmpty())
        return text == "1";
    return Configuration::GetPropertyBool(Settings::RoomSimulcast, true);
}

std::vector<std::string> IceAddresses()
{
    QString text = qEnvironmentVariable("CORVANTA_ICE_ADDRESSES");
    if (text.isEmpty())
        text = QString::fromStdString(Configuration::GetPropertyString(Settings::RoomICEAddresses, {}));
    std::vector<std::string> addresses;
    for (const QString &part : text.split(',', Qt::SkipEmptyParts)) {
        const QString address = part.trimmed();
        if (QHostAddress(address).isNull()) {
            LOG(Logger::Warning, MediaCategory, "Ignoring an ICE address that is not an IP address: %s",
                qPrintable(address));
            continue;
        }
        addresses.push_back(address.toStdString());
    }
    return addresses;
}

void WatchBus(GstElement *pipeline, const std::string &name, std::function<void(const std::string &error)> failed)
{
    GstRef<GstBus> bus(gst_element_get_bus(pipeline));
    auto *watch = new BusWatch{name, std::move(failed)};
    // The pipeline keeps the watch for as long as its bus lives; QuietenBus finds it there again.
    g_object_set_data(G_OBJECT(pipeline), "corvanta-bus-watch", watch);
    gst_bus_set_sync_handler(bus.get(), OnBusMessage, watch, [](gpointer data) { delete static_cast<BusWatch *>(data); });
}

void QuietenBus(GstElement *pipeline)
{
    if (auto *watch = static_cast<BusWatch *>(g_object_get_data(G_OBJECT(pipeline), "corvanta-bus-watch")))
        watch->stopping = true;
}

} // namespace Corvanta::Janus
