/*
 * Prints the cameras, microphones and speakers with their indexes to standard output. Each kind is
 * first brought into the common ListedDevice form, and its default device is reduced to an index.
 * PrintDevices then writes one block per kind and marks the entry whose index equals the default.
 */
#include "Corvanta/Console.h"

#include "Corvanta/Stream/AudioPlaybackDeviceManager.h"
#include "Corvanta/StreamSourceUtils.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace Corvanta::Console {
namespace {

struct ListedDevice {
    int index = -1;
    std::string name;
};

// The numbers are the indexes the dialogs and the command lines (--audio-input, --audio-output) take.
void PrintDevices(const char *heading, const std::vector<ListedDevice> &devices, std::optional<int> defaultIndex)
{
    std::printf("%s:\n", heading);
    if (devices.empty())
        std::printf("  (none)\n");
    for (const auto &device : devices)
        std::printf("  [%d] %s%s\n", device.index, device.name.c_str(),
                    defaultIndex == device.index ? " (default)" : "");
}

std::vector<ListedDevice> Listed(const std::vector<DeviceCaptureSource> &sources)
{
    std::vector<ListedDevice> devices;
    for (const auto &source : sources)
        devices.push_back({source.GetIndex(), source.GetName()});
    return devices;
}

// Works for the default capture device and the default speaker alike, as both have an index field;
// no default stays empty instead of becoming a number.
template<typename Device>
std::optional<int> IndexOf(const std::optional<Device> &device)
{
    return device ? std::optional<int>(device->index) : std::nullopt;
}

} // namespace

void ListDevices()
{
    PrintDevices("Cameras", Listed(StreamSourceUtils::GetVideoCaptureDevices()),
                 IndexOf(StreamSourceUtils::GetVideoCaptureDeviceDefault()));
    PrintDevices("Microphones", Listed(StreamSourceUtils::GetAudioCaptureDevices()),
                 IndexOf(StreamSourceUtils::GetAudioCaptureDeviceDefault()));
    const auto speakers = Stream::AudioPlaybackDeviceManager::Instance();
    std::vector<ListedDevice> outputs;
    for (const auto &output : speakers->GetDevices())
        outputs.push_back({output.index, output.name});
    PrintDevices("Speakers", outputs, IndexOf(speakers->GetDefaultDevice()));
    // Output to a pipe or file is usually buffered, so this hands the whole list over before the
    // function returns.
    std::fflush(stdout);
}

} // namespace Corvanta::Console
