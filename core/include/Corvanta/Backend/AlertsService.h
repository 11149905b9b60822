#pragma once

#include <QObject>

#include <atomic>
#include <memory>

namespace Corvanta::Backend {

// The account's alerts; the list and its dismissal are added by their callers.
class AlertsService : public QObject {
    Q_OBJECT
public:
    static std::shared_ptr<AlertsService> Instance();

    // Starts (again) the periodic fetching of the signed-in account's alerts.
    void StartAlertsFetching();
    void StopAlertsFetching();
    bool IsFetching() const { return fetching; }

private:
    AlertsService() = default;

    std::atomic<bool> fetching = false;
};

} // namespace Corvanta::Backend
