#pragma once

#include <atomic>

// Watches for running editing applications that integrate with rooms. Process-wide; it only looks
// while a room connection is up.
class AppIntegrationsProcessMonitor {
public:
    static AppIntegrationsProcessMonitor &Instance();

    void Enable();
    void Disable();
    bool IsEnabled() const { return enabled; }

private:
    AppIntegrationsProcessMonitor() = default;

    std::atomic<bool> enabled = false;
};
