#pragma once

#include "components/Stream/StreamController.h"

#include <Corvanta/DataChannelMessage.h>

#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

enum class RemoteInputEventType : int;
namespace Corvanta {
class VideoRoom;
}

// Lies over one stream's picture and drives the shared application the stream shows: while the
// local user controls it, keys, buttons, the wheel and (at most every 50 ms) the pointer go to it as
// data-channel messages, through the room engine of the tile's window. It also shows, takes and gives
// up control, lets the owner open control to others, asks another participant for control of their
// screen and ends others' control of this computer. The state is the core's; every property reads it
// anew.
class RemoteAppInputController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QSizeF frameSize READ GetFrameSize NOTIFY FrameSizeChanged)
    Q_PROPERTY(StreamController *streamController READ GetStreamController WRITE SetStreamController
                   NOTIFY StreamControllerChanged)
    Q_PROPERTY(bool canControl READ CanControl NOTIFY CanControlChanged)
    Q_PROPERTY(bool mayControl READ MayControl NOTIFY MayControlChanged)
    Q_PROPERTY(bool hasControl READ HasControl WRITE SetHasControl NOTIFY HasControlChanged)
    Q_PROPERTY(bool canRequestControl READ CanRequestControl NOTIFY CanRequestControlChanged)
    Q_PROPERTY(bool canSetPermissions READ CanSetPermissions NOTIFY CanSetPermissionsChanged)
    Q_PROPERTY(bool allowNonOwnerControl READ GetAllowNonOwnerControl WRITE SetAllowNonOwnerControl
                   NOTIFY AllowNonOwnerControlChanged)
    Q_PROPERTY(bool hasRemoteControllers READ HasRemoteControllers NOTIFY HasRemoteControllersChanged)

public:
    // The monotonic clock in nanoseconds.
    using Clock = std::function<int64_t()>;

    explicit RemoteAppInputController(QQuickItem *parent = nullptr);
    ~RemoteAppInputController() override;

    QSizeF GetFrameSize() const;
    StreamController *GetStreamController() const { return streamController; }
    void SetStreamController(StreamController *tile);
    bool CanControl() const;
    bool MayControl() const;
    bool HasControl() const;
    void SetHasControl(bool control);
    bool CanRequestControl() const;
    bool CanSetPermissions() const;
    bool GetAllowNonOwnerControl() const;
    void SetAllowNonOwnerControl(bool allow);
    bool HasRemoteControllers() const;

    // Replaces the clock that times pointer moves and stamps messages (tests drive their own).
    void SetClock(Clock newClock);

    Q_INVOKABLE void requestControl();
    Q_INVOKABLE void revokeControl();
    Q_INVOKABLE void mouseMoved(double normX, double normY, Qt::MouseEventFlags flags, Qt::MouseButtons buttons,
                                Qt::KeyboardModifiers modifiers);
    Q_INVOKABLE void mousePressed(Qt::MouseButton button, double normX, double normY, Qt::MouseEventFlags flags,
                                  Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
    Q_INVOKABLE void mouseReleased(Qt::MouseButton button, double normX, double normY, Qt::MouseEventFlags flags,
                                   Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, bool wasHeld);
    Q_INVOKABLE void scroll(QPointF angleDelta, QPointF pixelDelta, bool inverted, double normX, double normY,
                            Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

public slots:
    void SubscribeToRemoteAppStateChange();
    void OnDataChannelMessage(const Corvanta::DataChannelMessage &message);

signals:
    void FrameSizeChanged();
    void StreamControllerChanged();
    void CanControlChanged();
    void MayControlChanged();
    void HasControlChanged();
    void CanRequestControlChanged();
    void CanSetPermissionsChanged();
    void AllowNonOwnerControlChanged();
    void HasRemoteControllersChanged();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    bool IsScreenTile() const;
    // A tile whose stream is driven as an application: an App Share, or a shared screen whose control
    // the room carries.
    bool IsRemoteAppTile() const;
    void OnRemoteControlStateChanged();
    void SendKey(const QKeyEvent &event, bool press);
    void SendButton(bool press, Qt::MouseButton button, double normX, double normY, Qt::MouseEventFlags flags,
                    Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, bool wasHeld);
    void SendInputEvent(RemoteInputEventType kind, const nlohmann::json &payload);
    std::string GetRemoteAppTarget() const;
    // The engine of the tile's window, whose data channel the messages take; null without one.
    std::shared_ptr<Corvanta::VideoRoom> GetRoomEngine() const;
    void Send(Corvanta::VideoRoom &engine, const std::string &text, int level);

    QPointer<StreamController> streamController;
    // To the fan-out of the room of the tile's stream.
    QMetaObject::Connection roomMessages;
    int64_t lastMouseMoveNs = 0;
    Clock clock;
};
