/*
 * Answers the client's questions about newer versions from the demo data's "update" section and
 * points to the release notes page.
 */
#include "Demo/DemoUpdateBackend.h"

#include "Demo/DemoService.h"
#include "Demo/ReleaseNotesPage.h"
#include "Json/JsonFields.h"

namespace Corvanta::Demo {

DemoUpdateBackend &DemoUpdateBackend::Instance()
{
    // Never destroyed: the core's threads may still ask it while the program exits.
    static auto *backend = new DemoUpdateBackend;
    return *backend;
}

std::optional<std::string> DemoUpdateBackend::GetAnnouncedVersion()
{
    return JsonOptionalString(DemoService::Instance().Section("update"), "latestVersion");
}

// Returns the same version as GetAnnouncedVersion, but passes through Answer first, as the
// explicit check for an update.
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
