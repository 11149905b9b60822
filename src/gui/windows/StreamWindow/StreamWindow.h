#pragma once

#include <QWindow>

#include <memory>

class LiveRoom;
class StreamItem;

// The pop-out window of one stream of the room: a frameless top-level window named after its stream.
class StreamWindow : public QWindow {
    Q_OBJECT
public:
    explicit StreamWindow(std::weak_ptr<LiveRoom> room);

    void SetStream(std::shared_ptr<StreamItem> stream);
    std::shared_ptr<StreamItem> GetStream() const { return stream; }
    void ShowFrameless();

private:
    std::weak_ptr<LiveRoom> room;
    std::shared_ptr<StreamItem> stream;
};
