/*
 * Picks the luma/chroma matrix that goes with a set of primaries: BT.2020 gets the
 * non-constant-luminance one, and primaries without a case get BT.709.
 */
#include "Corvanta/ColorUtils.h"

namespace Corvanta {

LumaChromaMatrix GetLumaChromaMatrixForPrimaries(ColorSpacePrimaries primaries)
{
    switch (primaries) {
    case ColorSpacePrimaries::BT2020: return LumaChromaMatrix::BT2020NCL;
    case ColorSpacePrimaries::BT470BG: return LumaChromaMatrix::BT470BG;
    case ColorSpacePrimaries::SMPTE170M: return LumaChromaMatrix::SMPTE170M;
    default: return LumaChromaMatrix::BT709;
    }
}

} // namespace Corvanta
