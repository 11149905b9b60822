#pragma once

#include <optional>
#include <string>

namespace Corvanta::Backend {

// What the service says of the client's versions.
class UpdateBackend {
public:
    virtual ~UpdateBackend() = default;

    // The newest client version: as last announced, or asked for now.
    virtual std::optional<std::string> GetAnnouncedVersion() = 0;
    virtual std::optional<std::string> FetchLatestVersion() = 0;
    // Where the release notes of a version lie when no update feed names them; empty when nowhere.
    virtual std::string GetReleaseNotesUrl(const std::string &version) = 0;
};

UpdateBackend &GetUpdateBackend();

} // namespace Corvanta::Backend
