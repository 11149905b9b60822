#pragma once

#include "Corvanta/Backend/AlertEntity.h"

#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

namespace Corvanta::Backend {

// The signed-in account's alerts. Once started, the service fetches them at once and then every
// minute, and again when another account signs in, whose list starts empty; its signals come from the
// core's threads. A fetch that ends after the service is gone (the process is exiting), or after
// another account signed in, does nothing.
class AlertsService : public QObject, public std::enable_shared_from_this<AlertsService> {
    Q_OBJECT
public:
    static std::shared_ptr<AlertsService> Instance();
    ~AlertsService() override;

    // Starts (again) the periodic fetching of the signed-in account's alerts. Called on the thread
    // that stops it.
    void StartAlertsFetching();
    void StopAlertsFetching();
    bool IsFetching() const { return fetching; }

    AlertList GetAvailableAlerts() const;
    // The alerts not yet read.
    int GetActiveAlertsCount() const;
    // Marks the alert as read; answers with the updated list, which AlertsUpdated also carries.
    QFuture<AlertList> DismissAlert(const std::string &alertId);

signals:
    void AlertsUpdated(const Corvanta::Backend::AlertList &alerts);
    void LoadingChanged(bool loading);

private:
    AlertsService() = default;
    void Fetch();
    // `owner`: the account the list was asked for.
    void Store(const AlertList &alerts, const std::string &owner);

    std::atomic<bool> fetching = false;
    bool followingAccount = false;
    mutable std::mutex mutex;
    AlertList alerts;
    std::string alertsOwner;
    QPointer<QTimer> timer;
};

} // namespace Corvanta::Backend
