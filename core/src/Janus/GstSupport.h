#pragma once

#include <gst/gst.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// What every part of the media engine needs of GStreamer: the library set up once, references that
// release themselves, and the addresses ICE offers.
namespace Corvanta::Janus {

// False when GStreamer or an element the engine needs is missing; the reason is logged once.
bool EnsureGStreamer();

struct GstObjectRelease {
    void operator()(gpointer object) const
    {
        if (object)
            gst_object_unref(object);
    }
};
template<typename T>
using GstRef = std::unique_ptr<T, GstObjectRelease>;

// The local addresses ICE offers: the setting Room.ICEAddresses (or CORVANTA_ICE_ADDRESSES),
// comma-separated; empty lets ICE use the system's own.
std::vector<std::string> IceAddresses();
// Whether VP8 video is published in layers: the setting Room.Simulcast (or CORVANTA_SIMULCAST), on
// unless either says otherwise.
bool PublishesSimulcast();

// Logs an error or warning the pipeline's bus reports, without waiting in any main loop, and hands an
// error to `failed` on the thread that reports it.
void WatchBus(GstElement *pipeline, const std::string &name, std::function<void(const std::string &error)> failed = {});
// For a pipeline about to be stopped: what its elements report from then on is logged as detail and fails
// nothing (packets still arriving while the elements after them shut down end their stream with an error).
void QuietenBus(GstElement *pipeline);

} // namespace Corvanta::Janus
