// The participant's own camera stream, made from the main-device settings: the chosen camera's moving
// pictures at the chosen size and the chosen microphone's tone from a sound server of the test's own,
// switched in place when other settings are applied, and in the demo room the microphone going out to
// the members only while the stream's audio switch is on, the camera making pictures only while its
// video switch is on.
#include "../Audio/SoundAnalysis.h"
#include "../Audio/SoundServer.h"
#include "CameraPictures.h"

#include "Demo/PublishedFrames.h"
#include "Demo/PublishedSound.h"
#include "Streams/AudioBlock.h"
#include "Streams/PublishedMedia.h"
#include "Streams/PublishedMediaMainDevice.h"

#include <Corvanta/DeviceStreamSettings.h>
#include <Corvanta/OutgoingStream.h>
#include <Corvanta/OutgoingStreamManager.h>
#include <Corvanta/RoomConnectionParameters.h>
#include <Corvanta/StreamCapture.h>
#include <Corvanta/StreamSourceUtils.h>
#include <Corvanta/VideoRoom.h>
#include <Corvanta/VideoRoomDelegate.h>

#include <QTest>

#include <mutex>

using namespace std::chrono_literals;

namespace {

constexpr const char *StandIn = "Stand-in Camera";
constexpr const char *OwnStream = "0:user-sound:camera";
constexpr int WaitMs = 15000;
// Audible in the room: the tone is a sine at half of full scale, -6 dBFS.
constexpr double AudibleDb = -40.0;

Corvanta::DeviceStreamSettings MainDevice(int width, int height, int frameRate, bool microphone)
{
    Corvanta::DeviceStreamParameters parameters;
    parameters.width = width;
    parameters.height = height;
    parameters.frameRate = frameRate;
    parameters.videoDeviceIndex = Corvanta::StreamSourceUtils::GetVideoCaptureDeviceWithName(StandIn)->GetIndex();
    parameters.audioDeviceIndex =
        microphone ? Corvanta::StreamSourceUtils::GetAudioCaptureDeviceWithName(SoundServer::MicrophoneName)->GetIndex()
                   : -1;
    return Corvanta::DeviceStreamSettings(parameters);
}

// The left channel of every block that arrives, from the source's thread.
class SoundLog {
public:
    void operator()(const Corvanta::AudioBlock &block)
    {
        const auto left = SoundAnalysis::Channel(block.samples, block.channels, 0);
        std::lock_guard lock(mutex);
        samples.insert(samples.end(), left.begin(), left.end());
    }
    std::vector<double> Samples() const
    {
        std::lock_guard lock(mutex);
        return samples;
    }
    size_t Size() const { return Samples().size(); }

private:
    mutable std::mutex mutex;
    std::vector<double> samples;
};

// A client as the room engines ask it: asked for its basic settings, it applies its main-device
// settings to its camera stream, as the graphical client does with the saved ones.
class Client : public Corvanta::VideoRoomDelegate {
public:
    explicit Client(Corvanta::DeviceStreamSettings settings) : settings(std::move(settings)) {}

    std::string GetRoomId() const override { return "room-studio"; }
    std::string GetUserId() const override { return "user-sound"; }
    std::string GetUserDisplayName() const override { return "Sound Check"; }
    std::string GetLocalStreamId() const override { return OwnStream; }
    Corvanta::BasicStreamSettings GetBasicStreamSettings() override
    {
        Corvanta::VideoRoom::Instance()->GetOutgoingStreamManager()->ApplyStreamSettings(OwnStream, settings);
        return settings.GetBasicSettings();
    }
    void StreamSourceInfoUpdated(const Corvanta::StreamSourceInfo &info) override
    {
        std::lock_guard lock(mutex);
        if (info.streamId == OwnStream)
            source = info;
    }
    void OnDataChannelMessage(const Corvanta::DataChannelMessage &) override {}
    // The stream's own pictures, as the local preview takes them.
    Corvanta::VideoFrameCallback GetVideoFrameCallback(const std::string &id) override
    {
        if (id != OwnStream)
            return {};
        return [this](const auto &frame) { preview(frame); };
    }

    CameraPictures preview;

    Corvanta::StreamSourceInfo Source() const
    {
        std::lock_guard lock(mutex);
        return source;
    }

private:
    const Corvanta::DeviceStreamSettings settings;
    mutable std::mutex mutex;
    Corvanta::StreamSourceInfo source;
};

} // namespace

class tst_MainDeviceMedia : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void theCameraAndTheMicrophoneGoOut();
    void appliedSettingsSwitchTheDevicesInPlace();
    void inTheDemoRoomTheDevicesFollowTheirSwitches();

private:
    // The server's own recording, not a timer, tells that a stretch of time has passed.
    void Pass(std::chrono::milliseconds stretch) { server.Record(stretch); }

    SoundServer server;
};

void tst_MainDeviceMedia::initTestCase()
{
    QVERIFY2(server.Failure().isEmpty(), qPrintable(server.Failure()));
    QVERIFY(Corvanta::StreamSourceUtils::GetVideoCaptureDeviceWithName(StandIn));
    QVERIFY(Corvanta::StreamSourceUtils::GetAudioCaptureDeviceWithName(SoundServer::MicrophoneName));
}

void tst_MainDeviceMedia::theCameraAndTheMicrophoneGoOut()
{
    auto media = Corvanta::PublishedMedia::ForMainDevice("0:solo:camera", MainDevice(1280, 720, 30, true));
    QVERIFY(media);
    CameraPictures pictures;
    SoundLog sound;
    media->Start(std::ref(pictures), std::ref(sound));
    QTRY_VERIFY_WITH_TIMEOUT(pictures.MovingAt(1280, 720), WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(sound.Size() >= 24000, WaitMs);
    const auto heard = sound.Samples();
    const double peak = SoundAnalysis::PeakDb(heard);
    QVERIFY2(peak > AudibleDb, qPrintable(QString::number(peak)));
    QVERIFY(std::abs(SoundAnalysis::ToneFrequency(heard, SoundServer::SampleRate) - 440.0) <= 5.0);
    media->Stop();
}

void tst_MainDeviceMedia::appliedSettingsSwitchTheDevicesInPlace()
{
    const std::string streamId = "0:switching:camera";
    auto media = Corvanta::PublishedMedia::ForMainDevice(streamId, MainDevice(1280, 720, 30, true));
    CameraPictures pictures;
    SoundLog sound;
    media->Start(std::ref(pictures), std::ref(sound));
    QTRY_VERIFY_WITH_TIMEOUT(pictures.MovingAt(1280, 720), WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(sound.Size() > 4800, WaitMs);

    // Another quality and no microphone: the same stream goes on smaller, and silent.
    QVERIFY(Corvanta::MainDevice::Apply(streamId, MainDevice(640, 360, 15, false)));
    QTRY_VERIFY_WITH_TIMEOUT(pictures.MovingAt(640, 360), WaitMs);
    const size_t silentFrom = sound.Size();
    Pass(500ms);
    QCOMPARE(sound.Size(), silentFrom);

    // The microphone back: its sound follows on.
    QVERIFY(Corvanta::MainDevice::Apply(streamId, MainDevice(640, 360, 15, true)));
    QTRY_VERIFY_WITH_TIMEOUT(sound.Size() > silentFrom + 4800, WaitMs);
    media->Stop();
    // A stream that ended takes no settings any more; an id of no participant stream never does.
    media.reset();
    QVERIFY(!Corvanta::MainDevice::Apply(streamId, MainDevice(1280, 720, 30, true)));
    QVERIFY(!Corvanta::MainDevice::Apply("5::Settings", MainDevice(1280, 720, 30, true)));
}

void tst_MainDeviceMedia::inTheDemoRoomTheDevicesFollowTheirSwitches()
{
    auto client = std::make_shared<Client>(MainDevice(1280, 720, 30, true));
    SoundLog sent;
    CameraPictures seen;
    const int soundObserver = Corvanta::Demo::PublishedSound().Add([&](const std::string &id, const auto &block) {
        if (id == OwnStream)
            sent(block);
    });
    const int pictureObserver = Corvanta::Demo::PublishedFrames::Add([&](const std::string &id, const auto &frame) {
        if (id == OwnStream)
            seen(frame);
    });
    const auto engine = Corvanta::VideoRoom::Instance();
    engine->Init(client);
    const Corvanta::GenericJanusVideoRoomParameters demoRoom{{}, {}, "room-studio", {}};
    QVERIFY(engine->StartConnection(client, {}, demoRoom, true, {}) >= 0);

    // The members see the camera and hear the microphone of the client's settings.
    QTRY_VERIFY_WITH_TIMEOUT(seen.MovingAt(1280, 720), WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(sent.Size() >= 24000, WaitMs);
    QVERIFY(SoundAnalysis::PeakDb(sent.Samples()) > AudibleDb);
    QCOMPARE(client->Source().sourceName, std::string(StandIn));
    QCOMPARE(client->Source().frameRate, 30);

    // The microphone's switch off (its mute, push-to-talk let go): nothing more goes out.
    const auto stream = engine->GetOutgoingStreamManager()->GetStream(OwnStream);
    QVERIFY(stream && stream->GetCapture());
    stream->GetCapture()->SetAudioCaptureEnabled(false);
    Pass(300ms);
    const size_t offAt = sent.Size();
    Pass(500ms);
    QCOMPARE(sent.Size(), offAt);
    stream->GetCapture()->SetAudioCaptureEnabled(true);
    QTRY_VERIFY_WITH_TIMEOUT(sent.Size() > offAt + 4800, WaitMs);

    // The device settings confirmed in the room reach the running stream, not a preview of their own.
    QVERIFY(engine->GetOutgoingStreamManager()->StartCapture(OwnStream, MainDevice(640, 360, 15, true), false));
    QTRY_VERIFY_WITH_TIMEOUT(seen.MovingAt(640, 360), WaitMs);
    QCOMPARE(client->Source().frameRate, 15);

    // The camera's switch off: no picture is made any more, for the members or for the own preview.
    // Settings confirmed meanwhile leave the camera closed; on again, the camera they name sends its
    // moving pictures to both.
    QTRY_VERIFY_WITH_TIMEOUT(client->preview.MovingAt(640, 360), WaitMs);
    stream->GetCapture()->SetVideoCaptureEnabled(false);
    Pass(300ms);
    const int64_t seenOff = seen.Count();
    const int64_t previewOff = client->preview.Count();
    QVERIFY(engine->GetOutgoingStreamManager()->StartCapture(OwnStream, MainDevice(1280, 720, 30, true), false));
    Pass(500ms);
    QCOMPARE(seen.Count(), seenOff);
    QCOMPARE(client->preview.Count(), previewOff);
    stream->GetCapture()->SetVideoCaptureEnabled(true);
    QTRY_VERIFY_WITH_TIMEOUT(seen.MovingAt(1280, 720), WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(client->preview.MovingAt(1280, 720), WaitMs);

    engine->Terminate();
    Corvanta::Demo::PublishedSound().Remove(soundObserver);
    Corvanta::Demo::PublishedFrames::Remove(pictureObserver);
}

QTEST_GUILESS_MAIN(tst_MainDeviceMedia)

#include "tst_maindevicemedia.moc"
