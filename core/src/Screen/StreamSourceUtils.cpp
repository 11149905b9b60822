/*
 * Lists the windows or screens that can be shared as pairs of id and name, with the X queries made
 * inside a task given to Async::Run and the result delivered through the future.
 */
#include "Corvanta/StreamSourceUtils.h"

#include "Corvanta/Async.h"
#include "Corvanta/XScreenCapture.h"

namespace Corvanta::StreamSourceUtils {

QFuture<std::vector<std::pair<int32_t, std::string>>> GetAvailableScreenshareSources(ScreenshareSource source)
{
    return Async::Run([source] {
        std::vector<std::pair<int32_t, std::string>> sources;
        const auto listed = source == ScreenshareSource::Windows ? XScreenCapture::ListWindows()
                                                                  : XScreenCapture::ListScreens();
        for (const auto &entry : listed)
            sources.emplace_back(entry.id, entry.name);
        return sources;
    });
}

} // namespace Corvanta::StreamSourceUtils
