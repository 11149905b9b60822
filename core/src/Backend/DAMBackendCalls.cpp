/*
 * Turns the blocking calls of the library backend into futures, so that callers do not wait for
 * the answer. Each function passes its arguments to one backend request inside Async::Run and adds
 * no logic of its own.
 */
#include "Corvanta/Backend/DAMBackendAPI.h"

#include "Backend/LibraryBackend.h"
#include "Corvanta/Async.h"
#include "Corvanta/Backend/AccountService.h"

namespace Corvanta::Backend::DAMBackendAPI {

QFuture<DAMAccountInfoEntity> GetAccountInfo()
{
    // The account is looked up when the request runs, not when it is made.
    return Async::Run([] { return GetLibraryBackend().GetLibraryAccountInfo(AccountService::Instance()->GetAccountInfo()); });
}

QFuture<std::vector<DAMProjectEntity>> GetDAMProjects(DAMIntegrationType type)
{
    return Async::Run([type] { return GetLibraryBackend().GetDAMProjects(type); });
}

QFuture<std::pair<DAMFolderEntity, DAMPageEntity>> GetDAMFolder(DAMIntegrationType type, const std::string &folderId,
                                                                PageSettings page)
{
    // The folder's id is captured as a copy, because the caller's string may be gone before the
    // request runs.
    return Async::Run([type, folderId, page] { return GetLibraryBackend().GetDAMFolder(type, folderId, page); });
}

QFuture<std::pair<std::vector<DAMItemEntity>, DAMPageEntity>> FilterDAMFiles(DAMIntegrationType type,
                                                                             const std::string &text, PageSettings page)
{
    return Async::Run([type, text, page] { return GetLibraryBackend().FilterDAMFiles(type, text, page); });
}

QFuture<QByteArray> GetDAMImageData(DAMIntegrationType type, const std::string &id)
{
    return Async::Run([type, id] { return GetLibraryBackend().GetDAMImageData(type, id); });
}

QFuture<std::string> GetDAMAuthorizationURL(DAMIntegrationType type)
{
    return Async::Run([type] { return GetLibraryBackend().GetDAMAuthorizationURL(type); });
}

QFuture<void> DAMSignOut(DAMIntegrationType type)
{
    // Returns no value: the future only tells that the request has ended or failed.
    return Async::Run([type] { GetLibraryBackend().DAMSignOut(type); });
}

} // namespace Corvanta::Backend::DAMBackendAPI
