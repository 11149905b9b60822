#pragma once

namespace Corvanta::Demo {

// While withheld, the service has not issued the token that local captures of sidecar streams carry.
void WithholdLibrarySidecarToken(bool withheld);

} // namespace Corvanta::Demo
