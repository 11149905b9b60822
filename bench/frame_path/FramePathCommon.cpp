#include "FramePathCommon.h"

#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <ctime>

namespace {

int64_t ClockNs(clockid_t clock)
{
    timespec time{};
    clock_gettime(clock, &time);
    return int64_t(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

} // namespace

int64_t ProcessCpuNs()
{
    return ClockNs(CLOCK_PROCESS_CPUTIME_ID);
}

int64_t ThreadCpuNs()
{
    return ClockNs(CLOCK_THREAD_CPUTIME_ID);
}

int64_t SteadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void Measurement::Start()
{
    generationNs = 0;
    processCpuAtStart = ProcessCpuNs();
    wallAtStart = SteadyNs();
    running = true;
}

void Measurement::Stop(PathResult &result)
{
    running = false;
    result.seconds = double(SteadyNs() - wallAtStart) / 1e9;
    result.pathCpuMs = double(ProcessCpuNs() - processCpuAtStart - generationNs) / 1e6;
}

// A source thread's CPU between two deliveries is the making of the next picture.
void Measurement::DeliveryStarted(int64_t &threadCpuAtLastEnd)
{
    const int64_t now = ThreadCpuNs();
    if (running && threadCpuAtLastEnd > 0)
        generationNs += now - threadCpuAtLastEnd;
}

void Measurement::DeliveryEnded(int64_t &threadCpuAtLastEnd)
{
    threadCpuAtLastEnd = ThreadCpuNs();
}

void Wait(double seconds)
{
    QEventLoop loop;
    QTimer::singleShot(int(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
}

void MeasureRun(Measurement &measurement, std::vector<std::unique_ptr<Corvanta::TestPatternSource>> &sources,
                double warmupSeconds, double seconds, PathResult &result, const std::atomic<int64_t> &framesIn,
                const int64_t &framesDrawn, const int64_t &windowFrames)
{
    Wait(warmupSeconds);
    measurement.Start();
    Wait(seconds);
    measurement.Stop(result);
    for (auto &source : sources)
        source->Stop();
    result.framesIn = framesIn;
    result.framesDrawn = framesDrawn;
    result.windowFrames = windowFrames;
}
