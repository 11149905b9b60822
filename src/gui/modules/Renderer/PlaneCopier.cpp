#include "modules/Renderer/PlaneCopier.h"

#include <Corvanta/Async.h>
#include <Corvanta/VideoUtils.h>

#include <algorithm>
#include <chrono>

namespace {

int64_t SteadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

PlaneCopier::PlaneCopier(int helperCount) : helpers(std::max(helperCount, 0))
{
}

PlaneCopier::~PlaneCopier()
{
    Wait();
}

void PlaneCopier::Copy(const uint8_t *sourceRows, int64_t sourceStride, uint8_t *targetRows, int64_t targetStride,
                       int64_t rowBytes, int rows, std::shared_ptr<const void> source,
                       std::shared_ptr<std::atomic<int64_t>> copyNs)
{
    if (!sourceRows || !targetRows || rowBytes <= 0 || rows <= 0)
        return;
    const int rowsPerBand = static_cast<int>(std::max<int64_t>(1, BandBytes / rowBytes));
    int started = 0;
    {
        std::lock_guard lock(bands->mutex);
        int added = 0;
        for (int row = 0; row < rows; row += rowsPerBand) {
            const int count = std::min(rowsPerBand, rows - row);
            bands->waiting.push_back({sourceRows + row * sourceStride, sourceStride, targetRows + row * targetStride,
                                      targetStride, rowBytes, count, source, copyNs});
            ++bands->unfinished;
            ++added;
        }
        // A task keeps copying while bands wait: as many start as there are new bands, up to the allowance.
        started = std::min(added, helpers - bands->helping);
        bands->helping += std::max(started, 0);
    }
    for (int i = 0; i < started; ++i)
        Corvanta::Async::Run([shared = bands] { Help(shared); });
}

void PlaneCopier::Wait()
{
    const int64_t start = SteadyNs();
    int64_t copyingNs = 0;
    {
        std::unique_lock lock(bands->mutex);
        // The caller copies too rather than only waiting.
        while (bands->CopyOne(lock, copyingNs)) {
        }
        bands->done.wait(lock, [this] { return bands->unfinished == 0; });
    }
    ++waitTimes.waits;
    waitTimes.wallNs += SteadyNs() - start;
    waitTimes.copyingNs += copyingNs;
}

void PlaneCopier::Help(const std::shared_ptr<Bands> &bands)
{
    std::unique_lock lock(bands->mutex);
    int64_t copyingNs = 0;
    while (bands->CopyOne(lock, copyingNs)) {
    }
    --bands->helping;
}

bool PlaneCopier::Bands::CopyOne(std::unique_lock<std::mutex> &lock, int64_t &copyingNs)
{
    if (waiting.empty())
        return false;
    Band band = std::move(waiting.front());
    waiting.pop_front();
    lock.unlock();
    const int64_t start = SteadyNs();
    Corvanta::VideoUtils::CopyPlane8(band.source, static_cast<int32_t>(band.sourceStride), band.target,
                                     static_cast<int32_t>(band.targetStride), static_cast<int32_t>(band.rowBytes),
                                     band.rows);
    const int64_t took = SteadyNs() - start;
    copyingNs += took;
    if (band.copyNs)
        *band.copyNs += took;
    band = {};
    lock.lock();
    if (--unfinished == 0)
        done.notify_all();
    return true;
}
