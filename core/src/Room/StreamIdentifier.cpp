/*
 * Converts stream identifiers to and from text of the form type:owner:core, with the type as a
 * number.
 */
#include "Corvanta/StreamIdentifier.h"

#include <charconv>

namespace Corvanta {

StreamIdentifier::StreamIdentifier(StreamType type, std::string ownerId, std::string coreId)
    : type(type), ownerId(std::move(ownerId)), coreId(std::move(coreId))
{
}

StreamIdentifier::StreamIdentifier(const std::string &text, bool /*parse*/)
{
    const auto first = text.find(':');
    const auto second = first == std::string::npos ? std::string::npos : text.find(':', first + 1);
    int code = -1;
    if (second != std::string::npos) {
        const auto result = std::from_chars(text.data(), text.data() + first, code);
        // The whole first part must be a number, so "1x:a:b" is not accepted.
        if (result.ec != std::errc() || result.ptr != text.data() + first)
            code = -1;
    }
    // Text that does not fit is kept whole as coreId, leaving type and owner at their defaults.
    if (code < 0 || code > static_cast<int>(StreamType::WHIP)) {
        coreId = text;
        return;
    }
    type = static_cast<StreamType>(code);
    ownerId = text.substr(first + 1, second - first - 1);
    // Further colons stay in coreId: "0:ann:cam:2" gives "cam:2".
    coreId = text.substr(second + 1);
}

std::string StreamIdentifier::ToString(bool /*full*/) const
{
    return std::to_string(static_cast<int>(type)) + ':' + ownerId + ':' + coreId;
}

} // namespace Corvanta
