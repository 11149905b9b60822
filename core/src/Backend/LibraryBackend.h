#pragma once

#include "Corvanta/Backend/AccountInfoEntity.h"
#include "Corvanta/Backend/AuthenticationProvider.h"
#include "Corvanta/Backend/DAMEntities.h"
#include "Corvanta/DAMIntegrationType.h"

#include <QByteArray>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Corvanta {
struct VideoFileMetadata;
}

namespace Corvanta::Backend {

// The asset-library side of the back end that the service classes call: the user's libraries and
// the sidecars that play library files into rooms. The installed service back end provides it.
class LibraryBackend {
public:
    virtual ~LibraryBackend() = default;

    // The asset libraries of the signed-in user (none signed in: refused).
    virtual DAMAccountInfoEntity GetLibraryAccountInfo(const std::optional<AccountInfoEntity> &account) = 0;
    virtual std::vector<DAMProjectEntity> GetDAMProjects(DAMIntegrationType type) = 0;
    virtual std::pair<DAMFolderEntity, DAMPageEntity> GetDAMFolder(DAMIntegrationType type, const std::string &folderId,
                                                                   const PageSettings &page) = 0;
    virtual std::pair<std::vector<DAMItemEntity>, DAMPageEntity> FilterDAMFiles(DAMIntegrationType type,
                                                                                const std::string &text,
                                                                                const PageSettings &page) = 0;
    virtual QByteArray GetDAMImageData(DAMIntegrationType type, const std::string &id) = 0;
    virtual std::string GetDAMAuthorizationURL(DAMIntegrationType type) = 0;
    virtual void DAMSignOut(DAMIntegrationType type) = 0;

    // A sidecar of the room plays the library file of that library; the sidecar stream's id.
    virtual std::string StartLibrarySidecarStreamOfType(const std::string &roomId, const std::string &fileId,
                                                        DAMIntegrationType type) = 0;
    // Pauses or resumes a sidecar's playback; false when it has no such stream. Throws when the service refuses.
    virtual bool SetLibrarySidecarPaused(const std::string &id, bool paused) = 0;
    // The library's record of the file that a sidecar stream plays.
    virtual DAMItemEntity GetLibrarySidecarFileInfo(const std::string &id) const = 0;
    // The token that a local capture of the room's sidecar streams carries; none until the service issued one.
    virtual std::optional<AuthToken> GetLibrarySidecarToken(const std::string &roomId) const = 0;
    // What a library file's address holds; empty when it names no file of the library.
    virtual std::optional<VideoFileMetadata> ReadLibraryFileMetadata(const std::string &url) = 0;
};

// The installed back end's library side.
LibraryBackend &GetLibraryBackend();

} // namespace Corvanta::Backend
