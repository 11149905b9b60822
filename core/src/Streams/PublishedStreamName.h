#pragma once

#include <string>

namespace Corvanta {

class StreamSettings;

// The name a stream this client publishes goes by: on its own tile and, where the room carries names,
// for the other members. A file or URL is called by the name its settings give it, else by the
// file's name; a shared screen or window by its owner's ("Ada's screen"); a device, capture card,
// network or editing-application source by the source's own name. A source that has no name here
// goes by the display text of its kind.
std::string PublishedStreamName(const StreamSettings &settings, const std::string &ownerDisplayName);

} // namespace Corvanta
