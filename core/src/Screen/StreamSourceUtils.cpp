#include "Corvanta/StreamSourceUtils.h"

#include "Corvanta/Async.h"
#include "Corvanta/XScreenCapture.h"

namespace Corvanta::StreamSourceUtils {

QFuture<std::vector<std::pair<int32_t, std::string>>> GetAvailableScreenshareSources(ScreenshareSource source)
{
    return Async::Run([source] {
        std::vector<std::pair<int32_t, std::string>> sources;
        // Windows are offered by the graphical client's own picker; this list names screens only.
        if (source == ScreenshareSource::Screens)
            for (const auto &screen : XScreenCapture::ListScreens())
                sources.emplace_back(screen.id, screen.name);
        return sources;
    });
}

} // namespace Corvanta::StreamSourceUtils
