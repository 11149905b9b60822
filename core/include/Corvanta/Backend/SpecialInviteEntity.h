#pragma once

#include <string>

namespace Corvanta::Backend {

// The answer to accepting a special invite: the room it opens, and until when the invite held.
struct AcceptedSpecialInviteEntity {
    bool isAccepted = false;
    std::string roomHash;
    std::string expiration;
};

// The answer to checking a special invite before it is accepted.
struct ValidatedSpecialInviteEntity {
    bool isUsed = false;
    bool isValid = false;
};

} // namespace Corvanta::Backend
