#pragma once

#include <string>

// The product's name, version and source revision as the client shows and logs them.
namespace Version {

inline constexpr auto ProductName = "Corvanta Atelier";

const char *Number();
// Nine lower-case hexadecimal digits of the source revision; "000000000" outside a checkout.
const char *Revision();
// "<version> (<revision>)"
std::string NumberWithRevision();
// The release channel the build was made for ("release", "beta" …), chosen when the build is configured.
const char *Channel();

} // namespace Version
