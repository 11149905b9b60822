#pragma once

#include "Corvanta/DeckLinkTypes.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Corvanta {

class DeckLinkDevice;
class DeckLinkOutputDevice;
struct VideoColorCharacteristics;

// Capture cards, as the back end finds them; with none, every device call fails as a missing device.
class DeckLinkManager {
public:
    static std::shared_ptr<DeckLinkManager> Instance();

    // The devices present now.
    std::vector<std::shared_ptr<DeckLinkDevice>> GetDevices();
    // The device of that id among those present now; null when there is none.
    std::shared_ptr<DeckLinkDevice> GetDeviceFromId(uint64_t deviceId);

    // Starts playing the stream out on the device; `outputDevice` receives the running output. False,
    // and `outputDevice` left empty, when the device does not exist or already plays out a stream
    // (both logged).
    bool StartOutput(const std::string &streamId, uint64_t deviceId, DeckLinkConnectionType connection,
                     DeckLinkSDILinkConfig linkConfig, DeckLinkDisplayMode mode,
                     const VideoColorCharacteristics &colorCharacteristics, bool allowApproximateGamma,
                     bool enableThreadloomScaling, std::shared_ptr<DeckLinkOutputDevice> &outputDevice);
    void StopOutput(const std::shared_ptr<DeckLinkOutputDevice> &outputDevice);

private:
    DeckLinkManager() = default;
    std::shared_ptr<DeckLinkDevice> FindDevice(uint64_t deviceId);

    std::mutex mutex;
    std::vector<std::shared_ptr<DeckLinkDevice>> devices;
};

} // namespace Corvanta
