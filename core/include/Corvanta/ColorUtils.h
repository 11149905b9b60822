#pragma once

#include "Corvanta/VideoColorTypes.h"

namespace Corvanta {

// The luma/chroma matrix that goes with a set of primaries when the core encodes video: BT.2020 NCL for
// BT.2020, BT.601 for the SD primaries, BT.709 for everything else.
LumaChromaMatrix GetLumaChromaMatrixForPrimaries(ColorSpacePrimaries primaries);

} // namespace Corvanta
