#pragma once

#include "Corvanta/VideoRoomDelegate.h"

#include <string>

// What the room's owner does when the core tells the room something the user sees: the room's core
// delegate does its own part first and then tells these, on the room's thread unless said otherwise.
// This class itself is what a room whose owner installed none tells: it does nothing, routes no
// pictures, asks for no levels and keeps no stream, so the room does only its own part.
class RoomCoreEvents {
public:
    virtual ~RoomCoreEvents() = default;

    // Where the stream's pictures go instead of its media feed; an empty callback leaves them to the
    // feed. Asked once per stream, on the core's thread.
    virtual Corvanta::VideoFrameCallback RouteVideoFrames(const std::string &id) { return {}; }
    // The stream's audio levels; an empty callback asks for none. The core's thread.
    virtual Corvanta::AudioLevelsCallback AudioLevelsOf(const std::string &id) { return {}; }
    // After the services of a connected room were made.
    virtual void OnRoomConnected() {}
    // A connection that failed or was lost, or a start that cannot go on; `reason` is the service's
    // where it gave one.
    virtual void OnConnectionFailed(const std::string &reason) {}
    // Whether the stream stays when the core ends it: its item and its media feed. Any thread.
    virtual bool KeepsStream(const std::string &id) const { return false; }
    // Letting an ended stream's item go threw.
    virtual void OnStreamRemovalFailed() {}
    // Before the stream's item takes the flag.
    virtual void OnStreamConnectionIssues(const std::string &id, bool hasIssues) {}
    virtual void OnKicked() {}
    virtual void OnMutedByAdmin() {}
    virtual void OnModerationRefused(const std::string &reason) {}
    // A member asks to control this computer.
    virtual void OnControlPermissionRequested(const std::string &userId) {}
};
