#pragma once

#include <memory>

class CapturePreview;
class LiveRoom;

// A dialog's registration of its preview with the live room, which routes the preview's pictures to it.
// It holds one at a time: registering again first takes the earlier registration away, so a dialog that
// restarts its preview for every change of source or settings leaves the room one, and Unregister (or
// the end of the registration's owner) leaves none.
class SourcePreviewRegistration {
public:
    SourcePreviewRegistration() = default;
    SourcePreviewRegistration(const SourcePreviewRegistration &) = delete;
    SourcePreviewRegistration &operator=(const SourcePreviewRegistration &) = delete;
    ~SourcePreviewRegistration();

    // The room's handle for `preview`, from which the preview's capture id is made; -1 without a room
    // or a preview, which leaves nothing registered.
    int Register(const std::shared_ptr<LiveRoom> &room, CapturePreview *preview);
    // Nothing when nothing is registered or the room has gone.
    void Unregister();
    // -1 while nothing is registered.
    int GetHandle() const { return handle; }

private:
    std::weak_ptr<LiveRoom> room;
    int handle = -1;
};
