#pragma once

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

// Replies of the xcb library, for every part of the client that talks to the X server itself.
namespace Corvanta::Xcb {

template<typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template<typename T>
Reply<T> Own(T *reply)
{
    return Reply<T>(reply, &std::free);
}

// The reply to a request that may fail for reasons nobody needs to hear about (a window that went
// away meanwhile): null then, and the error is freed instead of waiting in the event queue.
template<typename ReplyFunction, typename Cookie>
auto Ask(xcb_connection_t *connection, ReplyFunction reply, Cookie cookie)
{
    xcb_generic_error_t *error = nullptr;
    auto answer = Own(reply(connection, cookie, &error));
    std::free(error);
    return answer;
}

// The atom of a name; XCB_ATOM_NONE when it cannot be had (with `onlyIfExists`, when the server does
// not know the name yet).
inline xcb_atom_t InternAtom(xcb_connection_t *connection, const char *name, bool onlyIfExists = true)
{
    const auto reply = Ask(connection, xcb_intern_atom_reply,
                           xcb_intern_atom(connection, onlyIfExists, uint16_t(std::strlen(name)), name));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

} // namespace Corvanta::Xcb
