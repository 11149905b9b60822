#pragma once

#include <memory>
#include <string>

class RoomDetails;
class RoomModeration;
class StreamItem;
class StreamPins;

// What a stream item asks of the room that holds it: the room's access and mode, the host's
// moderation of the item's member, who speaks and what the main viewer shows, the room's speaker
// switch, and the pins of the display order (none before the room made one or after it let it go).
class StreamItemRoom {
public:
    virtual const RoomDetails &GetDetails() const = 0;
    virtual const RoomModeration &GetModeration() const = 0;
    virtual std::string GetActiveSpeaker() const = 0;
    virtual std::string GetPrimaryStream() const = 0;
    virtual bool IsRoomAudioPlaybackMuted() const = 0;
    virtual void SetRoomAudioPlaybackMuted(bool muted) = 0;
    virtual std::shared_ptr<StreamPins> GetStreamPins() const = 0;
    // Ties the room's announcements that every item passes on as its own (the speaker device, the
    // room's switches, the active speaker, the pins and the access) to the item; the item's thread.
    virtual void ConnectStreamItem(StreamItem &item) = 0;

protected:
    ~StreamItemRoom() = default;
};
