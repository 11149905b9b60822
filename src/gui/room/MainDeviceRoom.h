#pragma once

#include "RoomMode.h"

#include <memory>

class RoomDialogs;
class StreamItem;

// What the local participant's device controls ask of the live room: its mode, the local participant's
// stream and the device-settings dialog (whether it is open, and its opening).
class MainDeviceRoom {
public:
    virtual RoomMode GetRoomMode() const = 0;
    virtual std::shared_ptr<StreamItem> GetLocalStream() const = 0;
    virtual RoomDialogs &GetDialogs() = 0;

protected:
    ~MainDeviceRoom() = default;
};
