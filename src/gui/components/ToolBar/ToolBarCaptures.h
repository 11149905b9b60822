#pragma once

#include <Corvanta/DAMIntegrationType.h>

#include <array>
#include <functional>

namespace Corvanta {
enum class StreamType : int;
}

// The kinds of outgoing stream the tool bar marks as being captured; `Any` is set while one of the
// others is.
enum class CaptureKind : int {
    ScreenShare,
    Device,
    File,
    NDI,
    DeckLink,
    URL,
    Elgato,
    Lodestar,
    Box,
    FrameIO,
    Any,
};

// The tool bar's capture flags, refreshed by polling the room (which learns of its outgoing streams on
// the core's threads) rather than by following each stream.
class ToolBarCaptures {
public:
    using IsCaptured = std::function<bool(Corvanta::StreamType type, Corvanta::DAMIntegrationType library)>;
    using Changed = std::function<void(CaptureKind kind)>;

    bool IsCapturing(CaptureKind kind) const { return flags[static_cast<std::size_t>(kind)]; }
    // Asks for every kind afresh and tells `changed` of each flag that flipped, `Any` last.
    void Poll(const IsCaptured &isCaptured, const Changed &changed);

private:
    std::array<bool, static_cast<std::size_t>(CaptureKind::Any) + 1> flags{};
};
