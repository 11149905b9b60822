#pragma once

#include "Corvanta/StreamMediaParameters.h"
#include "Corvanta/StreamSettings.h"

#include <optional>
#include <string>

namespace Corvanta {

// A local file or a URL; the bookmark keeps access to a file chosen in a sandboxed dialog.
struct FileLocation {
    std::string path;
    std::string bookmark;

    // Records in the bookmark how to find the chosen local file again (here its canonical path;
    // empty when the file is gone).
    void Bookmark();
};

struct FileStreamParameters {
    // 1: the location is opened as a URL, which also covers local paths.
    int32_t isUrl = 1;
    FileLocation location;
    std::string streamName;
    std::optional<std::string> startPosition;
    bool threadloomScaling = true;
    bool loop = false;
    int32_t playbackControlPrivileges = 0;
    StreamMediaParameters media;
};

// The name an unnamed file stream goes by: a URL's last path segment, a local path's file name.
std::string FileLocationName(const std::string &path, bool isUrl);

class FileStreamSettings : public StreamSettings {
public:
    explicit FileStreamSettings(const FileStreamParameters &parameters) : parameters(parameters) {}
    const FileStreamParameters &GetParameters() const { return parameters; }

    StreamType GetStreamType() const override { return StreamType::File; }
    const StreamMediaParameters &GetMediaParameters() const override { return parameters.media; }
    std::shared_ptr<StreamSettings> Clone() const override { return std::make_shared<FileStreamSettings>(*this); }

private:
    FileStreamParameters parameters;
};

} // namespace Corvanta
