#include "Corvanta/VideoFileMetadata.h"

#include "Backend/LibraryBackend.h"
#include "Media/MediaFileReader.h"

namespace Corvanta {

std::optional<VideoFileMetadata> VideoFileMetadata::Read(const FileLocation &location, bool fromLibrary,
                                                         const Backend::AuthToken * /*token*/)
{
    if (location.path.empty())
        return std::nullopt;
    // A library file lies behind the service's sidecar address, which only the service can read.
    if (fromLibrary)
        return Backend::GetLibraryBackend().ReadLibraryFileMetadata(location.path);
    return MediaFileReader(location.path).GetMetadata();
}

} // namespace Corvanta
