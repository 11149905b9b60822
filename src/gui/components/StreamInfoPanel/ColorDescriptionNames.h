#pragma once

#include <Corvanta/VideoColorTypes.h>

#include <cstdint>
#include <string>

// The client's names of H.273 colour primaries and transfer characteristics, and how the stream
// information panel ranks them: a display whose rank is lower than the source's loses something.
std::string ColorSpacePrimariesToString(Corvanta::ColorSpacePrimaries primaries);
std::string TransferCharacteristicsToString(Corvanta::TransferCharacteristic transfer);
std::string ChromaSubsamplingToString(int32_t chroma);
int32_t GetColorSpacePrimariesRank(Corvanta::ColorSpacePrimaries primaries);
int32_t GetTransferCharacteristicsRank(Corvanta::TransferCharacteristic transfer);
// The share of the primaries' gamut a display must cover to show them without visible loss.
double GetMinimumColorSpaceOverlap(Corvanta::ColorSpacePrimaries primaries);
