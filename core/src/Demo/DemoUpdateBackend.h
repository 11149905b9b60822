#pragma once

#include "Backend/UpdateBackend.h"

namespace Corvanta::Demo {

// The demo service's answers about the client's versions (DemoUpdateBackend.cpp).
class DemoUpdateBackend final : public Backend::UpdateBackend {
public:
    static DemoUpdateBackend &Instance();

    std::optional<std::string> GetAnnouncedVersion() override;
    std::optional<std::string> FetchLatestVersion() override;
    std::string GetReleaseNotesUrl(const std::string &version) override;

private:
    DemoUpdateBackend() = default;
};

} // namespace Corvanta::Demo
