/*
 * Keeps the list of cards in step with the service backend, answers questions about their modes,
 * and runs input previews and outputs. ReadDevices merges what the backend reports into shared
 * device objects, while the capability queries ask the backend for a fresh description instead.
 * Previews map a stream id to a backend capture under previewMutex, and their signal data goes out
 * on a separate thread. Status signals of the devices and Rescan lead to NotifySubscribers, which
 * queues a pool task per subscriber; that task reads the devices and runs the callback.
 */
#include "Corvanta/DeckLinkManager.h"

#include "Corvanta/DeckLinkDevice.h"
#include "Corvanta/DeckLinkOutputDevice.h"
#include "Backend/DeckLinkDeviceDescription.h"
#include "Backend/ServiceBackend.h"
#include "Corvanta/Logger.h"
#include "Corvanta/DeckLinkMetadata.h"
#include "Room/CoreTaskThread.h"

#include <QThreadPool>

#include <algorithm>
#include <cmath>

namespace Corvanta {

namespace {

// Asks the backend on each call, so the answer reflects the card's present state and does not
// depend on an earlier ReadDevices. Empty when no card has the id.
std::optional<Backend::DeckLinkDeviceDescription> DeckLinkManagerDescription(int64_t deviceId)
{
    for (const auto &description : Backend::GetServiceBackend().GetDeckLinkDevices())
        if (static_cast<int64_t>(description.id) == deviceId)
            return description;
    return std::nullopt;
}

// Created on the first report and shared by all previews from then on.
CoreTaskThread &DeckLinkInputPreviewReports()
{
    static CoreTaskThread thread;
    return thread;
}

// Keeps "not reported" apart from the value 0, which is a valid number for a display mode. The
// number is cast without a range check.
template<typename Enum>
std::optional<Enum> DeckLinkManagerOptional(const std::optional<int> &value)
{
    return value ? std::optional<Enum>(static_cast<Enum>(*value)) : std::nullopt;
}

} // namespace

// Rebuilds the list in the backend's order under the lock and returns a copy that callers can walk
// without it. Cards that are gone drop out of the list, though an output that shares such an
// object keeps it alive. `changed` is set when a card came, went or gained or lost a direction.
std::vector<std::shared_ptr<DeckLinkDevice>> DeckLinkManager::ReadDevices(bool &changed)
{
    const auto present = Backend::GetServiceBackend().GetDeckLinkDevices();
    std::vector<std::shared_ptr<DeckLinkDevice>> current;
    {
        std::lock_guard lock(mutex);
        // The count alone misses a swap: with one card removed and another added it stays equal,
        // and the branch for unknown ids sets the flag.
        changed = present.size() != devices.size();
        for (const auto &description : present) {
            const auto id = description.id;
            // Keep the objects of known devices, so that a running output keeps its device.
            auto known = std::find_if(devices.begin(), devices.end(), [id](const auto &d) { return d->GetId() == id; });
            if (known != devices.end()) {
                current.push_back(*known);
                // Compares against the flags of the previous read, so this has to come before
                // SetSupportedModes overwrites them.
                changed = changed || (*known)->SupportsMode(DeckLinkDeviceMode::Input) != description.input ||
                          (*known)->SupportsMode(DeckLinkDeviceMode::Output) != description.output;
            } else {
                auto device = std::make_shared<DeckLinkDevice>(id, description.name);
                // Taking or freeing a side is news for the followers of the cards.
                QObject::connect(device.get(), &DeckLinkDevice::InputStatusChanged, [this] { NotifySubscribers(); });
                QObject::connect(device.get(), &DeckLinkDevice::OutputStatusChanged, [this] { NotifySubscribers(); });
                current.push_back(device);
                changed = true;
            }
            current.back()->SetSupportedModes(description.input, description.output);
        }
        devices = current;
    }
    return current;
}

// Refreshes the list but tells no subscriber about a change; that is left to Rescan. The report
// tasks come through here by way of CurrentDevices.
std::vector<std::shared_ptr<DeckLinkDevice>> DeckLinkManager::GetDevices()
{
    bool changed = false;
    return ReadDevices(changed);
}

void DeckLinkManager::Rescan()
{
    bool changed = false;
    ReadDevices(changed);
    if (changed)
        NotifySubscribers();
}

std::list<std::shared_ptr<DeckLinkDevice>> DeckLinkManager::CurrentDevices()
{
    const auto current = GetDevices();
    return {current.begin(), current.end()};
}

// Reads the cards anew before searching, so a card that has just been plugged in is found and a
// removed one gives null.
std::shared_ptr<DeckLinkDevice> DeckLinkManager::FindDevice(uint64_t deviceId)
{
    for (auto &device : GetDevices())
        if (device->GetId() == deviceId)
            return device;
    return nullptr;
}

std::shared_ptr<DeckLinkDevice> DeckLinkManager::GetDeviceFromId(uint64_t deviceId)
{
    return FindDevice(deviceId);
}

// False for an unknown card or one without the asked direction, and `types` then keeps its old
// content. On success the content is replaced, possibly by an empty list. The two queries below
// follow the same rule.
bool DeckLinkManager::GetDeviceSupportedConnectionTypes(int64_t deviceId, DeckLinkDeviceMode mode,
                                                        std::vector<DeckLinkConnectionType> &types)
{
    const auto description = DeckLinkManagerDescription(deviceId);
    if (!description || !(mode == DeckLinkDeviceMode::Input ? description->input : description->output))
        return false;
    types.clear();
    for (const int value : description->connections)
        types.push_back(static_cast<DeckLinkConnectionType>(value));
    return true;
}

bool DeckLinkManager::GetDeviceSupportedSDILinkConfigs(int64_t deviceId, DeckLinkDeviceMode mode,
                                                       std::vector<DeckLinkSDILinkConfig> &configs)
{
    const auto description = DeckLinkManagerDescription(deviceId);
    if (!description || !(mode == DeckLinkDeviceMode::Input ? description->input : description->output))
        return false;
    configs.clear();
    for (const int value : description->sdiLinks)
        configs.push_back(static_cast<DeckLinkSDILinkConfig>(value));
    return true;
}

// The backend gives one list of modes per card, so a card with both directions reports the same
// modes for input and output.
bool DeckLinkManager::GetDeviceSupportedDisplayModes(int64_t deviceId, DeckLinkDeviceMode mode,
                                                     std::vector<DeckLinkDisplayMode> &modes)
{
    const auto description = DeckLinkManagerDescription(deviceId);
    if (!description || !(mode == DeckLinkDeviceMode::Input ? description->input : description->output))
        return false;
    modes.clear();
    for (const int value : description->displayModes)
        modes.push_back(static_cast<DeckLinkDisplayMode>(value));
    return true;
}

// Fills in what the backend reports for the input, with an empty value for anything it does not
// report. The unnamed link parameter is left as the caller passed it. On false, none of the
// arguments is touched.
bool DeckLinkManager::GetInputDeviceConfiguration(int64_t deviceId, std::optional<DeckLinkConnectionType> &connection,
                                                  std::optional<DeckLinkSDILinkConfig> &,
                                                  std::optional<DeckLinkDisplayMode> &displayMode,
                                                  std::optional<StreamPixelFormat> &pixelFormat,
                                                  std::optional<VideoColorCharacteristics> &colorCharacteristics)
{
    const auto description = DeckLinkManagerDescription(deviceId);
    if (!description || !description->input)
        return false;
    connection = DeckLinkManagerOptional<DeckLinkConnectionType>(description->inputConnection);
    displayMode = DeckLinkManagerOptional<DeckLinkDisplayMode>(description->inputDisplayMode);
    pixelFormat = DeckLinkManagerOptional<StreamPixelFormat>(description->inputPixelFormat);
    colorCharacteristics = description->inputColor;
    return true;
}

bool DeckLinkManager::GetOutputDeviceConfiguration(int64_t deviceId, std::optional<DeckLinkConnectionType> &connection,
                                                   std::optional<DeckLinkSDILinkConfig> &linkConfig,
                                                   std::optional<DeckLinkDisplayMode> &displayMode)
{
    const auto description = DeckLinkManagerDescription(deviceId);
    if (!description || !description->output)
        return false;
    connection = DeckLinkManagerOptional<DeckLinkConnectionType>(description->outputConnection);
    linkConfig = DeckLinkManagerOptional<DeckLinkSDILinkConfig>(description->outputSDILink);
    displayMode = DeckLinkManagerOptional<DeckLinkDisplayMode>(description->outputDisplayMode);
    return true;
}

// The mode must be among those the card lists for this direction, even though its size comes from
// the fixed table. Width and height are written only on success.
bool DeckLinkManager::GetDisplayModeResolution(int64_t deviceId, DeckLinkDeviceMode mode,
                                               DeckLinkDisplayMode displayMode, int &width, int &height)
{
    std::vector<DeckLinkDisplayMode> modes;
    if (!GetDeviceSupportedDisplayModes(deviceId, mode, modes) ||
        std::find(modes.begin(), modes.end(), displayMode) == modes.end())
        return false;
    int32_t w = 0, h = 0;
    GetDeckLinkDisplayModeSize(displayMode, w, h);
    // The table has no size for this number, so a mode that the card lists but the table lacks
    // counts as unresolved.
    if (w == 0)
        return false;
    width = w;
    height = h;
    return true;
}

bool DeckLinkManager::GetDisplayModeFrameRate(int64_t deviceId, DeckLinkDeviceMode mode,
                                              DeckLinkDisplayMode displayMode, double &frameRate)
{
    std::vector<DeckLinkDisplayMode> modes;
    if (!GetDeviceSupportedDisplayModes(deviceId, mode, modes) ||
        std::find(modes.begin(), modes.end(), displayMode) == modes.end())
        return false;
    const double rate = GetDeckLinkDisplayModeFrameRate(displayMode);
    if (rate <= 0)
        return false;
    frameRate = rate;
    return true;
}

// Searches the card's output modes in the order it lists them and takes the first match. Several
// modes can match: 12 and 20 are both 1920x1080 at 50 fps, and the one listed earlier wins.
bool DeckLinkManager::GetDisplayModeForOutput(int64_t deviceId, int width, int height, double frameRate,
                                              DeckLinkDisplayMode &displayMode)
{
    std::vector<DeckLinkDisplayMode> modes;
    if (!GetDeviceSupportedDisplayModes(deviceId, DeckLinkDeviceMode::Output, modes))
        return false;
    for (const auto candidate : modes) {
        int32_t w = 0, h = 0;
        GetDeckLinkDisplayModeSize(candidate, w, h);
        // The tolerance absorbs rounded rates, so 29.97 matches 30000 / 1001, yet it keeps
        // neighbours apart: 24000 / 1001 and 24 differ by about 0.024.
        if (w == width && h == height && std::abs(GetDeckLinkDisplayModeFrameRate(candidate) - frameRate) < 0.01) {
            displayMode = candidate;
            return true;
        }
    }
    return false;
}

// Replaces any preview that runs under the same stream id. The old one is stopped first, so it is
// gone even when the new one cannot start.
bool DeckLinkManager::StartInputPreview(const std::string &streamId, int64_t deviceId, DeckLinkDisplayMode mode)
{
    StopInputPreview(streamId);
    int32_t width = 0, height = 0;
    GetDeckLinkDisplayModeSize(mode, width, height);
    const double frameRate = GetDeckLinkDisplayModeFrameRate(mode);
    // A negative id has to be refused before the cast to unsigned below, which would turn it into
    // a huge number. Zero sizes and rates mark a mode that the tables do not know.
    if (deviceId < 0 || width == 0 || frameRate <= 0)
        return false;
    const int capture = Backend::GetServiceBackend().StartDeckLinkCapture(static_cast<uint64_t>(deviceId), width,
                                                                          height, frameRate, streamId);
    // The backend's 0 means that no capture was started, so no entry is made.
    if (capture == 0)
        return false;
    {
        std::lock_guard lock(previewMutex);
        previews[streamId] = InputPreview{capture, deviceId, mode};
    }
    // An observer that outlived an earlier capture under this id learns of the new one.
    ReportInputPreviewMetadata(streamId);
    return true;
}

void DeckLinkManager::StopInputPreview(const std::string &streamId)
{
    int capture = 0;
    {
        std::lock_guard lock(previewMutex);
        const auto it = previews.find(streamId);
        if (it == previews.end())
            return;
        // The entry leaves the map under the lock and the capture is stopped after it, so two
        // callers cannot both stop the same capture and the backend is not called with
        // previewMutex held. An unknown stream id ends above without effect.
        capture = it->second.capture;
        previews.erase(it);
    }
    Backend::GetServiceBackend().StopDeckLinkCapture(capture);
}

void DeckLinkManager::SetInputPreviewSignalReport(SignalReport report)
{
    std::lock_guard lock(previewMutex);
    signalReport = std::move(report);
}

// Does nothing without a running preview, a set callback or a readable input. The preview and
// callback are copied under the lock, so the backend query and the report itself run without it,
// and the callback may call back into the preview methods.
void DeckLinkManager::ReportInputPreviewMetadata(const std::string &streamId)
{
    InputPreview preview;
    SignalReport report;
    {
        std::lock_guard lock(previewMutex);
        const auto it = previews.find(streamId);
        if (it == previews.end() || !signalReport)
            return;
        preview = it->second;
        report = signalReport;
    }
    // The card's signal as its input reports it; a card that reports no mode locks to the one asked for.
    DeckLinkMetadata metadata;
    std::optional<DeckLinkConnectionType> connection;
    std::optional<DeckLinkSDILinkConfig> link;
    std::optional<DeckLinkDisplayMode> mode;
    std::optional<StreamPixelFormat> pixelFormat;
    std::optional<VideoColorCharacteristics> color;
    if (!GetInputDeviceConfiguration(preview.deviceId, connection, link, mode, pixelFormat, color))
        return;
    // Example: a preview asked for mode 12 on a card that reports 20 describes mode 20; when the
    // card reports none, it describes 12. Size and rate are taken from this same mode so that the
    // three agree.
    const DeckLinkDisplayMode signal = mode.value_or(preview.mode);
    metadata.displayMode = static_cast<int32_t>(signal);
    GetDeckLinkDisplayModeSize(signal, metadata.width, metadata.height);
    metadata.frameRate = GetDeckLinkDisplayModeFrameRate(signal);
    // Stand in for whatever the input leaves unreported, so the metadata always carries a format
    // and colours.
    metadata.pixelFormat = pixelFormat.value_or(StreamPixelFormat::YUV422P8);
    metadata.colorCharacteristics = color.value_or(VideoColorCharacteristics::BT709());
    // Reports go out on a core thread of their own, as the card's driver would call.
    DeckLinkInputPreviewReports().Post([report = std::move(report), streamId, metadata] { report(streamId, metadata); });
}

bool DeckLinkManager::IsInputPreviewRunning(const std::string &streamId)
{
    std::lock_guard lock(previewMutex);
    return previews.count(streamId) != 0;
}

// Discovery.

int64_t DeckLinkDeviceDiscoveryManager::Subscribe(DevicesCallback callback)
{
    int64_t id = 0;
    {
        std::lock_guard lock(subscriptionMutex);
        id = nextSubscription++;
        auto subscription = std::make_shared<Subscription>();
        subscription->callback = std::move(callback);
        subscriptions[id] = std::move(subscription);
    }
    // Comes after the entry is stored, because the task looks it up by id. It gives the new
    // subscriber the present devices without waiting for a change, and the callback may run before
    // the caller has the id.
    Report(id);
    return id;
}

// False when the id is unknown or already ended. Removing the entry keeps later tasks from finding
// it; a task that already holds the subscription is stopped by the flag below.
bool DeckLinkDeviceDiscoveryManager::Unsubscribe(int64_t subscriptionId)
{
    std::shared_ptr<Subscription> ended;
    {
        std::lock_guard lock(subscriptionMutex);
        const auto it = subscriptions.find(subscriptionId);
        if (it == subscriptions.end())
            return false;
        ended = std::move(it->second);
        subscriptions.erase(it);
    }
    // Waits for a report in progress: the subscriber may be gone once this returns.
    std::lock_guard lock(ended->mutex);
    // Set under the mutex that the callback runs under, so a task that gets the mutex afterwards
    // sees it and makes no call.
    ended->active = false;
    return true;
}

// Collects the ids first and queues the tasks without the lock. A subscription that ends in
// between is simply not found by its task.
void DeckLinkDeviceDiscoveryManager::NotifySubscribers()
{
    std::vector<int64_t> ids;
    {
        std::lock_guard lock(subscriptionMutex);
        for (const auto &[id, subscription] : subscriptions)
            ids.push_back(id);
    }
    for (const auto id : ids)
        Report(id);
}

void DeckLinkDeviceDiscoveryManager::Report(int64_t subscriptionId)
{
    QThreadPool::globalInstance()->start([this, subscriptionId] {
        std::shared_ptr<Subscription> subscription;
        {
            std::lock_guard lock(subscriptionMutex);
            const auto it = subscriptions.find(subscriptionId);
            if (it == subscriptions.end())
                return;
            // The shared pointer keeps the subscription and its mutex alive even if Unsubscribe
            // erases the entry from here on.
            subscription = it->second;
        }
        const auto current = CurrentDevices();
        // Taken only after the devices are read, so Unsubscribe waits for a running callback but
        // not for the backend. It also keeps two reports to one subscriber from overlapping.
        std::lock_guard lock(subscription->mutex);
        if (subscription->active)
            subscription->callback(current);
    });
}

// Gives one stream a card of its own; a card that already plays out is refused. The connection,
// link and the two unnamed flags have no effect here. `outputDevice` is set only on success.
bool DeckLinkManager::StartOutput(const std::string &streamId, uint64_t deviceId, DeckLinkConnectionType,
                                  DeckLinkSDILinkConfig, DeckLinkDisplayMode mode,
                                  const VideoColorCharacteristics &colorCharacteristics, bool, bool,
                                  std::shared_ptr<DeckLinkOutputDevice> &outputDevice)
{
    const auto device = FindDevice(deviceId);
    if (!device) {
        LOG(Logger::Error, "DeckLink", "No DeckLink device %llu", static_cast<unsigned long long>(deviceId));
        return false;
    }
    if (device->IsOutputActive()) {
        LOG(Logger::Error, "DeckLink", "DeckLink device %llu already plays out a stream",
            static_cast<unsigned long long>(deviceId));
        return false;
    }
    outputDevice = std::make_shared<DeckLinkOutputDevice>(device, streamId, mode, colorCharacteristics);
    // Emits OutputStatusChanged, which tells the subscribers that this card is now taken.
    device->SetOutputActive(true);
    LOG(Logger::Info, "DeckLink", "Started output of %s on %s", streamId.c_str(), device->GetName().c_str());
    return true;
}

// Does nothing for null or an output that was stopped before. Without that check, a second stop
// could free a card that a newer output has taken since.
void DeckLinkManager::StopOutput(const std::shared_ptr<DeckLinkOutputDevice> &outputDevice)
{
    if (!outputDevice || !outputDevice->IsCapturing())
        return;
    outputDevice->Stop();
    if (const auto device = outputDevice->GetDeckLinkDevice())
        device->SetOutputActive(false);
    LOG(Logger::Info, "DeckLink", "Stopped output of %s", outputDevice->GetStreamId().c_str());
}

} // namespace Corvanta
