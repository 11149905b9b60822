/*
 * Turns a table of stream sources into capture flags: Poll queries each row, stores the answer
 * under its kind, and derives Any from the same pass.
 */
#include "ToolBarCaptures.h"

#include <Corvanta/StreamIdentifier.h>

namespace {

struct Source {
    CaptureKind kind;
    Corvanta::StreamType type;
    // Told apart only for library streams.
    Corvanta::DAMIntegrationType library;
};

using Corvanta::StreamType;
using Library = Corvanta::DAMIntegrationType;

constexpr Source Sources[] = {
    {CaptureKind::ScreenShare, StreamType::Screenshare, Library::Box},
    {CaptureKind::Device, StreamType::Device, Library::Box},
    {CaptureKind::File, StreamType::File, Library::Box},
    {CaptureKind::NDI, StreamType::NDI, Library::Box},
    {CaptureKind::DeckLink, StreamType::DeckLink, Library::Box},
    {CaptureKind::URL, StreamType::URL, Library::Box},
    {CaptureKind::Elgato, StreamType::Elgato, Library::Box},
    {CaptureKind::Lodestar, StreamType::Lodestar, Library::Box},
    {CaptureKind::Box, StreamType::DAM, Library::Box},
    {CaptureKind::FrameIO, StreamType::DAM, Library::FrameIO},
};

} // namespace

void ToolBarCaptures::Poll(const IsCaptured &isCaptured, const Changed &changed)
{
    const auto store = [&](CaptureKind kind, bool value) {
        bool &flag = flags[static_cast<std::size_t>(kind)];
        if (flag == value)
            return;
        // Stored before the callback so that a listener reading IsCapturing from within it gets
        // the new value.
        flag = value;
        changed(kind);
    };
    bool any = false;
    for (const Source &source : Sources) {
        const bool captured = isCaptured(source.type, source.library);
        any = any || captured;
        store(source.kind, captured);
    }
    // If File stops and NDI starts between two polls, both report a change while Any stays true
    // and silent; stored earlier, it could be announced before the flags it sums up.
    store(CaptureKind::Any, any);
}
