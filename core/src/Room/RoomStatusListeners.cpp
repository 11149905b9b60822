#include "Corvanta/Logger.h"
#include "Corvanta/StreamComponentConfiguration.h"
#include "Corvanta/VideoRoom.h"
#include "Corvanta/VideoRoomDelegate.h"
#include "Demo/ClientTraffic.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace Corvanta {
namespace {

// Held while listeners are called: a listener being removed is never called afterwards.
std::recursive_mutex listenersMutex;
std::vector<RoomStatusListener *> listeners;

void RecordRestart(std::string entry)
{
    Demo::ClientTraffic::Instance().peerConnectionRestarts.Add(std::move(entry));
}

int Component(const std::optional<bool> &value)
{
    return value ? (*value ? 1 : 0) : -1;
}

} // namespace

void VideoRoom::AddRoomStatusListener(RoomStatusListener *listener)
{
    std::lock_guard lock(listenersMutex);
    if (listener && std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
        listeners.push_back(listener);
}

void VideoRoom::RemoveRoomStatusListener(RoomStatusListener *listener)
{
    std::lock_guard lock(listenersMutex);
    std::erase(listeners, listener);
}

void VideoRoom::NotifyRoomStatusListeners(bool kicked)
{
    std::lock_guard lock(listenersMutex);
    // A copy: a listener may remove itself while it is told.
    const auto current = listeners;
    for (auto *listener : current) {
        if (std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
            continue;
        if (kicked)
            listener->KickedFromRoom();
        else
            listener->MutedByAdmin();
    }
}

void VideoRoom::RenegotiateOutboundPeerConnection(const std::string &streamId, bool iceRestart)
{
    LOG(Logger::Debug, "VideoRoom", "Renegotiating outbound peer connection: %s", streamId.c_str());
    RecordRestart("renegotiate:" + streamId + (iceRestart ? ":ice" : ""));
}

void VideoRoom::RestartInboundPeerConnection(const std::string &streamId,
                                             const StreamComponentConfiguration &configuration)
{
    LOG(Logger::Debug, "VideoRoom", "Restarting inbound peer connection: %s", streamId.c_str());
    RecordRestart("restart:" + streamId + ":" + std::to_string(Component(configuration.video)) + ":" +
                  std::to_string(Component(configuration.audio)));
}

} // namespace Corvanta
