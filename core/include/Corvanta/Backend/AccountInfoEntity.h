#pragma once

#include <string>

namespace Corvanta::Backend {

// The signed-in user's account as the back end describes it.
struct AccountInfoEntity {
    std::string userId;
    std::string email;
    std::string displayName;
    bool isMfaVerified = false;
    bool isGuest = false;
    bool isSso = false;
    bool isOkta = false;
};

} // namespace Corvanta::Backend
