/*
 * Reads the process's memory figures from /proc and glibc's malloc, and fits a straight line
 * through such readings over time. Take makes the points, Settled chooses which to fit, and Fit
 * runs the same calculation once per field.
 */
#include "MemorySample.h"

#include <QFile>

#include <malloc.h>

namespace {

int64_t ResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// For values 100, 110, 120 at minutes 2, 3, 4 this gives 60 / 6 = 10 per minute. No samples, one,
// or all at minute 0 make the denominator zero and return 0.
double Slope(const std::vector<MemorySample> &samples, int64_t MemorySample::*field)
{
    const double n = static_cast<double>(samples.size());
    double sumX = 0, sumY = 0, sumXY = 0, sumXX = 0;
    for (const auto &sample : samples) {
        const double y = static_cast<double>(sample.*field);
        sumX += sample.minute;
        sumY += y;
        sumXY += sample.minute * y;
        sumXX += sample.minute * sample.minute;
    }
    const double denominator = n * sumXX - sumX * sumX;
    return denominator == 0 ? 0 : (n * sumXY - sumX * sumY) / denominator;
}

} // namespace

MemorySample MemorySample::Take(double minute)
{
    const struct mallinfo2 info = mallinfo2();
    // Blocks malloc maps directly are counted in hblkhd, not in uordblks, so the heap figure needs
    // both.
    return {minute, ResidentKiB(), static_cast<int64_t>((info.uordblks + info.hblkhd) / 1024)};
}

std::vector<MemorySample> MemorySample::Settled(const std::vector<MemorySample> &samples)
{
    std::vector<MemorySample> settled;
    for (const auto &sample : samples)
        if (sample.minute >= 2)
            settled.push_back(sample);
    return settled.size() < 3 ? samples : settled;
}

MemorySlope MemorySlope::Fit(const std::vector<MemorySample> &samples)
{
    return {Slope(samples, &MemorySample::rssKiB), Slope(samples, &MemorySample::heapKiB)};
}
