// A conference on a Janus server of the test's own: members whose camera streams carry the microphones of
// their main-device settings, two sine sources at different pitches on a sound server of the test's own.
// Each hears the other's tone and not its own; a microphone switched off (its button, push-to-talk let
// go) sends no sound at all and shows at the other, also at one who joins later; a host mutes and
// removes members where the room's secret is known and is told why not where it is not; the room's
// participants are counted by the server's list, each once whatever it publishes, a console client left
// out though its stream goes by the name it was given. A camera stream published again (as it stands,
// after it was stopped, or in the room joined again) still follows the switches the member's client holds,
// and the client hears of no end of it; published again from no source it has ended. A stream that plays
// goes on whole while other members leave and enter again, and each that comes back on the media lines
// another left is heard as its own tone alone.
#include "../Audio/SoundAnalysis.h"
#include "../Audio/SoundServer.h"
#include "JanusRoomMember.h"
#include "JanusRoomBackendProbe.h"
#include "JanusTestServer.h"
#include "ManualEngineTimers.h"

#include "Backend/RoomBackend.h"
#include "Corvanta/Backend/RemoteAppService.h"
#include "Corvanta/DeviceStreamSettings.h"
#include "Corvanta/IncomingStreamManager.h"
#include "Corvanta/NDIStreamSettings.h"
#include "Corvanta/OutgoingStream.h"
#include "Corvanta/OutgoingStreamManager.h"
#include "Corvanta/RemoteInputHandler.h"
#include "Corvanta/RoomMessage.h"
#include "Corvanta/StreamCapture.h"
#include "Corvanta/StreamSourceUtils.h"
#include "Corvanta/VideoRoom.h"
#include "Janus/JanusRoomBackend.h"
#include "Janus/JanusRosterCount.h"
#include "Streams/PublishedMediaMainDevice.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <mutex>
#include <optional>
#include <utility>

using namespace Corvanta;
using namespace std::chrono_literals;

namespace {

constexpr int OpenRoom = 1234;
constexpr int GuardedRoom = 4321;
constexpr const char *RoomSecret = "conference-secret";
constexpr const char *StandIn = "Stand-in Camera";
// Bob's microphone, beside the sound server's own 440 Hz one (Ada's).
constexpr const char *SecondMicrophone = "Corvanta-Test-Microphone-B";
constexpr double AdaPitch = 440.0;
constexpr double BobPitch = 1000.0;
// The tones are sines at half of full scale (-6 dBFS); heard is louder than this, not heard quieter.
constexpr double AudibleDb = -40.0;
constexpr int SampleRate = 48000;
// Upper bounds for what the server and the media take on a loaded machine; they bound a wait for a
// condition, no figure is measured by them.
constexpr int EntryTimeoutMs = 30000;
constexpr int MediaTimeoutMs = 40000;

double Db(double amplitude)
{
    return amplitude > 0 ? 20.0 * std::log10(amplitude) : -200.0;
}

DeviceStreamSettings DevicesWith(const char *microphone)
{
    DeviceStreamParameters parameters;
    parameters.width = 640;
    parameters.height = 360;
    parameters.frameRate = 15;
    parameters.videoDeviceIndex = StreamSourceUtils::GetVideoCaptureDeviceWithName(StandIn)->GetIndex();
    const auto device = microphone ? StreamSourceUtils::GetAudioCaptureDeviceWithName(microphone) : std::nullopt;
    parameters.audioDeviceIndex = device ? device->GetIndex() : -1;
    return DeviceStreamSettings(parameters);
}

// A member's client as the room engine sees it: asked for its basic settings, it applies its main-device
// settings to its camera stream, as the graphical client does; it tells the room its microphone's switch
// when that changes and when the engine asks for its state again (for a newcomer), and it has the
// engine say its state again once somebody joined. The sound of each received stream is kept.
class ConferenceMember : public RoomMember {
public:
    ConferenceMember(std::string user, std::string name, const char *microphone, bool startMuted)
        : RoomMember(std::move(user), std::move(name)), settings(DevicesWith(microphone)), startMuted(startMuted)
    {
    }

    std::function<bool(const std::string &)> send;
    std::function<void()> newcomer;

    BasicStreamSettings GetBasicStreamSettings() override
    {
        Corvanta::MainDevice::Apply(GetLocalStreamId(), settings);
        return settings.GetBasicSettings();
    }
    void OutgoingStreamAdded(const std::shared_ptr<StreamCapture> &added, const std::string &id,
                             const std::string &name) override
    {
        // Push-to-talk keeps the microphone off from the start, until the key is held.
        if (startMuted && id == GetLocalStreamId())
            added->SetAudioCaptureEnabled(false);
        {
            std::lock_guard lock(captureMutex);
            if (id == GetLocalStreamId())
                capture = added;
        }
        RoomMember::OutgoingStreamAdded(added, id, name);
    }
    // Runs the work once on the engine's notification thread, the next time the engine asks for the stream's
    // state: two calls made there follow each other with nothing the engine tells in between.
    void WhenAsked(std::function<void()> work)
    {
        std::lock_guard lock(captureMutex);
        whenAsked = std::move(work);
    }
    void BroadcastStreamState() override
    {
        std::function<void()> work;
        {
            std::lock_guard lock(captureMutex);
            work = std::exchange(whenAsked, nullptr);
        }
        if (work)
            work();
        const auto own = Capture();
        if (own && send)
            send(RoomMessages::StreamState(GetLocalStreamId(), own->IsAudioCaptureEnabled(false), true));
    }
    void ParticipantJoined(const std::string &, bool broadcast) override
    {
        if (broadcast && newcomer)
            newcomer();
    }
    Corvanta::AudioSampleCallback GetAudioSampleCallback(const std::string &id) override
    {
        auto counted = RoomMember::GetAudioSampleCallback(id);
        return [this, id, counted](const uint8_t *data, int32_t frames, int32_t rate, uint64_t channels, uint64_t size,
                                   int64_t time) {
            counted(data, frames, rate, channels, size, time);
            const auto *samples = reinterpret_cast<const int16_t *>(data);
            std::lock_guard lock(soundMutex);
            auto &kept = sound[id];
            for (int32_t i = 0; i < frames; ++i)
                kept.push_back(samples[static_cast<size_t>(i) * channels] / 32768.0);
        };
    }

    std::shared_ptr<StreamCapture> Capture() const
    {
        std::lock_guard lock(captureMutex);
        return capture;
    }
    // The microphone's switch, as its button or push-to-talk flips it, told to the room.
    void SetMicrophone(bool on)
    {
        Capture()->SetAudioCaptureEnabled(on);
        BroadcastStreamState();
    }
    size_t SoundOf(const std::string &id) const
    {
        std::lock_guard lock(soundMutex);
        const auto it = sound.find(id);
        return it == sound.end() ? 0 : it->second.size();
    }
    // The left channel received of a stream from that sample on.
    std::vector<double> SoundFrom(const std::string &id, size_t from) const
    {
        std::lock_guard lock(soundMutex);
        const auto it = sound.find(id);
        if (it == sound.end() || it->second.size() <= from)
            return {};
        return {it->second.begin() + static_cast<std::ptrdiff_t>(from), it->second.end()};
    }

private:
    const DeviceStreamSettings settings;
    const bool startMuted;
    mutable std::mutex captureMutex;
    std::shared_ptr<StreamCapture> capture;
    std::function<void()> whenAsked;
    mutable std::mutex soundMutex;
    std::map<std::string, std::vector<double>> sound;
};

struct Member {
    Member(const std::string &user, const char *microphone, bool startMuted = false)
        : delegate(std::make_shared<ConferenceMember>(user, "Member " + user, microphone, startMuted)),
          engine(apps, input, timers)
    {
        engine.SetRoomDelegate(delegate);
        delegate->send = [this](const std::string &text) { return engine.SendDataChannelMessage(text); };
        delegate->newcomer = [this] { engine.BroadcastLocalState(true); };
    }
    ~Member()
    {
        engine.StopRoom();
        engine.Shutdown();
        delegate->send = nullptr;
        delegate->newcomer = nullptr;
    }
    int Join(int room = OpenRoom, const std::string &secret = {})
    {
        Backend::RoomJoin join;
        join.roomId = std::to_string(room);
        join.signalingUrl = JanusTest::ServerUrl;
        join.roomSecret = secret;
        return engine.StartRoom(delegate, join);
    }
    std::string Camera() const { return RoomMember::CameraOf(delegate->userId); }
    bool Sees(const Member &other) const { return delegate->FramesOf(other.Camera()) > 0; }
    bool Hears(const Member &other) const { return delegate->SoundOf(other.Camera()) > 0; }

    const std::shared_ptr<ConferenceMember> delegate;
    const std::shared_ptr<ManualEngineTimers> timers = std::make_shared<ManualEngineTimers>();
    const std::shared_ptr<Backend::RemoteAppService> apps = std::make_shared<Backend::RemoteAppService>();
    const std::shared_ptr<RemoteInputHandler> input = std::make_shared<RemoteInputHandler>();
    Janus::JanusRoomBackend engine;
};

// What the room's moderation tells the local users (the process's listeners hear every engine's).
class ModerationLog : public RoomStatusListener {
public:
    void KickedFromRoom() override { ++kicked; }
    void MutedByAdmin() override { ++muted; }
    void ModerationRefused(const std::string &reason) override
    {
        std::lock_guard lock(mutex);
        refusals.push_back(reason);
    }
    std::vector<std::string> Refusals() const
    {
        std::lock_guard lock(mutex);
        return refusals;
    }
    std::atomic<int> kicked = 0;
    std::atomic<int> muted = 0;

private:
    mutable std::mutex mutex;
    std::vector<std::string> refusals;
};

// Until the engine has done what a stop asked, and the delegate heard what it is due: the stop passes the
// notification thread, then the connection's, and its end the notification thread again.
bool Settled(Janus::JanusRoomBackend &engine)
{
    return Janus::JanusRoomBackendProbe::WaitUntilIdle(engine, EntryTimeoutMs) &&
           Janus::JanusRoomBackendProbe::WaitUntilIdle(engine, EntryTimeoutMs);
}

// How well one 100 ms block of received sound is a single sine of the pitch (which makes whole periods
// in it): its amplitude, and what of the block's energy the sine leaves unexplained (0 for a clean tone;
// two tones taking turns in one stream leave about half).
struct ToneFit {
    double amplitude = 0;
    double residual = 1;
};

ToneFit FitTone(const double *block, size_t length, double pitch)
{
    double sine = 0, cosine = 0, energy = 0;
    const double step = 2.0 * M_PI * pitch / SampleRate;
    for (size_t i = 0; i < length; ++i) {
        sine += block[i] * std::sin(step * double(i));
        cosine += block[i] * std::cos(step * double(i));
        energy += block[i] * block[i];
    }
    sine *= 2.0 / double(length);
    cosine *= 2.0 / double(length);
    if (energy <= 0)
        return {};
    double left = 0;
    for (size_t i = 0; i < length; ++i) {
        const double error = block[i] - sine * std::sin(step * double(i)) - cosine * std::cos(step * double(i));
        left += error * error;
    }
    return {std::hypot(sine, cosine), left / energy};
}

bool PublisherSendsSound(const std::string &streamId)
{
    return VideoRoom::Instance()->GetIncomingStreamManager()->IsAudioCaptureEnabled(streamId);
}

} // namespace

class TestJanusConference : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase() { server.Stop(); }
    void cleanup();

    void membersHearEachOther();
    void theMicrophoneSwitchCrosses_data();
    void theMicrophoneSwitchCrosses();
    void aLateJoinerSeesTheMute();
    void theSwitchesHoldWhenTheCameraIsPublishedAgain_data();
    void theSwitchesHoldWhenTheCameraIsPublishedAgain();
    void aCameraPublishedAgainFromNoSourceHasEnded();
    void aHostModerates_data();
    void aHostModerates();
    void theServerCountsTheParticipants();
    void aPlayingStreamGoesOnWhileOthersComeAndGo();

private:
    // The sound server's own recording, not a timer, tells that a stretch of time has passed.
    void Pass(std::chrono::milliseconds stretch) { sound.Record(stretch); }
    // What one member hears of another over a stretch: its pitch's and the listener's own pitch's strength.
    struct Heard {
        double peakDb = -200;
        double otherDb = -200;
        double ownDb = -200;
    };
    Heard Listen(const Member &listener, const Member &speaker, double speakerPitch, double ownPitch);
    // How long after now the speaker's sound stops arriving at the listener, by the sound server's clock
    // in steps of 100 ms: the last step with sound, once half a second passed without any; none when
    // it still arrives 5 s later.
    std::optional<std::chrono::milliseconds> SoundStops(const Member &listener, const Member &speaker);

    SoundServer sound;
    int secondMicrophone = -1;
    JanusTest::Server server;
    ModerationLog moderation;
};

void TestJanusConference::initTestCase()
{
    QVERIFY2(sound.Failure().isEmpty(), qPrintable(sound.Failure()));
    // Bob's microphone, before anything asks the sound server for its devices.
    QProcess pactl;
    pactl.start("pactl", {"load-module", "module-sine-source", "source_name=corvanta_microphone_b", "rate=48000",
                          "frequency=" + QString::number(BobPitch),
                          QStringLiteral("source_properties=device.description=") + SecondMicrophone});
    QVERIFY(pactl.waitForFinished(15000) && pactl.exitCode() == 0);
    QTRY_VERIFY_WITH_TIMEOUT(StreamSourceUtils::GetAudioCaptureDeviceWithName(SecondMicrophone), EntryTimeoutMs);
    QVERIFY(StreamSourceUtils::GetAudioCaptureDeviceWithName(SoundServer::MicrophoneName));
    QVERIFY(StreamSourceUtils::GetVideoCaptureDeviceWithName(StandIn));
    QVERIFY(server.Start({{OpenRoom, {}}, {GuardedRoom, {}, "vp8", RoomSecret}}));
    VideoRoom::Instance()->AddRoomStatusListener(&moderation);
}

void TestJanusConference::cleanup()
{
    if (QTest::currentTestFailed())
        qWarning().noquote() << server.Output();
    VideoRoom::Instance()->GetIncomingStreamManager()->Shutdown();
}

TestJanusConference::Heard TestJanusConference::Listen(const Member &listener, const Member &speaker,
                                                       double speakerPitch, double ownPitch)
{
    const size_t from = listener.delegate->SoundOf(speaker.Camera());
    // Half a second of what arrived from now on.
    if (!QTest::qWaitFor([&] { return listener.delegate->SoundOf(speaker.Camera()) >= from + SampleRate / 2; },
                         MediaTimeoutMs))
        return {};
    const auto heard = listener.delegate->SoundFrom(speaker.Camera(), from);
    return {SoundAnalysis::PeakDb(heard), Db(SoundAnalysis::AmplitudeAt(heard, SampleRate, speakerPitch)),
            Db(SoundAnalysis::AmplitudeAt(heard, SampleRate, ownPitch))};
}

std::optional<std::chrono::milliseconds> TestJanusConference::SoundStops(const Member &listener, const Member &speaker)
{
    constexpr auto Step = 100ms;
    size_t last = listener.delegate->SoundOf(speaker.Camera());
    std::chrono::milliseconds passed{0}, lastHeard{0};
    while (passed < 5s) {
        Pass(Step);
        passed += Step;
        const size_t now = listener.delegate->SoundOf(speaker.Camera());
        if (now != last)
            lastHeard = passed;
        last = now;
        if (passed - lastHeard >= 500ms)
            return lastHeard;
    }
    return std::nullopt;
}

void TestJanusConference::membersHearEachOther()
{
    Member ada("ada", SoundServer::MicrophoneName), bob("bob", SecondMicrophone);
    QCOMPARE(ada.Join(), 0);
    QCOMPARE(bob.Join(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(ada.Sees(bob) && bob.Sees(ada) && ada.Hears(bob) && bob.Hears(ada), MediaTimeoutMs);

    // Each hears the other's microphone, not its own (which would be a member's sound sent back, or
    // both streams taking one microphone).
    const Heard atAda = Listen(ada, bob, BobPitch, AdaPitch);
    const Heard atBob = Listen(bob, ada, AdaPitch, BobPitch);
    qInfo("Ada hears Bob at %.1f dBFS (his %.0f Hz %.1f dBFS, her own %.0f Hz %.1f dBFS)", atAda.peakDb, BobPitch,
          atAda.otherDb, AdaPitch, atAda.ownDb);
    qInfo("Bob hears Ada at %.1f dBFS (her %.0f Hz %.1f dBFS, his own %.0f Hz %.1f dBFS)", atBob.peakDb, AdaPitch,
          atBob.otherDb, BobPitch, atBob.ownDb);
    for (const Heard &heard : {atAda, atBob}) {
        QVERIFY2(heard.otherDb > AudibleDb, qPrintable(QString::number(heard.otherDb)));
        QVERIFY2(heard.ownDb < AudibleDb, qPrintable(QString::number(heard.ownDb)));
    }
    QVERIFY(PublisherSendsSound(ada.Camera()) && PublisherSendsSound(bob.Camera()));
}

void TestJanusConference::theMicrophoneSwitchCrosses_data()
{
    QTest::addColumn<bool>("pushToTalk");
    // The Mic button: on from the start, switched off and on again.
    QTest::newRow("microphone button") << false;
    // Push-to-talk: off from the start, on while the key is held, off once it is let go.
    QTest::newRow("push-to-talk") << true;
}

void TestJanusConference::theMicrophoneSwitchCrosses()
{
    QFETCH(bool, pushToTalk);
    Member ada("ada", SoundServer::MicrophoneName, pushToTalk), bob("bob", SecondMicrophone);
    QCOMPARE(ada.Join(), 0);
    QCOMPARE(bob.Join(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(ada.Sees(bob) && bob.Sees(ada) && ada.Hears(bob), MediaTimeoutMs);

    if (pushToTalk) {
        // Nothing with sound goes out before the key is held, and Bob's tile of Ada shows her muted once
        // her client has told the room.
        QTRY_VERIFY_WITH_TIMEOUT((ada.delegate->BroadcastStreamState(), !PublisherSendsSound(ada.Camera())),
                                 MediaTimeoutMs);
        QCOMPARE(bob.delegate->SoundOf(ada.Camera()), size_t(0));
        ada.delegate->SetMicrophone(true);
    }
    QTRY_VERIFY_WITH_TIMEOUT(bob.Hears(ada) && PublisherSendsSound(ada.Camera()), MediaTimeoutMs);
    QVERIFY(Listen(bob, ada, AdaPitch, BobPitch).otherDb > AudibleDb);

    // Off (the button, or the key let go): within a second Bob's tile shows her muted, and her sound
    // ends, none arriving at all rather than a quiet one.
    ada.delegate->SetMicrophone(false);
    Pass(1000ms);
    QVERIFY(!PublisherSendsSound(ada.Camera()));
    const auto stopped = SoundStops(bob, ada);
    QVERIFY2(stopped, "Ada's sound still arrives 5 s after her microphone was switched off");
    qInfo("Ada's sound stopped arriving 1000 + %lld ms after her microphone was switched off",
          static_cast<long long>(stopped->count()));
    // Ada still hears Bob, whose microphone is on.
    QVERIFY(Listen(ada, bob, BobPitch, AdaPitch).otherDb > AudibleDb);

    // On again: her tone and her mark come back.
    const size_t stoppedAt = bob.delegate->SoundOf(ada.Camera());
    ada.delegate->SetMicrophone(true);
    QTRY_VERIFY_WITH_TIMEOUT(bob.delegate->SoundOf(ada.Camera()) > stoppedAt && PublisherSendsSound(ada.Camera()),
                             MediaTimeoutMs);
    QVERIFY(Listen(bob, ada, AdaPitch, BobPitch).otherDb > AudibleDb);
}

void TestJanusConference::aLateJoinerSeesTheMute()
{
    Member ada("ada", SoundServer::MicrophoneName);
    QCOMPARE(ada.Join(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(ada.delegate->Capture() != nullptr && Corvanta::Janus::JanusRoomBackendProbe::IsInRoom(ada.engine), EntryTimeoutMs);
    // Muted while nobody else was there to hear it said.
    ada.delegate->SetMicrophone(false);
    QVERIFY(PublisherSendsSound(ada.Camera()));

    Member carol("carol", nullptr);
    QCOMPARE(carol.Join(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(carol.Sees(ada), MediaTimeoutMs);
    // Once Ada's client has given Carol, seen joining, the time to subscribe, it says its state again.
    QTRY_VERIFY_WITH_TIMEOUT((ada.timers->Expire(Janus::JanusRoomBackend::NewcomersStateTimerName),
                              !PublisherSendsSound(ada.Camera())),
                             MediaTimeoutMs);
    QCOMPARE(carol.delegate->SoundOf(ada.Camera()), size_t(0));
}

void TestJanusConference::theSwitchesHoldWhenTheCameraIsPublishedAgain_data()
{
    QTest::addColumn<QString>("how");
    // The engine's record of the stream, as the client publishes its streams again.
    QTest::newRow("published again") << "again";
    // Stopped first, as a stream taken out of the room and added again.
    QTest::newRow("stopped and published again") << "stopped";
    // A new connection to the room, as after a lost one: the engine publishes the camera itself.
    QTest::newRow("room joined again") << "rejoin";
}

// Ada's client keeps the switches it was handed for her camera stream. Published again, the stream
// stays muted as she left it, and her microphone and camera switches go on ruling what Bob gets.
void TestJanusConference::theSwitchesHoldWhenTheCameraIsPublishedAgain()
{
    QFETCH(QString, how);
    Member ada("ada", SoundServer::MicrophoneName), bob("bob", SecondMicrophone);
    QCOMPARE(ada.Join(), 0);
    QCOMPARE(bob.Join(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(ada.Sees(bob) && bob.Sees(ada) && bob.Hears(ada), MediaTimeoutMs);
    const auto held = ada.delegate->Capture();
    QVERIFY(held);
    ada.delegate->SetMicrophone(false);
    QVERIFY(SoundStops(bob, ada));

    const auto announced = [&] {
        const auto list = bob.delegate->Incoming();
        return std::count(list.begin(), list.end(), ada.Camera());
    };
    const auto before = announced();
    const auto publishAgain = [&] {
        ada.engine.PublishStream(ada.Camera(), OutgoingStreamSettings{static_cast<int>(StreamType::Participant), "Member ada"});
    };
    if (how == "rejoin") {
        QCOMPARE(ada.Join(), 0);
    } else if (how == "stopped") {
        ada.delegate->WhenAsked([&] {
            ada.engine.StopOutgoingStream(ada.Camera());
            publishAgain();
        });
        ada.engine.BroadcastLocalState(false);
    } else {
        publishAgain();
    }
    // Bob is told of the new feed and gets its pictures; what was on its way of the old one is in.
    QTRY_VERIFY_WITH_TIMEOUT(announced() > before, MediaTimeoutMs);
    const int64_t seen = bob.delegate->FramesOf(ada.Camera());
    QTRY_VERIFY_WITH_TIMEOUT(bob.delegate->FramesOf(ada.Camera()) > seen + 15, MediaTimeoutMs);
    QCOMPARE(ada.delegate->Capture(), held);
    // Her client keeps the stream's item: it was never told the stream ended.
    QVERIFY(Settled(ada.engine));
    QVERIFY(!ada.delegate->WasRemoved(ada.Camera()));
    const size_t silent = bob.delegate->SoundOf(ada.Camera());
    Pass(1000ms);
    QCOMPARE(bob.delegate->SoundOf(ada.Camera()), silent);

    ada.delegate->SetMicrophone(true);
    QVERIFY(Listen(bob, ada, AdaPitch, BobPitch).otherDb > AudibleDb);

    // The camera: off, Bob gets no more pictures of it over 15 of Ada's pictures of Bob (once 15 have
    // come, what was on its way has arrived); on, they come again.
    held->SetVideoCaptureEnabled(false);
    const auto tick = [&] {
        const int64_t mark = ada.delegate->FramesOf(bob.Camera());
        QTRY_VERIFY_WITH_TIMEOUT(ada.delegate->FramesOf(bob.Camera()) > mark + 15, MediaTimeoutMs);
    };
    tick();
    const int64_t seenOff = bob.delegate->FramesOf(ada.Camera());
    tick();
    QCOMPARE(bob.delegate->FramesOf(ada.Camera()), seenOff);
    held->SetVideoCaptureEnabled(true);
    QTRY_VERIFY_WITH_TIMEOUT(bob.delegate->FramesOf(ada.Camera()) > seenOff + 15, MediaTimeoutMs);
}

// Ada stops her camera and at once publishes it again from a source that cannot be captured: nothing
// goes on, and her client hears that the stream ended.
void TestJanusConference::aCameraPublishedAgainFromNoSourceHasEnded()
{
    Member ada("ada", SoundServer::MicrophoneName);
    QCOMPARE(ada.Join(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(Janus::JanusRoomBackendProbe::GetFramesPublished(ada.engine, ada.Camera()) > 0,
                             MediaTimeoutMs);
    NDIStreamParameters missing;
    missing.sourceName = "NO-SUCH-SOURCE";
    ada.delegate->WhenAsked([&] {
        ada.engine.StopOutgoingStream(ada.Camera());
        ada.engine.PublishStream(ada.Camera(), NDIStreamSettings(missing));
    });
    ada.engine.BroadcastLocalState(false);
    QVERIFY(Settled(ada.engine));
    QVERIFY(ada.delegate->WasRemoved(ada.Camera()));
    QVERIFY(!VideoRoom::Instance()->GetOutgoingStreamManager()->GetStream(ada.Camera()));
}

void TestJanusConference::aHostModerates_data()
{
    QTest::addColumn<QString>("secret");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("the room's secret") << QString(RoomSecret) << QString();
    QTest::newRow("no secret") << QString() << QString("this client was given none");
    QTest::newRow("a wrong secret") << QString("guessed") << QString("is not the one this client was given");
}

void TestJanusConference::aHostModerates()
{
    QFETCH(QString, secret);
    QFETCH(QString, refusal);
    const int mutedBefore = moderation.muted;
    const int kickedBefore = moderation.kicked;
    const size_t refusalsBefore = moderation.Refusals().size();
    Member ada("ada", nullptr), bob("bob", SecondMicrophone);
    QCOMPARE(ada.Join(GuardedRoom, secret.toStdString()), 0);
    QCOMPARE(bob.Join(GuardedRoom), 0);
    QTRY_VERIFY_WITH_TIMEOUT(ada.Sees(bob) && bob.Sees(ada) && ada.Hears(bob), MediaTimeoutMs);

    ada.engine.MuteParticipant("bob");
    if (refusal.isEmpty()) {
        // Bob's client hears it and switches his microphone off; Ada sees him muted and hears nothing more.
        QTRY_COMPARE_WITH_TIMEOUT(int(moderation.muted), mutedBefore + 1, EntryTimeoutMs);
        QVERIFY(!bob.delegate->Capture()->IsAudioCaptureEnabled(false));
        QTRY_VERIFY_WITH_TIMEOUT(!PublisherSendsSound(bob.Camera()), EntryTimeoutMs);
        QVERIFY(SoundStops(ada, bob));

        ada.engine.KickFromRoom(bob.Camera());
        QTRY_COMPARE_WITH_TIMEOUT(int(moderation.kicked), kickedBefore + 1, EntryTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(ada.engine.GetParticipants().size(), size_t(1), EntryTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(ada.delegate->WasRemoved(bob.Camera()), EntryTimeoutMs);
        QCOMPARE(moderation.Refusals().size(), refusalsBefore);
        return;
    }
    // Refused: the host is told why, once, and Bob goes on as he was.
    QTRY_COMPARE_WITH_TIMEOUT(moderation.Refusals().size(), refusalsBefore + 1, EntryTimeoutMs);
    const std::string told = moderation.Refusals().back();
    QVERIFY2(told.rfind("Could not mute Member bob: ", 0) == 0, told.c_str());
    QVERIFY2(QString::fromStdString(told).contains(refusal), told.c_str());
    QVERIFY2(secret.isEmpty() || !QString::fromStdString(told).contains(secret), told.c_str());
    ada.engine.KickFromRoom(bob.Camera());
    QTRY_COMPARE_WITH_TIMEOUT(moderation.Refusals().size(), refusalsBefore + 2, EntryTimeoutMs);
    QVERIFY2(moderation.Refusals().back().rfind("Could not remove Member bob: ", 0) == 0,
             moderation.Refusals().back().c_str());
    QCOMPARE(int(moderation.muted), mutedBefore);
    QCOMPARE(int(moderation.kicked), kickedBefore);
    QVERIFY(bob.delegate->Capture()->IsAudioCaptureEnabled(false));
    const size_t heard = ada.delegate->SoundOf(bob.Camera());
    QTRY_VERIFY_WITH_TIMEOUT(ada.delegate->SoundOf(bob.Camera()) > heard, MediaTimeoutMs);
    QCOMPARE(ada.engine.GetParticipants().size(), size_t(2));

    // Nobody to moderate is told as well, without asking the server.
    ada.engine.MuteParticipant("nobody");
    QTRY_COMPARE_WITH_TIMEOUT(moderation.Refusals().size(), refusalsBefore + 3, EntryTimeoutMs);
    QCOMPARE(moderation.Refusals().back(), std::string("Could not mute nobody: nobody publishes that stream in the room"));
}

void TestJanusConference::theServerCountsTheParticipants()
{
    const QUrl url(JanusTest::ServerUrl);
    const auto list = [&](int room) { return Janus::ListRoomParticipants(url, room, {}, 10s); };
    const auto nobody = list(OpenRoom);
    QVERIFY(nobody && nobody->empty());
    // A room the server does not have yet holds nobody; no server gives no count rather than a guess.
    const auto noRoom = list(999);
    QVERIFY(noRoom && noRoom->empty());
    QVERIFY(!Janus::ListRoomParticipants(QUrl("ws://127.0.0.1:1"), OpenRoom, {}, 10s));

    Member ada("ada", nullptr), bob("bob", nullptr);
    // A console client as the console program joins a room of the server by its number: under a member
    // id of its own, as a participant would; it is none, its stream goes under the name it was given.
    class Console : public ConferenceMember {
    public:
        Console() : ConferenceMember("console-5f0c1d2e3a4b", "Console", nullptr, false)
        {
            localStreamId = DevicesWith(nullptr).GenerateStreamID(userId).ToString(true);
        }
        bool ClientFlag() const override { return false; }
    };
    // The delegate outlives the console's engine: the engine's streaming threads may still hand it pictures
    // until the engine is gone.
    const auto consoleDelegate = std::make_shared<Console>();
    Member console("console", nullptr);
    console.engine.SetRoomDelegate(consoleDelegate);
    QCOMPARE(ada.Join(), 0);
    QCOMPARE(bob.Join(), 0);
    Backend::RoomJoin join;
    join.roomId = std::to_string(OpenRoom);
    join.signalingUrl = JanusTest::ServerUrl;
    QCOMPARE(console.engine.StartRoom(consoleDelegate, join), 0);
    QTRY_VERIFY_WITH_TIMEOUT(Corvanta::Janus::JanusRoomBackendProbe::IsInRoom(console.engine), EntryTimeoutMs);
    const auto consoleStream = DevicesWith(nullptr);
    console.engine.PublishStream(consoleDelegate->localStreamId, consoleStream);
    // Ada's second stream (a capture beside her camera) is one more handle of hers on the server.
    const std::string adaSecond = DevicesWith(nullptr).GenerateStreamID("ada").ToString(true);
    ada.engine.PublishStream(adaSecond, DevicesWith(nullptr));
    // The name shows on its tile once the stream is announced, pictures or not.
    QTRY_VERIFY_WITH_TIMEOUT(ada.delegate->HasIncoming(consoleDelegate->localStreamId) &&
                                 bob.delegate->HasIncoming(adaSecond) && ada.engine.GetParticipants().size() == 2,
                             MediaTimeoutMs);
    QCOMPARE(ada.engine.GetStreamDisplayName(consoleDelegate->localStreamId), std::string("Console"));
    QCOMPARE(bob.engine.GetParticipants().size(), size_t(2));

    const auto members = list(OpenRoom);
    QVERIFY(members);
    std::vector<std::string> names;
    for (const auto &member : *members)
        names.push_back(member.displayName);
    std::sort(names.begin(), names.end());
    QCOMPARE(names, (std::vector<std::string>{"Member ada", "Member bob"}));
    console.engine.StopRoom();
}

// Ada listens to Bob (440 Hz) while Carol (1000 Hz) leaves and enters again: the server would hand the
// media lines Carol left to her next feed, on the connection that carries Bob's too. Over each change Ada
// gets as much of Bob's sound as his client sent meanwhile but a few packets (a connection made anew
// loses its set-up and its jitter buffer's latency) and no more (sound held back and let go at once),
// all of it his tone without a break; twice. Then Bob
// leaves and comes back on lines he left: each stream Ada gets is one clean tone of its own pitch, at its
// level, block by block (a newcomer's packets taken into another stream's decoder make both streams two
// tones taking turns, each quieter).
void TestJanusConference::aPlayingStreamGoesOnWhileOthersComeAndGo()
{
    // Less than the speaker's lead (60 ms): a few packets lost and made up, nothing started again.
    constexpr int64_t Tolerance = SampleRate * 6 / 100;
    constexpr auto Stretch = 4000ms;
    // Bob speaks into the sound server's own microphone, Carol into the second one.
    constexpr double BobTone = AdaPitch;
    constexpr double CarolTone = BobPitch;
    constexpr size_t Block = SampleRate / 10;
    std::optional<Member> bob(std::in_place, "bob", SoundServer::MicrophoneName);
    std::optional<Member> carol(std::in_place, "carol", SecondMicrophone);
    Member ada("ada", nullptr);
    // The tone's fit of each block of a stretch of what Ada received of the stream.
    const auto blocksOf = [&](const std::string &id, size_t from, size_t length, double pitch) {
        const std::vector<double> heard = ada.delegate->SoundFrom(id, from);
        std::vector<ToneFit> fits;
        for (size_t at = 0; at + Block <= std::min(length, heard.size()); at += Block)
            fits.push_back(FitTone(heard.data() + at, Block, pitch));
        return fits;
    };
    QCOMPARE(ada.Join(), 0);
    QCOMPARE(bob->Join(), 0);
    QCOMPARE(carol->Join(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(ada.Hears(*bob) && ada.Hears(*carol) && ada.Sees(*carol), MediaTimeoutMs);

    // What Ada got of Bob's sound over a stretch in which `change` happens: how many frames of what his
    // client sent meanwhile she did not get (the members share one process: his microphone's own pace
    // may vary meanwhile; less than none where sound held back before came at once), and the worst
    // fit of his tone of a 100 ms block she got.
    struct Got {
        int64_t missed = 0;
        double worst = 0;
    };
    const auto over = [&](const std::function<void()> &change, std::chrono::milliseconds stretch) {
        int64_t got = 0, sent = 0;
        sound.Record(stretch, SoundServer::SpeakerSink, [&] {
            got = int64_t(ada.delegate->SoundOf(bob->Camera()));
            sent = int64_t(bob->delegate->SoundOf(bob->Camera()));
            change();
        });
        const int64_t sentSince = int64_t(bob->delegate->SoundOf(bob->Camera())) - sent;
        Got result{sentSince - (int64_t(ada.delegate->SoundOf(bob->Camera())) - got), 0};
        for (const ToneFit &fit : blocksOf(bob->Camera(), size_t(got), size_t(sentSince), BobTone))
            result.worst = std::max(result.worst, fit.residual);
        return result;
    };
    // His sound's delay settles in its first seconds, which the stretches must not count.
    const auto steady = [&] { return std::abs(over([] {}, 2000ms).missed) < Tolerance; };
    QVERIFY(steady() || steady() || steady() || steady() || steady());

    // Too much is as wrong as too little: sound held back and let go at once, or sent twice.
    int64_t farthest = 0;
    double worst = 0;
    const auto measure = [&](const char *what, const std::function<void()> &change) {
        const Got got = over(change, Stretch);
        qInfo("%s: Ada missed %lld ms of Bob's sound; his tone's residual at worst %.4f", what,
              static_cast<long long>(got.missed * 1000 / SampleRate), got.worst);
        if (std::abs(got.missed) > std::abs(farthest))
            farthest = got.missed;
        worst = std::max(worst, got.worst);
    };
    const auto carolEnters = [&] {
        carol.emplace("carol", SecondMicrophone);
        carol->Join();
    };
    // Her pictures and sound come on the freed lines.
    const auto carolIsBack = [&](int64_t seen) {
        const size_t heard = ada.delegate->SoundOf(carol->Camera());
        return QTest::qWaitFor(
            [&] {
                return ada.delegate->SoundOf(carol->Camera()) > heard + SampleRate / 2 &&
                       ada.delegate->FramesOf(carol->Camera()) > seen + 15;
            },
            MediaTimeoutMs);
    };
    for (int round = 0; round < 2; ++round) {
        measure("Carol leaves", [&] { carol.reset(); });
        const int64_t seen = ada.delegate->FramesOf(RoomMember::CameraOf("carol"));
        measure("Carol enters again", carolEnters);
        QVERIFY(carolIsBack(seen));
    }
    QVERIFY2(std::abs(farthest) < Tolerance,
             qPrintable(QString("Ada's sound of Bob was %1 ms off what he sent").arg(farthest * 1000 / SampleRate)));
    QVERIFY2(worst < 0.1, qPrintable(QString::number(worst)));

    // His level before sets what each tone is to keep.
    double level = 0;
    const auto before = blocksOf(bob->Camera(), ada.delegate->SoundOf(bob->Camera()) - SampleRate, SampleRate, BobTone);
    for (const ToneFit &fit : before)
        level += fit.amplitude / double(before.size());
    bob.reset();
    Pass(1000ms);
    bob.emplace("bob", SoundServer::MicrophoneName);
    QCOMPARE(bob->Join(), 0);
    const size_t from = ada.delegate->SoundOf(bob->Camera());
    QTRY_VERIFY_WITH_TIMEOUT(ada.delegate->SoundOf(bob->Camera()) > from + 3 * SampleRate, MediaTimeoutMs);
    for (const auto &[who, pitch] : {std::pair{bob->Camera(), BobTone}, std::pair{carol->Camera(), CarolTone}}) {
        // The last two seconds, once his stream had a second to start.
        const auto fits = blocksOf(who, ada.delegate->SoundOf(who) - 2 * SampleRate, 2 * SampleRate, pitch);
        QCOMPARE(fits.size(), size_t(20));
        double roughest = 0, quietest = 1, total = 0;
        for (const ToneFit &fit : fits) {
            roughest = std::max(roughest, fit.residual);
            quietest = std::min(quietest, fit.amplitude);
            total += fit.residual;
        }
        qInfo("%s at Ada: %.0f Hz, residual %.4f on average, %.4f at worst; %.1f dBFS at the quietest (Bob's %.1f dBFS before)",
              who.c_str(), pitch, total / double(fits.size()), roughest, Db(quietest), Db(level));
        QVERIFY2(roughest < 0.1, qPrintable(QString::number(roughest)));
        QVERIFY2(Db(quietest) > Db(level) - 3, qPrintable(QString::number(Db(quietest))));
    }
}

JANUS_TEST_MAIN(TestJanusConference)

#include "tst_janusconference.moc"
