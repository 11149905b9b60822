#include "Demo/DemoUpdateBackend.h"

#include "Demo/DemoService.h"
#include "Demo/ReleaseNotesPage.h"

namespace Corvanta::Demo {

DemoUpdateBackend &DemoUpdateBackend::Instance()
{
    // Never destroyed: the core's threads may still ask it while the program exits.
    static auto *backend = new DemoUpdateBackend;
    return *backend;
}

std::optional<std::string> DemoUpdateBackend::GetAnnouncedVersion()
{
    const auto update = DemoService::Instance().Section("update");
    const auto version = update.is_object() ? update.find("latestVersion") : update.end();
    if (!update.is_object() || version == update.end() || !version->is_string())
        return std::nullopt;
    return version->get<std::string>();
}

std::optional<std::string> DemoUpdateBackend::FetchLatestVersion()
{
    DemoService::Instance().Answer("UpdateController.CheckForUpdate");
    return GetAnnouncedVersion();
}

std::string DemoUpdateBackend::GetReleaseNotesUrl(const std::string &version)
{
    return ReleaseNotesPage::Url(version);
}

} // namespace Corvanta::Demo
