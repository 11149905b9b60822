#pragma once

#include "Demo/MemberObservers.h"

#include <string>

namespace Corvanta {
struct AudioBlock;
}

namespace Corvanta::Demo {

// The room's other members as tests hear them: every block of sound that a stream the client
// publishes sends out reaches each observer, on the stream's sound thread.
using PublishedSoundObservers = MemberObservers<const std::string &, const AudioBlock &>;
PublishedSoundObservers &PublishedSound();

} // namespace Corvanta::Demo
