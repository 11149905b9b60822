#pragma once

#include "Corvanta/Backend/AlertEntity.h"

#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>

namespace Corvanta::Backend {

// The signed-in account's alerts. Once started, the service fetches them at once and then every
// minute, and again when another account signs in, whose list starts empty. The back end's answers
// are applied on the service's thread (the one that made it), always from its event loop and never
// inside the call that asked, in the order they were asked: an answer older than the one shown, or
// asked for the account signed in before, is dropped, and an alert dismissed here stays read whatever
// a fetch that crossed the dismissal says. Its signals come from that thread. An answer that ends
// after the service is gone (the process is exiting) does nothing.
class AlertsService : public QObject, public std::enable_shared_from_this<AlertsService> {
    Q_OBJECT
public:
    static std::shared_ptr<AlertsService> Instance();
    ~AlertsService() override;

    // Starts (again) the periodic fetching of the signed-in account's alerts. This and the other calls
    // that ask the back end are made on the service's thread.
    void StartAlertsFetching();
    void StopAlertsFetching();
    bool IsFetching() const { return fetching; }

    AlertList GetAvailableAlerts() const;
    // The alerts not yet read.
    int GetActiveAlertsCount() const;
    // Marks the alert as read; answers with the service's list once the answer is applied (the current
    // account's, which AlertsUpdated also carries).
    QFuture<AlertList> DismissAlert(const std::string &alertId);

signals:
    void AlertsUpdated(const Corvanta::Backend::AlertList &alerts);
    void LoadingChanged(bool loading);

private:
    AlertsService() = default;
    void Fetch();
    // True when the list now follows another account.
    bool FollowAccount(const std::string &userId);
    // `request`: the number of the request, in the order asked; `owner`: the account the list was
    // asked for; `dismissedId`: the alert the request dismissed.
    void Apply(uint64_t request, const std::string &owner, AlertList updated, const std::string &dismissedId = {});
    void Store(AlertList updated);

    std::atomic<bool> fetching = false;
    bool followingAccount = false;
    mutable std::mutex mutex;
    AlertList alerts;
    // Touched on the service's thread only.
    std::string alertsOwner;
    uint64_t lastAsked = 0;
    uint64_t lastShown = 0;
    int fetchesUnanswered = 0;
    std::set<std::string> dismissedHere;
    QPointer<QTimer> timer;
};

} // namespace Corvanta::Backend
