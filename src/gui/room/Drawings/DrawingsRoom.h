#pragma once

#include "room/RoomStreamLookup.h"

class RoomDetails;

// What the room's drawings exchange asks of the room: its streams, whose canvases it draws on, and its
// details (the local user, the rights to draw and to clear, and their changes).
class DrawingsRoom : public RoomStreamLookup {
public:
    virtual const RoomDetails &GetDetails() const = 0;

protected:
    ~DrawingsRoom() = default;
};
