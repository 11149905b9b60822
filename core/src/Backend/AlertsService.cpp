#include "Corvanta/Backend/AlertsService.h"

#include "Backend/ServiceBackend.h"
#include "Corvanta/Async.h"
#include "Corvanta/Backend/AccountService.h"
#include "Corvanta/Exceptions.h"
#include "Corvanta/Logger.h"

#include <QCoreApplication>
#include <QPromise>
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

// `ask` on the core's pool, then `apply` with its answer on `context`'s thread. The continuation is in
// place before the work starts, so the answer always comes through the context's event loop: never
// inside the call that asked, and never attached while another thread finishes the future.
template<typename Ask, typename Apply>
auto AskThenApply(QObject *context, Ask ask, Apply apply)
{
    auto started = std::make_shared<QPromise<void>>();
    started->start();
    auto answered = Async::ThenOnThreadOf(context, started->future().then(std::move(ask)), std::move(apply));
    Async::Run([started] { started->finish(); });
    return answered;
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
                             if (FollowAccount(account ? account->userId : std::string()) && fetching)
                                 Fetch();
                         });
    }
    FollowAccount(SignedInUserId());
    LOG(Logger::Debug, AlertsServiceCategory, "Alerts fetching started");
    if (!timer) {
        // Goes with the application, should nobody stop the fetching.
        timer = new QTimer(QCoreApplication::instance());
        timer->setInterval(FetchIntervalMs);
        QObject::connect(timer.data(), &QTimer::timeout, this, [this] { Fetch(); });
    }
    timer->start();
    Fetch();
}

bool AlertsService::FollowAccount(const std::string &userId)
{
    if (userId == alertsOwner)
        return false;
    alertsOwner = userId;
    // Whatever was asked before is the last account's.
    lastShown = lastAsked;
    dismissedHere.clear();
    if (!GetAvailableAlerts().empty())
        Store({});
    return true;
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
    return AskThenApply(
        this,
        [alertId, account] {
            auto &backend = GetServiceBackend();
            backend.MarkAlertRead(account, alertId);
            return backend.GetAlerts(account);
        },
        [this, alertId, request = ++lastAsked, owner = account ? account->userId : std::string()](
            const AlertList &updated) {
            Apply(request, owner, updated, alertId);
            return GetAvailableAlerts();
        });
}

void AlertsService::Fetch()
{
    if (fetchesUnanswered++ == 0)
        emit LoadingChanged(true);
    const auto account = AccountService::Instance()->GetAccountInfo();
    AskThenApply(
        this,
        [account]() -> std::optional<AlertList> {
            try {
                return GetServiceBackend().GetAlerts(account);
            } catch (const Exception &exception) {
                LOG(Logger::Error, AlertsServiceCategory, "Error fetching alerts: %s", exception.GetDescription().c_str());
            } catch (...) {
                LOG(Logger::Error, AlertsServiceCategory, "Error fetching alerts");
            }
            return std::nullopt;
        },
        [this, request = ++lastAsked, owner = account ? account->userId : std::string()](
            const std::optional<AlertList> &fetched) {
            if (fetched)
                Apply(request, owner, *fetched);
            if (--fetchesUnanswered == 0)
                emit LoadingChanged(false);
        });
}

void AlertsService::Apply(uint64_t request, const std::string &owner, AlertList updated, const std::string &dismissedId)
{
    // Another account's answer, also of the one signed in now while its change is on its way here.
    if (owner != alertsOwner || owner != SignedInUserId())
        return;
    if (!dismissedId.empty())
        dismissedHere.insert(dismissedId);
    if (request > lastShown)
        lastShown = request;
    else if (dismissedId.empty())
        // A newer answer is shown already.
        return;
    else
        // The dismissal still holds on the newer list.
        updated = GetAvailableAlerts();
    // Reads are never undone, but a fetch that the back end answered before a dismissal reached it
    // may land after the dismissal's own answer.
    for (auto &[alert, read] : updated)
        read = read || dismissedHere.count(alert.id) > 0;
    Store(std::move(updated));
}

void AlertsService::Store(AlertList updated)
{
    {
        std::lock_guard lock(mutex);
        alerts = updated;
    }
    emit AlertsUpdated(updated);
}

} // namespace Corvanta::Backend
