/*
 * Runs one background thread that scans the desktop's windows and reports the integration states
 * to the registered listeners. Enable, Disable, AddListener and RemoveListener change the
 * conditions under the mutex and leave it to UpdateThread to start or join the thread. Run scans
 * without the lock, then updates the states and calls the listeners with it held, so a listener
 * must not call back into the monitor.
 */
#include "AppIntegrationsProcessMonitor.h"

#include "AppIntegrationsProcessMonitorListenerInterface.h"

#include <QRegularExpression>

#include <chrono>

AppIntegrationsProcessMonitor &AppIntegrationsProcessMonitor::Instance()
{
    static AppIntegrationsProcessMonitor monitor;
    return monitor;
}

AppIntegrationsProcessMonitor::~AppIntegrationsProcessMonitor()
{
    // Without listeners UpdateThread joins a running thread; destroying a joinable std::thread
    // would end the process.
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
    // Before the first scan of a run there is nothing to deliver; that scan reports to everyone
    // registered by then.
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

void AppIntegrationsProcessMonitor::SetWindowSource(WindowSource source)
{
    std::lock_guard lock(mutex);
    windowSource = std::move(source);
}

std::map<int, int> AppIntegrationsProcessMonitor::DetectIntegrations(const std::vector<Platform::WindowRecord> &windows)
{
    // The name must be followed by a space: a project or an edition names the editing window.
    static const QRegularExpression title(QStringLiteral("DaVinci Resolve .*"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression image(QStringLiteral(".*Resolve.*"), QRegularExpression::CaseInsensitiveOption);
    std::map<int, int> detected;
    for (const auto &window : windows)
        if (title.match(window.title).hasMatch() && image.match(window.imagePath).hasMatch()) {
            // The first match in the given order wins.
            detected[0] = static_cast<int>(static_cast<quint32>(window.window));
            break;
        }
    return detected;
}

std::map<int, int> AppIntegrationsProcessMonitor::NextStates(const std::map<int, int> &states,
                                                             const std::map<int, int> &detected)
{
    // A changed window takes two scans: from {0: 100}, detecting {0: 200} gives an empty map, and
    // the next scan, starting from that, gives {0: 200}.
    std::map<int, int> next;
    for (const auto &[type, window] : detected) {
        const auto known = states.find(type);
        if (known == states.end() || known->second == window)
            next[type] = window;
    }
    return next;
}

void AppIntegrationsProcessMonitor::UpdateThread(std::unique_lock<std::mutex> &lock)
{
    const bool wanted = enabled && !listeners.empty();
    if (wanted == thread.joinable())
        return;
    if (wanted) {
        // A restarted thread must not hand out states from its previous run.
        stopping = false;
        scanned = false;
        states.clear();
        thread = std::thread([this] { Run(); });
        return;
    }
    stopping = true;
    wake.notify_all();
    // Run needs the mutex to see the stop, so joining with it held would deadlock. Moving the
    // thread out first makes joinable() false while the lock is open.
    std::thread ending = std::move(thread);
    lock.unlock();
    ending.join();
    lock.lock();
}

void AppIntegrationsProcessMonitor::Run()
{
    for (;;) {
        WindowSource source;
        {
            std::lock_guard lock(mutex);
            source = windowSource;
        }
        const auto detected = DetectIntegrations(source ? source() : Platform::TopLevelWindows());
        std::unique_lock lock(mutex);
        // A stop requested during the scan discards its result.
        if (stopping)
            return;
        const auto next = NextStates(states, detected);
        // The first scan is reported even when it found nothing.
        if (!scanned || next != states) {
            scanned = true;
            states = next;
            for (const auto &[key, listener] : listeners)
                listener->OnIntegrationStatesChanged(states);
        }
        // The wait follows the scan, so rounds are longer than the interval; a stop ends it early.
        wake.wait_for(lock, std::chrono::milliseconds(ScanIntervalMs), [this] { return stopping; });
        if (stopping)
            return;
    }
}
