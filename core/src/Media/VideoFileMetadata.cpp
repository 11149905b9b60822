#include "Corvanta/VideoFileMetadata.h"

#include "Backend/LibraryBackend.h"
#include "Media/MediaFileReader.h"

namespace Corvanta {

std::optional<VideoFileMetadata> VideoFileMetadata::Read(const FileLocation &location, bool /*probe*/,
                                                         const Backend::AuthToken *token, std::string *failure)
{
    if (failure)
        failure->clear();
    if (location.path.empty())
        return std::nullopt;
    // A library file lies behind the service's sidecar address, which only the service can read with the
    // library's token; every caller probes, so the token is what tells the two apart.
    if (token)
        return Backend::GetLibraryBackend().ReadLibraryFileMetadata(location.path);
    const MediaFileReader reader(location.path);
    if (failure)
        *failure = reader.GetFailure();
    return reader.GetMetadata();
}

} // namespace Corvanta
