/*
 * Rewrites the direction lines of SDP text in both directions of one negotiation. An offer and its
 * answer each go through the same path: the text is split at its media lines, the chosen media
 * parts have one exact line replaced, and the lines are joined again. The two calls share the set
 * of mids found inactive in the offer, so an answer must be passed through after its own offer and
 * before the next one.
 */
#include "Janus/IdleLines.h"

#include <functional>
#include <vector>

namespace Corvanta::Janus {
namespace {

// An SDP text split into its session part and one part per media line, each a list of lines without
// their ends.
struct Sections {
    std::vector<std::vector<std::string>> parts;
    const char *end = "\r\n";
};

Sections Split(const std::string &sdp)
{
    // The session part exists from the start, even for empty text, so media parts begin at index
    // 1.
    Sections sections;
    sections.parts.emplace_back();
    if (sdp.find("\r\n") == std::string::npos)
        sections.end = "\n";
    size_t at = 0;
    while (at < sdp.size()) {
        size_t next = sdp.find('\n', at);
        if (next == std::string::npos)
            next = sdp.size();
        std::string line = sdp.substr(at, next - at);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // An unterminated last line sets this past the end, which ends the loop.
        at = next + 1;
        if (line.rfind("m=", 0) == 0)
            sections.parts.emplace_back();
        sections.parts.back().push_back(std::move(line));
    }
    return sections;
}

std::string Join(const Sections &sections)
{
    std::string sdp;
    for (const auto &part : sections.parts)
        for (const auto &line : part) {
            sdp += line;
            sdp += sections.end;
        }
    return sdp;
}

std::string MidOf(const std::vector<std::string> &media)
{
    for (const auto &line : media)
        if (line.rfind("a=mid:", 0) == 0)
            return line.substr(6);
    return {};
}

// Relies on the media line being the first of its part, as the split leaves it; a data channel's
// "m=application" line does not count.
bool CarriesMedia(const std::vector<std::string> &media)
{
    return !media.empty() && (media.front().rfind("m=audio ", 0) == 0 || media.front().rfind("m=video ", 0) == 0);
}

// Each media line (not the session part) with `from` among its lines has it replaced by `to` where
// `chosen` says so.
std::string Redirect(const std::string &sdp, const std::string &from, const std::string &to,
                     const std::function<bool(const std::vector<std::string> &media)> &chosen)
{
    Sections sections = Split(sdp);
    for (size_t i = 1; i < sections.parts.size(); ++i) {
        auto &media = sections.parts[i];
        if (!chosen(media))
            continue;
        for (auto &line : media)
            if (line == from)
                line = to;
    }
    return Join(sections);
}

bool Has(const std::vector<std::string> &media, const std::string &line)
{
    for (const auto &known : media)
        if (known == line)
            return true;
    return false;
}

} // namespace

std::string IdleLines::Offered(const std::string &sdp)
{
    // Each offer describes every line anew, so a line active again must not stay remembered as
    // idle.
    idle.clear();
    return Redirect(sdp, "a=inactive", "a=sendonly", [this](const std::vector<std::string> &media) {
        // The mid is remembered only for a line that really is inactive, since the predicate is
        // asked about every media part.
        if (!CarriesMedia(media) || !Has(media, "a=inactive"))
            return false;
        idle.insert(MidOf(media));
        return true;
    });
}

std::string IdleLines::Answered(const std::string &sdp) const
{
    return Redirect(sdp, "a=recvonly", "a=inactive", [this](const std::vector<std::string> &media) {
        return CarriesMedia(media) && idle.count(MidOf(media)) > 0;
    });
}

} // namespace Corvanta::Janus
