#include "Corvanta/Console.h"

#include <QAudioDevice>
#include <QCameraDevice>
#include <QMediaDevices>

#include <cstdio>

namespace Corvanta::Console {
namespace {

template<typename Device>
void PrintDevices(const char *heading, const QList<Device> &devices, const Device &defaultDevice)
{
    std::printf("%s:\n", heading);
    if (devices.isEmpty())
        std::printf("  (none)\n");
    for (qsizetype i = 0; i < devices.size(); ++i) {
        const Device &device = devices[i];
        std::printf("  [%lld] %s%s\n", static_cast<long long>(i), qPrintable(device.description()),
                    device.id() == defaultDevice.id() ? " (default)" : "");
    }
}

} // namespace

void ListDevices()
{
    PrintDevices("Cameras", QMediaDevices::videoInputs(), QMediaDevices::defaultVideoInput());
    PrintDevices("Microphones", QMediaDevices::audioInputs(), QMediaDevices::defaultAudioInput());
    PrintDevices("Speakers", QMediaDevices::audioOutputs(), QMediaDevices::defaultAudioOutput());
    std::fflush(stdout);
}

} // namespace Corvanta::Console
