#include "Corvanta/Backend/AuthWebDelegate.h"

namespace Corvanta::Backend {

AuthWebDelegate::AuthWebDelegate() = default;
AuthWebDelegate::~AuthWebDelegate() = default;

} // namespace Corvanta::Backend
