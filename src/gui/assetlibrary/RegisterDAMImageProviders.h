#pragma once

#include <memory>
#include <vector>

class QQmlEngine;

namespace Corvanta {

class DAMIntegrationService;

// Hands each service's thumbnail provider to the engine, which owns it from then on. A provider of an
// earlier room under the same id is replaced: its service has ended and could fetch nothing.
void RegisterDAMImageProviders(QQmlEngine *engine, const std::vector<std::shared_ptr<DAMIntegrationService>> &services);

} // namespace Corvanta
