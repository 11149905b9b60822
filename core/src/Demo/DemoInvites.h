#pragma once

#include "Backend/ServiceBackend.h"

#include <optional>
#include <string>

// Special invites of the demo data: "invites": [{"id", "roomId", "state" ("valid", "used", "expired"),
// "expiration"}]. An invite is used once: accepting it makes the user a member of its room. A single-use
// link the client generated is "pending" until it is activated.
namespace Corvanta::Demo::Invites {

// A used invite, one the data does not hold or one for another room is not valid; an expired one is,
// until it is accepted.
Backend::ValidatedSpecialInviteEntity Validate(const std::string &roomId, const std::string &inviteId);
// Only a valid invite that has not expired is accepted. Throws the service's "not logged in" (401)
// without an account.
Backend::AcceptedSpecialInviteEntity Accept(const std::string &roomId, const std::string &inviteId,
                                            const std::optional<Backend::AccountInfoEntity> &account);

// A new pending invite of the room: "inv-" and ten random letters and digits.
std::string AddPending(const std::string &roomId);
// The room's pending invite becomes valid for `seconds` from now; false when there is no such one.
bool Activate(const std::string &roomId, const std::string &inviteId, int seconds);

} // namespace Corvanta::Demo::Invites
