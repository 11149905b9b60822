// Compares a VulkanWindow (offscreen Qt Quick scene composited over the video layers) with a plain
// Qt Quick view on Vulkan, both showing the same busy 1920×1080 document: start-up to first frame,
// frames per second and CPU time per frame (all threads, the software rasteriser's included), and
// each side's CPU time per frame by kind of thread.
// Each side runs in a child process of its own, so neither starts with the other's warm caches.

#include "../common/ThreadCpu.h"

#include "modules/Renderer/VulkanWindow/FrameTimer.h"
#include "modules/Renderer/VulkanWindow/VulkanWindow.h"

#include "Corvanta/Render/Device.h"
#include "Corvanta/Render/DeviceFunction.h"
#include "Corvanta/Render/VulkanContext.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

double CpuSeconds(int who = RUSAGE_SELF)
{
    rusage usage{};
    getrusage(who, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Page faults of the whole process so far, minor and major: each is kernel time the CPU figures carry.
long PageFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

// Frame times as they come, from whichever thread presents.
class FrameClock {
public:
    void Frame()
    {
        std::lock_guard lock(mutex);
        const qint64 now = clock.nsecsElapsed();
        if (measuring)
            intervals.push_back((now - last) / 1e6);
        last = now;
        ++frames;
    }
    void Start()
    {
        std::lock_guard lock(mutex);
        measuring = true;
        intervals.clear();
    }
    std::vector<double> Stop()
    {
        std::lock_guard lock(mutex);
        measuring = false;
        return intervals;
    }
    int Frames() const { return frames; }

    QElapsedTimer clock;

private:
    std::mutex mutex;
    qint64 last = 0;
    bool measuring = false;
    std::vector<double> intervals;
    std::atomic<int> frames{0};
};

// Counts the notifications of a property it is connected to.
class StepCounter : public QObject {
    Q_OBJECT
public slots:
    void Step() { ++steps; }

public:
    int steps = 0;
};

struct Result {
    double firstFrameMs = 0;
    double fps = 0;
    double cpuPerFrameMs = 0;
    double p95IntervalMs = 0;
    double pageFaultsPerFrame = 0;
};

using Stage = VulkanWindow::FrameStage;
constexpr size_t StageCount = static_cast<size_t>(Stage::Count);
// In the order of VulkanWindow::FrameStage.
constexpr const char *StageNames[StageCount] = {
    "scene render (window thread)", "record command buffers", "waits (fences, acquire)", "submit",
    "present", "device: clear", "device: video layers", "device: composite",
};

// The window's own per-frame breakdown over the measured frames: ms per presented frame for each
// stage, and in how many of the frames the stage ran.
struct Breakdown {
    double msPerFrame[StageCount]{};
    double share[StageCount]{};
    // The window's own thread; the rest of the process's CPU time is the driver's threads.
    double windowThreadCpuMs = 0;
    bool valid = false;
};

Breakdown Difference(const VulkanWindow::FrameTimes &before, const VulkanWindow::FrameTimes &after)
{
    Breakdown breakdown;
    const double frames = static_cast<double>(after.frames - before.frames);
    if (frames <= 0)
        return breakdown;
    for (size_t i = 0; i < StageCount; ++i) {
        breakdown.msPerFrame[i] = (after.nanoseconds[i] - before.nanoseconds[i]) / 1e6 / frames;
        breakdown.share[i] = (after.samples[i] - before.samples[i]) / frames;
    }
    breakdown.valid = true;
    return breakdown;
}

// One side in this process: show, wait for the first frame, warm up, measure.
int RunSide(const QString &side, const QUrl &document, QSize size, double warmUpSeconds, double seconds,
            int frameCount, bool layerUnder, bool deviceTimes)
{
    FrameClock frames;
    frames.clock.start();
    std::atomic<qint64> firstFrameNs{-1};
    const auto firstFrame = [&] {
        qint64 expected = -1;
        firstFrameNs.compare_exchange_strong(expected, frames.clock.nsecsElapsed());
    };

    std::unique_ptr<QWindow> window;
    VulkanWindow *timedWindow = nullptr;
    std::string deviceName = "Qt Quick's own device";
    if (side == QLatin1String("window")) {
        auto vulkanWindow = std::make_unique<VulkanWindow>(document);
        QObject::connect(vulkanWindow.get(), &VulkanWindow::WillRender, vulkanWindow.get(), [&frames] { frames.Frame(); });
        // The first frame that carries the scene is done when the frame loop that rendered it returns to
        // the event loop.
        // Asked until it is found: a posted event per frame would cost this side alone.
        QObject::connect(vulkanWindow.get(), &VulkanWindow::WillRender, vulkanWindow.get(),
                         [&firstFrame, &firstFrameNs, window = vulkanWindow.get()] {
                             if (firstFrameNs >= 0)
                                 return;
                             QTimer::singleShot(0, window, [&firstFrame, window] {
                                 if (window->GetFrameTimer().Get().samples[static_cast<size_t>(Stage::SceneRender)] > 0)
                                     firstFrame();
                             });
                         });
        if (const auto device = vulkanWindow->GetDevice())
            deviceName = device->name;
        timedWindow = vulkanWindow.get();
        vulkanWindow->GetFrameTimer().SetDeviceTiming(deviceTimes);
        if (layerUnder) {
            // A full-window layer under the scene, as a video would be: the scene is then composited.
            QObject::connect(vulkanWindow.get(), &VulkanWindow::OnRenderPassRecording, vulkanWindow.get(),
                             [window = vulkanWindow.get()](uint32_t, VkCommandBuffer *commandBuffer, int zOrder) {
                                 if (zOrder != 0)
                                     return;
                                 const QSize extent = window->GetSwapChainSize();
                                 VkClearAttachment clear{VK_IMAGE_ASPECT_COLOR_BIT, 0, {}};
                                 clear.clearValue.color = {{0.0f, 0.5f, 0.0f, 1.0f}};
                                 const VkClearRect rect{
                                     {{0, 0}, {uint32_t(extent.width()), uint32_t(extent.height())}}, 0, 1};
                                 const VkDevice device = window->GetDevice()->logicalDevice;
                                 CV_DEVICE_FUNCTION(device, vkCmdClearAttachments)(*commandBuffer, 1, &clear, 1, &rect);
                             });
        }
        window = std::move(vulkanWindow);
    } else {
        auto view = std::make_unique<QQuickView>();
        view->setResizeMode(QQuickView::SizeRootObjectToView);
        view->setSource(document);
        QObject::connect(view.get(), &QQuickWindow::frameSwapped, view.get(), [&] {
            frames.Frame();
            firstFrame();
        }, Qt::DirectConnection);
        window = std::move(view);
    }
    window->resize(size);
    window->show();

    QElapsedTimer waited;
    waited.start();
    while (firstFrameNs < 0 && waited.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // A fixed number of frames where asked (instruction counts under a profiler, which are repeatable where
    // the time is not), else a fixed time.
    const auto runFor = [&frames, frameCount](double duration) {
        QElapsedTimer timer;
        timer.start();
        const int until = frames.Frames() + frameCount;
        while (frameCount > 0 ? frames.Frames() < until : timer.elapsed() < duration * 1000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    };
    if (frameCount == 0)
        runFor(warmUpSeconds);

    // How often the document's animation stepped (its `phase` changed) against the frames shown: a step that
    // no frame shows is CPU spent on bindings, text layouts and a polish for nothing.
    StepCounter steps;
    QQuickItem *root = timedWindow ? timedWindow->GetRootItem().lock().get()
                                   : static_cast<QQuickView *>(window.get())->rootObject();
    if (root) {
        const QMetaProperty phase = root->metaObject()->property(root->metaObject()->indexOfProperty("phase"));
        if (phase.hasNotifySignal())
            QObject::connect(root, phase.notifySignal(), &steps,
                             steps.metaObject()->method(steps.metaObject()->indexOfSlot("Step()")));
    }
    const VulkanWindow::FrameTimes timesBefore =
        timedWindow ? timedWindow->GetFrameTimer().Get() : VulkanWindow::FrameTimes{};
    const int framesBefore = frames.Frames();
    const int stepsBefore = steps.steps;
    const double cpuBefore = CpuSeconds();
    const long faultsBefore = PageFaults();
    const double threadCpuBefore = CpuSeconds(RUSAGE_THREAD);
    const std::map<QString, double> threadsBefore = ThreadCpuSeconds();
    QElapsedTimer wall;
    wall.start();
    frames.Start();
    runFor(seconds);
    std::vector<double> intervals = frames.Stop();
    const double elapsed = wall.nsecsElapsed() / 1e9;
    const double cpu = CpuSeconds() - cpuBefore;
    const long faults = PageFaults() - faultsBefore;
    const double threadCpu = CpuSeconds(RUSAGE_THREAD) - threadCpuBefore;
    const std::map<QString, double> threads = ThreadCpuSeconds();
    const int counted = frames.Frames() - framesBefore;
    const int stepped = steps.steps - stepsBefore;
    const Breakdown breakdown =
        timedWindow ? Difference(timesBefore, timedWindow->GetFrameTimer().Get()) : Breakdown{};

    Result result;
    result.firstFrameMs = firstFrameNs / 1e6;
    result.fps = counted / elapsed;
    result.cpuPerFrameMs = counted ? cpu * 1000 / counted : 0;
    result.pageFaultsPerFrame = counted ? double(faults) / counted : 0;
    if (!intervals.empty()) {
        std::sort(intervals.begin(), intervals.end());
        result.p95IntervalMs = intervals[std::min(intervals.size() - 1, size_t(intervals.size() * 0.95))];
    }
    window.reset();
    Corvanta::Render::VulkanContext::DestroyAllContexts();
    if (breakdown.valid) {
        std::printf("STAGES %.3f", counted ? threadCpu * 1000 / counted : 0);
        for (size_t i = 0; i < StageCount; ++i)
            std::printf(" %.3f %.3f", breakdown.msPerFrame[i], breakdown.share[i]);
        std::printf("\n");
    }
    for (const auto &[name, seconds] : threads) {
        const auto before = threadsBefore.find(name);
        const double spent = seconds - (before == threadsBefore.end() ? 0.0 : before->second);
        if (counted && spent > 0)
            std::printf("THREAD %s %.3f\n", qPrintable(QString(name).replace(QLatin1Char(' '), QLatin1Char('_'))),
                        spent * 1000 / counted);
    }
    if (counted)
        std::printf("STEPS %.3f\n", double(stepped) / counted);
    std::printf("RESULT %s %.3f %.3f %.3f %.3f %.3f %s\n", qPrintable(side), result.firstFrameMs, result.fps,
                result.cpuPerFrameMs, result.p95IntervalMs, result.pageFaultsPerFrame, deviceName.c_str());
    return 0;
}

Breakdown ParseBreakdown(const QByteArray &output)
{
    Breakdown breakdown;
    for (const QByteArray &line : output.split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.value(0) != "STAGES" || fields.size() != 2 + 2 * qsizetype(StageCount))
            continue;
        breakdown.windowThreadCpuMs = fields[1].toDouble();
        for (size_t i = 0; i < StageCount; ++i) {
            breakdown.msPerFrame[i] = fields[2 + 2 * i].toDouble();
            breakdown.share[i] = fields[3 + 2 * i].toDouble();
        }
        breakdown.valid = true;
    }
    return breakdown;
}

// Each kind of thread's CPU ms per frame, as a side reported it.
std::map<QByteArray, double> ParseThreads(const QByteArray &output)
{
    std::map<QByteArray, double> threads;
    for (const QByteArray &line : output.split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() == 3 && fields[0] == "THREAD")
            threads[fields[1]] = fields[2].toDouble();
    }
    return threads;
}

// Above a 3840×2160 RGBA image: glibc's ceiling for its own dynamic threshold is 32 MiB.
constexpr int FixedMallocThreshold = 64 * 1024 * 1024;

// The document's animation steps per frame shown, as a side reported it; 0 where it did not.
double ParseSteps(const QByteArray &output)
{
    for (const QByteArray &line : output.split('\n'))
        if (line.startsWith("STEPS "))
            return line.mid(6).toDouble();
    return 0;
}

bool ParseResult(const QByteArray &output, Result &result, QString &device)
{
    for (const QByteArray &line : output.split('\n')) {
        if (!line.startsWith("RESULT "))
            continue;
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() < 8)
            return false;
        result = {fields[2].toDouble(), fields[3].toDouble(), fields[4].toDouble(), fields[5].toDouble(),
                  fields[6].toDouble()};
        device = QString::fromUtf8(line.mid(line.indexOf(fields[7]))).trimmed();
        return true;
    }
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    // As the client does: no idle delay between a frame's update request and the next frame.
    qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    QGuiApplication app(argc, argv);
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Vulkan);

    QCommandLineParser parser;
    parser.setApplicationDescription("VulkanWindow against a plain Qt Quick view on Vulkan");
    parser.addHelpOption();
    QCommandLineOption sideOption("side", "Run one side in this process: window or view.", "side");
    QCommandLineOption secondsOption("seconds", "Measured seconds per side (default 5).", "seconds", "5");
    QCommandLineOption warmUpOption("warm-up", "Seconds before measuring (default 2).", "seconds", "2");
    QCommandLineOption framesOption(
        "frames", "With --side: measure this many frames right after the first one instead of a time, without a "
                  "warm-up (for instruction counts: the difference of two counts under callgrind, each thread's "
                  "apart, is what the extra frames cost).", "count", "0");
    QCommandLineOption documentOption("document", "The QML document to show.", "path", CORVANTA_BENCH_DOCUMENT);
    QCommandLineOption dynamicMallocOption(
        "dynamic-malloc", "Leave glibc's malloc thresholds dynamic in both sides (by default both run with the same "
                          "fixed thresholds).");
    QCommandLineOption layerUnderOption(
        "layer-under", "Draw a full-window layer under the window's scene, as a video would, so that the scene is "
                       "composited rather than copied (the view has no such layer: for the breakdown, not the ratio).");
    QCommandLineOption deviceTimesOption(
        "device-times", "Also time the window's draws on the device, in a run of its own: device timestamps cost a "
                        "software device more than the draws they time, so the measured run goes without them.");
    parser.addOptions({sideOption, secondsOption, warmUpOption, framesOption, documentOption, dynamicMallocOption,
                       layerUnderOption, deviceTimesOption});
    parser.process(app);
    const QSize size(1920, 1080);
    const QUrl document = QUrl::fromLocalFile(parser.value(documentOption));

    if (parser.isSet(sideOption))
        return RunSide(parser.value(sideOption), document, size, parser.value(warmUpOption).toDouble(),
                       parser.value(secondsOption).toDouble(), parser.value(framesOption).toInt(),
                       parser.isSet(layerUnderOption), parser.isSet(deviceTimesOption));

    // The window, the view, and where asked, the window again with its draws timed on the device.
    Result results[3];
    QString devices[3];
    Breakdown breakdown, deviceBreakdown;
    std::map<QByteArray, double> threads[3];
    double steps[3]{};
    const char *sides[] = {"window", "view", "window"};
    const int runs = parser.isSet(deviceTimesOption) ? 3 : 2;
    for (int i = 0; i < runs; ++i) {
        QProcess child;
        // The software driver allocates and frees frame-sized blocks on its queue thread. With glibc's
        // dynamic thresholds, whether they come from fresh, zeroed pages (a page fault per 4 KiB) or
        // from memory kept from the last frame depends on the order of the first allocations, so a side
        // costs either about once or about twice as much per frame from one run to the next. Both
        // sides run with the same fixed thresholds, which keep the memory.
        if (!parser.isSet(dynamicMallocOption)) {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert("MALLOC_MMAP_THRESHOLD_", QString::number(FixedMallocThreshold));
            environment.insert("MALLOC_TRIM_THRESHOLD_", QString::number(4 * FixedMallocThreshold));
            child.setProcessEnvironment(environment);
        }
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList arguments{"--side", sides[i], "--seconds", parser.value(secondsOption), "--warm-up",
                              parser.value(warmUpOption), "--document", parser.value(documentOption)};
        if (parser.isSet(layerUnderOption))
            arguments << "--layer-under";
        if (i == 2)
            arguments << "--device-times";
        child.start(QCoreApplication::applicationFilePath(), arguments);
        const bool finished = child.waitForFinished(300000);
        const QByteArray output = child.readAllStandardOutput();
        if (!finished || !ParseResult(output, results[i], devices[i])) {
            std::fprintf(stderr, "The %s side did not report\n", sides[i]);
            return 1;
        }
        if (i == 0)
            breakdown = ParseBreakdown(output);
        if (i == 2)
            deviceBreakdown = ParseBreakdown(output);
        threads[i] = ParseThreads(output);
        steps[i] = ParseSteps(output);
    }

    const Result &ours = results[0];
    const Result &plain = results[1];
    std::printf("Device: %s; %u hardware threads; LP_NUM_THREADS=%s\n", qPrintable(devices[0]),
                std::thread::hardware_concurrency(), qgetenv("LP_NUM_THREADS").isEmpty() ? "(default)"
                                                                                        : qgetenv("LP_NUM_THREADS").constData());
    std::printf("glibc malloc thresholds: %s\n", parser.isSet(dynamicMallocOption) ? "dynamic (glibc's default)"
                                                                                 : "fixed, the same for both sides");
    std::printf("Document: %s at %dx%d, %s s measured after %s s warm-up\n\n", qPrintable(parser.value(documentOption)),
                size.width(), size.height(), qPrintable(parser.value(secondsOption)),
                qPrintable(parser.value(warmUpOption)));
    std::printf("%-26s %14s %14s %8s\n", "", "VulkanWindow", "QQuickView", "ratio");
    const auto row = [](const char *name, double a, double b, const char *target = nullptr, double limit = 0) {
        const double ratio = b > 0 ? a / b : 0;
        std::printf("%-26s %14.2f %14.2f %8.2f", name, a, b, ratio);
        if (target)
            std::printf("   target <= %.1f: %s", limit, ratio <= limit ? "met" : "MISSED");
        std::printf("\n");
    };
    row("start-up to first frame ms", ours.firstFrameMs, plain.firstFrameMs, "start-up", 1.5);
    // The window's CPU per frame: no more than the plain view's.
    constexpr double CpuPerFrameTarget = 1.0;
    row("CPU per frame ms", ours.cpuPerFrameMs, plain.cpuPerFrameMs, "per frame", CpuPerFrameTarget);
    row("frames per second", ours.fps, plain.fps);
    row("frame interval p95 ms", ours.p95IntervalMs, plain.p95IntervalMs);
    row("page faults per frame", ours.pageFaultsPerFrame, plain.pageFaultsPerFrame);
    // Above 1, the document's bindings and text layouts ran for steps that no frame showed.
    row("animation steps per frame", steps[0], steps[1]);

    std::map<QByteArray, double> threadKinds = threads[0];
    threadKinds.insert(threads[1].begin(), threads[1].end());
    std::printf("\nCPU ms per frame by kind of thread\n");
    for (const auto &kind : threadKinds) {
        const auto cpu = [&kind](const std::map<QByteArray, double> &side) {
            const auto found = side.find(kind.first);
            return found == side.end() ? 0.0 : found->second;
        };
        std::printf("  %-24s %14.2f %14.2f\n", kind.first.constData(), cpu(threads[0]), cpu(threads[1]));
    }

    if (breakdown.valid) {
        // Wall times overlap the CPU time above only in part: the software rasteriser's threads work
        // while the window's thread waits, and its time shows in the device rows.
        std::printf("\nVulkanWindow per presented frame (wall ms; share of frames the stage ran in)%s\n",
                    parser.isSet(layerUnderOption) ? ", with a full-window layer under the scene" : "");
        std::printf("  %-32s %8.2f\n", "CPU, window thread", breakdown.windowThreadCpuMs);
        std::printf("  %-32s %8.2f\n", "CPU, driver and other threads", ours.cpuPerFrameMs - breakdown.windowThreadCpuMs);
        for (size_t i = 0; i < StageCount; ++i) {
            // The device's rows come from the run that timed them.
            const bool onDevice = i >= static_cast<size_t>(Stage::Clear);
            const Breakdown &from = onDevice ? deviceBreakdown : breakdown;
            if (from.valid)
                std::printf("  %-32s %8.2f   %5.2f\n", StageNames[i], from.msPerFrame[i], from.share[i]);
        }
        if (deviceBreakdown.valid)
            std::printf("  %-32s %8.2f\n", "CPU per frame, draws timed", results[2].cpuPerFrameMs);
        const double overCpu = ours.cpuPerFrameMs - CpuPerFrameTarget * plain.cpuPerFrameMs;
        if (overCpu > 0)
            std::printf("CPU per frame is %.2f ms over the target of %.1f x the plain view's\n", overCpu,
                        CpuPerFrameTarget);
    }
    return 0;
}

#include "main.moc"
