/*
 * Holds three clients of a Janus room in one process and measures that process while the Qt event
 * loop turns, so a QCoreApplication must exist before the run. Timers drive the stay: one retries
 * until the console client can publish its file, one takes a sample each minute, and one quits the
 * loop. After the loop the clients shut down first, then the server, and the collected samples are
 * fitted for their growth. The figures are totals for the process, not for one client.
 */
#include "JanusRoomSoak.h"

#include "MemorySample.h"

#include "JanusRoomMember.h"
#include "JanusRoomBackendProbe.h"
#include "JanusTestServer.h"
#include "TestPatternMedia.h"

#include "Corvanta/Backend/RemoteAppService.h"
#include "Corvanta/RemoteInputHandler.h"
#include "Corvanta/StreamIdentifier.h"
#include "Janus/JanusRoomBackend.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int Room = 1234;

struct Member {
    Member(const std::string &user, bool publish)
        : delegate(std::make_shared<RoomMember>(user, user)),
          engine(std::make_shared<Corvanta::Backend::RemoteAppService>(),
                 std::make_shared<Corvanta::RemoteInputHandler>())
    {
        engine.SetRoomDelegate(delegate);
        Corvanta::Backend::RoomJoin join;
        join.roomId = std::to_string(Room);
        join.signalingUrl = JanusTest::ServerUrl;
        join.publish = publish;
        engine.StartRoom(delegate, join);
    }
    // Declared before engine, so it is built first and this reference is released only after the
    // engine is destroyed.
    std::shared_ptr<RoomMember> delegate;
    Corvanta::Janus::JanusRoomBackend engine;
};

// User plus system time of all threads since the process began, so only the difference of two
// readings describes a stretch of the stay.
double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

} // namespace

void JanusRoomSoakEnterNetwork(int argc, char **argv)
{
    JanusTest::EnterPrivateNetwork(argc, argv);
}

int RunJanusRoomSoak(double minutes)
{
    JanusTest::Server server;
    if (!server.Start({{Room, {}}})) {
        std::fprintf(stderr, "The Janus server did not start\n");
        return 1;
    }
    Member ada("ada", true), bob("bob", true), console("console", false);
    const std::string file = Corvanta::StreamIdentifier(Corvanta::StreamType::File, "console", "clip").ToString(true);
    QTimer publishOnce;
    // Single shot and re-armed by its own handler: it tries again every 500 ms until the console
    // is in the room, publishes once and then stays idle.
    publishOnce.setSingleShot(true);
    // The console client's file: 720p at 30 pictures a second.
    QObject::connect(&publishOnce, &QTimer::timeout, [&] {
        if (Corvanta::Janus::JanusRoomBackendProbe::IsInRoom(console.engine))
            Corvanta::Janus::JanusRoomBackendProbe::PublishCapture(console.engine, file, "Clip", TestPatternMedia(1280, 720, 30), false);
        else
            publishOnce.start(500);
    });
    publishOnce.start(500);

    const std::string adaCamera = RoomMember::CameraOf("ada"), bobCamera = RoomMember::CameraOf("bob");
    std::vector<MemorySample> samples;
    std::vector<double> cpuPerMinute;
    QElapsedTimer clock;
    clock.start();
    double lastCpu = CpuSeconds();
    double lastMinute = 0;
    // Each call measures CPU since the previous one: 90 CPU seconds over a span of one minute
    // print as 1.5 cores. A span of zero adds no CPU entry, which avoids a division by zero.
    const auto sample = [&] {
        samples.push_back(MemorySample::Take(double(clock.elapsed()) / 60000.0));
        const double cpu = CpuSeconds();
        const double span = samples.back().minute - lastMinute;
        const double cores = span > 0 ? (cpu - lastCpu) / (span * 60.0) : 0;
        if (span > 0)
            cpuPerMinute.push_back(cores);
        lastCpu = cpu;
        lastMinute = samples.back().minute;
        std::printf("janus minute %5.1f  RSS %8lld KiB  heap %8lld KiB  CPU %5.2f cores  frames ada<-bob %lld "
                    "bob<-ada %lld ada<-file %lld bob<-file %lld  failed %d\n",
                    samples.back().minute, static_cast<long long>(samples.back().rssKiB),
                    static_cast<long long>(samples.back().heapKiB), cores,
                    static_cast<long long>(ada.delegate->FramesOf(bobCamera)),
                    static_cast<long long>(bob.delegate->FramesOf(adaCamera)),
                    static_cast<long long>(ada.delegate->FramesOf(file)),
                    static_cast<long long>(bob.delegate->FramesOf(file)),
                    ada.delegate->failed + bob.delegate->failed + console.delegate->failed);
        std::fflush(stdout);
    };
    QTimer minutesTimer;
    QObject::connect(&minutesTimer, &QTimer::timeout, sample);
    QTimer::singleShot(static_cast<int>(minutes * 60000), QCoreApplication::instance(), &QCoreApplication::quit);
    // Taken before the loop so that samples is never empty when back() and front() are read later.
    sample();
    minutesTimer.start(60000);
    QCoreApplication::exec();
    minutesTimer.stop();
    // Covers a last partial minute: a stay of 2.5 minutes has samples near 0, 1 and 2 and gains
    // one at 2.5. Within 0.1 minute (6 s) of the last sample none is added.
    if (double(clock.elapsed()) / 60000.0 - samples.back().minute > 0.1)
        sample();

    for (Member *member : {&ada, &bob, &console})
        member->engine.Shutdown();
    server.Stop();

    const std::vector<MemorySample> settled = MemorySample::Settled(samples);
    const MemorySlope slope = MemorySlope::Fit(settled);
    // The CPU's trend: the least-squares slope of the cores each minute took, from the third on.
    std::vector<MemorySample> cpu;
    // Borrows the memory fit by storing thousandths of a core in the integer rssKiB: 0.75 cores
    // become 750, and the slope is divided by 1000 again. Fewer than three points give a slope of
    // 0.
    for (size_t i = 2; i < cpuPerMinute.size(); ++i)
        cpu.push_back({double(i), static_cast<int64_t>(cpuPerMinute[i] * 1000), 0});
    const double cpuSlope = cpu.size() >= 3 ? MemorySlope::Fit(cpu).rssKiBPerMinute / 1000 : 0;
    std::printf("janus slope over %zu samples from minute %.1f: RSS %+.1f KiB/min, heap %+.1f KiB/min, CPU %+.4f "
                "cores/min\n",
                settled.size(), settled.front().minute, slope.rssKiBPerMinute, slope.heapKiBPerMinute, cpuSlope);
    // Growth does not affect the exit status; only the failure counts, read after the shutdown,
    // do.
    return ada.delegate->failed + bob.delegate->failed + console.delegate->failed == 0 ? 0 : 1;
}
