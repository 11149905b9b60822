#pragma once

namespace Corvanta::Demo {

// While withheld, the service has not issued the token that local captures of sidecar streams carry.
void WithholdLibrarySidecarToken(bool withheld);
// The sidecars play for this client's visit of a room only: its end removes them, so that the next
// visit, of a person or of a test, finds none left running.
void EndLibrarySidecars();

} // namespace Corvanta::Demo
