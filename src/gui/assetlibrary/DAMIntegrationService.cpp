#include "DAMIntegrationService.h"

#include <Corvanta/Async.h>

namespace Corvanta {

DAMIntegrationService::DAMIntegrationService(int integrationType) : integrationType(integrationType) {}

DAMIntegrationService::~DAMIntegrationService() = default;

QFuture<void> DAMIntegrationService::UpdateAccountInfo()
{
    ++accountInfoUpdates;
    return Async::MakeReadyFuture();
}

} // namespace Corvanta
