#pragma once

#include "Corvanta/StreamType.h"

#include <string>

namespace Corvanta {

// The identity of one stream in a room: its kind, the user who owns it and the core's own id of the
// stream. Its text form "<type>:<owner>:<core id>" is the key every client uses for the stream; the
// owner holds no colon, the core id may.
class StreamIdentifier {
public:
    StreamIdentifier() = default;
    StreamIdentifier(StreamType type, std::string ownerId, std::string coreId);
    // Reads the text form; a text that is not one gives an identifier of type Content whose core id
    // is the whole text, so that every text still names exactly one identifier.
    StreamIdentifier(const std::string &text, bool parse);

    std::string ToString(bool full) const;
    StreamType GetStreamType() const { return type; }
    std::string GetOwnerID() const { return ownerId; }
    std::string GetCoreID() const { return coreId; }
    bool IsParticipant() const { return type == StreamType::Participant; }
    // A member who only watches: the engine names their placeholder stream "viewer…".
    bool IsViewOnly() const { return coreId.rfind("viewer", 0) == 0; }

    friend bool operator==(const StreamIdentifier &, const StreamIdentifier &) = default;

private:
    StreamType type = StreamType::Content;
    std::string ownerId;
    std::string coreId;
};

} // namespace Corvanta
