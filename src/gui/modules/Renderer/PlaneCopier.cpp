#include "modules/Renderer/PlaneCopier.h"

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

PlaneCopier::PlaneCopier(int threadCount)
{
    for (int i = 0; i < threadCount; ++i)
        threads.emplace_back([this] { Run(); });
}

PlaneCopier::~PlaneCopier()
{
    Wait();
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    work.notify_all();
    for (std::thread &thread : threads)
        thread.join();
}

void PlaneCopier::Copy(const uint8_t *sourceRows, int64_t sourceStride, uint8_t *targetRows, int64_t targetStride,
                       int64_t rowBytes, int rows, std::shared_ptr<const void> source,
                       std::shared_ptr<std::atomic<int64_t>> copyNs)
{
    if (!sourceRows || !targetRows || rowBytes <= 0 || rows <= 0)
        return;
    const int rowsPerBand = static_cast<int>(std::max<int64_t>(1, BandBytes / rowBytes));
    int added = 0;
    {
        std::lock_guard lock(mutex);
        for (int row = 0; row < rows; row += rowsPerBand) {
            const int count = std::min(rowsPerBand, rows - row);
            bands.push_back({sourceRows + row * sourceStride, sourceStride, targetRows + row * targetStride,
                             targetStride, rowBytes, count, source, copyNs});
            ++unfinished;
            ++added;
        }
    }
    if (added == 1)
        work.notify_one();
    else
        work.notify_all();
}

void PlaneCopier::Wait()
{
    std::unique_lock lock(mutex);
    // The caller copies too rather than only waiting.
    while (CopyOne(lock)) {
    }
    done.wait(lock, [this] { return unfinished == 0; });
}

void PlaneCopier::Run()
{
    std::unique_lock lock(mutex);
    for (;;) {
        work.wait(lock, [this] { return stopping || !bands.empty(); });
        if (bands.empty())
            return;
        CopyOne(lock);
    }
}

bool PlaneCopier::CopyOne(std::unique_lock<std::mutex> &lock)
{
    if (bands.empty())
        return false;
    Band band = std::move(bands.front());
    bands.pop_front();
    lock.unlock();
    const int64_t start = SteadyNs();
    CopyBand(band);
    if (band.copyNs)
        *band.copyNs += SteadyNs() - start;
    band = {};
    lock.lock();
    if (--unfinished == 0)
        done.notify_all();
    return true;
}

void PlaneCopier::CopyBand(const Band &band)
{
    Corvanta::VideoUtils::CopyPlane8(band.source, static_cast<int32_t>(band.sourceStride), band.target,
                                     static_cast<int32_t>(band.targetStride), static_cast<int32_t>(band.rowBytes),
                                     band.rows);
}
