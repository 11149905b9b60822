/*
 * Reads CPU and wall clocks in nanoseconds and turns them into the figures of one benchmark run.
 * MeasureRun warms up, spins the event loop between Start and Stop, then stops the sources and
 * copies the counters. Meanwhile the source threads report each delivery, and the picture-making
 * time gathered that way is subtracted from the process CPU in Stop. Waiting is done in local
 * event loops, so the window keeps rendering on the calling thread.
 */
#include "FramePathCommon.h"

#include "modules/Renderer/VulkanWindow/VulkanWindow.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <chrono>
#include <ctime>
#include <unistd.h>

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

int64_t RasteriserCpuNs()
{
    // At 100 ticks per second a tick is 10,000,000 ns, so this figure moves in steps of 10 ms, far
    // coarser than the other clocks.
    const int64_t nsPerTick = 1'000'000'000 / sysconf(_SC_CLK_TCK);
    int64_t total = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    // A thread can end between the listing and the reads; its files then fail to open and it is
    // skipped.
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (!comm.open(QIODevice::ReadOnly) || !comm.readAll().startsWith("llvmpipe-"))
            continue;
        QFile stat(tasks.filePath(task + QStringLiteral("/stat")));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // Fields after the parenthesised name: state is the 3rd, utime the 14th, stime the 15th.
        const QByteArray line = stat.readAll();
        // The name may itself hold spaces or parentheses, hence the search for the last one.
        // Splitting starts at field 3, so field 14 lands at index 11 and field 15 at index 12.
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 12)
            total += (fields[11].toLongLong() + fields[12].toLongLong()) * nsPerTick;
    }
    return total;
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
    rasteriserCpuAtStart = RasteriserCpuNs();
    wallAtStart = SteadyNs();
    // Set last, so deliveries add generation time only once the counter is cleared and the
    // baselines are taken.
    running = true;
}

void Measurement::Stop(PathResult &result)
{
    running = false;
    result.seconds = double(SteadyNs() - wallAtStart) / 1e9;
    // 900 ms of process CPU with 600 ms of generation leaves 300 ms for the path. The rasteriser's
    // share stays inside that figure.
    result.pathCpuMs = double(ProcessCpuNs() - processCpuAtStart - generationNs) / 1e6;
    result.rasteriserCpuMs = double(RasteriserCpuNs() - rasteriserCpuAtStart) / 1e6;
}

// A source thread's CPU between two deliveries is the making of the next picture.
void Measurement::DeliveryStarted(int64_t &threadCpuAtLastEnd)
{
    const int64_t now = ThreadCpuNs();
    // Zero means this source has not finished a delivery yet, so there is no earlier reading to
    // subtract.
    if (running && threadCpuAtLastEnd > 0)
        generationNs += now - threadCpuAtLastEnd;
}

// Stored even when no measurement runs, so the first measured delivery already has a baseline. The
// clock is the calling thread's own, so both calls must come from the same thread, with one
// counter per source.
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
                const int64_t &framesDrawn, const int64_t &windowFrames, const int64_t &framesSeen)
{
    constexpr int64_t WarmFrames = 8;
    constexpr double MaxWarmupSeconds = 60;
    Wait(warmupSeconds);
    // `framesSeen` is a reference that render callbacks advance while Wait spins the loop. The 60
    // s limit includes the warm-up: after 2 s, at most about 58 s more are spent.
    for (double waited = warmupSeconds; framesSeen < WarmFrames && waited < MaxWarmupSeconds; waited += 0.1)
        Wait(0.1);
    measurement.Start();
    Wait(seconds);
    measurement.Stop(result);
    for (auto &source : sources)
        source->Stop();
    result.framesIn = framesIn;
    result.framesDrawn = framesDrawn;
    result.windowFrames = windowFrames;
}

std::unique_ptr<VulkanWindow> OpenGridWindow()
{
    auto window = std::make_unique<VulkanWindow>(QUrl(QStringLiteral("qrc:/bench/Grid.qml")));
    window->resize(1920, 1080);
    window->show();
    QEventLoop ready;
    QObject::connect(window.get(), &VulkanWindow::QmlReady, &ready, &QEventLoop::quit);
    QTimer::singleShot(30000, &ready, &QEventLoop::quit);
    // A window that is already ready would not signal again, and the loop would then sit out the
    // full 30 s.
    if (!window->IsQmlReady())
        ready.exec();
    return window;
}
