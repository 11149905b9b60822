#pragma once

#include "Corvanta/StreamMediaTypes.h"
#include "Corvanta/StreamType.h"

#include <string>

namespace Corvanta {

// The display text of a stream kind, as analytics and the stream lists show it; a value the client
// does not know reads "Other".
std::string StreamTypeToString(StreamType type);
// A pixel format's name as the dialogs list it ("8-bit 4:2:0" …); "Unknown" for any other value.
std::string StreamPixelFormatToString(StreamPixelFormat format);

} // namespace Corvanta
