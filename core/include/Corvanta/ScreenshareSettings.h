#pragma once

#include <cstdint>

namespace Corvanta {

// What a screen share captures: a screen (kind 0) or a window (kind 1), by the source's id.
struct ScreenshareParameters {
    std::int32_t sourceKind = 0;
    std::int32_t sourceId = 0;
};

// The stream settings of a screen share.
struct ScreenshareSettings {
    ScreenshareSettings() = default;
    explicit ScreenshareSettings(const ScreenshareParameters &parameters) : parameters(parameters) {}
    const ScreenshareParameters &GetParameters() const { return parameters; }

private:
    ScreenshareParameters parameters;
};

} // namespace Corvanta
