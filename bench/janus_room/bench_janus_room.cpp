// One receiving client in a room with 1, 4 and 9 publishers at 1280×720@30 and 1920×1080@30 (and one
// at 3840×2160@30), through a
// local Janus server (each publisher a process of its own, publishing the test picture through the
// engine) and, beside it, through the demo room with the same streams. Prints per case the frames per
// second of each feed, the delay from the encoder's input to the decoded picture (p50, p95; for the
// demo room the delay behind each stream's own schedule) and the receiving process's CPU per received
// picture. Then the client window in the same kind of room (WindowCases.h): record mode's grid and
// stand-by, and a browser member beside it. It runs in a private network namespace with its own
// server, as the tests do:
//     bin/bench_janus_room [--seconds N] [--publishers 1,4,9] [--heights 720,1080,2160]
//                          [--window-publishers 4,9] [--only engine,standby,grid,browser] [--receiver-cores 8]
#include "JanusRoomBackendProbe.h"
#include "JanusRoomBench.h"
#include "JanusRoomMember.h"
#include "JanusTestServer.h"
#include "SoundServer.h"
#include "TestPatternMedia.h"
#include "ToneSource.h"
#include "WindowCases.h"

#include "Backend/RoomBackend.h"
#include "Corvanta/Testing.h"
#include "Demo/DemoRoomBackend.h"
#include "Corvanta/Backend/RemoteAppService.h"
#include "Corvanta/RemoteInputHandler.h"
#include "Janus/JanusRoomBackend.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QEventLoop>
#include <QTimer>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <csignal>
#include <cstring>
#include <ctime>
#include <sched.h>
#include <map>
#include <mutex>
#include <optional>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <thread>

namespace JanusRoomBench {

int64_t NowNs()
{
    timespec time{};
    clock_gettime(CLOCK_MONOTONIC, &time);
    return int64_t(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

PushTimes *MapPushTimes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || !file.resize(sizeof(PushTimes)))
        return nullptr;
    void *memory = mmap(nullptr, sizeof(PushTimes), PROT_READ | PROT_WRITE, MAP_SHARED, file.handle(), 0);
    return memory == MAP_FAILED ? nullptr : static_cast<PushTimes *>(memory);
}

int64_t PushedBetween(const PushTimes &times, int index, int64_t fromNs, int64_t toNs)
{
    int64_t pushed = 0;
    for (const auto &time : times.at[index]) {
        const int64_t at = time.load();
        pushed += at >= fromNs && at < toNs;
    }
    return pushed;
}

std::unique_ptr<QProcess> StartPublisher(int index, int height, const QString &timesPath, bool participant,
                                         const cpu_set_t *cores)
{
    auto process = std::make_unique<QProcess>();
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    std::optional<cpu_set_t> pinned;
    if (cores)
        pinned = *cores;
    process->setChildProcessModifier([pinned] {
        if (pinned)
            sched_setaffinity(0, sizeof *pinned, &*pinned);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    });
    QStringList arguments{"--publisher", QString::number(index), "--height", QString::number(height), "--times",
                          timesPath};
    if (participant)
        arguments << "--participant";
    process->start(QCoreApplication::applicationFilePath(), arguments);
    return process;
}

void StopProcess(QProcess &process)
{
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

// The receiving process idles meanwhile: its own CPU is what the engine spends.
void Wait(double seconds)
{
    QEventLoop loop;
    QTimer::singleShot(int(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace JanusRoomBench

namespace {

using namespace JanusRoomBench;

constexpr int WarmUpSeconds = 3;

int64_t ProcessCpuNs()
{
    timespec time{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return int64_t(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

Corvanta::Backend::RoomJoin JanusJoin(bool publish)
{
    Corvanta::Backend::RoomJoin join;
    join.roomId = std::to_string(Room);
    join.signalingUrl = JanusTest::ServerUrl;
    join.publish = publish;
    join.subscriptions = {!publish, !publish, !publish};
    return join;
}

// A publisher's process: its main stream (published as a capture card's) is a test picture in
// the case's size at 30 frames a second with a tone, as a camera with its microphone sends; every
// picture it hands to the encoder is noted with the time. As a `participant` it sends the same pictures
// as its member's camera.
class Publisher : public RoomMember {
public:
    Publisher(int index, int height, bool participant, PushTimes *times, Corvanta::Janus::JanusRoomBackend &engine)
        : RoomMember("publisher" + std::to_string(index), "Publisher " + std::to_string(index)), index(index),
          height(height), times(times), engine(engine),
          published((participant ? "0:" : "4:") + userId + (participant ? ":camera" : ":card"))
    {
        // The engine asks for the main stream's settings of a member whose main stream is no camera.
        localStreamId = "4:" + userId + ":card";
    }
    Corvanta::BasicStreamSettings GetBasicStreamSettings() override
    {
        // With a tone as its sound, as a camera with its microphone or a card with embedded audio sends.
        Corvanta::Janus::JanusRoomBackendProbe::PublishCapture(
            engine, published, displayName, TestPatternMedia(height * 16 / 9, height, 30, std::make_shared<ToneSource>()),
            true);
        return {};
    }
    Corvanta::VideoFrameCallback GetVideoFrameCallback(const std::string &) override
    {
        return [this](const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame) {
            times->at[index][frame->GetFrameNumber() % Slots] = NowNs();
        };
    }

private:
    const int index;
    const int height;
    PushTimes *times;
    Corvanta::Janus::JanusRoomBackend &engine;
    const std::string published;
};

int RunPublisher(int index, int height, bool participant, const QString &timesPath)
{
    PushTimes *times = MapPushTimes(timesPath);
    if (!times)
        return 1;
    Corvanta::Janus::JanusRoomBackend engine{std::make_shared<Corvanta::Backend::RemoteAppService>(),
                                            std::make_shared<Corvanta::RemoteInputHandler>()};
    auto member = std::make_shared<Publisher>(index, height, participant, times, engine);
    engine.SetRoomDelegate(member);
    if (engine.StartRoom(member, JanusJoin(true)) != 0)
        return 1;
    return QCoreApplication::exec();
}

// The receiver: every picture's delay, by the picture's painted number against its push time.
class Receiver : public RoomMember {
public:
    Receiver(PushTimes *times, bool demo) : RoomMember("receiver", "Receiver"), times(times), demo(demo) {}
    Corvanta::VideoFrameCallback GetVideoFrameCallback(const std::string &id) override
    {
        return [this, id](const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame) { Take(id, *frame); };
    }
    void Begin(double frameRate)
    {
        std::lock_guard lock(figureMutex);
        period = int64_t(1e9 / frameRate);
        delays.clear();
        frames.clear();
        measuring = true;
    }
    struct Figures {
        std::vector<int64_t> delays;
        std::map<std::string, int64_t> frames;
    };
    Figures End()
    {
        std::lock_guard lock(figureMutex);
        measuring = false;
        return {delays, frames};
    }

private:
    void Take(const std::string &id, const Corvanta::VideoFrameBuffer &frame)
    {
        const int64_t now = NowNs();
        int64_t delay = -1;
        if (demo) {
            // The demo's pictures are made on schedule in this process: the delay is how late they come.
            std::lock_guard lock(figureMutex);
            auto &origin = origins[id];
            if (origin == 0)
                origin = now - (frame.GetFrameNumber() - 1) * period;
            delay = std::max<int64_t>(0, now - (origin + (frame.GetFrameNumber() - 1) * period));
        } else if (const auto number = ReadPaintedNumber(frame)) {
            const int index = std::atoi(id.substr(id.find("publisher") + 9).c_str());
            const int64_t pushed = times->at[index][*number % Slots];
            if (pushed > 0 && now >= pushed)
                delay = now - pushed;
        }
        std::lock_guard lock(figureMutex);
        if (!measuring)
            return;
        ++frames[id];
        if (delay >= 0)
            delays.push_back(delay);
    }

    PushTimes *times;
    const bool demo;
    std::mutex figureMutex;
    bool measuring = false;
    int64_t period = 0;
    std::map<std::string, int64_t> origins;
    std::vector<int64_t> delays;
    std::map<std::string, int64_t> frames;
};

double Percentile(std::vector<int64_t> values, double fraction)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return double(values[size_t(fraction * double(values.size() - 1))]) / 1e6;
}

struct Result {
    // Of the publishers' processes (the Janus case only), per picture they sent.
    double publisherCpuPerPictureMs = 0;
    double minimumFps = 0;
    double meanFps = 0;
    double p50 = 0;
    double p95 = 0;
    double cpuPerPictureMs = 0;
    int feeds = 0;
};

Result Measure(Receiver &receiver, int seconds)
{
    receiver.Begin(30);
    const int64_t cpu = ProcessCpuNs();
    const int64_t start = NowNs();
    Wait(seconds);
    const double elapsed = double(NowNs() - start) / 1e9;
    const double cpuSeconds = double(ProcessCpuNs() - cpu) / 1e9;
    const auto figures = receiver.End();
    Result result;
    int64_t total = 0;
    result.minimumFps = 1e9;
    for (const auto &[id, count] : figures.frames) {
        result.minimumFps = std::min(result.minimumFps, double(count) / elapsed);
        total += count;
    }
    result.feeds = int(figures.frames.size());
    if (figures.frames.empty())
        result.minimumFps = 0;
    result.meanFps = result.feeds ? double(total) / elapsed / result.feeds : 0;
    result.p50 = Percentile(figures.delays, 0.5);
    result.p95 = Percentile(figures.delays, 0.95);
    result.cpuPerPictureMs = total ? cpuSeconds * 1e3 / double(total) : 0;
    return result;
}

Result RunJanus(int publishers, int height, int seconds, const QString &timesPath, PushTimes *times)
{
    std::memset(static_cast<void *>(times), 0, sizeof(PushTimes));
    Corvanta::Janus::JanusRoomBackend engine{std::make_shared<Corvanta::Backend::RemoteAppService>(),
                                            std::make_shared<Corvanta::RemoteInputHandler>()};
    auto receiver = std::make_shared<Receiver>(times, false);
    engine.SetRoomDelegate(receiver);
    if (engine.StartRoom(receiver, JanusJoin(false)) != 0)
        return {};
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int i = 0; i < publishers; ++i)
        processes.push_back(StartPublisher(i, height, timesPath, false, nullptr));
    Wait(WarmUpSeconds + publishers / 3);
    rusage before{};
    getrusage(RUSAGE_CHILDREN, &before);
    Result result = Measure(*receiver, seconds);
    for (auto &process : processes)
        StopProcess(*process);
    // The publishers' CPU over their whole run, per picture of theirs, from the frames they noted.
    rusage after{};
    getrusage(RUSAGE_CHILDREN, &after);
    const auto secondsOf = [](const timeval &time) { return double(time.tv_sec) + double(time.tv_usec) / 1e6; };
    int64_t noted = 0;
    for (int i = 0; i < publishers; ++i)
        for (const auto &time : times->at[i])
            noted += time.load() > 0;
    const double childCpu = secondsOf(after.ru_utime) + secondsOf(after.ru_stime) - secondsOf(before.ru_utime) -
                            secondsOf(before.ru_stime);
    result.publisherCpuPerPictureMs = noted ? childCpu * 1e3 / double(noted) : 0;
    engine.StopRoom();
    Corvanta::Janus::JanusRoomBackendProbe::WaitUntilIdle(engine, 5000);
    return result;
}

Result RunDemo(int publishers, int height, int seconds)
{
    nlohmann::json room = {{"id", "bench-room"}, {"hash", "bench"}, {"name", "Bench"}, {"live", {{"participants", nlohmann::json::array()}}}};
    for (int i = 0; i < publishers; ++i)
        room["live"]["participants"].push_back(
            {{"userId", "publisher" + std::to_string(i)},
             {"displayName", "Publisher " + std::to_string(i)},
             {"streams", {{{"type", 0}, {"coreId", "camera"},
                           {"pattern", {{"width", height * 16 / 9}, {"height", height}, {"frameRate", 30}}}}}}});
    Corvanta::Testing::LoadDemoDataJson(nlohmann::json{{"rooms", {room}}}.dump());
    auto &engine = Corvanta::Demo::DemoRoomBackend::Instance();
    auto receiver = std::make_shared<Receiver>(nullptr, true);
    engine.SetRoomDelegate(receiver);
    Corvanta::Backend::RoomJoin join;
    join.roomId = "bench-room";
    join.publish = false;
    if (engine.StartRoom(receiver, join) != 0)
        return {};
    Wait(WarmUpSeconds);
    const Result result = Measure(*receiver, seconds);
    engine.StopRoom();
    return result;
}

void Print(const char *engine, int publishers, int height, const Result &result)
{
    std::printf("%-6s %d × %4dp30  feeds %d  fps/feed min %5.1f mean %5.1f  delay p50 %6.1f ms p95 %6.1f ms  "
                "receiver CPU/picture %5.2f ms  publisher CPU/picture %5.2f ms\n",
                engine, publishers, height, result.feeds, result.minimumFps, result.meanFps, result.p50, result.p95,
                result.cpuPerPictureMs, result.publisherCpuPerPictureMs);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    JanusTest::EnterPrivateNetwork(argc, argv);
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOptions({{"seconds", "Seconds measured per case.", "N", "8"},
                       {"publishers", "Publisher counts of the engine's cases.", "LIST", "1,4,9"},
                       {"heights", "Picture heights (720, 1080, 2160); 2160 with one publisher only, and not in the"
                                   " window's cases.", "LIST", "720,1080,2160"},
                       {"window-publishers", "Publisher counts of the client window's cases.", "LIST", "4,9"},
                       {"only", "The rows to run: engine (the engine alone and the demo room), standby (record"
                                " mode's and the browser page's), grid (record mode), room (a member's Grid"
                                " Room), browser.", "LIST",
                        "engine,standby,grid,room,browser"},
                       {"receiver-cores", "Cores the window's receivers run on (the last ones this process may"
                                          " use); the others take the publishers and the server.", "N", "8"},
                       {"logs", "A folder for each receiver's standard error and screenshots of record mode.", "DIR"},
                       {"publisher", "(internal) run as publisher INDEX.", "INDEX"},
                       {"participant", "(internal) publish as the member's camera."},
                       {"height", "(internal) picture height.", "H"},
                       {"times", "(internal) push-time file.", "PATH"}});
    parser.process(app);
    if (parser.isSet("publisher"))
        return RunPublisher(parser.value("publisher").toInt(), parser.value("height").toInt(),
                            parser.isSet("participant"), parser.value("times"));

    const QStringList only = parser.value("only").split(',', Qt::SkipEmptyParts);
    for (const QString &row : only)
        if (!QStringList{"engine", "standby", "grid", "room", "browser"}.contains(row)) {
            std::fprintf(stderr, "Unknown row \"%s\" in --only\n", qPrintable(row));
            return 1;
        }
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    // The software rasteriser's threads as many as the receivers' cores unless told otherwise.
    if (qEnvironmentVariableIsEmpty("LP_NUM_THREADS"))
        qputenv("LP_NUM_THREADS", parser.value("receiver-cores").toLocal8Bit());
    // The receivers play their sound on a sound server of the run's own, its speaker a null sink, as a
    // desktop's would: stand-by pays for mixing and playing what it hears, and records that it plays.
    const QString runtime = home.filePath("run");
    QDir().mkpath(runtime);
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    qputenv("PULSE_SERVER", ("unix:" + runtime + "/pulse/native").toLocal8Bit());
    SoundServer sound;
    if (!sound.Failure().isEmpty())
        std::printf("bench_janus_room: no sound server, the receivers play nowhere: %s\n", qPrintable(sound.Failure()));
    JanusTest::Server server;
    if (!server.Start({{Room, {}}}))
        return 1;
    const QString timesPath = home.filePath("push-times");
    PushTimes *times = MapPushTimes(timesPath);
    if (!times)
        return 1;
    const int seconds = parser.value("seconds").toInt();
    // The cores this process may run on (taskset), which its publishers' processes inherit.
    cpu_set_t usable;
    CPU_ZERO(&usable);
    const int usableCores = sched_getaffinity(0, sizeof usable, &usable) == 0 ? CPU_COUNT(&usable) : 0;
    std::printf("bench_janus_room: %d cores online, %d usable by this process; %d s per case\n",
                int(sysconf(_SC_NPROCESSORS_ONLN)), usableCores, seconds);
    if (only.contains("engine"))
        for (const QString &heightText : parser.value("heights").split(','))
            for (const QString &count : parser.value("publishers").split(',')) {
                const int height = heightText.toInt();
                const int publishers = count.toInt();
                // 4K is measured with one publisher.
                if (height == 2160 && publishers != 1)
                    continue;
                Print("janus", publishers, height, RunJanus(publishers, height, seconds, timesPath, times));
                Print("demo", publishers, height, RunDemo(publishers, height, seconds));
            }

    WindowCases::Options window;
    window.seconds = seconds;
    window.receiverCores = parser.value("receiver-cores").toInt();
    window.standBy = only.contains("standby");
    window.grid = only.contains("grid");
    window.member = only.contains("room");
    window.browser = only.contains("browser");
    window.timesPath = timesPath;
    if (sound.Failure().isEmpty())
        window.sound = &sound;
    window.times = times;
    if (parser.isSet("logs")) {
        window.logs = QFileInfo(parser.value("logs")).absoluteFilePath();
        QDir().mkpath(window.logs);
    }
    if (!window.standBy && !window.grid && !window.member && !window.browser)
        return 0;
    std::printf("\n");
    WindowCases::PrintSetUp(window);
    WindowCases::Summary summary;
    for (const QString &heightText : parser.value("heights").split(','))
        for (const QString &count : parser.value("window-publishers").split(',')) {
            const int height = heightText.toInt();
            if (height == 720 || height == 1080)
                WindowCases::RunCase(count.toInt(), height, window, summary);
        }
    WindowCases::PrintTargets(summary, window);
    return 0;
}
