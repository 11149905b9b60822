/*
 * Checks how a stream item turns the switches of the user, the room, a block and the tiles that
 * show it into requests to the engine, and how it hands frames and sound to a DeckLink output. A
 * test builds a StreamItemFixture, takes an item from it, acts on the item, then compares what the
 * item reads with what the engine recorded. The Take functions empty the engine's record as they
 * return it, so a check sees what happened since the last take. Watcher changes settle in a later
 * turn of the event loop, so events have to run before they are checked. The incoming stream
 * manager and the demo data are shared by the whole process and are reset after a test.
 */
#include "StreamItemFixture.h"

#include <Corvanta/DeckLinkDevice.h>
#include <Corvanta/DeckLinkOutputDevice.h>
#include <Corvanta/IncomingStreamManager.h>
#include <Corvanta/RGBFrameBuffer.h>
#include <Corvanta/VideoColorCharacteristics.h>
#include <Corvanta/VideoRoom.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

using Corvanta::Testing::StreamConfigurationRecord;

namespace {

// Reads the manager from the room singleton on each call instead of keeping it, since cleanup()
// shuts it down between tests. The fixture's own Incoming(id) is something else: it yields a
// stream item.
std::shared_ptr<Corvanta::IncomingStreamManager> Incoming()
{
    return Corvanta::VideoRoom::Instance()->GetIncomingStreamManager();
}

// Order counts: the records must match position by position, in stream id, video, audio and
// outgoing flag. The size check comes first, so the loop cannot index past the shorter list and an
// extra record fails the comparison.
bool SameRecords(const std::vector<StreamConfigurationRecord> &actual, const std::vector<StreamConfigurationRecord> &expected)
{
    if (actual.size() != expected.size())
        return false;
    for (size_t i = 0; i < actual.size(); ++i)
        if (actual[i].streamId != expected[i].streamId || actual[i].video != expected[i].video
            || actual[i].audio != expected[i].audio || actual[i].outgoing != expected[i].outgoing)
            return false;
    return true;
}

std::shared_ptr<Corvanta::VideoFrameBuffer> Frame(int64_t number, int width, int height)
{
    auto frame = Corvanta::RGBFrameBuffer::Create(width, height);
    frame->SetFrameNumber(number);
    return frame;
}

// The display mode is fixed at HD1080p25, and the frame sizes in the tests depend on it: a
// 1920x1080 frame fits this output and a 1280x720 one does not. Only the device id varies between
// calls.
void StartOutput(StreamItem &item, uint64_t deviceId)
{
    item.GetDeckLinkOutput().Start(deviceId, Corvanta::DeckLinkConnectionType::SDI, Corvanta::DeckLinkSDILinkConfig::SingleLink,
                             Corvanta::DeckLinkDisplayMode::HD1080p25, Corvanta::VideoColorCharacteristics::BT709(),
                             false, true);
}

} // namespace

// Qt Test runs the private slots one by one in the order declared here. Two names are special:
// cleanup() runs after each test, and a slot ending in _data supplies the rows for the test of the
// same name.
class TestStreamItemMedia : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void recordingRoomKeepsReceivingVideo();
    void blockingRemembersTheLatestRequest();
    void streamNobodyWatchesIsNotRendered();
    void watchKeepsWhatTheUserAndTheBlockSwitched();
    void engineHearsTheLargestSizeShown();
    void displaySwitchDependsOnTheStream();
    void localPlaybackMutesTheRoom();
    void localSoundMixedByVolume_data();
    void localSoundMixedByVolume();
    void silentCameraIsNotDisplayed();
    void lostCaptureReadsOff();
    void deckLinkOutputWithoutDevice();
    void deckLinkOutputReceivesFramesAndAudio();
    void restartingDeckLinkOutputStopsTheFirst();
};

// Runs after a failed test too, so one failure does not spill over. Loading an empty JSON object
// takes away the DeckLink devices that a test declared; deckLinkOutputWithoutDevice relies on
// finding none.
void TestStreamItemMedia::cleanup()
{
    Incoming()->Shutdown();
    Corvanta::Testing::LoadDemoDataJson("{}");
}

// In a recording room a request to stop the video is held back: no record reaches the engine. The
// request to start it again does go out, as one record with video and audio both on.
void TestStreamItemMedia::recordingRoomKeepsReceivingVideo()
{
    StreamItemFixture fixture;
    fixture.room->GetDetails().SetRoomMode(RoomMode::Recording);
    const auto item = fixture.Incoming("1:peer:screen");
    item->GetSubscription().SetVideo(false);
    QVERIFY(Corvanta::Testing::TakeStreamConfigurations().empty());
    item->GetSubscription().SetVideo(true);
    QVERIFY(SameRecords(Corvanta::Testing::TakeStreamConfigurations(), {{"1:peer:screen", 1, 1, false}}));
}

void TestStreamItemMedia::blockingRemembersTheLatestRequest()
{
    StreamItemFixture fixture;
    const auto item = fixture.Incoming("1:peer:screen");
    QVERIFY(item->IsVideoRenderEnabled());

    // Blocking turns off the video alone. The one record expected has video 0 and audio still 1,
    // and both the manager and the item read the rendering as off.
    item->SetVideoBlocked(true);
    QVERIFY(SameRecords(Corvanta::Testing::TakeStreamConfigurations(), {{"1:peer:screen", 0, 1, false}}));
    QVERIFY(!Incoming()->IsVideoRenderEnabled("1:peer:screen"));
    QVERIFY(!item->IsVideoRenderEnabled());

    // Requests during the block change nothing at the engine; twice blocked is once blocked.
    item->SetVideoBlocked(true);
    item->GetSubscription().SetVideo(false);
    item->GetSubscription().SetVideo(true);
    item->SetVideoRenderEnabled(true);
    QVERIFY(Corvanta::Testing::TakeStreamConfigurations().empty());
    QVERIFY(!Incoming()->IsVideoRenderEnabled("1:peer:screen"));

    // Lifting the block sends the state last asked for, not the steps that led to it. During the
    // block the video was asked off and then on, so a single record with video 1 follows. Lifting
    // it a second time sends nothing.
    item->SetVideoBlocked(false);
    QVERIFY(SameRecords(Corvanta::Testing::TakeStreamConfigurations(), {{"1:peer:screen", 1, 1, false}}));
    QVERIFY(item->IsVideoRenderEnabled());
    item->SetVideoBlocked(false);
    QVERIFY(Corvanta::Testing::TakeStreamConfigurations().empty());
}

// The tiles tell whether they show the stream; what nothing shows is neither rendered nor decoded, and
// the user's own switch reads as the user left it.
void TestStreamItemMedia::streamNobodyWatchesIsNotRendered()
{
    StreamItemFixture fixture;
    const auto item = fixture.Incoming("1:peer:screen");
    QSignalSpy watchSpy(&item->GetWatchers(), &StreamWatchers::WatchedChanged);
    QObject strip, speaker, replacement;
    item->GetWatchers().SetShownBy(&strip, false);
    item->GetWatchers().SetShownBy(&speaker, true);
    // Until events run, the two tiles' reports may not have taken effect. One tile that shows the
    // stream is enough to keep it watched, even though the other reports that it does not.
    QCoreApplication::processEvents();
    QVERIFY(item->GetWatchers().IsWatched());
    QVERIFY(Incoming()->IsVideoRenderEnabled("1:peer:screen"));

    // Drops the calls made so far, so that the comparison after hiding the last tile finds the one
    // no-decode call and nothing from the set-up.
    Corvanta::Testing::TakeStreamManagerCalls();
    // What a view reads whenever the item announces its render switch: the user's switch throughout.
    QList<bool> announced;
    const auto reading = connect(item.get(), &StreamItem::IsVideoRenderEnabledChanged, this,
                                 [&] { announced << item->IsVideoRenderEnabled(); });
    item->GetWatchers().SetShownBy(&speaker, false);
    QTRY_VERIFY(!item->GetWatchers().IsWatched());
    QCOMPARE(watchSpy.count(), 1);
    QVERIFY(!Incoming()->IsVideoRenderEnabled("1:peer:screen"));
    QVERIFY(item->IsVideoRenderEnabled());
    QVERIFY2(!announced.contains(false), "a view read the render switch off while nothing showed the stream");
    // The lambda writes to a local list that has served its purpose. Without the disconnect, the
    // later changes of this test would go on being added to it.
    disconnect(reading);
    QCOMPARE(Corvanta::Testing::TakeStreamManagerCalls(), std::vector<std::string>{"no-decode:1:peer:screen"});

    // A tile that gives way to another within one turn changes nothing.
    item->GetWatchers().SetShownBy(&strip, true);
    QTRY_VERIFY(item->GetWatchers().IsWatched());
    QVERIFY(Incoming()->IsVideoRenderEnabled("1:peer:screen"));
    // The old tile goes and the new one arrives before events run, so the watched state never
    // visibly drops. The spy stays at 2: one change when the speaker hid the stream, one when the
    // strip showed it.
    item->GetWatchers().ForgetViewer(&strip);
    item->GetWatchers().SetShownBy(&replacement, true);
    QCoreApplication::processEvents();
    QCOMPARE(watchSpy.count(), 2);

    // Once every tile has gone, nothing is left that knows: the stream is watched as before any came.
    item->GetWatchers().SetShownBy(&replacement, false);
    QTRY_VERIFY(!item->GetWatchers().IsWatched());
    item->GetWatchers().ForgetViewer(&replacement);
    item->GetWatchers().ForgetViewer(&speaker);
    QTRY_VERIFY(item->GetWatchers().IsWatched());
    QVERIFY(Incoming()->IsVideoRenderEnabled("1:peer:screen"));

    // The local user's own streams cost nothing to decode: they are never switched.
    const auto camera = fixture.Outgoing("0:me:cam", 0);
    // The same report that switches off an incoming stream has no effect on an outgoing one: it
    // goes on reading as watched, and its capture goes on rendering.
    camera->GetWatchers().SetShownBy(&strip, false);
    QCoreApplication::processEvents();
    QVERIFY(camera->GetWatchers().IsWatched());
    QVERIFY(fixture.capture->IsVideoRenderEnabled());
}

// The engine hears the largest size a tile that shows the stream shows it at, once each time it
// changes; a capture card's output and a recording room take it whole.
void TestStreamItemMedia::engineHearsTheLargestSizeShown()
{
    StreamItemFixture fixture;
    const auto item = fixture.Incoming("1:peer:screen");
    // Picks the sizes out of all recorded calls. The prefix "shown-size:" is 11 characters long,
    // so the size starts at index 11 and ends before the next colon; a call starting
    // "shown-size:160x90:" gives "160x90". Other kinds of call are dropped for good, because
    // taking empties the record.
    const auto told = [] {
        std::vector<std::string> sizes;
        for (const auto &call : Corvanta::Testing::TakeStreamManagerCalls())
            if (call.rfind("shown-size:", 0) == 0)
                sizes.push_back(call.substr(11, call.find(':', 11) - 11));
        return sizes;
    };
    using Sizes = std::vector<std::string>;
    auto &watchers = item->GetWatchers();
    QObject strip, speaker, newTile;
    Corvanta::Testing::TakeStreamManagerCalls();
    watchers.SetShownBy(&strip, true, {160, 90});
    watchers.SetShownBy(&speaker, true, {1280, 720});
    QCoreApplication::processEvents();
    QCOMPARE(told(), Sizes{"1280x720"});
    // Each side on its own: a tall tile and a wide one.
    watchers.SetShownBy(&strip, true, {200, 800});
    QCoreApplication::processEvents();
    QCOMPARE(told(), Sizes{"1280x800"});
    // A hidden tile does not count; with none shown, the last size stands.
    watchers.SetShownBy(&speaker, false, {1280, 720});
    watchers.SetShownBy(&strip, true, {160, 90});
    QCoreApplication::processEvents();
    QCOMPARE(told(), Sizes{"160x90"});
    watchers.SetShownBy(&strip, false, {160, 90});
    QCoreApplication::processEvents();
    QCOMPARE(told(), Sizes{});
    // Resize steps that end where they began tell nothing.
    watchers.SetShownBy(&strip, true, {170, 96});
    watchers.SetShownBy(&strip, true, {160, 90});
    QCoreApplication::processEvents();
    QCOMPARE(told(), Sizes{});
    // A tile not laid out yet asks for no more than the sized one beside it; alone, it takes the stream
    // whole until it has a size.
    watchers.SetShownBy(&newTile, true, {});
    QCoreApplication::processEvents();
    QCOMPARE(told(), Sizes{});
    watchers.SetShownBy(&strip, false, {160, 90});
    QCoreApplication::processEvents();
    // 0x0 is how the engine is told to take the stream whole. It appears here because the only
    // tile still showing the stream has no size yet.
    QCOMPARE(told(), Sizes{"0x0"});
    // A size with one side zero counts as no size at all. The request stays at 0x0, and as that
    // was already told, nothing new goes out.
    watchers.SetShownBy(&newTile, true, {640, 0});
    QCoreApplication::processEvents();
    QCOMPARE(told(), Sizes{});
    watchers.SetShownBy(&newTile, true, {640, 360});
    QCoreApplication::processEvents();
    QCOMPARE(told(), Sizes{"640x360"});
    watchers.ForgetViewer(&newTile);
    watchers.SetShownBy(&strip, true, {160, 90});
    QCoreApplication::processEvents();
    QCOMPARE(told(), Sizes{"160x90"});
    // The main viewer shows the stream whole, drawn from the strip's tile, which tells only its own size.
    const std::string id = item->GetId().toStdString();
    // The room's field is set before the signal, so a handler that reads the room finds the new
    // primary stream. No events are processed before the check: unlike a tile's report, this
    // change has to reach the engine during the signal itself.
    fixture.room->primaryStream = id;
    emit fixture.room->PrimaryStreamChanged(id, {});
    QCOMPARE(told(), Sizes{"0x0"});
    fixture.room->primaryStream.clear();
    emit fixture.room->PrimaryStreamChanged({}, id);
    QCOMPARE(told(), Sizes{"160x90"});

    // A room that starts recording takes the stream whole at once, with no tile changing.
    fixture.room->GetDetails().SetRoomMode(RoomMode::Recording);
    QCOMPARE(told(), Sizes{"0x0"});
    // The tile grows from 160x90 to 320x180, but the recording room already has the stream whole,
    // so the new size must not replace that.
    watchers.SetShownBy(&strip, true, {320, 180});
    QCoreApplication::processEvents();
    QCOMPARE(told(), Sizes{});
}

// Three causes can keep the video off: the user's switch, a block, and no tile showing the stream.
// The engine renders only when none of them applies, while the item's own switch keeps reading
// what the user chose. The steps below lift the causes in different orders to show that none of
// them overwrites another.
void TestStreamItemMedia::watchKeepsWhatTheUserAndTheBlockSwitched()
{
    StreamItemFixture fixture;
    const auto item = fixture.Incoming("1:peer:screen");
    QObject tile;
    item->GetWatchers().SetShownBy(&tile, false);
    QTRY_VERIFY(!item->GetWatchers().IsWatched());

    // The user switches the video off while nothing shows it: it stays off when a tile shows it again.
    QSignalSpy renderSpy(item.get(), &StreamItem::IsVideoRenderEnabledChanged);
    // The engine had already stopped rendering because no tile shows the stream, yet the user's
    // switch did change, so the item must still announce it exactly once.
    item->SetVideoRenderEnabled(false);
    QVERIFY(!item->IsVideoRenderEnabled());
    QCOMPARE(renderSpy.count(), 1);
    item->GetWatchers().SetShownBy(&tile, true);
    QTRY_VERIFY(item->GetWatchers().IsWatched());
    QVERIFY(!Incoming()->IsVideoRenderEnabled("1:peer:screen"));
    item->SetVideoRenderEnabled(true);
    QVERIFY(Incoming()->IsVideoRenderEnabled("1:peer:screen"));

    // A block that starts and ends while nothing shows the stream leaves it off until a tile shows it.
    item->GetWatchers().SetShownBy(&tile, false);
    QTRY_VERIFY(!item->GetWatchers().IsWatched());
    item->SetVideoBlocked(true);
    item->SetVideoBlocked(false);
    QVERIFY(!Incoming()->IsVideoRenderEnabled("1:peer:screen"));
    QVERIFY(item->IsVideoRenderEnabled());
    // And one that outlasts the stream's absence from the screen keeps it off until it ends.
    item->SetVideoBlocked(true);
    item->GetWatchers().SetShownBy(&tile, true);
    QTRY_VERIFY(item->GetWatchers().IsWatched());
    QVERIFY(!Incoming()->IsVideoRenderEnabled("1:peer:screen"));
    item->SetVideoBlocked(false);
    QVERIFY(Incoming()->IsVideoRenderEnabled("1:peer:screen"));
}

// One switch acts on two different things. For the camera it turns the capture off and leaves
// rendering on; for a screen share it turns rendering off and leaves the capture running, so the
// others still receive it.
void TestStreamItemMedia::displaySwitchDependsOnTheStream()
{
    StreamItemFixture fixture;
    const auto camera = fixture.Outgoing("0:me:cam", 0);
    // Set by name, as a binding would do. If the name were not a declared property, Qt would just
    // store a dynamic one and the capture would stay on, which the next check would catch.
    camera->setProperty("videoDisplayEnabled", false);
    QVERIFY(!fixture.capture->IsVideoCaptureEnabled(false));
    QVERIFY(fixture.capture->IsVideoRenderEnabled());
    QSignalSpy displaySpy(camera.get(), &StreamItem::IsVideoDisplayEnabledChanged);
    camera->setProperty("videoDisplayEnabled", true);
    QVERIFY(fixture.capture->IsVideoCaptureEnabled(false));
    QCOMPARE(displaySpy.count(), 1);
    // Switching the camera on also asks the engine to send its video.
    QVERIFY(SameRecords(Corvanta::Testing::TakeStreamConfigurations(), {{"0:me:cam", 1, -1, true}}));

    const auto screen = fixture.Outgoing("14:me:screen", 3, Corvanta::StreamType::Screenshare);
    screen->SetVideoDisplayEnabled(false);
    QVERIFY(fixture.capture->IsVideoCaptureEnabled(false));
    QVERIFY(!fixture.capture->IsVideoRenderEnabled());
    QVERIFY(!screen->IsVideoDisplayEnabled());
}

void TestStreamItemMedia::localPlaybackMutesTheRoom()
{
    StreamItemFixture fixture;
    const auto camera = fixture.Outgoing("0:me:cam", 0);
    const auto remote = fixture.Incoming("0:peer:cam", Corvanta::StreamType::Participant);
    QSignalSpy remoteSpy(remote.get(), &StreamItem::IsAudioPlaybackEnabledChanged);
    // Switching off playback on the user's own stream mutes the whole room. The remote item was
    // not touched itself, but what it reads has changed, so it has to announce that once.
    camera->SetAudioPlaybackEnabled(false);
    QVERIFY(fixture.room->IsRoomAudioPlaybackMuted());
    QVERIFY(!fixture.capture->IsAudioPlaybackEnabled(false));
    QCOMPARE(remoteSpy.count(), 1);
}

// Sound counts as mixed when the volume is neither full nor silent. NaN compares unequal to every
// number, so it is neither 1 nor 0 and lands with the mixed volumes.
void TestStreamItemMedia::localSoundMixedByVolume_data()
{
    QTest::addColumn<double>("volume");
    QTest::addColumn<bool>("mixed");
    QTest::newRow("full") << 1.0 << false;
    QTest::newRow("silent") << 0.0 << false;
    QTest::newRow("half") << 0.5 << true;
    QTest::newRow("not a number") << std::nan("") << true;
}

void TestStreamItemMedia::localSoundMixedByVolume()
{
    QFETCH(double, volume);
    QFETCH(bool, mixed);
    StreamItemFixture fixture;
    const auto item = fixture.Incoming("1:peer:screen");
    item->SetPlaybackVolume(static_cast<float>(volume));
    QCOMPARE(item->IsLocalSoundMixed(), mixed);
}

// Capture and rendering being on is not enough for an incoming camera to read as displayed: it
// also needs a first frame. The frame's size does not matter here, so a 16x16 one will do.
void TestStreamItemMedia::silentCameraIsNotDisplayed()
{
    StreamItemFixture fixture;
    const auto camera = fixture.Incoming("0:peer:cam", Corvanta::StreamType::Participant);
    QVERIFY(camera->IsVideoCaptureEnabled(false) && camera->IsVideoRenderEnabled());
    QVERIFY(!camera->IsVideoDisplayEnabled());
    camera->HandleVideoFrame(Frame(1, 16, 16));
    QVERIFY(camera->IsVideoDisplayEnabled());
}

void TestStreamItemMedia::lostCaptureReadsOff()
{
    StreamItemFixture fixture;
    const auto camera = fixture.Outgoing("0:me:cam", 0);
    // Drops the fixture's reference to the capture while the item lives on. From here the item
    // must answer without one: video, audio and rendering off and the volume 0, which counts as
    // not mixed.
    fixture.capture.reset();
    QVERIFY(!camera->IsVideoCaptureEnabled(false));
    QVERIFY(!camera->IsAudioCaptureEnabled(false));
    QVERIFY(!camera->IsVideoRenderEnabled());
    QCOMPARE(camera->GetPlaybackVolume(), 0.0f);
    QVERIFY(!camera->IsLocalSoundMixed());
    // Playback does not depend on the capture. It follows the room's mute switch, so it reads on
    // until the room is muted.
    QVERIFY(camera->IsAudioPlaybackEnabled(false));
    fixture.room->SetRoomAudioPlaybackMuted(true);
    QVERIFY(!camera->IsAudioPlaybackEnabled(false));
    camera->SetVideoCaptureEnabled(true);
    QVERIFY(Corvanta::Testing::TakeStreamConfigurations().empty());
}

// Starting on an id with no device behind it leaves the output without a device, and Stop after
// such a start must be harmless. Since the output never became active, neither call may announce a
// change.
void TestStreamItemMedia::deckLinkOutputWithoutDevice()
{
    StreamItemFixture fixture;
    const auto item = fixture.Incoming("1:peer:screen");
    QSignalSpy spy(item.get(), &StreamItem::IsDeckLinkOutputActiveChanged);
    StartOutput(*item, 1);
    QVERIFY(!item->GetDeckLinkOutput().GetDevice());
    QVERIFY(!item->IsDeckLinkOutputActive());
    item->GetDeckLinkOutput().Stop();
    QCOMPARE(spy.count(), 0);
}

void TestStreamItemMedia::deckLinkOutputReceivesFramesAndAudio()
{
    // The device has to be in the demo data before StartOutput asks for id 1.
    Corvanta::Testing::LoadDemoDataJson(R"({"deckLink":{"devices":[{"id":1,"name":"Out"}]}})");
    StreamItemFixture fixture;
    const auto item = fixture.Incoming("1:peer:screen");
    const uint8_t samples[16] = {};
    // In order, the numbers are the sample count, rate, channels, bytes per sample and timestamp.
    // The item notes the format of the incoming sound even though no output is running yet.
    item->HandleAudioSamples(samples, 4, 48000, 2, 2, 99);
    QCOMPARE(item->GetSourceSoundFormat().GetChannelLayout(), 2);
    QCOMPARE(item->GetSourceSoundFormat().GetSampleFormat(), 1);
    QCOMPARE(item->GetSourceSoundFormat().GetSampleRate(), 48000);

    QSignalSpy spy(item.get(), &StreamItem::IsDeckLinkOutputActiveChanged);
    StartOutput(*item, 1);
    const auto output = item->GetDeckLinkOutput().GetDevice();
    QVERIFY(output);
    QVERIFY(item->IsDeckLinkOutputActive());
    QCOMPARE(spy.count(), 1);
    // Setting the device that is already in place is not a change, so the count stays at 1.
    item->GetDeckLinkOutput().SetDevice(output);
    QCOMPARE(spy.count(), 1);

    // The output runs at 1920x1080, so the first frame is played and the 1280x720 one is rejected
    // and counted apart.
    item->HandleVideoFrame(Frame(1, 1920, 1080));
    item->HandleVideoFrame(Frame(2, 1280, 720));
    item->HandleAudioSamples(samples, 4, 44100, 6, 4, 123);
    QCOMPARE(output->GetFramesPlayed(), 1);
    QCOMPARE(output->GetFramesRejected(), 1);
    const auto segment = output->GetLastAudioSegment();
    // Compares addresses, not contents: the segment points at the caller's own samples.
    QCOMPARE(segment.data, samples);
    QCOMPARE(segment.sampleCount, 4);
    QCOMPARE(segment.sampleRate, 44100);
    QCOMPARE(segment.channelCount, 6u);
    QCOMPARE(segment.bytesPerSample, 4u);
    QCOMPARE(segment.timestamp, 123);

    item->GetDeckLinkOutput().Stop();
    QVERIFY(!item->IsDeckLinkOutputActive());
    QVERIFY(!output->GetDeckLinkDevice()->IsOutputActive());
    // The test still holds the output after Stop, so its counters can show that later frames and
    // sound no longer reach it: both stay at 1.
    item->HandleVideoFrame(Frame(3, 1920, 1080));
    item->HandleAudioSamples(samples, 4, 44100, 6, 4, 124);
    QCOMPARE(output->GetFramesPlayed(), 1);
    QCOMPARE(output->GetAudioSegmentsPlayed(), 1);
}

void TestStreamItemMedia::restartingDeckLinkOutputStopsTheFirst()
{
    Corvanta::Testing::LoadDemoDataJson(R"({"deckLink":{"devices":[{"id":1,"name":"A"},{"id":2,"name":"B"}]}})");
    StreamItemFixture fixture;
    const auto item = fixture.Incoming("1:peer:screen");
    StartOutput(*item, 1);
    const auto first = item->GetDeckLinkOutput().GetDevice();
    StartOutput(*item, 1);
    const auto second = item->GetDeckLinkOutput().GetDevice();
    // Starting again on the same device id makes a new output object. Holding the first one keeps
    // its address from being reused, so the comparison really tells two objects apart.
    QVERIFY(first && second && first != second);
    QVERIFY(!first->IsCapturing());
    QVERIFY(second->IsCapturing());
    // Moving to another device also has to release the old one: the previous output stops, and its
    // device no longer reads as active.
    StartOutput(*item, 2);
    QVERIFY(!second->IsCapturing());
    QVERIFY(!second->GetDeckLinkDevice()->IsOutputActive());
    item->GetDeckLinkOutput().Stop();
}

// The class with Q_OBJECT is declared in a source file, so its moc code has to be included here,
// after the class, or its meta-object would be undefined at link time.
QTEST_MAIN(TestStreamItemMedia)
#include "tst_streamitemmedia.moc"
