#pragma once

#include "Backend/ServiceBackend.h"

#include <optional>
#include <string>

// Special invites of the demo data: "invites": [{"id", "roomId", "state" ("valid", "used", "expired"),
// "expiration"}]. An invite is used once: accepting it makes the user a member of its room.
namespace Corvanta::Demo::Invites {

// A used invite, one the data does not hold or one for another room is not valid; an expired one is,
// until it is accepted.
Backend::ValidatedSpecialInviteEntity Validate(const std::string &roomId, const std::string &inviteId);
// Only a valid invite that has not expired is accepted. Throws the service's "not logged in" (401)
// without an account.
Backend::AcceptedSpecialInviteEntity Accept(const std::string &roomId, const std::string &inviteId,
                                            const std::optional<Backend::AccountInfoEntity> &account);

} // namespace Corvanta::Demo::Invites
