/*
 * Copies a rectangle of an X drawable into a picture, reordering the colours and making every
 * pixel opaque. Read checks the target, then tries a shared-memory segment that is kept between
 * calls, and falls back to a plain image reply. Both ways end in the same pixel copy, which
 * expects rows of 32-bit pixels without padding. After construction the sharedMemory flag can only
 * go from true to false, so a refused setup is not tried again.
 */
#include "Screen/DrawableReader.h"

#include "Corvanta/Logger.h"
#include "Corvanta/RGBFrameBuffer.h"
#include "Screen/XcbConnection.h"

#include <xcb/shm.h>

#include <sys/ipc.h>
#include <sys/shm.h>

namespace Corvanta {
namespace {

// The source pointer simply runs on from row to row, as 4-byte pixels leave no padding between
// rows; the target is worked out anew from the stride. With a stride of 400, targetX 10 and
// targetY 2, the first pixel lands at byte 2 * 400 + 10 * 4 = 840.
void CopyPixels(const uint8_t *source, const PictureRect &size, RGBFrameBuffer &picture, int32_t targetX,
                int32_t targetY)
{
    const int64_t stride = picture.GetStride();
    for (int32_t row = 0; row < size.height; ++row) {
        uint8_t *target = picture.GetData() + (targetY + row) * stride + int64_t(targetX) * 4;
        for (int32_t column = 0; column < size.width; ++column, source += 4, target += 4) {
            // B, G, R, X becomes R, G, B, A. The fourth source byte carries no dependable alpha at
            // depth 24, so it is set, not copied.
            target[0] = source[2];
            target[1] = source[1];
            target[2] = source[0];
            target[3] = 255;
        }
    }
}

// CopyPixels checks no bounds itself, so Read asks this first. Touching the edge is allowed:
// targetX 60 with width 40 fits a picture 100 wide.
bool FitsPicture(const PictureRect &source, const RGBFrameBuffer &picture, int32_t targetX, int32_t targetY)
{
    return !source.IsEmpty() && targetX >= 0 && targetY >= 0 && targetX + source.width <= picture.GetWidth() &&
           targetY + source.height <= picture.GetHeight();
}

} // namespace

DrawableReader::DrawableReader(xcb_connection_t *connection, Transport transport) : connection(connection)
{
    if (transport == Transport::Any) {
        // The reply belongs to the connection's cache and must not be freed. It only says that the
        // server knows the extension; whether it can attach our memory shows in HoldSegment.
        const xcb_query_extension_reply_t *shm = xcb_get_extension_data(connection, &xcb_shm_id);
        sharedMemory = shm && shm->present;
    }
}

DrawableReader::~DrawableReader()
{
    // Sends a request when a segment is held, so the connection has to outlive the reader.
    DropSegment();
}

bool DrawableReader::Read(xcb_drawable_t drawable, const PictureRect &source, RGBFrameBuffer &picture,
                          int32_t targetX, int32_t targetY)
{
    if (!FitsPicture(source, picture, targetX, targetY))
        return false;
    if (sharedMemory && HoldSegment(size_t(source.width) * size_t(source.height) * 4)) {
        if (ReadShared(drawable, source, picture, targetX, targetY))
            return true;
        // A failed shared read does not tell whether the drawable or the segment is at fault, so
        // the same rectangle is asked for again. If this fails too, the drawable is taken to be
        // the cause and shared memory stays on for the next call.
        if (!ReadByProtocol(drawable, source, picture, targetX, targetY))
            return false;
        // The drawable could be read, the segment not: the server cannot reach this process's memory
        // (another machine, another namespace). Every later picture goes through the protocol.
        LOG(Logger::Debug, "Screen", "Shared memory refused by the X server; reading pictures through the protocol");
        sharedMemory = false;
        DropSegment();
        return true;
    }
    return ReadByProtocol(drawable, source, picture, targetX, targetY);
}

// Needs a segment from HoldSegment that is large enough. The server writes the pixels at offset 0
// of it; the reply brings only depth and size, and its arrival means the memory is filled.
bool DrawableReader::ReadShared(xcb_drawable_t drawable, const PictureRect &source, RGBFrameBuffer &picture,
                                int32_t targetX, int32_t targetY)
{
    const auto image = Xcb::Ask(connection, xcb_shm_get_image_reply,
                                xcb_shm_get_image(connection, drawable, int16_t(source.x), int16_t(source.y),
                                                  uint16_t(source.width), uint16_t(source.height), ~0u,
                                                  XCB_IMAGE_FORMAT_Z_PIXMAP, segment, 0));
    if (!image || image->depth < 24 || image->size < uint64_t(source.width) * uint64_t(source.height) * 4)
        return false;
    CopyPixels(static_cast<const uint8_t *>(memory), source, picture, targetX, targetY);
    return true;
}

bool DrawableReader::ReadByProtocol(xcb_drawable_t drawable, const PictureRect &source, RGBFrameBuffer &picture,
                                    int32_t targetX, int32_t targetY)
{
    const auto image = Xcb::Ask(connection, xcb_get_image_reply,
                                xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, int16_t(source.x),
                                              int16_t(source.y), uint16_t(source.width), uint16_t(source.height), ~0u));
    // CopyPixels reads width * height * 4 bytes whatever was sent, so a shorter reply must be
    // turned down: 100 x 50 needs 20000 bytes.
    if (!image || image->depth < 24 ||
        xcb_get_image_data_length(image.get()) < int64_t(source.width) * int64_t(source.height) * 4)
        return false;
    CopyPixels(xcb_get_image_data(image.get()), source, picture, targetX, targetY);
    return true;
}

// Grows the segment but never shrinks it: after a 1920 x 1080 read (8294400 bytes) smaller ones
// reuse it, and a larger one replaces it.
bool DrawableReader::HoldSegment(size_t bytes)
{
    if (segment != 0 && bytes <= capacity)
        return true;
    DropSegment();
    const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (id < 0) {
        sharedMemory = false;
        return false;
    }
    // shmat reports failure as -1, not as null, hence the comparisons below.
    memory = shmat(id, nullptr, 0);
    const uint32_t attached = xcb_generate_id(connection);
    // The attach request is sent only if the mapping here worked, and its outcome is awaited, so
    // the server is attached before the removal that follows.
    const bool ok = memory != reinterpret_cast<void *>(-1) &&
                    Xcb::Succeeded(connection, xcb_shm_attach_checked(connection, attached, uint32_t(id), false));
    // Marked for removal once both sides are attached: the segment goes with the last detach, also when
    // this process ends without cleaning up.
    shmctl(id, IPC_RMID, nullptr);
    if (!ok) {
        if (memory != reinterpret_cast<void *>(-1))
            shmdt(memory);
        // Null keeps DropSegment from detaching this address again; segment and capacity are still
        // zero from the call above.
        memory = nullptr;
        sharedMemory = false;
        return false;
    }
    segment = attached;
    capacity = bytes;
    return true;
}

// May be called at any time, also twice, as the fields are reset to "nothing held". The server has
// a mapping of its own, so ours can go without waiting for its detach.
void DrawableReader::DropSegment()
{
    if (segment != 0)
        xcb_shm_detach(connection, segment);
    if (memory)
        shmdt(memory);
    segment = 0;
    memory = nullptr;
    capacity = 0;
}

} // namespace Corvanta
