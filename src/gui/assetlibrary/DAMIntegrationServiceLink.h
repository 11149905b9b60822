#pragma once

#include <functional>
#include <mutex>

namespace Corvanta {

class DAMIntegrationService;

// A reference to an integration service that outlives it: the thumbnail provider and the error
// watches call through it from their threads, and calls after the service has ended do nothing.
class DAMIntegrationServiceLink {
public:
    explicit DAMIntegrationServiceLink(DAMIntegrationService *service) : service(service) {}

    // Runs `work` with the service while it is alive; the service cannot end meanwhile. False when it has ended.
    bool WithService(const std::function<void(DAMIntegrationService &)> &work)
    {
        std::lock_guard lock(mutex);
        if (!service)
            return false;
        work(*service);
        return true;
    }
    void Clear()
    {
        std::lock_guard lock(mutex);
        service = nullptr;
    }

private:
    std::mutex mutex;
    DAMIntegrationService *service;
};

} // namespace Corvanta
