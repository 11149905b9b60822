#pragma once

#include <memory>

class LiveRoom;
class StreamItem;
class ViewContext;

// The live room of a tile's stream; null without a stream or once the room is gone.
std::shared_ptr<LiveRoom> LiveRoomOf(const std::shared_ptr<StreamItem> &stream);
// Whether the stream is the local user's, as its room says; false without a stream or once the room is gone.
bool IsOwnStream(const std::shared_ptr<StreamItem> &stream);

// What a tile's views do to its stream: its outputs, its place in the room's views, its end, and the
// moderation of its participant. Each needs the stream, its room or the live room, and does nothing
// when that is gone. The tile hands in its stream member and its window, which the actions follow.
class StreamTileActions {
public:
    StreamTileActions(const std::shared_ptr<StreamItem> &stream, const std::weak_ptr<ViewContext> &window)
        : stream(stream), window(window)
    {
    }

    void StartDeckLinkOutput() const;
    // Tracked whether or not an output was running.
    void StopDeckLinkOutput() const;
    void ShowAppleTVAttach() const;
    void SetPoppedOut(bool poppedOut) const;
    // A click on the tile holds its stream in the main viewer, or lets it go when it is the held one.
    void ToggleLockedVideo() const;
    // An outgoing stream ends in the room, through the room engine of the tile's window; a shared
    // application that the user started ends with the application, and a refusal is shown in the
    // tile's window.
    void StopStream() const;
    void RemoveFromRoom() const;
    void MuteForAll() const;

private:
    void StopRemoteApp() const;

    const std::shared_ptr<StreamItem> &stream;
    const std::weak_ptr<ViewContext> &window;
};
