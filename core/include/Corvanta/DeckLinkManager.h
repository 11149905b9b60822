#pragma once

#include "Corvanta/DeckLinkTypes.h"
#include "Corvanta/StreamMediaTypes.h"

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Corvanta {

class DeckLinkDevice;
class DeckLinkOutputDevice;
struct DeckLinkMetadata;
struct VideoColorCharacteristics;

// Followers of the cards present: each callback receives the current cards on a core thread soon
// after subscribing and again whenever a card comes, goes or its input or output is taken or freed.
class DeckLinkDeviceDiscoveryManager {
public:
    using DevicesCallback = std::function<void(const std::list<std::shared_ptr<DeckLinkDevice>> &devices)>;

    virtual ~DeckLinkDeviceDiscoveryManager() = default;
    int64_t Subscribe(DevicesCallback callback);
    // False for an id that is not subscribed; no call of its callback starts afterwards.
    bool Unsubscribe(int64_t subscriptionId);

protected:
    virtual std::list<std::shared_ptr<DeckLinkDevice>> CurrentDevices() = 0;
    // Reports the current cards to every subscriber, on a core thread.
    void NotifySubscribers();

private:
    void Report(int64_t subscriptionId);

    struct Subscription {
        std::mutex mutex;
        bool active = true;
        DevicesCallback callback;
    };
    std::mutex subscriptionMutex;
    int64_t nextSubscription = 1;
    std::map<int64_t, std::shared_ptr<Subscription>> subscriptions;
};

// Capture cards, as the back end finds them; with none, every device call fails as a missing device.
class DeckLinkManager : public DeckLinkDeviceDiscoveryManager {
public:
    static std::shared_ptr<DeckLinkManager> Instance();

    // The devices present now.
    std::vector<std::shared_ptr<DeckLinkDevice>> GetDevices();
    // The device of that id among those present now; null when there is none.
    std::shared_ptr<DeckLinkDevice> GetDeviceFromId(uint64_t deviceId);
    // Reads the cards present again and tells the subscribers when they changed.
    void Rescan();

    // What a card offers on one side; false, with the list left alone, for a card that is not present.
    bool GetDeviceSupportedConnectionTypes(int64_t deviceId, DeckLinkDeviceMode mode,
                                           std::vector<DeckLinkConnectionType> &types);
    bool GetDeviceSupportedSDILinkConfigs(int64_t deviceId, DeckLinkDeviceMode mode,
                                          std::vector<DeckLinkSDILinkConfig> &configs);
    bool GetDeviceSupportedDisplayModes(int64_t deviceId, DeckLinkDeviceMode mode,
                                        std::vector<DeckLinkDisplayMode> &modes);
    // What the card's input receives now; each optional stays empty where the card says nothing.
    bool GetInputDeviceConfiguration(int64_t deviceId, std::optional<DeckLinkConnectionType> &connection,
                                     std::optional<DeckLinkSDILinkConfig> &linkConfig,
                                     std::optional<DeckLinkDisplayMode> &displayMode,
                                     std::optional<StreamPixelFormat> &pixelFormat,
                                     std::optional<VideoColorCharacteristics> &colorCharacteristics);
    // How the card's output is configured; each optional stays empty where the card says nothing.
    bool GetOutputDeviceConfiguration(int64_t deviceId, std::optional<DeckLinkConnectionType> &connection,
                                      std::optional<DeckLinkSDILinkConfig> &linkConfig,
                                      std::optional<DeckLinkDisplayMode> &displayMode);
    // Size and rate of one of the card's display modes; false, the outputs untouched, for a card that
    // is not present or a mode it does not offer on that side.
    bool GetDisplayModeResolution(int64_t deviceId, DeckLinkDeviceMode mode, DeckLinkDisplayMode displayMode,
                                  int &width, int &height);
    bool GetDisplayModeFrameRate(int64_t deviceId, DeckLinkDeviceMode mode, DeckLinkDisplayMode displayMode,
                                 double &frameRate);
    // The card's output mode of exactly that size whose rate is within 0.01 fps; `displayMode` is left
    // alone, and the result false, when none fits.
    bool GetDisplayModeForOutput(int64_t deviceId, int width, int height, double frameRate,
                                 DeckLinkDisplayMode &displayMode);

    // Starts playing the stream out on the device; `outputDevice` receives the running output. False,
    // and `outputDevice` left empty, when the device does not exist or already plays out a stream
    // (both logged).
    bool StartOutput(const std::string &streamId, uint64_t deviceId, DeckLinkConnectionType connection,
                     DeckLinkSDILinkConfig linkConfig, DeckLinkDisplayMode mode,
                     const VideoColorCharacteristics &colorCharacteristics, bool allowApproximateGamma,
                     bool enableThreadloomScaling, std::shared_ptr<DeckLinkOutputDevice> &outputDevice);
    void StopOutput(const std::shared_ptr<DeckLinkOutputDevice> &outputDevice);

    // A local capture of a card's input under a stream id (a dialog's preview): its pictures go to the
    // room's frame callback of that id. False when the card is not present, the mode has no picture or
    // no room takes the pictures. A second start under the same id replaces the first.
    bool StartInputPreview(const std::string &streamId, int64_t deviceId, DeckLinkDisplayMode mode);
    void StopInputPreview(const std::string &streamId);
    bool IsInputPreviewRunning(const std::string &streamId);
    // Hands the observer of the preview under the id (if any) the card's current signal, on a core thread.
    void ReportInputPreviewMetadata(const std::string &streamId);
    // Where those reports go: the metadata observers of the captures, which name it before they ask for
    // a report. Until then nobody observes a preview, and a report goes nowhere.
    using SignalReport = std::function<void(const std::string &streamId, const DeckLinkMetadata &metadata)>;
    void SetInputPreviewSignalReport(SignalReport report);

protected:
    std::list<std::shared_ptr<DeckLinkDevice>> CurrentDevices() override;

private:
    DeckLinkManager() = default;
    std::shared_ptr<DeckLinkDevice> FindDevice(uint64_t deviceId);
    std::vector<std::shared_ptr<DeckLinkDevice>> ReadDevices(bool &changed);

    std::mutex mutex;
    std::vector<std::shared_ptr<DeckLinkDevice>> devices;
    std::mutex previewMutex;
    struct InputPreview {
        int capture = 0; // the backend's handle
        int64_t deviceId = -1;
        DeckLinkDisplayMode mode{};
    };
    std::map<std::string, InputPreview> previews;
    SignalReport signalReport;
};

} // namespace Corvanta
