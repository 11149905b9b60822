#include "Corvanta/Backend/AlertsService.h"

#include "Backend/ServiceBackend.h"
#include "Corvanta/Async.h"
#include "Corvanta/Backend/AccountService.h"
#include "Corvanta/Exceptions.h"
#include "Corvanta/Logger.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>

namespace Corvanta::Backend {
namespace {

constexpr const char *AlertsServiceCategory = "Alerts";
constexpr int FetchIntervalMs = 60 * 1000;

} // namespace

AlertsService::~AlertsService() = default;

namespace {

std::string SignedInUserId()
{
    const auto account = AccountService::Instance()->GetAccountInfo();
    return account ? account->userId : std::string();
}

} // namespace

void AlertsService::StartAlertsFetching()
{
    fetching = true;
    if (!followingAccount) {
        followingAccount = true;
        // Another account's alerts are not shown for a moment: the list empties when the account changes.
        QObject::connect(AccountService::Instance().get(), &AccountService::AccountInfoChanged, this,
                         [this](const std::optional<AccountInfoEntity> &account) {
                             const std::string userId = account ? account->userId : std::string();
                             {
                                 std::lock_guard lock(mutex);
                                 if (userId == alertsOwner)
                                     return;
                                 alertsOwner = userId;
                                 alerts.clear();
                             }
                             emit AlertsUpdated({});
                             if (fetching)
                                 Fetch();
                         });
    }
    LOG(Logger::Debug, AlertsServiceCategory, "Alerts fetching started");
    if (!timer) {
        // Goes with the application, should nobody stop the fetching.
        timer = new QTimer(QCoreApplication::instance());
        timer->setInterval(FetchIntervalMs);
        QObject::connect(timer.data(), &QTimer::timeout, timer.data(), [this] { Fetch(); });
    }
    timer->start();
    Fetch();
}

void AlertsService::StopAlertsFetching()
{
    fetching = false;
    LOG(Logger::Debug, AlertsServiceCategory, "Alerts fetching stopped");
    delete timer.data();
}

AlertList AlertsService::GetAvailableAlerts() const
{
    std::lock_guard lock(mutex);
    return alerts;
}

int AlertsService::GetActiveAlertsCount() const
{
    std::lock_guard lock(mutex);
    return static_cast<int>(std::count_if(alerts.begin(), alerts.end(), [](const auto &alert) { return !alert.second; }));
}

QFuture<AlertList> AlertsService::DismissAlert(const std::string &alertId)
{
    const auto account = AccountService::Instance()->GetAccountInfo();
    return Async::Run([alertId, account] {
        auto &backend = GetServiceBackend();
        backend.MarkAlertRead(account, alertId);
        return backend.GetAlerts(account);
    }).then([weak = weak_from_this(), owner = account ? account->userId : std::string()](const AlertList &updated) {
        if (const auto self = weak.lock())
            self->Store(updated, owner);
        return updated;
    });
}

void AlertsService::Fetch()
{
    emit LoadingChanged(true);
    const std::weak_ptr<AlertsService> weak = weak_from_this();
    const auto account = AccountService::Instance()->GetAccountInfo();
    Async::Run([account] { return GetServiceBackend().GetAlerts(account); })
        .then([weak, owner = account ? account->userId : std::string()](const AlertList &fetched) {
            if (const auto self = weak.lock()) {
                self->Store(fetched, owner);
                emit self->LoadingChanged(false);
            }
        })
        .onFailed([weak](const Exception &exception) {
            LOG(Logger::Error, AlertsServiceCategory, "Error fetching alerts: %s", exception.GetDescription().c_str());
            if (const auto self = weak.lock())
                emit self->LoadingChanged(false);
        })
        .onFailed([weak] {
            if (const auto self = weak.lock())
                emit self->LoadingChanged(false);
        });
}

void AlertsService::Store(const AlertList &updated, const std::string &owner)
{
    // An answer for the account signed in before is not this account's.
    if (owner != SignedInUserId())
        return;
    {
        std::lock_guard lock(mutex);
        alerts = updated;
        alertsOwner = owner;
    }
    emit AlertsUpdated(updated);
}

} // namespace Corvanta::Backend
