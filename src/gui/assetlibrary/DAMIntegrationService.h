#pragma once

#include <QFuture>
#include <QObject>

#include <atomic>

namespace Corvanta {

class DAMImageProvider;

// The client's handle on the account of one asset-library provider: 0 Box, 1 Frame.io.
class DAMIntegrationService : public QObject {
    Q_OBJECT
public:
    explicit DAMIntegrationService(int integrationType);
    ~DAMIntegrationService() override;

    int GetIntegrationType() const { return integrationType; }
    // The provider's thumbnail source; none until the side panel needs thumbnails.
    DAMImageProvider *GetImageProvider() const { return nullptr; }
    // Refreshes the provider account after a sign-in link came back.
    QFuture<void> UpdateAccountInfo();
    int GetAccountInfoUpdates() const { return accountInfoUpdates; }

signals:
    void AccountStateChanged();

private:
    const int integrationType;
    std::atomic<int> accountInfoUpdates = 0;
};

} // namespace Corvanta
