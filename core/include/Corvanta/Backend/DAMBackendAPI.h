#pragma once

#include "Corvanta/Backend/DAMEntities.h"

#include <QByteArray>
#include <QFuture>

#include <string>
#include <utility>
#include <vector>

// The service's web API for the signed-in user's asset libraries. A connection the provider no longer
// accepts fails with internal error 5001 (Backend/InternalError.h).
namespace Corvanta::Backend::DAMBackendAPI {

QFuture<DAMAccountInfoEntity> GetAccountInfo();
QFuture<std::vector<DAMProjectEntity>> GetDAMProjects(DAMIntegrationType type);
QFuture<std::pair<DAMFolderEntity, DAMPageEntity>> GetDAMFolder(DAMIntegrationType type, const std::string &folderId,
                                                                PageSettings page);
QFuture<std::pair<std::vector<DAMItemEntity>, DAMPageEntity>> FilterDAMFiles(DAMIntegrationType type,
                                                                             const std::string &text,
                                                                             PageSettings page);
// The bytes of a file's thumbnail image.
QFuture<QByteArray> GetDAMImageData(DAMIntegrationType type, const std::string &id);
// Where the user lets the provider connect the library to the account.
QFuture<std::string> GetDAMAuthorizationURL(DAMIntegrationType type);
QFuture<void> DAMSignOut(DAMIntegrationType type);

} // namespace Corvanta::Backend::DAMBackendAPI
