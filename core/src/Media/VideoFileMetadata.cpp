#include "Corvanta/VideoFileMetadata.h"

#include "Media/MediaFileReader.h"

namespace Corvanta {

std::optional<VideoFileMetadata> VideoFileMetadata::Read(const FileLocation &location, bool /*fromLibrary*/,
                                                         const Backend::AuthToken * /*token*/)
{
    if (location.path.empty())
        return std::nullopt;
    return MediaFileReader(location.path).GetMetadata();
}

} // namespace Corvanta
