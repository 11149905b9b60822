/*
 * Turns counted pictures into bit rates and processor clock readings into usage shares. CountSent
 * and CountReceived add estimated bits to atomic counters, while Measure drains them, divides by
 * the time since the last baseline and makes the present moment the next one. Restart sets the
 * first baseline and has to come before the first Measure, or the rates would be spread over the
 * time since the clock's epoch.
 */
#include "Demo/LocalConnectionMeter.h"

#include <QCoreApplication>
#include <QFile>
#include <QSysInfo>

#include <algorithm>
#include <cmath>
#include <string>
#include <thread>
#include <tuple>
#include <utility>

namespace Corvanta::Demo {
namespace {

// A video encoder spends about a tenth of a bit on a pixel of a moving picture.
int64_t EncodedBits(int32_t width, int32_t height)
{
    // Widened before multiplying, so large sizes do not overflow 32 bits; 1280 x 720 gives 92160
    // bits.
    return static_cast<int64_t>(width) * height / 10;
}

// The machine's busy and total CPU time so far, in the kernel's ticks; zeros where it does not say.
std::pair<int64_t, int64_t> SystemCpuTicks()
{
    QFile file(QStringLiteral("/proc/stat"));
    if (!file.open(QIODevice::ReadOnly))
        return {0, 0};
    // The first line sums all cores. Its label is followed by two spaces, which simplified()
    // merges so that the idle columns stay at 4 and 5; the loop starts at 1 to skip the label.
    const QList<QByteArray> fields = file.readLine().simplified().split(' ');
    int64_t total = 0;
    int64_t idle = 0;
    for (qsizetype i = 1; i < fields.size(); ++i) {
        const int64_t ticks = fields[i].toLongLong();
        total += ticks;
        if (i == 4 || i == 5) // idle, waiting for input and output
            idle += ticks;
    }
    return {total - idle, total};
}

std::string Percent(double share)
{
    return std::to_string(static_cast<int>(std::lround(std::clamp(share, 0.0, 1.0) * 100))) + "%";
}

} // namespace

void LocalConnectionMeter::CountSent(int32_t width, int32_t height)
{
    sentBits += EncodedBits(width, height);
}

void LocalConnectionMeter::CountReceived(int32_t width, int32_t height)
{
    receivedBits += EncodedBits(width, height);
}

void LocalConnectionMeter::Restart(Clock::time_point now)
{
    sentBits = 0;
    receivedBits = 0;
    since = now;
    processCpuSince = std::clock();
    std::tie(systemBusySince, systemTotalSince) = SystemCpuTicks();
}

Backend::ConnectivityStats LocalConnectionMeter::Measure(Clock::time_point now, int roundTripMs)
{
    Backend::ConnectivityStats stats;
    stats.roundTripTime = roundTripMs;
    // The demo's members deliver on the beat of their frame rate.
    stats.jitter = 0;
    stats.connectionType = "Loopback";
    stats.applicationVersion =
        (QCoreApplication::applicationName() + QLatin1Char(' ') + QCoreApplication::applicationVersion())
            .trimmed()
            .toStdString();
    stats.operatingSystem = QSysInfo::productType().toStdString();
    stats.platformVersion = QSysInfo::productVersion().toStdString();
    stats.cpuType = QSysInfo::currentCpuArchitecture().toStdString();

    const double seconds = std::chrono::duration<double>(now - since).count();
    // Leaves before the counters are drained or the baseline moves, so nothing counted is lost and
    // nothing is divided by zero.
    if (seconds <= 0)
        return stats;
    // exchange reads and zeroes in one step, so a picture counted meanwhile lands in this
    // measurement or the next. Thirty 1280 x 720 pictures in one second give 2764800.
    stats.uploadBitrate = std::round(static_cast<double>(sentBits.exchange(0)) / seconds);
    stats.downloadBitrate = std::round(static_cast<double>(receivedBits.exchange(0)) / seconds);
    since = now;

    const std::clock_t processCpu = std::clock();
    // hardware_concurrency may return 0 when the count is unknown; at least 1 keeps the division
    // valid.
    const double cores = std::max(1u, std::thread::hardware_concurrency());
    // Processor time adds up over threads, hence the division by cores: 2 s used within 1 s on 8
    // cores is 25%.
    stats.cpuAppUsage =
        Percent(static_cast<double>(processCpu - processCpuSince) / CLOCKS_PER_SEC / seconds / cores);
    processCpuSince = processCpu;
    const auto [busy, total] = SystemCpuTicks();
    // False when the tick counts are unavailable or have not advanced; the system figure then
    // keeps its default.
    if (total > systemTotalSince)
        stats.cpuSystemUsage =
            Percent(static_cast<double>(busy - systemBusySince) / static_cast<double>(total - systemTotalSince));
    systemBusySince = busy;
    systemTotalSince = total;
    return stats;
}

} // namespace Corvanta::Demo
