#include "Backend/ServiceBackend.h"

// The one place that chooses the back end: this stand-in serves the process with its demo service.
#include "Demo/DemoBackend.h"

namespace Corvanta::Backend {

ServiceBackend &GetServiceBackend()
{
    return Demo::DemoBackend::Instance();
}

LibraryBackend &GetLibraryBackend()
{
    return Demo::DemoBackend::Instance();
}

} // namespace Corvanta::Backend
