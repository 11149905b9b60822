#pragma once

#include <memory>

namespace Corvanta {

namespace Xcb {
class Connection;
}

// Holds the X server's screen saver and display power management off for as long as it lives. The
// screen saver is suspended through the MIT-SCREEN-SAVER extension, whose suspension the server also
// ends by itself when this connection goes, so a crash never leaves it off; it holds off the power
// management's timers too. Where the server has DPMS and it is on, it is switched off as well and on
// again at the end. Does nothing where no X server can be reached.
class XScreenSaverInhibitor {
public:
    XScreenSaverInhibitor();
    ~XScreenSaverInhibitor();
    XScreenSaverInhibitor(const XScreenSaverInhibitor &) = delete;
    XScreenSaverInhibitor &operator=(const XScreenSaverInhibitor &) = delete;

    bool IsSuspendingScreenSaver() const { return suspended; }
    bool IsHoldingPowerManagement() const { return powerManagementOff; }

private:
    std::unique_ptr<Xcb::Connection> x;
    bool suspended = false;
    bool powerManagementOff = false;
};

} // namespace Corvanta
