#pragma once

#include <optional>
#include <string>

namespace Corvanta {

// What a typed or chosen media location may open: a regular local file (by path or file:// URL) or
// an http(s) URL, with the only protocols that kind needs. Anything else is refused before FFmpeg
// sees it, so that a location cannot read from pipes, devices or other protocols.
struct MediaLocation {
    // What FFmpeg opens: "file:" and the absolute path, or the URL as given.
    std::string url;
    // FFmpeg's protocol whitelist for it.
    std::string protocols;

    static std::optional<MediaLocation> Resolve(const std::string &location);
};

} // namespace Corvanta
