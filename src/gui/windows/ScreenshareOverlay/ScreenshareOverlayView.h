#pragma once

#include <QWindow>

#include <memory>
#include <string>

class LiveRoom;

// The window laid over the screen or window that the local user shares; it lets every input pass to
// what lies below and shows itself when made.
class ScreenshareOverlayView : public QWindow {
    Q_OBJECT
public:
    // `captureKind` 0 a screen, 1 a window; `captureTarget` the shared source's id.
    ScreenshareOverlayView(std::string streamId, std::weak_ptr<LiveRoom> room, int captureKind, int captureTarget);

    const std::string &GetStreamId() const { return streamId; }
    int GetCaptureKind() const { return captureKind; }
    int GetCaptureTarget() const { return captureTarget; }

private:
    std::string streamId;
    std::weak_ptr<LiveRoom> room;
    int captureKind = 0;
    int captureTarget = 0;
};
