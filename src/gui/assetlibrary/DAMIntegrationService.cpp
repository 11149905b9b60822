/*
 * Keeps the account state of one asset-library provider and passes browse calls on to the backend.
 * The constructor takes the first state from the recorded account; afterwards UpdateAccountInfo,
 * SignOut and failed browse calls change it, all through SetAccountState, which moves to the
 * service's thread, records the account and emits the change. Browse futures go back to the caller
 * unchanged while a watcher looks at the same future for the error that ends the connection. Code
 * that may run after the service has ended, such as the thumbnail fetch, reaches it through the
 * shared link.
 */
#include "DAMIntegrationService.h"

#include "DAMImageProvider.h"
#include "utils/CallbackLink.h"
#include "utils/ThreadHandOff.h"

#include <Corvanta/Async.h>
#include <Corvanta/Backend/DAMBackendAPI.h>
#include <Corvanta/Backend/InternalError.h>
#include <Corvanta/Backend/DAMAuthenticationProvider.h>
#include <Corvanta/Exceptions.h>

#include <QFutureWatcher>
#include <QPointer>
#include <QThread>

namespace Corvanta {
namespace {

// The provider no longer accepts the account's connection.
constexpr int DAMIntegrationAccountUnusable = 5001;

} // namespace

DAMIntegrationService::DAMIntegrationService(DAMIntegrationType integrationType)
    : integrationType(integrationType), link(std::make_shared<CallbackLink<DAMIntegrationService>>(this))
{
    // The function holds the link and not `this`: once handed over, the provider may outlive the
    // service, and a request made then gets a failed future instead of reaching a destroyed
    // object.
    imageProvider = new DAMImageProvider(QString::fromStdString(GetImageProviderId(integrationType)),
                                         [link = link](std::string imageId) {
                                             QFuture<QByteArray> data;
                                             const bool alive = link->With([&](DAMIntegrationService &service) {
                                                 data = service.GetImageData(imageId);
                                             });
                                             if (!alive)
                                                 return Async::MakeFailedFuture<QByteArray>(
                                                     Backend::Exception("The asset library was closed", ""));
                                             return data;
                                         });
    // Pictures cached by an earlier service for this provider are dropped, so each new service
    // starts with an empty cache.
    imageProvider->ClearCache();
    const std::string account = Backend::DAMAuthenticationProvider::GetIntegrationAccount(integrationType);
    // The state starts as FetchingInfo, so this counts as a change and is announced before anyone
    // can have connected to this object; later users read it with GetAccountState.
    SetAccountState(account.empty() ? Backend::IntegrationsAccountState::Unavailable
                                    : Backend::IntegrationsAccountState::LoggedIn,
                    account);
}

DAMIntegrationService::~DAMIntegrationService()
{
    // Waits for a thumbnail request that is entering the service right now.
    link->Clear();
    // After the hand-over the engine owns the provider, and deleting it here as well would free it
    // twice.
    if (!imageProviderHandedOver)
        delete imageProvider;
}

DAMImageProvider *DAMIntegrationService::HandOverImageProvider()
{
    imageProviderHandedOver = true;
    return imageProvider;
}

Backend::IntegrationsAccountState DAMIntegrationService::GetAccountState() const
{
    return accountState;
}

std::optional<IntegrationAccount> DAMIntegrationService::GetIntegrationAccount() const
{
    const std::string email = Backend::DAMAuthenticationProvider::GetIntegrationAccount(integrationType);
    if (email.empty())
        return std::nullopt;
    return IntegrationAccount{email, integrationType};
}

// Every change is made and announced on the service's own thread, one after the other.
void DAMIntegrationService::SetAccountState(Backend::IntegrationsAccountState state, const std::string &account)
{
    if (QThread::currentThread() != thread()) {
        RunOnThreadOf(this, [this, state, account] { SetAccountState(state, account); });
        return;
    }
    // A repeated state is neither announced nor recorded, even when the account differs;
    // UpdateAccountInfo gets round this by passing through FetchingInfo.
    if (state == accountState)
        return;
    accountState = state;
    // FetchingInfo is a passing state that comes with an empty account; recording it would wipe
    // the e-mail GetIntegrationAccount reads.
    if (state != Backend::IntegrationsAccountState::FetchingInfo)
        Backend::DAMAuthenticationProvider::SetIntegrationConnected(integrationType, account);
    emit AccountStateChanged(state);
}

template<typename T>
void DAMIntegrationService::WatchIntegrationErrors(const QFuture<T> &future)
{
    // The service's child: a watcher whose deferred deletion never ran (the program ended first) goes
    // with the service instead of holding the answer until exit. It goes only once it saw the end: a failed
    // call reports "cancelled" and "finished" apart, and a watcher deleted on the first lost the failure.
    auto *watcher = new QFutureWatcher<T>(this);
    QPointer<QFutureWatcher<T>> guarded(watcher);
    connect(
        watcher, &QFutureWatcher<T>::finished, watcher,
        [link = link, guarded] {
            if (!guarded)
                return;
            auto watched = guarded->future();
            // A future that failed also reports itself as cancelled. Waiting on it rethrows the
            // stored exception, while one that was merely cancelled throws nothing and leaves the
            // account as it is.
            if (watched.isCanceled()) {
                try {
                    watched.waitForFinished();
                } catch (const Backend::Exception &exception) {
                    if (Backend::GetInternalError(exception) == DAMIntegrationAccountUnusable)
                        link->With([](DAMIntegrationService &service) {
                            service.SetAccountState(Backend::IntegrationsAccountState::Unavailable, {});
                        });
                } catch (...) {
                }
            }
            // The watcher is still emitting its signal here, so it can go only later, from its
            // event loop.
            guarded->deleteLater();
        },
        Qt::DirectConnection);
    // Set after connecting, so that the end of a future that has already finished is not missed.
    watcher->setFuture(future);
}

QFuture<std::string> DAMIntegrationService::GetAuthorizationURL()
{
    return Backend::DAMBackendAPI::GetDAMAuthorizationURL(integrationType);
}

QFuture<std::vector<Backend::DAMProjectEntity>> DAMIntegrationService::GetProjects()
{
    // The caller and the watcher share this future: the caller still sees the failure that turns
    // the account unavailable.
    auto future = Backend::DAMBackendAPI::GetDAMProjects(integrationType);
    WatchIntegrationErrors(future);
    return future;
}

QFuture<std::pair<Backend::DAMFolderEntity, Backend::DAMPageEntity>>
DAMIntegrationService::GetFolder(Backend::PageSettings page, const std::string &folderId)
{
    auto future = Backend::DAMBackendAPI::GetDAMFolder(integrationType, folderId, page);
    WatchIntegrationErrors(future);
    return future;
}

QFuture<std::pair<std::vector<Backend::DAMItemEntity>, Backend::DAMPageEntity>>
DAMIntegrationService::FilterFiles(Backend::PageSettings page, const std::string &fileName)
{
    auto future = Backend::DAMBackendAPI::FilterDAMFiles(integrationType, fileName, page);
    WatchIntegrationErrors(future);
    return future;
}

QFuture<QByteArray> DAMIntegrationService::GetImageData(const std::string &imageId)
{
    auto future = Backend::DAMBackendAPI::GetDAMImageData(integrationType, imageId);
    WatchIntegrationErrors(future);
    return future;
}

// The continuations run on the service's thread and end with the service.
QFuture<void> DAMIntegrationService::UpdateAccountInfo()
{
    // Passing through FetchingInfo makes the answer a change even for an account that was and
    // stays LoggedIn, so its e-mail is recorded again.
    SetAccountState(Backend::IntegrationsAccountState::FetchingInfo, {});
    return ThenOnThreadOf(this, Backend::DAMBackendAPI::GetAccountInfo(),
                          [this](const Backend::DAMAccountInfoEntity &info) {
                              for (const auto &integration : info.integrations)
                                  if (integration.type == integrationType) {
                                      SetAccountState(Backend::IntegrationsAccountState::LoggedIn, integration.email);
                                      return;
                                  }
                              // The answer lists accounts of several types; with only a Box entry,
                              // a FrameIO service ends here.
                              SetAccountState(Backend::IntegrationsAccountState::Unavailable, {});
                          })
        .onFailed(this, [this](const Backend::Exception &) {
            // A failed request counts as no account. As the failure is handled here, the returned
            // future ends without that exception.
            SetAccountState(Backend::IntegrationsAccountState::Unavailable, {});
        });
}

QFuture<void> DAMIntegrationService::SignOut()
{
    // The state changes in the continuation, so the account stays as it was while the request is
    // under way.
    return ThenOnThreadOf(this, Backend::DAMBackendAPI::DAMSignOut(integrationType),
                          [this] { SetAccountState(Backend::IntegrationsAccountState::Unavailable, {}); });
}

} // namespace Corvanta
