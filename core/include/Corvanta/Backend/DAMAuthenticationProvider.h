#pragma once

#include "Corvanta/DAMIntegrationType.h"

#include <string>

// The asset-library account recorded for each provider in this process: the e-mail of the connected
// account, "" for none. Any thread may call.
namespace Corvanta::Backend::DAMAuthenticationProvider {

std::string GetIntegrationAccount(DAMIntegrationType type);
void SetIntegrationConnected(DAMIntegrationType type, const std::string &account);

} // namespace Corvanta::Backend::DAMAuthenticationProvider
