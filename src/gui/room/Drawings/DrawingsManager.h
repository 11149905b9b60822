#pragma once

#include "DrawingsToolState.h"

#include <QObject>
#include <QTimer>

#include <nlohmann/json_fwd.hpp>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

class DrawingsRoom;
class DrawingsShape;
namespace Corvanta {
class VideoRoom;
class StreamIdentifier;
struct RoomMessage;
} // namespace Corvanta

// The room's drawings exchange: broadcasts the local user's drawing as "draw-canvas-broadcast"
// messages, applies the others' messages to the canvas of the stream they name, re-sends the local
// drawing to late arrivals, sends a "keep-alive" every 20 s, and holds the room's tool state.
// It lives on the GUI thread; the two Handle… calls come from the core's delivering thread.
class DrawingsManager : public QObject {
    Q_OBJECT
public:
    // The drawings go out on `engine`'s data channel, which also tells who may clear everybody's.
    DrawingsManager(std::shared_ptr<Corvanta::VideoRoom> engine, std::weak_ptr<const DrawingsRoom> room);
    ~DrawingsManager() override;

    // Gets the room's "draw-canvas-broadcast" messages, as the room read them, and applies them; any
    // other type is dropped.
    void HandleDataChannelMessage(const Corvanta::RoomMessage &message);
    void HandleStreamRemoved(const std::string &streamId);
    // Re-sends the local drawing 2, 6, 14 and 30 s later; a new call restarts the series. Any thread.
    void ScheduleUpdate();

    void Undo(const std::string &streamId);
    void Redo(const std::string &streamId);
    void ClearStreamDrawings(const std::string &streamId);
    void ClearAllDrawings();

    DrawingsToolState GetToolState() const { return toolState; }
    void SetToolState(const DrawingsToolState &state, bool save);
    bool IsEnabled() const { return toolState.enabled; }

    // On the engine's data channel; a send that fails is logged and told to the user.
    void BroadcastShapes(const std::vector<std::shared_ptr<DrawingsShape>> &shapes,
                         const Corvanta::StreamIdentifier &stream, bool clearCanvas, bool clearAllCanvas);
    void SendShape(const std::shared_ptr<DrawingsShape> &shape, const Corvanta::StreamIdentifier &stream);
    // The text of one "draw-canvas-broadcast" message, as BroadcastShapes sends it.
    static std::string EncodeBroadcast(const std::vector<std::shared_ptr<DrawingsShape>> &shapes,
                                       const Corvanta::StreamIdentifier &stream, bool clearCanvas,
                                       bool clearAllCanvas);
    static std::string EncodeKeepAlive();

signals:
    void DrawingsEnabledChanged();

public slots:
    void OnRoomAccessChanged();

private:
    void SendKeepAlive();
    void StartUpdateSeries();
    void ContinueUpdateSeries();
    void RebroadcastOwnDrawings();
    void ApplyDrawMessage(const std::string &senderUserId, const nlohmann::json &value);

    const std::shared_ptr<Corvanta::VideoRoom> engine;

    const std::weak_ptr<const DrawingsRoom> room;
    DrawingsToolState toolState;
    // Children by name ("keepAlive", "rebroadcast"), so that a test can step through their schedule.
    QTimer keepAliveTimer{this};
    QTimer updateTimer{this};
    // Written on the GUI thread, read on the core's delivering thread.
    std::atomic<bool> roomDrawingsEnabled = true;
};
