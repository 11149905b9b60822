/*
 * Counts the pictures shown and logs the running total at the debug level, in a wording that the
 * reader here parses back, so the two format strings must change together.
 */
#include "modules/Renderer/PicturesShownLog.h"

#include "Corvanta/Logger.h"

#include <chrono>
#include <cstdio>

namespace {

constexpr const char *LineStart = "Video layer ";

} // namespace

void PicturesShownLog::Shown(const void *layer, int width, int height, std::optional<int64_t> nowNs)
{
    // Counted before the level check, so a line's total includes pictures shown while debug
    // logging was off.
    ++shown;
    if (!Corvanta::Logger::IsEnabled(Corvanta::Logger::Debug))
        return;
    const int64_t now = nowNs ? *nowNs
                              : std::chrono::duration_cast<std::chrono::nanoseconds>(
                                    std::chrono::steady_clock::now().time_since_epoch())
                                    .count();
    // The first picture says so at once; then at most one line a second.
    if (lastLineNs != 0 && now - lastLineNs < IntervalNs)
        return;
    lastLineNs = now;
    LOG(Corvanta::Logger::Debug, "Render", "%s%p: %lld pictures shown, the latest %dx%d", LineStart, layer,
        static_cast<long long>(shown), width, height);
}

std::optional<PicturesShownLog::Line> PicturesShownLog::Read(const std::string &text)
{
    const size_t start = text.find(LineStart);
    if (start == std::string::npos)
        return std::nullopt;
    // Holds the 63 characters that the format's width allows, plus the terminating zero.
    char layer[64] = {};
    long long count = 0;
    Line line;
    // All four fields must be found: a line cut off right after its width converts 3 and gives
    // nothing.
    if (std::sscanf(text.c_str() + start + std::char_traits<char>::length(LineStart),
                    "%63[^:]: %lld pictures shown, the latest %dx%d", layer, &count, &line.width, &line.height)
        != 4)
        return std::nullopt;
    line.layer = layer;
    line.shown = count;
    return line;
}
