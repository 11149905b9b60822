#pragma once

#include <string>

namespace Corvanta::Configuration {

// The settings' fall-backs that only the back end knows, defined where the back end is installed.

// The support chat's page where the settings name none.
std::string BackendSupportChatURL();

} // namespace Corvanta::Configuration
