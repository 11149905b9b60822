#pragma once

#include <memory>

namespace Corvanta {

// Keeps the display from blanking while something on it must stay watchable. Requests nest: the
// display may sleep again once every request that asked for it to stay awake has been withdrawn.
class DisplayPowerManager {
public:
    static std::shared_ptr<DisplayPowerManager> Instance();
    virtual ~DisplayPowerManager() = default;

    virtual void SetKeepDisplayAwake(bool keepAwake);
    // How many requests currently hold the display awake.
    int GetKeepAwakeRequests() const;

protected:
    DisplayPowerManager() = default;

private:
    int keepAwakeRequests = 0;
};

} // namespace Corvanta
