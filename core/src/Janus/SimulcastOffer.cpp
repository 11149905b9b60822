/*
 * Rewrites the video section of an SDP offer so that it names several SSRCs as layers of one
 * picture. The text is split into lines, the first video section loses its SSRC lines while their
 * cname and msid are remembered, and newly built lines go in at that section's end. Everything
 * else is copied in order, with blank lines dropped and CRLF after each line.
 */
#include "Janus/SimulcastOffer.h"

#include <sstream>

namespace Corvanta::Janus {
namespace {

bool StartsWith(const std::string &line, const char *prefix)
{
    // Searching backwards from position 0 can match only at the start, so the rest of the line is
    // not scanned.
    return line.rfind(prefix, 0) == 0;
}

// The value of an "a=ssrc:N name:value" line's attribute, or empty.
std::string SsrcAttribute(const std::string &line, const std::string &name)
{
    const auto space = line.find(' ');
    // In "a=ssrc:5 cname:x" the space is at 8, so the value starts at 8 + 1 + 5 + 1 = 15. A group
    // line has no such name and gives empty.
    if (space == std::string::npos || line.compare(space + 1, name.size() + 1, name + ":") != 0)
        return {};
    return line.substr(space + 1 + name.size() + 1);
}

} // namespace

std::string WithSimulcastLayers(const std::string &sdp, const SimulcastLayers &layers)
{
    std::vector<std::string> lines;
    std::istringstream in(sdp);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            lines.push_back(line);
    }
    if (layers.ssrcs.empty())
        return sdp;

    std::vector<std::string> out;
    bool inVideo = false;
    bool amended = false;
    // The video's own cname, else the one the offer's other media carry (a receiver keeps the media
    // of one cname in step).
    std::string cname = "corvanta";
    for (const auto &line : lines)
        if (const auto name = StartsWith(line, "a=ssrc:") ? SsrcAttribute(line, "cname") : std::string(); !name.empty()) {
            cname = name;
            break;
        }
    std::string msid;
    size_t videoEnd = 0;
    for (const auto &line : lines) {
        if (StartsWith(line, "m=")) {
            if (inVideo)
                videoEnd = out.size();
            // Only the first video section is amended; a later one is copied with its SSRCs
            // untouched.
            inVideo = !amended && StartsWith(line, "m=video");
            amended = amended || inVideo;
        }
        if (inVideo && (StartsWith(line, "a=ssrc:") || StartsWith(line, "a=ssrc-group:"))) {
            if (const auto name = SsrcAttribute(line, "cname"); !name.empty())
                cname = name;
            if (const auto stream = SsrcAttribute(line, "msid"); !stream.empty())
                msid = stream;
            continue;
        }
        out.push_back(line);
    }
    if (!amended)
        return sdp;
    if (inVideo)
        videoEnd = out.size();

    std::vector<std::string> added;
    std::string group = "a=ssrc-group:SIM";
    for (const uint32_t ssrc : layers.ssrcs)
        group += " " + std::to_string(ssrc);
    added.push_back(group);
    // Layers and repairs are paired by index, so with lists of unequal length the repair SSRCs are
    // left out entirely.
    const bool repaired = layers.repairSsrcs.size() == layers.ssrcs.size();
    for (size_t i = 0; repaired && i < layers.ssrcs.size(); ++i)
        added.push_back("a=ssrc-group:FID " + std::to_string(layers.ssrcs[i]) + " " +
                        std::to_string(layers.repairSsrcs[i]));
    const auto describe = [&](uint32_t ssrc) {
        added.push_back("a=ssrc:" + std::to_string(ssrc) + " cname:" + cname);
        if (!msid.empty())
            added.push_back("a=ssrc:" + std::to_string(ssrc) + " msid:" + msid);
    };
    for (size_t i = 0; i < layers.ssrcs.size(); ++i) {
        describe(layers.ssrcs[i]);
        if (repaired)
            describe(layers.repairSsrcs[i]);
    }
    // An SDP attribute belongs to the m-line above it, so these lines must land before the next
    // one.
    out.insert(out.begin() + static_cast<std::ptrdiff_t>(videoEnd), added.begin(), added.end());

    std::string text;
    for (const auto &line : out)
        text += line + "\r\n";
    return text;
}

} // namespace Corvanta::Janus
