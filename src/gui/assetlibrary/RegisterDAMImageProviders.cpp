#include "RegisterDAMImageProviders.h"

#include "DAMImageProvider.h"
#include "DAMIntegrationService.h"

#include <QQmlEngine>

namespace Corvanta {

void RegisterDAMImageProviders(QQmlEngine *engine, const std::vector<std::shared_ptr<DAMIntegrationService>> &services)
{
    if (!engine)
        return;
    for (const auto &service : services) {
        DAMImageProvider *provider = service ? service->GetImageProvider() : nullptr;
        if (!provider || engine->imageProvider(provider->GetProviderId()) == provider)
            continue;
        if (engine->imageProvider(provider->GetProviderId()))
            engine->removeImageProvider(provider->GetProviderId());
        engine->addImageProvider(provider->GetProviderId(), service->HandOverImageProvider());
    }
}

} // namespace Corvanta
