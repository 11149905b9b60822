// Stays in a demo room for the given number of minutes, as a user would in a long session: the room's
// members publish their streams, the client reads every stream's pictures, pins and unpins, and
// announces its stream state, while the members keep talking on the data channel. Prints RSS and heap
// every minute and, at the end, their growth per minute from the second minute on (the first one
// holds start-up and a member's scheduled departure).
#include "JanusRoomSoak.h"
#include "MemorySample.h"

#include "room/StreamItem.h"
#include "room/StreamRoom.h"
#include "utils/ThreadBoundObject.h"

#include "Corvanta/Backend/AccountService.h"
#include "Corvanta/Backend/CredentialStore.h"
#include "Corvanta/Testing.h"
#include "Corvanta/VideoRoom.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr int TickMs = 40;

// A private home, so that the stay writes nothing into the user's own configuration.
void UsePrivateHome(const QTemporaryDir &home)
{
    const QByteArray path = home.path().toLocal8Bit();
    qputenv("HOME", path);
    qputenv("XDG_CONFIG_HOME", path + "/config");
    qputenv("XDG_DATA_HOME", path + "/data");
    qputenv("XDG_CACHE_HOME", path + "/cache");
}

// What a member of Studio A says at one tick: stream states, keep-alives and a drawing that
// replaces itself.
std::pair<std::string, std::string> MemberMessage(int64_t tick)
{
    switch (tick % 3) {
    case 0:
        return {"u-ada", nlohmann::json{{"type", "stream-state-broadcast"}, {"streamId", "0:u-ada:camera"},
                                        {"message", {{"isAudioEnabled", tick % 2 == 0}, {"isVideoEnabled", true}}}}
                             .dump()};
    case 1:
        return {"u-grace", R"({"type":"keep-alive"})"};
    default:
        return {"u-grace",
                nlohmann::json{{"type", "draw-canvas-broadcast"}, {"streamId", "14:u-grace:screen"},
                               {"streamType", "basic"},
                               {"message", {{"clearAllCanvas", false}, {"clearCanvas", false},
                                            {"shapes", {{{"className", "Rectangle"}, {"controlId", "soak-rect"},
                                                         {"id", "soak-rect"},
                                                         {"data", {{"x", tick % 500}, {"y", 100}, {"width", 300},
                                                                   {"height", 200}, {"strokeWidth", 6},
                                                                   {"strokeColor", "rgba(232, 92, 65, 1.0)"},
                                                                   {"fillColor", "#00FF0080"}}}}}}}}}
                    .dump()};
    }
}

int64_t FramesDelivered(const StreamRoom &room)
{
    int64_t frames = 0;
    for (const auto &stream : room.GetStreams())
        frames += Corvanta::Testing::GetFramesDelivered(stream->GetStreamIdentifier().ToString(true));
    return frames;
}

void Print(const MemorySample &sample, size_t streams, int64_t frames)
{
    std::printf("minute %5.1f  RSS %8lld KiB  heap %8lld KiB  streams %zu  frames %lld\n", sample.minute,
                static_cast<long long>(sample.rssKiB), static_cast<long long>(sample.heapKiB), streams,
                static_cast<long long>(frames));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    const bool janus = std::any_of(argv + 1, argv + argc, [](const char *argument) {
        return std::strcmp(argument, "--janus") == 0;
    });
    if (janus)
        JanusRoomSoakEnterNetwork(argc, argv);
    QTemporaryDir home;
    UsePrivateHome(home);
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({"minutes", "How long to stay in the room (2 in the demo room, 30 with --janus).", "minutes"});
    parser.addOption({"room", "The hash of the demo room to join.", "hash", "5f0c1d2e-3a4b-4c5d-8e6f-7a8b9c0d1e2f"});
    parser.addOption({"janus", "Stay in a room of a Janus server of its own instead: two members and a console client."});
    parser.process(app);
    const double minutes = parser.isSet("minutes") ? parser.value("minutes").toDouble() : (janus ? 30 : 2);
    if (janus)
        return RunJanusRoomSoak(minutes);

    // The programs keep no record of what they send; neither does this stay.
    Corvanta::Testing::RecordClientTraffic(false);
    Corvanta::Backend::AccountService::Instance()->SetAccountInfo(
        Corvanta::Backend::AccountInfoEntity{"me", "me@example.com", "Soak"});
    Corvanta::Backend::CredentialStore::Store({"token", "refresh", "id", 0});
    auto room = MakeThreadBound<StreamRoom>(Corvanta::VideoRoom::Instance());
    Corvanta::VideoRoom::Instance()->Init(room->GetCoreDelegate());
    room->Init();
    const RoomOptions options{RoomKind::Service, RoomMode::Conference, 0, 25};
    auto start = room->GetStarts().StartInteractive(parser.value("room").toStdString(), options);
    // The start finishes in steps that run on this thread, so its event loop turns while it waits.
    while (!start.isFinished())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    if (!room->IsInitialized()) {
        std::fprintf(stderr, "Cannot enter room %s\n", qPrintable(parser.value("room")));
        return 1;
    }
    room->Connect();

    std::vector<MemorySample> samples;
    QElapsedTimer clock;
    clock.start();
    int64_t tick = 0;
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        for (const auto &stream : room->GetStreams())
            stream->GetCurrentFrame();
        const auto [sender, text] = MemberMessage(tick);
        Corvanta::Testing::DeliverDataChannelMessage(sender, text);
        if (tick % 5 == 0) {
            room->GetCoreDelegate()->BroadcastStreamState();
            const auto streams = room->GetStreams();
            if (!streams.empty()) {
                const auto &stream = streams[static_cast<size_t>(tick / 5) % streams.size()];
                stream->SetPinned(!stream->IsPinned());
            }
        }
        ++tick;
    });
    QTimer minutesTimer;
    auto sample = [&] {
        samples.push_back(MemorySample::Take(static_cast<double>(clock.elapsed()) / 60000.0));
        Print(samples.back(), room->GetStreams().size(), FramesDelivered(*room));
    };
    QObject::connect(&minutesTimer, &QTimer::timeout, sample);
    QTimer::singleShot(static_cast<int>(minutes * 60000), &app, &QCoreApplication::quit);
    sample();
    ticks.start(TickMs);
    minutesTimer.start(60000);
    app.exec();
    ticks.stop();
    minutesTimer.stop();
    // The last minute's sample may have been taken a moment ago; two samples at one time fit no slope.
    if (static_cast<double>(clock.elapsed()) / 60000.0 - samples.back().minute > 0.1)
        sample();

    room->LeaveRoom();
    room.reset();
    Corvanta::VideoRoom::Instance()->Terminate();

    const std::vector<MemorySample> settled = MemorySample::Settled(samples);
    const MemorySlope slope = MemorySlope::Fit(settled);
    std::printf("slope over %zu samples from minute %.1f: RSS %+.1f KiB/min, heap %+.1f KiB/min\n", settled.size(),
                settled.front().minute, slope.rssKiBPerMinute, slope.heapKiBPerMinute);
    return 0;
}
