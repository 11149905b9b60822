#pragma once

#include "Screen/PictureRect.h"

#include <xcb/xcb.h>

#include <cstddef>

namespace Corvanta {

class RGBFrameBuffer;

// Reads rectangles of the windows and pixmaps of one connection into pictures: through a shared-memory
// segment where the server has MIT-SHM and runs on this machine, else through the protocol. Only the
// 32-bit little-endian B, G, R, X layout of depth-24 and depth-32 drawables is understood.
class DrawableReader {
public:
    enum class Transport { Any, ProtocolOnly };

    explicit DrawableReader(xcb_connection_t *connection, Transport transport = Transport::Any);
    ~DrawableReader();
    DrawableReader(const DrawableReader &) = delete;
    DrawableReader &operator=(const DrawableReader &) = delete;

    // Copies `source` (in the drawable's coordinates) into the picture with its corner at `target`;
    // the rectangle must fit the picture there. False when the server refused: the drawable is gone,
    // not shown, or the rectangle leaves it.
    bool Read(xcb_drawable_t drawable, const PictureRect &source, RGBFrameBuffer &picture, int32_t targetX,
              int32_t targetY);
    bool UsesSharedMemory() const { return segment != 0; }

private:
    bool ReadShared(xcb_drawable_t drawable, const PictureRect &source, RGBFrameBuffer &picture, int32_t targetX,
                    int32_t targetY);
    bool ReadByProtocol(xcb_drawable_t drawable, const PictureRect &source, RGBFrameBuffer &picture, int32_t targetX,
                        int32_t targetY);
    bool HoldSegment(size_t bytes);
    void DropSegment();

    xcb_connection_t *connection;
    bool sharedMemory = false;
    uint32_t segment = 0;
    void *memory = nullptr;
    size_t capacity = 0;
};

} // namespace Corvanta
