/*
 * Keeps the process-wide list of room status listeners and tells them about kicks, mutes and
 * refused moderation, and passes peer connection restarts on to the current room backend.
 * Listeners are called on the notifying thread with the list's mutex held, so a slow one delays
 * the others and blocks adding and removing from other threads.
 */
#include "Backend/RoomBackend.h"
#include "Backend/ServiceBackend.h"
#include "Corvanta/Logger.h"
#include "Corvanta/StreamComponentConfiguration.h"
#include "Corvanta/VideoRoom.h"
#include "Corvanta/VideoRoomDelegate.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace Corvanta {
namespace {

// Held while listeners are called: a listener being removed is never called afterwards.
std::recursive_mutex listenersMutex;
// Plain pointers that are not owned here: a listener must remove itself before it is destroyed.
std::vector<RoomStatusListener *> listeners;

} // namespace

void VideoRoom::AddRoomStatusListener(RoomStatusListener *listener)
{
    std::lock_guard lock(listenersMutex);
    // Null and repeated listeners are ignored, so each is told once per event.
    if (listener && std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
        listeners.push_back(listener);
}

void VideoRoom::RemoveRoomStatusListener(RoomStatusListener *listener)
{
    // The mutex is recursive so that a listener can call this from inside its own notification
    // without deadlock.
    std::lock_guard lock(listenersMutex);
    std::erase(listeners, listener);
}

void VideoRoom::NotifyRoomStatusListeners(bool kicked)
{
    std::lock_guard lock(listenersMutex);
    // A copy: a listener may remove itself while it is told.
    const auto current = listeners;
    for (auto *listener : current) {
        // An earlier listener may have removed this one, which may be destroyed by now; the
        // pointer is compared, not used, until it is found. Listeners added during the round wait
        // for the next one.
        if (std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
            continue;
        if (kicked)
            listener->KickedFromRoom();
        else
            listener->MutedByAdmin();
    }
}

void VideoRoom::NotifyModerationRefused(const std::string &reason)
{
    std::lock_guard lock(listenersMutex);
    const auto current = listeners;
    for (auto *listener : current)
        if (std::find(listeners.begin(), listeners.end(), listener) != listeners.end())
            listener->ModerationRefused(reason);
}

void VideoRoom::RenegotiateOutboundPeerConnection(const std::string &streamId, bool iceRestart)
{
    LOG(Logger::Debug, "VideoRoom", "Renegotiating outbound peer connection: %s", streamId.c_str());
    Backend::GetRoomBackend().RenegotiateOutboundPeerConnection(streamId, iceRestart);
}

void VideoRoom::RestartInboundPeerConnection(const std::string &streamId,
                                             const StreamComponentConfiguration &configuration)
{
    LOG(Logger::Debug, "VideoRoom", "Restarting inbound peer connection: %s", streamId.c_str());
    Backend::GetRoomBackend().RestartInboundPeerConnection(streamId, configuration);
}

} // namespace Corvanta
