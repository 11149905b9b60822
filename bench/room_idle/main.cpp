// The client's live room left alone: the demo's Studio A (four streams) and Grid Room, and Studio A
// again with video that hardly moves (every stream at one picture in five seconds). For each, the
// process's CPU time as a share of one core, the main window's presents per second and how many of
// those frames drew the scene again, measured after the room has settled; on the error stream, where
// a frame's time went, each frame stage's and each kind of thread's share of one core, the stage that
// holds most of it and what each of its runs cost, and how many frames redrew a part of the window
// only. Each room runs in a child process of its own.

#include "../common/ThreadCpu.h"

#include "CorvantaApp.h"
#include "modules/Renderer/VulkanWindow/FrameTimer.h"
#include "room/LiveRoom.h"
#include "room/StreamRoom.h"
#include "windows/MainWindow/MainWindow.h"

#include <Corvanta/Backend/AccountService.h>
#include <Corvanta/Backend/CredentialStore.h>
#include <Corvanta/Render/VulkanContext.h>
#include <Corvanta/Testing.h>
#include <Corvanta/VideoRoom.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QQuickWindow>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <thread>
#include <utility>
#include <vector>

namespace {

struct Room {
    const char *name;
    const char *hash;
    bool still;
};

const Room Rooms[] = {
    {"Studio A", "5f0c1d2e-3a4b-4c5d-8e6f-7a8b9c0d1e2f", false},
    {"Grid Room", "a1c3e5f7-2b4d-4e6f-8a0c-9d1e3f5a7b9c", false},
    {"Studio A, still video", "5f0c1d2e-3a4b-4c5d-8e6f-7a8b9c0d1e2f", true},
};
constexpr double StillFrameRate = 0.2;

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Runs the event loop, sleeping while nothing happens: a loop that polls for events would cost the
// process a core of its own and hide what the room costs.
void Settle(double seconds)
{
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(seconds * 1000), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

bool WaitFor(const std::function<bool()> &condition, int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    while (!condition() && waited.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return condition();
}

// The shipped demo data; with `still`, every picture pattern slowed down to nearly nothing.
std::string DemoData(bool still)
{
    QFile file(QStringLiteral(CORVANTA_SOURCE_DIR "/core/demo/demo.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    std::function<QJsonValue(const QJsonValue &, const QString &)> slow = [&](const QJsonValue &value,
                                                                               const QString &key) -> QJsonValue {
        if (value.isArray()) {
            QJsonArray items;
            for (const QJsonValue &item : value.toArray())
                items.append(slow(item, key));
            return items;
        }
        if (!value.isObject())
            return value;
        QJsonObject object = value.toObject();
        if (key == QLatin1String("pattern"))
            object["frameRate"] = StillFrameRate;
        for (auto it = object.begin(); it != object.end(); ++it)
            it.value() = slow(it.value(), it.key());
        return object;
    };
    QJsonValue data = QJsonDocument::fromJson(file.readAll()).object();
    if (still)
        data = slow(data, {});
    return QJsonDocument(data.toObject()).toJson(QJsonDocument::Compact).toStdString();
}

int RunRoom(const Room &room, double settleSeconds, double seconds, bool wholeFrames)
{
    Corvanta::Testing::LoadDemoDataJson(DemoData(room.still));
    Corvanta::Backend::AccountService::Instance()->SetAccountInfo(
        Corvanta::Backend::AccountInfoEntity{"user-editor", "editor@corvanta.example", "Demo Editor"});
    Corvanta::Backend::CredentialStore::Store({"token-1", "refresh", "id", 0});
    auto window = MainWindow::Create(Corvanta::VideoRoom::Instance());
    window->resize(1920, 1080);
    // Every frame drawn whole, as the window drew before it redrew the changed parts alone.
    if (wholeFrames)
        QObject::connect(
            window.get(), &VulkanWindow::WillRender, window.get(),
            [shown = window.get()] { shown->GetFrameAreas().DamageAll(); }, Qt::DirectConnection);
    window->show();
    if (!WaitFor([&] { return window->IsQmlReady(); }, 60000)) {
        std::fprintf(stderr, "The main window's scene did not get ready\n");
        return 1;
    }
    auto live = window->CreateRoom();
    auto start = live->GetStarts().StartInteractive(room.hash, {RoomKind::Service, RoomMode::Conference, 0, 25});
    if (!WaitFor([&] { return start.isFinished(); }, 60000) || start.isCanceled()) {
        std::fprintf(stderr, "%s did not start\n", room.name);
        return 1;
    }
    live->Connect();
    window->LoadLiveRoomView();
    Settle(settleSeconds);

    // The main window's offscreen scene is the one Qt Quick window of the process: it is drawn again
    // once per frame in which a change of it shows, so presents beyond those are for the video alone.
    int sceneRenders = 0;
    for (QWindow *candidate : QGuiApplication::allWindows())
        if (auto *scene = qobject_cast<QQuickWindow *>(candidate))
            QObject::connect(scene, &QQuickWindow::afterRendering, scene, [&] { ++sceneRenders; },
                             Qt::DirectConnection);
    const auto timesBefore = window->GetFrameTimer().Get();
    const uint64_t presentsBefore = timesBefore.frames;
    const auto threadsBefore = ThreadCpuSeconds();
    const double cpuBefore = CpuSeconds();
    QElapsedTimer wall;
    wall.start();
    Settle(seconds);
    const double elapsed = wall.nsecsElapsed() / 1e9;
    const double cpuPercent = (CpuSeconds() - cpuBefore) / elapsed * 100;
    const double presents = double(window->GetFrameTimer().Get().frames - presentsBefore) / elapsed;
    const auto times = window->GetFrameTimer().Get();
    const auto threadsAfter = ThreadCpuSeconds();
    const char *stageNames[] = {"scene", "record", "wait", "submit", "present", "clear", "video", "composite"};
    std::fprintf(stderr, "%s, ms each time a frame stage ran:", room.name);
    for (size_t i = 0; i < std::size(stageNames); ++i) {
        const uint64_t samples = times.samples[i] - timesBefore.samples[i];
        std::fprintf(stderr, " %s %.2f", stageNames[i],
                     samples ? (times.nanoseconds[i] - timesBefore.nanoseconds[i]) / 1e6 / samples : 0.0);
    }
    // Wall time as a share of the measured time: on the GUI thread up to present, on the device (the
    // rasteriser's threads on a software device, each of them busy for that long) for the three draws.
    std::fprintf(stderr, "\n%s, frame stages in %% of the time:", room.name);
    for (size_t i = 0; i < std::size(stageNames); ++i)
        std::fprintf(stderr, " %s %.2f", stageNames[i],
                     (times.nanoseconds[i] - timesBefore.nanoseconds[i]) / 1e9 / elapsed * 100);
    // The stage that holds most of that time, and how much each of its runs cost.
    size_t largest = 0;
    for (size_t i = 1; i < std::size(stageNames); ++i)
        if (times.nanoseconds[i] - timesBefore.nanoseconds[i]
            > times.nanoseconds[largest] - timesBefore.nanoseconds[largest])
            largest = i;
    const uint64_t largestRuns = times.samples[largest] - timesBefore.samples[largest];
    std::fprintf(stderr, "\n%s, most of it: %s, %.2f %% of the time in %llu runs of %.2f ms", room.name,
                 stageNames[largest],
                 (times.nanoseconds[largest] - timesBefore.nanoseconds[largest]) / 1e9 / elapsed * 100,
                 static_cast<unsigned long long>(largestRuns),
                 largestRuns ? (times.nanoseconds[largest] - timesBefore.nanoseconds[largest]) / 1e6 / largestRuns
                             : 0.0);
    const uint64_t frames = times.frames - timesBefore.frames;
    std::fprintf(stderr, "\n%s, frames: %llu, of which %llu redrew a part of the window and %llu nothing\n",
                 room.name, static_cast<unsigned long long>(frames),
                 static_cast<unsigned long long>(times.partialFrames - timesBefore.partialFrames),
                 static_cast<unsigned long long>(times.unchangedFrames - timesBefore.unchangedFrames));
    std::vector<std::pair<double, QString>> threadShares;
    for (const auto &[name, seconds] : threadsAfter) {
        const auto before = threadsBefore.find(name);
        const double used = seconds - (before == threadsBefore.end() ? 0.0 : before->second);
        if (used > 0)
            threadShares.emplace_back(used / elapsed * 100, name);
    }
    std::sort(threadShares.rbegin(), threadShares.rend());
    std::fprintf(stderr, "%s, CPU %% of one core by thread:", room.name);
    for (const auto &[share, name] : threadShares)
        if (share >= 0.05)
            std::fprintf(stderr, " %s %.2f", qPrintable(name), share);
    std::fprintf(stderr, "\n");
    std::printf("RESULT %d %.2f %.2f %.2f\n", int(live->GetStreams().size()), cpuPercent, presents,
                sceneRenders / elapsed);
    std::fflush(stdout);
    window->TerminateLiveRoom();
    live.reset();
    window->close();
    window.reset();
    Corvanta::Render::VulkanContext::DestroyAllContexts();
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    CorvantaApp::SelectGraphicsApi();
    QApplication app(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription("The live room left alone: CPU and presents per second");
    parser.addHelpOption();
    QCommandLineOption roomOption("room", "Run one room (its index) in this process.", "index");
    QCommandLineOption secondsOption("seconds", "Seconds measured (default 20).", "seconds", "20");
    QCommandLineOption settleOption("settle", "Seconds before measuring (default 10).", "seconds", "10");
    QCommandLineOption wholeOption("whole-frames", "Draw every frame whole, for comparison.");
    parser.addOptions({roomOption, secondsOption, settleOption, wholeOption});
    parser.process(app);
    const double seconds = parser.value(secondsOption).toDouble();
    if (parser.isSet(roomOption))
        return RunRoom(Rooms[std::clamp(parser.value(roomOption).toInt(), 0, 2)], parser.value(settleOption).toDouble(),
                       seconds, parser.isSet(wholeOption));

    std::printf("%u hardware threads; LP_NUM_THREADS=%s; window 1920x1080; %.0f s measured after %s s; still video "
                "is %.1f pictures per second per stream%s\n\n",
                std::thread::hardware_concurrency(),
                qgetenv("LP_NUM_THREADS").isEmpty() ? "(default)" : qgetenv("LP_NUM_THREADS").constData(), seconds,
                qPrintable(parser.value(settleOption)), StillFrameRate,
                parser.isSet(wholeOption) ? "; every frame drawn whole" : "");
    std::printf("%-26s %8s %14s %16s %18s\n", "room", "streams", "CPU % of core", "presents per s",
                "scene draws per s");
    for (int i = 0; i < 3; ++i) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList arguments{"--room", QString::number(i), "--seconds", parser.value(secondsOption), "--settle",
                              parser.value(settleOption)};
        if (parser.isSet(wholeOption))
            arguments << "--whole-frames";
        child.start(QCoreApplication::applicationFilePath(), arguments);
        QByteArray result;
        if (child.waitForFinished(600000))
            for (const QByteArray &line : child.readAllStandardOutput().split('\n'))
                if (line.startsWith("RESULT "))
                    result = line;
        const QList<QByteArray> fields = result.split(' ');
        if (fields.size() < 5) {
            std::printf("%-26s did not report\n", Rooms[i].name);
            continue;
        }
        std::printf("%-26s %8d %14.1f %16.1f %18.1f\n", Rooms[i].name, fields[1].toInt(), fields[2].toDouble(),
                    fields[3].toDouble(), fields[4].toDouble());
        std::fflush(stdout);
    }
    return 0;
}
