#pragma once

#include <memory>
#include <mutex>

namespace Corvanta {

class XScreenSaverInhibitor;

// Keeps the display from blanking while something on it must stay watchable. Requests nest: the
// display may sleep again once every request that asked for it to stay awake has been withdrawn.
// While any request holds, the X server's screen saver and display power management are held off
// (where DISPLAY names a server); withdrawing more requests than were made changes nothing. Any thread.
class DisplayPowerManager {
public:
    static std::shared_ptr<DisplayPowerManager> Instance();
    virtual ~DisplayPowerManager();

    virtual void SetKeepDisplayAwake(bool keepAwake);
    // How many requests currently hold the display awake.
    int GetKeepAwakeRequests() const;

protected:
    DisplayPowerManager();

private:
    mutable std::mutex mutex;
    int keepAwakeRequests = 0;
    std::unique_ptr<XScreenSaverInhibitor> inhibitor;
};

} // namespace Corvanta
