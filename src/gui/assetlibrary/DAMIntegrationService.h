#pragma once

#include <Corvanta/Backend/DAMEntities.h>
#include <Corvanta/DAMIntegrationType.h>

#include <QByteArray>
#include <QFuture>
#include <QObject>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

template<typename T>
class CallbackLink;

namespace Corvanta {

class DAMImageProvider;

// One connected asset-library account, as the side panel shows it.
struct IntegrationAccount {
    std::string email;
    DAMIntegrationType type = DAMIntegrationType::Box;
};

// The client's handle on the account of one asset-library provider: its state, the browse calls
// (each carrying the provider's type) and the provider's thumbnail source. A refused connection
// (internal error 5001) turns the account unavailable. State changes happen on the service's
// thread; receivers of AccountStateChanged connect automatically.
class DAMIntegrationService : public QObject {
    Q_OBJECT
public:
    explicit DAMIntegrationService(DAMIntegrationType integrationType);
    ~DAMIntegrationService() override;

    Backend::IntegrationsAccountState GetAccountState() const;
    DAMIntegrationType GetIntegrationType() const { return integrationType; }
    // Made with the service, which owns it until the live room hands it to a QML engine.
    DAMImageProvider *GetImageProvider() const { return imageProvider; }
    // The engine that registers the provider owns it from now on.
    DAMImageProvider *HandOverImageProvider();
    // The e-mail the core recorded for this provider, whatever the state; none when it recorded none.
    std::optional<IntegrationAccount> GetIntegrationAccount() const;

    QFuture<std::string> GetAuthorizationURL();
    QFuture<std::vector<Backend::DAMProjectEntity>> GetProjects();
    QFuture<std::pair<Backend::DAMFolderEntity, Backend::DAMPageEntity>> GetFolder(Backend::PageSettings page,
                                                                                const std::string &folderId);
    QFuture<std::pair<std::vector<Backend::DAMItemEntity>, Backend::DAMPageEntity>> FilterFiles(Backend::PageSettings page,
                                                                                             const std::string &fileName);
    QFuture<QByteArray> GetImageData(const std::string &imageId);
    // Reads the connected accounts again, after the provider's sign-in link came back.
    QFuture<void> UpdateAccountInfo();
    QFuture<void> SignOut();

signals:
    void AccountStateChanged(Corvanta::Backend::IntegrationsAccountState state);

private:
    void SetAccountState(Backend::IntegrationsAccountState state, const std::string &account);
    template<typename T>
    void WatchIntegrationErrors(const QFuture<T> &future);

    std::atomic<Backend::IntegrationsAccountState> accountState = Backend::IntegrationsAccountState::FetchingInfo;
    const DAMIntegrationType integrationType;
    DAMImageProvider *imageProvider = nullptr;
    bool imageProviderHandedOver = false;
    // How callers on other threads reach the service, and find it gone once it has ended.
    std::shared_ptr<CallbackLink<DAMIntegrationService>> link;
};

} // namespace Corvanta
