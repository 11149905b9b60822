#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Counts the new pictures one video layer copied to be drawn in a visible window frame: what the window
// really showed of its stream. At the debug level (--verbose) it says so once a second with the running
// total and the latest picture's size, so that a benchmark or a user's log can tell how smoothly each
// tile shows its stream without the window being touched. The layer's thread only.
class PicturesShownLog {
public:
    static constexpr int64_t IntervalNs = 1'000'000'000;

    // `nowNs` on the steady clock; the default reads it.
    void Shown(const void *layer, int width, int height, std::optional<int64_t> nowNs = std::nullopt);
    int64_t GetShown() const { return shown; }

    // What a line says, read back from the log's text.
    struct Line {
        std::string layer;
        int64_t shown = 0;
        int width = 0;
        int height = 0;
    };
    static std::optional<Line> Read(const std::string &text);

private:
    int64_t shown = 0;
    int64_t lastLineNs = 0;
};
