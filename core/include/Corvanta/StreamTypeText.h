#pragma once

#include "Corvanta/StreamIdentifier.h"

#include <string>

namespace Corvanta {

// The display text of a stream kind, as analytics and the stream lists show it; a value the client
// does not know reads "Other".
std::string StreamTypeToString(StreamType type);

} // namespace Corvanta
