#pragma once

#include "Corvanta/VideoRoomDelegate.h"

#include <string>

// What the room's owner does when the core tells the room something the user sees: the room's core
// delegate does its own part first and then tells these, on the room's thread unless said otherwise.
// A room whose owner installed none does only its own part.
class RoomCoreEvents {
public:
    // Where the stream's pictures go instead of its media feed; an empty callback leaves them to the
    // feed. Asked once per stream, on the core's thread.
    virtual Corvanta::VideoFrameCallback RouteVideoFrames(const std::string &id) = 0;
    // The stream's audio levels; an empty callback asks for none. The core's thread.
    virtual Corvanta::AudioLevelsCallback AudioLevelsOf(const std::string &id) = 0;
    // After the services of a connected room were made.
    virtual void OnRoomConnected() = 0;
    // A connection that failed or was lost, or a start that cannot go on; `reason` is the service's
    // where it gave one.
    virtual void OnConnectionFailed(const std::string &reason) = 0;
    // Whether the stream stays when the core ends it: its item and its media feed. Any thread.
    virtual bool KeepsStream(const std::string &id) const = 0;
    // Letting an ended stream's item go threw.
    virtual void OnStreamRemovalFailed() = 0;
    // Before the stream's item takes the flag.
    virtual void OnStreamConnectionIssues(const std::string &id, bool hasIssues) = 0;
    virtual void OnKicked() = 0;
    virtual void OnMutedByAdmin() = 0;
    virtual void OnModerationRefused(const std::string &reason) = 0;
    // A member asks to control this computer.
    virtual void OnControlPermissionRequested(const std::string &userId) = 0;

protected:
    ~RoomCoreEvents() = default;
};
