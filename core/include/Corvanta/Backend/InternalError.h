#pragma once

namespace Corvanta::Backend {

class Exception;

// The service's numeric error code of a failure (5001: the asset-library account can no longer be
// used); 0 when its code is not a number.
int GetInternalError(const Exception &exception);

} // namespace Corvanta::Backend
