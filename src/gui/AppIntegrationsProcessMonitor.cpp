#include "AppIntegrationsProcessMonitor.h"

#include "AppIntegrationsProcessMonitorListenerInterface.h"

#include <Platform/ProcessList.h>

#include <chrono>

AppIntegrationsProcessMonitor &AppIntegrationsProcessMonitor::Instance()
{
    static AppIntegrationsProcessMonitor monitor;
    return monitor;
}

AppIntegrationsProcessMonitor::~AppIntegrationsProcessMonitor()
{
    std::unique_lock lock(mutex);
    listeners.clear();
    UpdateThread(lock);
}

void AppIntegrationsProcessMonitor::Enable()
{
    std::unique_lock lock(mutex);
    enabled = true;
    UpdateThread(lock);
}

void AppIntegrationsProcessMonitor::Disable()
{
    std::unique_lock lock(mutex);
    enabled = false;
    UpdateThread(lock);
}

int AppIntegrationsProcessMonitor::AddListener(
    const std::shared_ptr<AppIntegrationsProcessMonitorListenerInterface> &listener)
{
    if (!listener)
        return 0;
    std::unique_lock lock(mutex);
    if (!listeners.emplace(listener.get(), listener).second)
        return 0;
    if (thread.joinable() && scanned)
        listener->OnIntegrationStatesChanged(states);
    UpdateThread(lock);
    return 1;
}

int AppIntegrationsProcessMonitor::RemoveListener(const AppIntegrationsProcessMonitorListenerInterface *listener)
{
    std::unique_lock lock(mutex);
    const int removed = static_cast<int>(listeners.erase(listener));
    UpdateThread(lock);
    return removed;
}

bool AppIntegrationsProcessMonitor::IsRunning() const
{
    std::lock_guard lock(mutex);
    return thread.joinable();
}

std::map<int, int> AppIntegrationsProcessMonitor::DetectIntegrations(const std::vector<QString> &processNames)
{
    std::map<int, int> detected;
    for (const QString &name : processNames) {
        const QString lower = name.toLower();
        if (lower == QLatin1String("resolve"))
            detected[0] = Running;
        else if (lower == QLatin1String("flame"))
            detected[1] = Running;
    }
    return detected;
}

void AppIntegrationsProcessMonitor::UpdateThread(std::unique_lock<std::mutex> &lock)
{
    const bool wanted = enabled && !listeners.empty();
    if (wanted == thread.joinable())
        return;
    if (wanted) {
        stopping = false;
        scanned = false;
        states.clear();
        thread = std::thread([this] { Run(); });
        return;
    }
    stopping = true;
    wake.notify_all();
    std::thread ending = std::move(thread);
    lock.unlock();
    ending.join();
    lock.lock();
}

void AppIntegrationsProcessMonitor::Run()
{
    for (;;) {
        const auto detected = DetectIntegrations(Platform::RunningProcessNames());
        std::unique_lock lock(mutex);
        if (stopping)
            return;
        if (!scanned || detected != states) {
            scanned = true;
            states = detected;
            for (const auto &[key, listener] : listeners)
                listener->OnIntegrationStatesChanged(states);
        }
        wake.wait_for(lock, std::chrono::milliseconds(ScanIntervalMs), [this] { return stopping; });
        if (stopping)
            return;
    }
}
