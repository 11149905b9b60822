/*
 * Cuts plane copies into bands of rows and has them copied by pool tasks and by the thread that
 * waits. The public calls describe a copy as a band, which is split and put on a queue shared
 * under one mutex. Helpers and the waiting thread then take bands from its front until none is
 * left, copying with the mutex released. A count of unfinished bands, not the empty queue, tells
 * the waiting thread that the targets are complete. Large copies use streamed stores, which are
 * fenced before their band counts as finished.
 */
#include "modules/Renderer/PlaneCopier.h"

#include "modules/Renderer/PlaneCopierHalving.h"

#include <Corvanta/Async.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

namespace {

int64_t SteadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

#if defined(__SSE2__) || defined(_M_X64)
constexpr bool HasVectors = true;
#else
constexpr bool HasVectors = false;
#endif

// One row of `bytes` bytes. Streamed, the stores go around the caches: a large picture's bytes leave
// them before the device reads them anyway, and a store that misses would first read the line it fills.
void CopyRow(const uint8_t *source, uint8_t *target, int64_t bytes, bool streaming)
{
#if defined(__SSE2__) || defined(_M_X64)
    if (streaming) {
        // Streamed stores need a 16-byte aligned target, so the bytes before the boundary go by
        // memcpy; the source may lie anywhere. With a target address ending in hex 5 and 100
        // bytes, the head is 11, one round of 64 reaches 75, one of 16 reaches 91, and memcpy
        // copies the last 9.
        const int64_t head = BytesToAlignment(target, bytes);
        std::memcpy(target, source, size_t(head));
        int64_t i = head;
        for (; i + 64 <= bytes; i += 64) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(source + i));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(source + i + 16));
            const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i *>(source + i + 32));
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i *>(source + i + 48));
            _mm_stream_si128(reinterpret_cast<__m128i *>(target + i), a);
            _mm_stream_si128(reinterpret_cast<__m128i *>(target + i + 16), b);
            _mm_stream_si128(reinterpret_cast<__m128i *>(target + i + 32), c);
            _mm_stream_si128(reinterpret_cast<__m128i *>(target + i + 48), d);
        }
        for (; i + 16 <= bytes; i += 16)
            _mm_stream_si128(reinterpret_cast<__m128i *>(target + i),
                             _mm_loadu_si128(reinterpret_cast<const __m128i *>(source + i)));
        std::memcpy(target + i, source + i, size_t(bytes - i));
        return;
    }
#endif
    (void)streaming;
    std::memcpy(target, source, size_t(bytes));
}

// One row of `samples` pairs (first[i], second[i]) of `SampleBytes`-byte samples, streamed as CopyRow.
template <int SampleBytes>
void InterleaveRow(const uint8_t *first, const uint8_t *second, uint8_t *target, int64_t samples, bool streaming)
{
    constexpr int64_t PairBytes = 2 * SampleBytes;
    int64_t i = 0;
    // Shares `i` with the vector loop, so each stage goes on where the one before stopped: the
    // head, the vectors, then the tail, or the whole row where there are no vectors.
    const auto scalarUpTo = [&](int64_t end) {
        for (; i < end; ++i) {
            std::memcpy(target + PairBytes * i, first + i * SampleBytes, SampleBytes);
            std::memcpy(target + PairBytes * i + SampleBytes, second + i * SampleBytes, SampleBytes);
        }
    };
#if defined(__SSE2__) || defined(_M_X64)
    // Pairs made per round: 16 of one-byte samples or 8 of two-byte samples, filling 32 bytes of
    // the target either way.
    constexpr int64_t PerVector = 16 / SampleBytes;
    // Pairs up to the first aligned one.
    const int64_t head = streaming ? UnitsToAlignment(target, samples, PairBytes) : -1;
    // Pairs are never split to reach the boundary. A target address ending in hex 6 is 10 bytes
    // short of it, which 4-byte pairs cannot fill, so that row is stored unaligned; with 2-byte
    // pairs the head is 5 pairs.
    streaming = head >= 0;
    scalarUpTo(std::max<int64_t>(head, 0));
    for (; i + PerVector <= samples; i += PerVector) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(first + i * SampleBytes));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(second + i * SampleBytes));
        __m128i low, high;
        if constexpr (SampleBytes == 1) {
            // Unpacking alternates the two inputs, a0 b0 a1 b1 and so on: the low halves give the
            // first 16 bytes of pairs, the high halves the next 16.
            low = _mm_unpacklo_epi8(a, b);
            high = _mm_unpackhi_epi8(a, b);
        } else {
            low = _mm_unpacklo_epi16(a, b);
            high = _mm_unpackhi_epi16(a, b);
        }
        __m128i *out = reinterpret_cast<__m128i *>(target + PairBytes * i);
        if (streaming) {
            _mm_stream_si128(out, low);
            _mm_stream_si128(out + 1, high);
        } else {
            _mm_storeu_si128(out, low);
            _mm_storeu_si128(out + 1, high);
        }
    }
#endif
    (void)streaming;
    scalarUpTo(samples);
}

// Streamed stores are ordered with nothing else: they must be done before the band is reported copied.
void FinishStreaming()
{
#if defined(__SSE2__) || defined(_M_X64)
    _mm_sfence();
#endif
}

} // namespace

bool PlaneCopier::Streams(int64_t bytes)
{
    // Without vector instructions CopyRow and InterleaveRow have no streamed path, so no size
    // counts as streamed.
    return HasVectors && bytes >= StreamedBytes;
}

// A negative count is taken as zero, which leaves all the copying to Wait.
PlaneCopier::PlaneCopier(int helperCount) : helpers(std::max(helperCount, 0))
{
}

PlaneCopier::~PlaneCopier()
{
    // Queued bands hold raw target pointers, so they are finished before the copier goes.
    Wait();
}

int64_t PlaneCopier::Halved(int64_t size, int times)
{
    return HalvedPlaneRows::Halved(size, times);
}

void PlaneCopier::Copy(const uint8_t *sourceRows, int64_t sourceStride, uint8_t *targetRows, int64_t targetStride,
                       int64_t rowBytes, int rows, std::shared_ptr<const void> source,
                       std::shared_ptr<std::atomic<int64_t>> copyNs, PlaneHalving halving)
{
    // A copy with nothing to do or out of range is dropped without a report: nothing is queued,
    // and `copyNs` gets no time.
    if (!sourceRows || !targetRows || rowBytes <= 0 || rows <= 0 || halving.times < 0 || halving.times > MaxHalvings)
        return;
    // Halving works on whole texels, so a row that ends inside one is refused; an unhalved copy
    // may have any number of bytes per row.
    if (halving.times > 0
        && (!HalvedPlaneRows::Supports(halving.texelBytes, halving.channelBytes) || rowBytes % halving.texelBytes))
        return;
    Band band;
    band.source = sourceRows;
    band.sourceStride = sourceStride;
    band.halving = halving;
    band.sourceTexels = rowBytes / halving.texelBytes;
    // The target's row size, which later steps work from. A row of 1921 four-byte texels (7684
    // bytes) halved twice becomes 481 texels, or 1924 bytes.
    band.rowBytes = halving.times ? Halved(band.sourceTexels, halving.times) * halving.texelBytes : rowBytes;
    AddBands(std::move(band), targetRows, targetStride, rows, rowBytes, std::move(source), std::move(copyNs));
}

void PlaneCopier::CopyInterleaved(const uint8_t *firstRows, int64_t firstStride, const uint8_t *secondRows,
                                  int64_t secondStride, uint8_t *targetRows, int64_t targetStride, int64_t samples, int sampleBytes,
                                  int rows, std::shared_ptr<const void> source,
                                  std::shared_ptr<std::atomic<int64_t>> copyNs, int halvings)
{
    if (!firstRows || !secondRows || !targetRows || samples <= 0 || rows <= 0 || (sampleBytes != 1 && sampleBytes != 2)
        || halvings < 0 || halvings > MaxHalvings)
        return;
    Band band;
    band.source = firstRows;
    band.sourceStride = firstStride;
    band.second = secondRows;
    band.secondStride = secondStride;
    band.sampleBytes = sampleBytes;
    // Each plane is halved by itself before the two are interleaved, so a texel here is one sample
    // of one channel.
    band.halving = {halvings, sampleBytes, sampleBytes};
    band.sourceTexels = samples;
    band.rowBytes = 2 * Halved(samples, halvings) * sampleBytes;
    // The bytes read per row count both planes, so that bands are sized by all they read.
    AddBands(std::move(band), targetRows, targetStride, rows, 2 * samples * sampleBytes, std::move(source),
             std::move(copyNs));
}

void PlaneCopier::AddBands(Band first, uint8_t *targetRows, int64_t targetStride, int sourceRows,
                           int64_t sourceRowBytes, std::shared_ptr<const void> source,
                           std::shared_ptr<std::atomic<int64_t>> copyNs)
{
    const int halvings = first.halving.times;
    const int rows = static_cast<int>(Halved(sourceRows, halvings));
    first.target = targetRows;
    first.targetStride = targetStride;
    first.sourceRows = sourceRows;
    // Decided on the whole target rather than per band, because a single band is usually smaller
    // than the streaming threshold.
    first.streaming = Streams(first.rowBytes * rows);
    first.keep = std::move(source);
    first.copyNs = std::move(copyNs);
    // Bands of about BandBytes read.
    const int rowsPerBand = static_cast<int>(std::max<int64_t>(1, BandBytes / (sourceRowBytes << halvings)));
    // Rows are counted in the target. For 1080 rows of 7680 bytes, 262144 / 7680 gives 34 rows a
    // band, so 32 bands, the last of 26 rows. Halved once, a target row reads two source rows and
    // a band has 17.
    std::vector<Band> added;
    for (int row = 0; row < rows; row += rowsPerBand) {
        // Each band shares `keep` and `copyNs`, so the source stays alive until the last band is
        // done and the bands' times add up.
        Band band = first;
        // A halved band starts on a block of source rows of its own.
        const int64_t sourceRow = int64_t(row) << halvings;
        band.source += sourceRow * first.sourceStride;
        if (band.second)
            band.second += sourceRow * first.secondStride;
        // Counts the rows left to the plane's end, not the band's, so that only the plane's real
        // last row is paired with itself. Of 5 rows halved once, a band starting at target row 2
        // starts at source row 4 and has 1 left.
        band.sourceRows -= sourceRow;
        band.target += row * first.targetStride;
        band.rows = std::min(rowsPerBand, rows - row);
        added.push_back(std::move(band));
    }
    Queue(std::move(added));
}

void PlaneCopier::Run(std::function<void()> work, std::shared_ptr<const void> source,
                      std::shared_ptr<std::atomic<int64_t>> copyNs)
{
    if (!work)
        return;
    std::vector<Band> added(1);
    added[0].work = std::move(work);
    added[0].keep = std::move(source);
    added[0].copyNs = std::move(copyNs);
    Queue(std::move(added));
}

void PlaneCopier::Queue(std::vector<Band> added)
{
    int started = 0;
    {
        // The bands and their count appear under one lock, so no task can finish a band before it
        // is counted.
        std::lock_guard lock(bands->mutex);
        const int count = static_cast<int>(added.size());
        for (Band &band : added)
            bands->waiting.push_back(std::move(band));
        bands->unfinished += count;
        // A task keeps copying while bands wait: as many start as there are new bands, up to the allowance.
        started = std::min(count, helpers - bands->helping);
        // Tasks are counted before they start, so that another call right after this one does not
        // exceed the allowance. With 3 helpers allowed and 1 running, 32 new bands start 2 more.
        bands->helping += std::max(started, 0);
    }
    // Started outside the lock because Help takes it. Each task holds the shared bands rather than
    // the copier, which may be gone before the task runs.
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
        // An empty queue is not enough: helpers may still be copying bands they took.
        bands->done.wait(lock, [this] { return bands->unfinished == 0; });
    }
    ++waitTimes.waits;
    // Wall time includes the caller's own copying, so the difference from `copyingNs` is mainly
    // time spent waiting for helpers.
    waitTimes.wallNs += SteadyNs() - start;
    waitTimes.copyingNs += copyingNs;
}

void PlaneCopier::Help(const std::shared_ptr<Bands> &bands)
{
    std::unique_lock lock(bands->mutex);
    int64_t copyingNs = 0;
    while (bands->CopyOne(lock, copyingNs)) {
    }
    // Still under the lock with which CopyOne found the queue empty. Were it released in between,
    // Queue could add a band and count on this task, which is about to end.
    --bands->helping;
}

void PlaneCopier::CopyHalved(const Band &band)
{
    // The copying thread's own, kept from one band to the next.
    thread_local std::vector<uint8_t> firstLevels, secondLevels, halved;
    const PlaneHalving &halving = band.halving;
    // Rows are numbered from the band's start, since `source` already points at its first block.
    // The two planes need scratch buffers of their own because both are in use at once.
    HalvedPlaneRows first(band.source, band.sourceStride, band.sourceTexels, band.sourceRows, halving.texelBytes,
                          halving.channelBytes, halving.times, firstLevels);
    if (!band.second) {
        for (int row = 0; row < band.rows; ++row)
            first.Write(row, band.target + row * band.targetStride, band.streaming);
        return;
    }
    // Each plane's halved row beside the other's, then interleaved into the target as an unhalved pair would be.
    HalvedPlaneRows second(band.second, band.secondStride, band.sourceTexels, band.sourceRows, halving.texelBytes,
                           halving.channelBytes, halving.times, secondLevels);
    const int64_t halvedBytes = first.RowBytes();
    // Holds one halved row of each plane, the second right after the first.
    GrowTo(halved, size_t(2 * halvedBytes));
    const int64_t samples = halvedBytes / band.sampleBytes;
    for (int row = 0; row < band.rows; ++row) {
        // Not streamed, as the interleaving reads these rows back at once.
        first.Write(row, halved.data(), false);
        second.Write(row, halved.data() + halvedBytes, false);
        uint8_t *target = band.target + row * band.targetStride;
        if (band.sampleBytes == 1)
            InterleaveRow<1>(halved.data(), halved.data() + halvedBytes, target, samples, band.streaming);
        else
            InterleaveRow<2>(halved.data(), halved.data() + halvedBytes, target, samples, band.streaming);
    }
}

bool PlaneCopier::Bands::CopyOne(std::unique_lock<std::mutex> &lock, int64_t &copyingNs)
{
    // Called with the lock held and returns with it held, but releases it while copying so that
    // other threads can take bands meanwhile.
    if (waiting.empty())
        return false;
    Band band = std::move(waiting.front());
    waiting.pop_front();
    lock.unlock();
    const int64_t start = SteadyNs();
    // The order of the cases matters: the caller's work has no planes to copy, and CopyHalved
    // deals with one plane or two, so halving is tested before `second`.
    if (band.work) {
        band.work();
    } else if (band.halving.times > 0) {
        CopyHalved(band);
    } else if (band.second) {
        // A target row holds both planes' samples, hence the division by two.
        const int64_t samples = band.rowBytes / (2 * band.sampleBytes);
        for (int row = 0; row < band.rows; ++row) {
            const uint8_t *first = band.source + row * band.sourceStride;
            const uint8_t *second = band.second + row * band.secondStride;
            uint8_t *target = band.target + row * band.targetStride;
            if (band.sampleBytes == 1)
                InterleaveRow<1>(first, second, target, samples, band.streaming);
            else
                InterleaveRow<2>(first, second, target, samples, band.streaming);
        }
    } else if (band.sourceStride == band.rowBytes && band.targetStride == band.rowBytes) {
        // Packed rows on both sides are one run of bytes.
        CopyRow(band.source, band.target, band.rowBytes * band.rows, band.streaming);
    } else {
        // Row by row, the padding between a row's end and the next row is neither read nor
        // written.
        for (int row = 0; row < band.rows; ++row)
            CopyRow(band.source + row * band.sourceStride, band.target + row * band.targetStride, band.rowBytes,
                    band.streaming);
    }
    // The fence must run on the thread that made the stores, before `unfinished` falls below and
    // may let Wait return.
    if (band.streaming)
        FinishStreaming();
    const int64_t took = SteadyNs() - start;
    copyingNs += took;
    // Added before the band counts as finished, so the total is complete once Wait returns. Bands
    // copied side by side all add their time, so it can exceed the wall time.
    if (band.copyNs)
        *band.copyNs += took;
    // Lets go of the source and the caller's work while unlocked, so that their destructors do not
    // run under the mutex, and before Wait can return.
    band = {};
    lock.lock();
    if (--unfinished == 0)
        done.notify_all();
    return true;
}
