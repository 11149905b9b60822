#include "modules/Renderer/PlaneCopier.h"

#include <Corvanta/Async.h>
#include <Corvanta/VideoUtils.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

namespace {

int64_t SteadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// One row of `samples` pairs (first[i], second[i]) of `SampleBytes`-byte samples.
template <int SampleBytes>
void InterleaveRow(const uint8_t *first, const uint8_t *second, uint8_t *target, int64_t samples)
{
    int64_t i = 0;
#if defined(__SSE2__) || defined(_M_X64)
    constexpr int64_t PerVector = 16 / SampleBytes;
    for (; i + PerVector <= samples; i += PerVector) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(first + i * SampleBytes));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(second + i * SampleBytes));
        __m128i *out = reinterpret_cast<__m128i *>(target + 2 * i * SampleBytes);
        if constexpr (SampleBytes == 1) {
            _mm_storeu_si128(out, _mm_unpacklo_epi8(a, b));
            _mm_storeu_si128(out + 1, _mm_unpackhi_epi8(a, b));
        } else {
            _mm_storeu_si128(out, _mm_unpacklo_epi16(a, b));
            _mm_storeu_si128(out + 1, _mm_unpackhi_epi16(a, b));
        }
    }
#endif
    for (; i < samples; ++i) {
        std::memcpy(target + 2 * i * SampleBytes, first + i * SampleBytes, SampleBytes);
        std::memcpy(target + (2 * i + 1) * SampleBytes, second + i * SampleBytes, SampleBytes);
    }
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
    AddBands({sourceRows, nullptr, 0, 1, sourceStride, targetRows, targetStride, rowBytes, 0, std::move(source),
              std::move(copyNs)},
             rows);
}

void PlaneCopier::CopyInterleaved(const uint8_t *firstRows, int64_t firstStride, const uint8_t *secondRows,
                                  int64_t secondStride, uint8_t *targetRows, int64_t targetStride, int64_t samples, int sampleBytes,
                                  int rows, std::shared_ptr<const void> source,
                                  std::shared_ptr<std::atomic<int64_t>> copyNs)
{
    if (!firstRows || !secondRows || !targetRows || samples <= 0 || rows <= 0 || (sampleBytes != 1 && sampleBytes != 2))
        return;
    AddBands({firstRows, secondRows, secondStride, sampleBytes, firstStride, targetRows, targetStride,
              2 * samples * sampleBytes, 0, std::move(source), std::move(copyNs)},
             rows);
}

void PlaneCopier::AddBands(const Band &first, int rows)
{
    const int rowsPerBand = static_cast<int>(std::max<int64_t>(1, BandBytes / first.rowBytes));
    int started = 0;
    {
        std::lock_guard lock(bands->mutex);
        int added = 0;
        for (int row = 0; row < rows; row += rowsPerBand) {
            Band band = first;
            band.source += row * first.sourceStride;
            if (band.second)
                band.second += row * first.secondStride;
            band.target += row * first.targetStride;
            band.rows = std::min(rowsPerBand, rows - row);
            bands->waiting.push_back(std::move(band));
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
    if (band.second) {
        const int64_t samples = band.rowBytes / (2 * band.sampleBytes);
        for (int row = 0; row < band.rows; ++row) {
            const uint8_t *first = band.source + row * band.sourceStride;
            const uint8_t *second = band.second + row * band.secondStride;
            uint8_t *target = band.target + row * band.targetStride;
            if (band.sampleBytes == 1)
                InterleaveRow<1>(first, second, target, samples);
            else
                InterleaveRow<2>(first, second, target, samples);
        }
    } else {
        Corvanta::VideoUtils::CopyPlane8(band.source, static_cast<int32_t>(band.sourceStride), band.target,
                                         static_cast<int32_t>(band.targetStride), static_cast<int32_t>(band.rowBytes),
                                         band.rows);
    }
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
