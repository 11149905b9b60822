#pragma once

#include <memory>

class SharedPlaybackManagerInterface;
class StreamItem;
class StreamRoom;
struct PlaybackInfo;
namespace Corvanta {
enum class StreamType : int;
}

// Which of a room's playback managers serves a stream and what a play bar lets its user do with it.
namespace PlayBarPlayback {

// Streams with a timeline of their own: library files, shared files and URLs.
bool IsPlayable(Corvanta::StreamType type);
// A playable stream the room's user publishes.
bool IsOwnPlayable(const StreamItem &stream, const StreamRoom &room);
// Library streams go to the sidecar manager, editing-application streams to theirs and every other
// kind to the shared-file manager; null while the room has no such manager.
std::shared_ptr<SharedPlaybackManagerInterface> ManagerFor(const StreamRoom &room, Corvanta::StreamType type);

// What the bar offers for a playback as its manager reports it.
struct Controls {
    // Playback control: the publisher's, and everybody's where the publisher grants it (always for
    // library streams), but nobody's in a view-only or recording room.
    bool canControl = false;
    // A timeline once the length is known.
    bool timelineVisible = false;
    bool volumeEnabled = false;
    // Only the library's sidecar reports buffering.
    bool showsBuffering = false;
};
Controls ControlsFor(const StreamItem &stream, const StreamRoom &room, const PlaybackInfo &info);

} // namespace PlayBarPlayback
