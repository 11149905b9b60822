#pragma once

#include <Platform/TopLevelWindows.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class AppIntegrationsProcessMonitorListenerInterface;

// Watches for the windows of running editing applications that integrate with rooms. Process-wide; it
// only looks while a room connection is up (enabled) and somebody listens, on a thread of its own that
// reads the desktop's windows every ScanIntervalMs and tells the listeners when the detected set
// changes. A detected application's state is its window (the low 32 bits of its native handle).
class AppIntegrationsProcessMonitor {
public:
    static constexpr int ScanIntervalMs = 1000;
    using WindowSource = std::function<std::vector<Platform::WindowRecord>()>;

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

    // Where the scans read the desktop's windows; the desktop itself when none is given. Tests and
    // demonstrations name an application window of their own this way.
    void SetWindowSource(WindowSource source);

    // Integration type to window for the applications among those windows (topmost first): 0 DaVinci
    // Resolve, found by its window title and executable; 1 Autodesk Flame, which no scan recognises.
    static std::map<int, int> DetectIntegrations(const std::vector<Platform::WindowRecord> &windows);
    // The snapshot after one scan. An application whose window changed is first reported gone, so
    // that readers who only ask whether it runs see it leave and come back with its new window.
    static std::map<int, int> NextStates(const std::map<int, int> &states, const std::map<int, int> &detected);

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
    WindowSource windowSource;
    std::map<const AppIntegrationsProcessMonitorListenerInterface *,
             std::shared_ptr<AppIntegrationsProcessMonitorListenerInterface>>
        listeners;
    std::map<int, int> states;
};
