#pragma once

#include "Corvanta/VideoColorCharacteristics.h"

#include <QPointer>

#include <cstdint>
#include <vector>

class RenderFrameSource;

// What one video renderer asks of its window's output, and the window's negotiated output.
struct RenderFormatPreference {
    uint32_t bitDepth = 8;
    Corvanta::VideoColorCharacteristics colorCharacteristics;
    bool toneMappingEnabled = true;
    // The item's word that its format wins over those of the others sharing the window; in the
    // negotiated output, whether the winning request had it.
    bool priority = false;

    friend bool operator==(const RenderFormatPreference &, const RenderFormatPreference &) = default;
};

// One requesting renderer, known by the item it draws (a key only: nothing of it is asked); dead once
// that item is destroyed.
struct RenderFormatRequest {
    QPointer<RenderFrameSource> controller;
    RenderFormatPreference preference;

    bool IsDead() const { return controller.isNull(); }
    // Equal when both refer to the same live controller with the same preference.
    bool operator==(const RenderFormatRequest &other) const;
};

// Records `controller`'s preference in `requests` (dropping dead entries), orders the list by
// importance (priority first) and returns the output it calls for: the first request's, with HDR10
// metadata only when the competing HDR requests agree on it, and tone mapping only when every request
// allows it.
RenderFormatPreference NegotiateRenderFormat(std::vector<RenderFormatRequest> &requests,
                                             RenderFrameSource *controller,
                                             const RenderFormatPreference &preference);
