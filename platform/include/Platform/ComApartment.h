#pragma once

namespace Platform {

// Prepares the calling thread for the platform's component services. Returns 0 on success, else
// the platform's error code. Linux needs nothing.
long InitializeComApartment();

} // namespace Platform
