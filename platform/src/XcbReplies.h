#pragma once

#if CORVANTA_HAVE_XCB
#include <Corvanta/XcbReply.h>

namespace Platform::Xcb {

using Corvanta::Xcb::Ask;
using Corvanta::Xcb::InternAtom;
using Corvanta::Xcb::Own;
using Corvanta::Xcb::Reply;

} // namespace Platform::Xcb
#endif
