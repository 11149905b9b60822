#pragma once

#include <QWindow>

#include <memory>

class LiveRoom;

// The window of the detached thumbnail strip, owned by the live room; its layout is Horizontal 0,
// Vertical 1 or Grid 2.
class ThumbnailsWindow : public QWindow {
    Q_OBJECT
public:
    ThumbnailsWindow(std::weak_ptr<LiveRoom> room, int layout);

    int GetLayout() const { return layout; }
    // Frameless and on top of the main window.
    void ShowFrameless();

private:
    std::weak_ptr<LiveRoom> room;
    int layout = 0;
};
