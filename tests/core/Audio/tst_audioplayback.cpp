// What the core plays and sends, heard through a sound server of the test's own: a published file's
// tone on the chosen speaker at the level its volumes say, silence where a switch says so, two
// streams mixed, a received stream at its remote volume, the microphone going out only while its
// switch is on, the test sound for its length, and a speaker that vanishes.
#include "../Media/ProbeTestMedia.h"
#include "MeterReadings.h"
#include "SentSound.h"
#include "SoundAnalysis.h"
#include "SoundRoom.h"
#include "SoundServer.h"

#include "Demo/PublishedFrames.h"
#include "Streams/AudioPlaybackMixer.h"
#include "Streams/StreamAudio.h"

#include <Corvanta/AudioResource.h>
#include <Corvanta/DeviceStreamSettings.h>
#include <Corvanta/FilePlayback.h>
#include <Corvanta/FileStreamSettings.h>
#include <Corvanta/IncomingStreamManager.h>
#include <Corvanta/OutgoingStream.h>
#include <Corvanta/OutgoingStreamManager.h>
#include <Corvanta/Stream/AudioPlaybackDeviceManager.h>
#include <Corvanta/Stream/MicrophonePreview.h>
#include <Corvanta/StreamCapture.h>
#include <Corvanta/StreamSourceUtils.h>
#include <Corvanta/VideoFrameBuffer.h>
#include <Corvanta/VideoRoom.h>

#include <QMediaDevices>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace std::chrono_literals;
using Corvanta::Stream::AudioPlaybackDeviceManager;

// Publishes one looping set of checks around a 440 Hz file stream: initTestCase writes the tone
// files, chooses the speaker, connects the room and publishes the tone, and the tests then change
// one switch, volume or device at a time. What reaches a sink is recorded by Heard() and measured
// as peak, frequency or amplitude, while MeterReadings follows the level meters by stream id. The
// stream, the room and the sound server are shared by the tests, so cleanup() puts the stream's
// switches and volumes back after each of them. Threads that feed sound must be joined before a
// check can return from its test.
class tst_AudioPlayback : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void theServersDevicesAreOffered();
    void fileToneAtItsVolume_data();
    void fileToneAtItsVolume();
    void silence_data();
    void silence();
    void pauseSilencesSoundAndMeter();
    void twoStreamsAreMixed();
    void aPlayingStreamGoesOnWhileAnotherArrives_data();
    void aPlayingStreamGoesOnWhileAnotherArrives();
    void receivedStreamAtItsRemoteVolume_data();
    void receivedStreamAtItsRemoteVolume();
    void microphoneGoesOutOnlyWhileItsSwitchIsOn();
    void microphonePreviewDrivesTheMeter();
    void aLocalCapturesMicrophoneDrivesItsMeter();
    void testSoundPlaysOnTheChosenOutputForItsLength();
    void aVanishingSpeakerFallsBackToTheDefault();

private:
    std::string Publish(const std::string &path);
    std::shared_ptr<Corvanta::StreamCapture> CaptureOf(const std::string &streamId) const;
    std::vector<double> Heard(const char *sink = SoundServer::SpeakerSink);

    // Declared first, so it is constructed before the members below and destroyed after them.
    SoundServer server;
    QTemporaryDir folder;
    std::shared_ptr<SoundRoom> room = std::make_shared<SoundRoom>();
    // Set once by initTestCase and kept to the end. cleanup() finds the stream to restore by this
    // id, so a test must not stop that stream or overwrite the id.
    std::string fileId;
};

namespace {

// -6 dB on the volume slider's curve; the default position plays at 0 dB.
constexpr double MinusSix = 0.75 * 0.9;
// The tone files hold a sine at half of full scale: -6 dBFS at its peak.
constexpr double ToneDb = -6.02;
constexpr double SilenceDb = -60.0;

// Gives -1 when no device has this name. The lookup is made afresh on each call, so the tests can
// poll it to see a sink appear (0 or more) or vanish (below 0).
int SpeakerIndex(const char *name)
{
    const auto device = AudioPlaybackDeviceManager::Instance()->GetDeviceWithName(name);
    return device ? device->index : -1;
}

} // namespace

// The order matters: the speaker is chosen and has reached the mixer before the room connects, and
// the tone is published last, into a connected room. A check that fails here makes Qt Test skip
// the test functions, so they can rely on the stream existing at their start.
void tst_AudioPlayback::initTestCase()
{
    QVERIFY2(server.Failure().isEmpty(), qPrintable(server.Failure()));
    QVERIFY(folder.isValid());
    ProbeTestMedia tone;
    tone.width = 64;
    tone.height = 36;
    tone.channels = 2;
    // 2880 pictures, which at 24 a second last the same 120 s as the sound below.
    tone.pictures = 24 * 120;
    tone.soundMs = 120000;
    tone.toneHz = 440;
    QVERIFY(WriteProbeTestMedia(folder.filePath("tone440.mkv"), tone));
    // The same description is used again, so size and channel count carry over. Another pitch lets
    // the two tones be told apart in a mix, and at a quarter of full scale next to the other's
    // half their sum peaks at no more than 0.75, short of clipping.
    tone.pictures = 24 * 30;
    tone.soundMs = 30000;
    tone.toneHz = 660;
    tone.toneAmplitude = 0.25;
    QVERIFY(WriteProbeTestMedia(folder.filePath("tone660.mkv"), tone));

    // The room plays through the speaker the user chose; nothing plays before that choice.
    QVERIFY(SpeakerIndex(SoundServer::SpeakerName) >= 0);
    AudioPlaybackDeviceManager::Instance()->SelectDevice({SpeakerIndex(SoundServer::SpeakerName), false}, false);
    // Polled rather than checked once, since the choice may reach the mixer after SelectDevice has
    // returned.
    QTRY_VERIFY(!Corvanta::AudioPlaybackMixer::Instance().GetOutputDevice().empty());

    const auto engine = Corvanta::VideoRoom::Instance();
    engine->Init(room);
    const Corvanta::GenericJanusVideoRoomParameters demoRoom{{}, {}, "room-studio", {}};
    QVERIFY(engine->StartConnection(room, {}, demoRoom, true, {}) >= 0);
    fileId = Publish(folder.filePath("tone440.mkv").toStdString());
    QVERIFY(!fileId.empty());
}

void tst_AudioPlayback::cleanupTestCase()
{
    Corvanta::VideoRoom::Instance()->Terminate();
    AudioPlaybackDeviceManager::Instance()->Deinit();
}

// Qt Test calls this after each test function and each data row, also after a failed check, which
// is why the tests can leave switches off and volumes changed. The volumes of 0.75 are those of
// the row "default volumes". The speaker choice is not restored here; the test that moves it to
// another device is the last one.
void tst_AudioPlayback::cleanup()
{
    room->SetMuted(false);
    if (const auto capture = CaptureOf(fileId)) {
        capture->SetAudioPlaybackEnabled(true);
        capture->SetAudioCaptureEnabled(true);
        capture->SetPlaybackVolume(0.75f);
        capture->GetFilePlayback()->SetVolume(0.75);
        capture->GetFilePlayback()->Play();
    }
}

// Returns the new stream's id, or an empty string when its sound has not come within 15 s, so
// callers check for empty. The 4800 frames waited for are 100 ms at 48 kHz. The wait runs the
// event loop.
std::string tst_AudioPlayback::Publish(const std::string &path)
{
    Corvanta::FileStreamParameters parameters;
    parameters.location.path = path;
    parameters.streamName = "Tone";
    std::string streamId;
    Corvanta::VideoRoom::Instance()->StartOutgoingStream(Corvanta::FileStreamSettings(parameters), streamId);
    // Its sound is under way once the room's own callback of the stream has heard some.
    if (!QTest::qWaitFor([&] { return room->ReceivedOf(streamId).frames >= 4800; }, 15000))
        return {};
    return streamId;
}

// Gives null when the manager has no stream of this id. The capture carries the switches for
// sending and for local playback, and for a file also its playback.
std::shared_ptr<Corvanta::StreamCapture> tst_AudioPlayback::CaptureOf(const std::string &streamId) const
{
    const auto stream = Corvanta::VideoRoom::Instance()->GetOutgoingStreamManager()->GetStream(streamId);
    return stream ? stream->GetCapture() : nullptr;
}

// The left channel of what the sink plays once a change has reached it: of 800 ms recorded from now,
// the last 400, past the mix's lead and the output's buffer.
std::vector<double> tst_AudioPlayback::Heard(const char *sink)
{
    // At 48 kHz, 800 ms are 38400 frames, of which the last 19200 are kept. A recording that is
    // not longer than those 19200 frames gives an empty vector instead of a stretch that might
    // still hold the sound from before the change.
    const auto left = SoundAnalysis::Channel(server.Record(800ms, sink), 2, 0);
    return left.size() > 19200 ? std::vector<double>(left.end() - 19200, left.end()) : std::vector<double>{};
}

// The counts of exactly one hold while no further sink is loaded: the tests that load a headset
// sink also unload it, and they come after this one.
void tst_AudioPlayback::theServersDevicesAreOffered()
{
    // The machine has sound devices now: the demo data's simulated ones are not offered.
    const auto microphones = Corvanta::StreamSourceUtils::GetAudioCaptureDevices();
    QCOMPARE(microphones.size(), size_t(1));
    QCOMPARE(microphones[0].GetName(), std::string(SoundServer::MicrophoneName));
    QCOMPARE(Corvanta::StreamSourceUtils::GetAudioCaptureDeviceDefault()->GetName(),
             std::string(SoundServer::MicrophoneName));
    const auto speakers = AudioPlaybackDeviceManager::Instance()->GetDevices();
    QCOMPARE(speakers.size(), size_t(1));
    QCOMPARE(speakers[0].name, std::string(SoundServer::SpeakerName));
    QVERIFY(!AudioPlaybackDeviceManager::Instance()->GetCommunicationDevice());
    // The mixer names its output by the device's id, not by its name or index.
    QCOMPARE(Corvanta::AudioPlaybackMixer::Instance().GetOutputDevice(), speakers[0].id);
}

void tst_AudioPlayback::fileToneAtItsVolume_data()
{
    QTest::addColumn<double>("playbackVolume");
    QTest::addColumn<double>("fileVolume");
    QTest::addColumn<double>("level");
    QTest::newRow("default volumes") << 0.75 << 0.75 << ToneDb;
    QTest::newRow("local playback at -6 dB") << MinusSix << 0.75 << ToneDb - 6.0;
    QTest::newRow("the file's own volume at -6 dB") << 0.75 << MinusSix << ToneDb - 6.0;
    // The two volumes multiply, so their decibels add up: a half times a half of the tone's 0.5
    // leaves 0.125 of full scale, about -18 dB.
    QTest::newRow("both at -6 dB") << MinusSix << MinusSix << ToneDb - 12.0;
}

// The pitch is checked beside the level, so that another sound at the right loudness, or the tone
// played at a wrong rate, does not pass.
void tst_AudioPlayback::fileToneAtItsVolume()
{
    QFETCH(double, playbackVolume);
    QFETCH(double, fileVolume);
    QFETCH(double, level);
    const auto capture = CaptureOf(fileId);
    QVERIFY(capture);
    capture->SetPlaybackVolume(float(playbackVolume));
    capture->GetFilePlayback()->SetVolume(fileVolume);
    const auto heard = Heard();
    const double frequency = SoundAnalysis::ToneFrequency(heard, SoundServer::SampleRate);
    QVERIFY2(std::abs(frequency - 440.0) <= 5.0, qPrintable(QString::number(frequency)));
    const double peak = SoundAnalysis::PeakDb(heard);
    QVERIFY2(std::abs(peak - level) <= 1.0, qPrintable(QString::number(peak)));
    // The room's own callback of the stream hears the sound as the stream item takes it.
    const auto received = room->ReceivedOf(fileId);
    // The format handed to the room's callback stays 48 kHz, stereo, 16 bit in all rows, whatever
    // the volumes are.
    QCOMPARE(received.sampleRate, 48000);
    QCOMPARE(received.channels, uint64_t(2));
    QCOMPARE(received.bytesPerSample, uint64_t(2));
}

void tst_AudioPlayback::silence_data()
{
    QTest::addColumn<QString>("which");
    QTest::newRow("local playback off") << "playback";
    QTest::newRow("room-wide playback muted") << "room";
    QTest::newRow("stream muted") << "stream";
    QTest::newRow("file volume at the bottom") << "volume";
}

// One switch is turned off per row while the others stay as cleanup() left them, so the silence
// must come from that one. The last branch takes whatever name the others did not match, here
// "volume".
void tst_AudioPlayback::silence()
{
    QFETCH(QString, which);
    const auto capture = CaptureOf(fileId);
    QVERIFY(capture);
    if (which == "playback")
        capture->SetAudioPlaybackEnabled(false);
    else if (which == "room")
        room->SetMuted(true);
    else if (which == "stream")
        capture->SetAudioCaptureEnabled(false);
    else
        capture->GetFilePlayback()->SetVolume(0.0);
    const double peak = SoundAnalysis::PeakDb(Heard());
    QVERIFY2(peak < SilenceDb, qPrintable(QString::number(peak)));
}

void tst_AudioPlayback::pauseSilencesSoundAndMeter()
{
    const auto capture = CaptureOf(fileId);
    QVERIFY(capture);
    MeterReadings meter(fileId);
    QTRY_VERIFY2(AllNear(meter.Latest(), ToneDb, 1.0), Describe(meter.Latest()));
    QCOMPARE(meter.Latest().size(), size_t(2));
    std::mutex picturesMutex;
    std::vector<int64_t> pictures;
    // The observer is told of the pictures of all published streams, so it filters by id. It
    // writes under the lock because the test reads the list while pictures may still be arriving
    // on another thread.
    const int pictureObserver = Corvanta::Demo::PublishedFrames::Add([&](const std::string &id, const auto &frame) {
        std::lock_guard lock(picturesMutex);
        if (id == fileId)
            pictures.push_back(frame->GetFrameNumber());
    });
    // The observer holds references to the mutex and the list. Being declared after them, the
    // guard is destroyed first and removes the observer while both still exist, also when a failed
    // check returns early.
    const auto removeObserver = qScopeGuard([&] { Corvanta::Demo::PublishedFrames::Remove(pictureObserver); });
    const auto sentSince = [&](size_t first) {
        std::lock_guard lock(picturesMutex);
        // Copies the tail under the lock, so the caller can go through it while new pictures are
        // added. The start is capped at the list's size and cannot pass its end.
        return std::vector<int64_t>(pictures.begin() + static_cast<std::ptrdiff_t>(std::min(first, pictures.size())),
                                    pictures.end());
    };
    // The recording that follows also gives the pause its time to take effect, so the last picture
    // in the list after it is the one being held.
    capture->GetFilePlayback()->Pause();
    const double paused = SoundAnalysis::PeakDb(Heard());
    QVERIFY2(paused < SilenceDb, qPrintable(QString::number(paused)));
    // The picture stands still too: held, and what goes out now and then is that same picture.
    const auto beforeHeld = sentSince(0);
    QVERIFY(!beforeHeld.empty());
    // Called for the 800 ms it takes, its samples unused. Pictures sent in that time must repeat
    // the held one; none sent at all passes too.
    Heard();
    for (const int64_t number : sentSince(beforeHeld.size()))
        QCOMPARE(number, beforeHeld.back());
    // A paused file carries silence: levels at the floor, not none.
    QTRY_VERIFY2(AllNear(meter.Latest(), SilenceDb, 0.0), Describe(meter.Latest()));
    // A muted stream carries nothing: no levels at all.
    capture->SetAudioCaptureEnabled(false);
    QTRY_VERIFY(meter.Latest().empty());
    // Sending is switched on again before playback, so the meter is measured on a stream that has
    // both back.
    capture->SetAudioCaptureEnabled(true);
    capture->GetFilePlayback()->Play();
    QTRY_VERIFY2(AllNear(meter.Latest(), ToneDb, 1.0), Describe(meter.Latest()));
    QVERIFY(std::abs(SoundAnalysis::PeakDb(Heard()) - ToneDb) <= 1.0);
}

// Each tone is measured by the amplitude at its own frequency, since a peak of the mix would not
// tell which of them is missing. The margins of 0.06 and 0.03 are both 12 % of the expected value,
// about 1 dB.
void tst_AudioPlayback::twoStreamsAreMixed()
{
    const std::string second = Publish(folder.filePath("tone660.mkv").toStdString());
    QVERIFY(!second.empty());
    // A failed check must not leave the second tone playing into the tests after this one.
    auto stopSecond = qScopeGuard([&] { Corvanta::VideoRoom::Instance()->StopOutgoingStream(second); });
    // Heard from the moment the second file's sound flows: its start-up is no part of the mix.
    MeterReadings secondMeter(second);
    QTRY_VERIFY(!secondMeter.Latest().empty());
    const auto both = Heard();
    QVERIFY2(std::abs(SoundAnalysis::AmplitudeAt(both, SoundServer::SampleRate, 440.0) - 0.5) < 0.06,
             qPrintable(QString::number(SoundAnalysis::AmplitudeAt(both, SoundServer::SampleRate, 440.0))));
    QVERIFY2(std::abs(SoundAnalysis::AmplitudeAt(both, SoundServer::SampleRate, 660.0) - 0.25) < 0.03,
             qPrintable(QString::number(SoundAnalysis::AmplitudeAt(both, SoundServer::SampleRate, 660.0))));
    // The guard is let go first, so that the stream is not stopped a second time when the test
    // ends.
    stopSecond.dismiss();
    Corvanta::VideoRoom::Instance()->StopOutgoingStream(second);
    const auto one = Heard();
    QVERIFY(SoundAnalysis::AmplitudeAt(one, SoundServer::SampleRate, 660.0) < 0.01);
    QVERIFY(std::abs(SoundAnalysis::AmplitudeAt(one, SoundServer::SampleRate, 440.0) - 0.5) < 0.06);
}

void tst_AudioPlayback::aPlayingStreamGoesOnWhileAnotherArrives_data()
{
    QTest::addColumn<QString>("arrival");
    QTest::newRow("a received stream") << "received";
    QTest::newRow("a published file") << "published";
    QTest::newRow("the speaker chosen again") << "speaker";
    QTest::newRow("a microphone opened") << "microphone";
}

// What comes while the file's tone plays (a stream, the room's speaker choice made again, a device
// opened beside the speaker) leaves the tone on the speaker without a gap.
void tst_AudioPlayback::aPlayingStreamGoesOnWhileAnotherArrives()
{
    QFETCH(QString, arrival);
    const std::string peer = "0:peer:arriving";
    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    std::thread engine;
    std::string published;
    Corvanta::Stream::MicrophonePreview preview("5::Settings");
    // Run by Record() as its third argument, so that the arrival falls into the recorded stretch.
    // It makes no checks of its own: a failed one would return from the lambda alone, and the test
    // would go on.
    const auto arrive = [&] {
        if (arrival == "received") {
            engine = std::thread([&] {
                Corvanta::IncomingAudio sound(peer);
                auto due = std::chrono::steady_clock::now();
                // A block of 960 frames is 20 ms at 48 kHz, and first * 1000 / 48 turns frames
                // into microseconds: 960 gives 20000. The blocks are silent, so they can neither
                // cover a gap in the tone nor add to it.
                for (int64_t first = 0;; first += 960) {
                    Corvanta::AudioBlock block = Corvanta::AudioBlock::Silence(960, 48000, 2, first * 1000 / 48);
                    sound.Deliver(block, {});
                    // The due time moves on by a fixed step from the last one, not from now, so
                    // the time spent delivering does not add up to a slower pace.
                    due += 20ms;
                    std::unique_lock lock(mutex);
                    // True means that the test asked to stop; a timeout gives false and the next
                    // block is due. The predicate also keeps a spurious wake-up from ending the
                    // wait.
                    if (wake.wait_until(lock, due, [&] { return stopping; }))
                        return;
                }
            });
        } else if (arrival == "published") {
            Corvanta::FileStreamParameters parameters;
            parameters.location.path = folder.filePath("tone660.mkv").toStdString();
            parameters.streamName = "Tone";
            // Started directly, as Publish() would wait for the file's sound. Its local playback
            // is then turned off, because its own tone on the speaker would hide a gap in the
            // first one.
            Corvanta::VideoRoom::Instance()->StartOutgoingStream(Corvanta::FileStreamSettings(parameters), published);
            if (const auto capture = CaptureOf(published))
                capture->SetAudioPlaybackEnabled(false);
        } else if (arrival == "speaker") {
            AudioPlaybackDeviceManager::Instance()->SelectDevice({SpeakerIndex(SoundServer::SpeakerName), false}, false);
        } else {
            preview.Start(SoundServer::MicrophoneName);
        }
    };
    const auto recorded = SoundAnalysis::Channel(server.Record(1500ms, SoundServer::SpeakerSink, arrive), 2, 0);
    {
        // The flag changes under the lock, so the thread cannot miss it between testing the flag
        // and going to sleep. The checks come after the join: a failed one returns from the test,
        // and destroying a thread that is still joinable ends the program.
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    if (engine.joinable())
        engine.join();
    if (!published.empty())
        Corvanta::VideoRoom::Instance()->StopOutgoingStream(published);
    preview.Stop();
    Corvanta::VideoRoom::Instance()->GetIncomingStreamManager()->Shutdown();
    QVERIFY(recorded.size() >= 48000);
    // The longest run of 10 ms stretches where the tone (at half of full scale) is gone.
    constexpr size_t Stretch = 480;
    size_t quiet = 0, longest = 0;
    // A stretch of 480 frames holds more than four periods of 440 Hz, so a playing tone reaches
    // its peak of about 0.5 in each, well above the 0.1 asked for. To count, a gap must cover a
    // whole stretch; one of 20 ms does so wherever it begins. A remainder shorter than a stretch
    // is left out.
    for (size_t at = 0; at + Stretch <= recorded.size(); at += Stretch) {
        double peak = 0;
        for (size_t i = at; i < at + Stretch; ++i)
            peak = std::max(peak, std::abs(recorded[i]));
        quiet = peak < 0.1 ? quiet + 1 : 0;
        longest = std::max(longest, quiet);
    }
    QVERIFY2(longest == 0, qPrintable(QString("the tone stopped for %1 ms").arg(longest * 10)));
}

void tst_AudioPlayback::receivedStreamAtItsRemoteVolume_data()
{
    QTest::addColumn<bool>("playback");
    QTest::addColumn<double>("remoteVolume");
    QTest::addColumn<double>("level");
    QTest::newRow("full volume") << true << 1.0 << ToneDb;
    QTest::newRow("nine tenths, -6 dB") << true << 0.9 << ToneDb - 6.0;
    // The -200 is not a level to be met: lying below SilenceDb, it selects the branch that asks
    // for silence.
    QTest::newRow("playback off") << false << 1.0 << -200.0;
}

void tst_AudioPlayback::receivedStreamAtItsRemoteVolume()
{
    QFETCH(bool, playback);
    QFETCH(double, remoteVolume);
    QFETCH(double, level);
    // The file's tone would otherwise be heard on the same speaker and spoil both the level and
    // the pitch measured here.
    CaptureOf(fileId)->SetAudioPlaybackEnabled(false);
    const std::string peer = "0:peer:camera";
    const auto incoming = Corvanta::VideoRoom::Instance()->GetIncomingStreamManager();
    // Volume and switch are kept by the peer's id and set before its first block is delivered, so
    // no sound at another level comes first.
    incoming->SetAudioPlaybackEnabled(peer, playback);
    incoming->SetRemoteVolume(peer, remoteVolume);
    // A received stream as the engine decodes it: mono 44.1 kHz in 20 ms blocks, at the pace it arrives.
    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    const auto callback = room->GetAudioSampleCallback(peer);
    Corvanta::IncomingAudio sound(peer);
    std::thread engine([&] {
        auto due = std::chrono::steady_clock::now();
        for (int64_t first = 0;; first += 882) {
            // 882 frames are 20 ms at 44.1 kHz, a time stamp step of 20000 microseconds.
            Corvanta::AudioBlock block = Corvanta::AudioBlock::Silence(882, 44100, 1, first * 1000000 / 44100);
            // The phase counts from the stream's first frame, not the block's, so the sine runs on
            // across block edges. Its amplitude of 16383.5 is half of 32767, which gives the -6.02
            // dB of ToneDb.
            for (int64_t i = 0; i < 882; ++i)
                block.samples[size_t(i)] =
                    int16_t(std::lround(16383.5 * std::sin(2.0 * M_PI * 550.0 * double(first + i) / 44100)));
            sound.Deliver(block, callback);
            due += 20ms;
            std::unique_lock lock(mutex);
            if (wake.wait_until(lock, due, [&] { return stopping; }))
                return;
        }
    });
    // Heard from the moment the received sound flows, not while it starts.
    MeterReadings peerMeter(peer);
    // Kept in a variable and checked after the join, since returning here would destroy a running
    // thread. The meter has to show levels in the row with playback off as well: that switch
    // silences the speaker, not the meter.
    const bool flowing = QTest::qWaitFor([&] { return !peerMeter.Latest().empty(); });
    const auto heard = Heard();
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    engine.join();
    // Comes after the join, so no further block can be delivered to a manager that has shut down.
    incoming->Shutdown();
    QVERIFY(flowing);
    const double peak = SoundAnalysis::PeakDb(heard);
    if (level < SilenceDb) {
        QVERIFY2(peak < SilenceDb, qPrintable(QString::number(peak)));
    } else {
        QVERIFY2(std::abs(peak - level) <= 1.0, qPrintable(QString::number(peak)));
        QVERIFY(std::abs(SoundAnalysis::ToneFrequency(heard, SoundServer::SampleRate) - 550.0) <= 5.0);
    }
    // The room's callback gets the blocks as they were delivered, 44.1 kHz mono, not as the mixer
    // converts them for the speaker.
    const auto received = room->ReceivedOf(peer);
    QCOMPARE(received.sampleRate, 44100);
    QCOMPARE(received.channels, uint64_t(1));
    QCOMPARE(received.bytesPerSample, uint64_t(2));
}

void tst_AudioPlayback::microphoneGoesOutOnlyWhileItsSwitchIsOn()
{
    // Needed for the silence check on the speaker below: the file plays a 440 Hz tone too.
    CaptureOf(fileId)->SetAudioPlaybackEnabled(false);
    const std::string streamId = PublishMicrophoneStream();
    QVERIFY(!streamId.empty());
    // The room's other members hear what goes out.
    SentSound sent(streamId);
    const auto sentSoFar = [&] { return sent.Samples(); };
    MeterReadings meter(streamId);
    // 24000 samples are half a second at 48 kHz, enough to measure pitch and level.
    QTRY_VERIFY_WITH_TIMEOUT(sentSoFar().size() >= 24000, 15000);
    const auto heard = sentSoFar();
    QVERIFY(std::abs(SoundAnalysis::ToneFrequency(heard, 48000) - 440.0) <= 5.0);
    QVERIFY(std::abs(SoundAnalysis::PeakDb(heard) - ToneDb) <= 1.0);
    QTRY_VERIFY2(AllNear(meter.Latest(), ToneDb, 1.0), Describe(meter.Latest()));
    // A microphone is never played back to its own speaker.
    QVERIFY(SoundAnalysis::PeakDb(Heard()) < SilenceDb);

    // Push-to-talk lets go: nothing more goes out, and the meter shows none.
    const auto capture = CaptureOf(streamId);
    QVERIFY(capture);
    capture->SetAudioCaptureEnabled(false);
    QTRY_VERIFY(meter.Latest().empty());
    // Counted once the meter has gone empty, so that sound still on its way at the release is
    // included. From here on the count must not grow by a single sample.
    const size_t atRelease = sentSoFar().size();
    // The server's own recording, not a timer, tells that half a second of sound has passed.
    server.Record(500ms);
    QCOMPARE(sentSoFar().size(), atRelease);
    capture->SetAudioCaptureEnabled(true);
    // More than 4800 further samples, 100 ms, show that sound flows again rather than one late
    // block.
    QTRY_VERIFY(sentSoFar().size() > atRelease + 4800);
    Corvanta::VideoRoom::Instance()->StopOutgoingStream(streamId);
}

void tst_AudioPlayback::microphonePreviewDrivesTheMeter()
{
    const std::string previewId = "5::Settings";
    // Readings are found by id alone, so the meter can be set up before the preview that feeds it
    // exists.
    MeterReadings meter(previewId);
    Corvanta::Stream::MicrophonePreview preview(previewId);
    // A name that is not among the devices makes Start() return false, and the same object can
    // still be started afterwards with a valid one.
    QVERIFY(!preview.Start("Demo Microphone"));
    QVERIFY(preview.Start(SoundServer::MicrophoneName));
    QVERIFY(preview.IsRunning());
    QTRY_VERIFY2(AllNear(meter.Latest(), ToneDb, 1.0), Describe(meter.Latest()));
    preview.SetEnabled(false);
    QTRY_VERIFY(meter.Latest().empty());
    preview.SetEnabled(true);
    QTRY_VERIFY2(AllNear(meter.Latest(), ToneDb, 1.0), Describe(meter.Latest()));
    preview.Stop();
    QVERIFY(!preview.IsRunning());
    QTRY_VERIFY(meter.Latest().empty());
}

void tst_AudioPlayback::aLocalCapturesMicrophoneDrivesItsMeter()
{
    // A dialog's preview: the device settings name their microphone as the participant's camera does.
    const std::string previewId = "5::Preview";
    MeterReadings meter(previewId);
    Corvanta::DeviceStreamParameters parameters;
    parameters.audioDeviceIndex =
        Corvanta::StreamSourceUtils::GetAudioCaptureDeviceWithName(SoundServer::MicrophoneName)->GetIndex();
    const auto outgoing = Corvanta::VideoRoom::Instance()->GetOutgoingStreamManager();
    QVERIFY(outgoing->StartCapture(previewId, Corvanta::DeviceStreamSettings(parameters), false));
    QTRY_VERIFY2(AllNear(meter.Latest(), ToneDb, 1.0), Describe(meter.Latest()));
    // Left off on purpose when the settings are applied again below: the levels that return show
    // that the new capture begins with its sound on.
    outgoing->GetStream(previewId)->GetCapture()->SetAudioCaptureEnabled(false);
    QTRY_VERIFY(meter.Latest().empty());
    // Applied again, as after every change in the dialog: the running microphone follows the new capture.
    QVERIFY(outgoing->StartCapture(previewId, Corvanta::DeviceStreamSettings(parameters), false));
    QTRY_VERIFY2(AllNear(meter.Latest(), ToneDb, 1.0), Describe(meter.Latest()));
    outgoing->EndCapture(previewId, true);
    QTRY_VERIFY(meter.Latest().empty());
    QVERIFY(!outgoing->GetStream(previewId));
}

void tst_AudioPlayback::testSoundPlaysOnTheChosenOutputForItsLength()
{
    CaptureOf(fileId)->SetAudioPlaybackEnabled(false);
    const int module = server.LoadSink("corvanta_headset", "Corvanta-Test-Headset");
    QVERIFY(module >= 0);
    QTRY_VERIFY(SpeakerIndex("Corvanta-Test-Headset") >= 0);
    const auto headset =
        AudioPlaybackDeviceManager::Instance()->GetDeviceWithIndex(SpeakerIndex("Corvanta-Test-Headset"));
    const QString wavPath = CORVANTA_SOURCE_DIR "/src/gui/resources/media/playback-test.wav";
    Corvanta::AudioResource sound(wavPath.toStdString());
    QVERIFY(sound.IsLoaded());
    int64_t duration = 0;
    // Play() is called while the recording runs, and 6000 ms leave room for the whole 5000 ms
    // sound plus its start.
    const auto recorded = server.Record(6000ms, "corvanta_headset", [&] { duration = sound.Play(headset->id); });
    QCOMPARE(duration, int64_t(5000));
    // The sound's own audible stretch, from its file, against the stretch the output played.
    QFile wav(wavPath);
    QVERIFY(wav.open(QIODevice::ReadOnly));
    // Skips the 44 bytes of a plain WAV header. What follows is read as unsigned 8 bit samples
    // around 128: 128 becomes 0.0, 0 becomes -1.0 and 255 about 0.99.
    const QByteArray bytes = wav.readAll().mid(44);
    std::vector<double> own;
    for (const char byte : bytes)
        own.push_back((uint8_t(byte) - 128) / 128.0);
    const auto ownSpan = SoundAnalysis::AudibleSpan(own, -30.0);
    const auto playedSpan = SoundAnalysis::AudibleSpan(SoundAnalysis::Channel(recorded, 2, 0), -30.0);
    QVERIFY(ownSpan.first >= 0 && playedSpan.first >= 0);
    // The spans are in samples of different rates, 8000 a second in the file and the server's rate
    // in the recording, so both are turned into milliseconds before they are compared.
    const double ownMs = double(ownSpan.last - ownSpan.first) * 1000.0 / 8000.0;
    const double playedMs = double(playedSpan.last - playedSpan.first) * 1000.0 / SoundServer::SampleRate;
    QVERIFY2(std::abs(playedMs - ownMs) <= 100.0, qPrintable(QString("%1 ms of %2 ms").arg(playedMs).arg(ownMs)));
    QVERIFY(server.UnloadModule(module));
    // Waits until the device list has dropped the sink, so the next test does not find the old
    // entry under the same name.
    QTRY_VERIFY(SpeakerIndex("Corvanta-Test-Headset") < 0);
}

void tst_AudioPlayback::aVanishingSpeakerFallsBackToTheDefault()
{
    const int module = server.LoadSink("corvanta_headset", "Corvanta-Test-Headset");
    QVERIFY(module >= 0);
    QTRY_VERIFY(SpeakerIndex("Corvanta-Test-Headset") >= 0);
    auto manager = AudioPlaybackDeviceManager::Instance();
    QVERIFY(manager->SelectDevice({SpeakerIndex("Corvanta-Test-Headset"), false}, false));
    QVERIFY(std::abs(SoundAnalysis::PeakDb(Heard("corvanta_headset")) - ToneDb) <= 1.0);
    // The sound has moved to the chosen output and is not played on both.
    QVERIFY(SoundAnalysis::PeakDb(Heard()) < SilenceDb);

    QObject receiver;
    std::vector<std::string> lost;
    // The receiver ties the connection to this test, as the manager lives on after it. A signal
    // from another thread would be queued to the receiver's own thread, so the list needs no lock;
    // the polling below runs the event loop that delivers it.
    connect(manager.get(), &AudioPlaybackDeviceManager::SelectedDeviceLost, &receiver,
            [&](const std::string &name) { lost.push_back(name); });
    QVERIFY(server.UnloadModule(module));
    QTRY_COMPARE(lost.size(), size_t(1));
    QCOMPARE(lost[0], std::string("Corvanta-Test-Headset"));
    // The chosen speaker is gone, yet a selection remains: the settings now hold -2 instead of a
    // device's index, and HasSelectedDevice() stays true.
    QCOMPARE(manager->GetSelectedSettings().speakerId, -2);
    QVERIFY(manager->HasSelectedDevice());
    // With the headset unloaded, the first device is the server's own speaker. The tone must then
    // be heard there at its old level without SelectDevice being called again.
    QTRY_COMPARE(Corvanta::AudioPlaybackMixer::Instance().GetOutputDevice(), manager->GetDevices().at(0).id);
    QVERIFY(std::abs(SoundAnalysis::PeakDb(Heard()) - ToneDb) <= 1.0);
}

QTEST_GUILESS_MAIN(tst_AudioPlayback)

#include "tst_audioplayback.moc"
