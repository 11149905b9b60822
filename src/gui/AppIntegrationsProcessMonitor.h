#pragma once

#include <QString>

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class AppIntegrationsProcessMonitorListenerInterface;

// Watches for running editing applications that integrate with rooms. Process-wide; it only looks
// while a room connection is up (enabled) and somebody listens, on a thread of its own that reads the
// process list every ScanIntervalMs and tells the listeners when the detected set changes.
class AppIntegrationsProcessMonitor {
public:
    static constexpr int ScanIntervalMs = 500;
    // The state reported for a running application.
    static constexpr int Running = 0;

    static AppIntegrationsProcessMonitor &Instance();
    ~AppIntegrationsProcessMonitor();

    void Enable();
    void Disable();
    bool IsEnabled() const { return enabled; }

    // 1 when registered, 0 when it was already; a running monitor delivers its current states at once.
    int AddListener(const std::shared_ptr<AppIntegrationsProcessMonitorListenerInterface> &listener);
    // 1 when one was removed, else 0.
    int RemoveListener(const AppIntegrationsProcessMonitorListenerInterface *listener);
    bool IsRunning() const;

    // Integration type to state for the applications among those process names: 0 DaVinci Resolve,
    // 1 Autodesk Flame.
    static std::map<int, int> DetectIntegrations(const std::vector<QString> &processNames);

private:
    AppIntegrationsProcessMonitor() = default;
    // Starts or stops the thread as the listeners and the switch require; called with the lock held.
    void UpdateThread(std::unique_lock<std::mutex> &lock);
    void Run();

    std::atomic<bool> enabled = false;
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::thread thread;
    bool stopping = false;
    bool scanned = false;
    std::map<const AppIntegrationsProcessMonitorListenerInterface *,
             std::shared_ptr<AppIntegrationsProcessMonitorListenerInterface>>
        listeners;
    std::map<int, int> states;
};
