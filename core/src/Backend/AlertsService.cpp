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

void AlertsService::StartAlertsFetching()
{
    fetching = true;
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
    return Async::Run([alertId] {
        auto &backend = GetServiceBackend();
        const auto account = AccountService::Instance()->GetAccountInfo();
        backend.MarkAlertRead(account, alertId);
        return backend.GetAlerts(account);
    }).then([weak = weak_from_this()](const AlertList &updated) {
        if (const auto self = weak.lock())
            self->Store(updated);
        return updated;
    });
}

void AlertsService::Fetch()
{
    emit LoadingChanged(true);
    const std::weak_ptr<AlertsService> weak = weak_from_this();
    Async::Run([] { return GetServiceBackend().GetAlerts(AccountService::Instance()->GetAccountInfo()); })
        .then([weak](const AlertList &fetched) {
            if (const auto self = weak.lock()) {
                self->Store(fetched);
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

void AlertsService::Store(const AlertList &updated)
{
    {
        std::lock_guard lock(mutex);
        alerts = updated;
    }
    emit AlertsUpdated(updated);
}

} // namespace Corvanta::Backend
