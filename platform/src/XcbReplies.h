#pragma once

#if CORVANTA_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace Platform::Xcb {

// An xcb reply, freed with the C allocator it came from.
template<typename Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

template<typename Reply>
ReplyPointer<Reply> Own(Reply *reply)
{
    return ReplyPointer<Reply>(reply, &std::free);
}

// The atom of an existing name; XCB_ATOM_NONE when the server knows no such name.
inline xcb_atom_t InternAtom(xcb_connection_t *connection, const char *name)
{
    auto reply = Own(xcb_intern_atom_reply(connection, xcb_intern_atom(connection, true, uint16_t(strlen(name)), name), nullptr));
    return reply ? reply->atom : XCB_ATOM_NONE;
}

} // namespace Platform::Xcb
#endif
