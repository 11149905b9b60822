/*
 * Translates colour codes into display names, and into the ranks and overlap limits kept beside
 * them. Both tables are searched by an overloaded Find that returns a whole row, so the public
 * functions each pick one field of the same answer. A code without a row falls back to a fixed
 * entry, so there is no failure to handle.
 */
#include "ColorDescriptionNames.h"

namespace {

struct PrimariesEntry {
    int code;
    const char *name;
    int32_t rank;
    double minimumOverlap;
};

// Codes may be missing, so a row is found by its code and not by its index. Code 9 gives "Rec.
// 2020", rank 30 and overlap 0.85.
constexpr PrimariesEntry Primaries[] = {
    {1, "Rec. 709", 10, 0.98},   {4, "BT.470M", 1, 0.98}, {5, "BT.470B/G", 1, 0.98},  {6, "SMPTE ST 170", 1, 0.98},
    {7, "SMPTE ST 240", 1, 0.98}, {8, "Film", 1, 0.98},    {9, "Rec. 2020", 30, 0.85}, {10, "CIE XYZ", 40, 0.5},
    {11, "DCI-P3", 20, 0.9},     {12, "P3-D65", 20, 0.9}, {22, "~SMPTE C", 1, 0.98},
};
// Code 3 has no row and ends here, with rank 0 and a required overlap of 1.0, stricter than any
// row of the table.
constexpr PrimariesEntry UnknownPrimaries{0, "Unknown", 0, 1.0};

struct TransferEntry {
    int code;
    const char *name;
    int32_t rank;
};

// Names repeat, as with codes 1, 14 and 15, so a name cannot be turned back into its code.
constexpr TransferEntry Transfers[] = {
    {1, "Gamma 2.4", 10},  {2, "Unspecified", 0},   {4, "Gamma 2.2", 10},     {5, "Gamma 2.8", 10},
    {6, "SMPTE ST 170", 10}, {7, "SMPTE ST 240", 10}, {8, "Linear", 40},       {9, "Log", 40},
    {10, "Log Sqrt", 40},  {11, "xvYCC", 10},       {12, "BT.1361", 1},       {13, "sRGB", 10},
    {14, "Gamma 2.4", 10}, {15, "Gamma 2.4", 10},   {16, "PQ (ST 2084)", 30}, {17, "Gamma 2.6", 10},
    {18, "HLG", 20},       {64, "Gamma 2.6", 10},
};
constexpr TransferEntry UnknownTransfer{0, "Unknown", 0};

// Returns a reference to a constant with static storage, which stays valid after the call.
const PrimariesEntry &Find(Corvanta::ColorSpacePrimaries primaries)
{
    for (const auto &entry : Primaries)
        if (entry.code == static_cast<int>(primaries))
            return entry;
    return UnknownPrimaries;
}

const TransferEntry &Find(Corvanta::TransferCharacteristic transfer)
{
    for (const auto &entry : Transfers)
        if (entry.code == static_cast<int>(transfer))
            return entry;
    return UnknownTransfer;
}

} // namespace

std::string ColorSpacePrimariesToString(Corvanta::ColorSpacePrimaries primaries)
{
    return Find(primaries).name;
}

std::string TransferCharacteristicsToString(Corvanta::TransferCharacteristic transfer)
{
    return Find(transfer).name;
}

// Takes the codes that ChromaOf produces for a source.
std::string ChromaSubsamplingToString(int32_t chroma)
{
    switch (chroma) {
    case 0:
        return "4:2:0";
    case 1:
        return "4:2:2";
    case 2:
        return "4:4:4";
    default:
        return "Unknown";
    }
}

int32_t GetColorSpacePrimariesRank(Corvanta::ColorSpacePrimaries primaries)
{
    return Find(primaries).rank;
}

int32_t GetTransferCharacteristicsRank(Corvanta::TransferCharacteristic transfer)
{
    return Find(transfer).rank;
}

double GetMinimumColorSpaceOverlap(Corvanta::ColorSpacePrimaries primaries)
{
    return Find(primaries).minimumOverlap;
}
