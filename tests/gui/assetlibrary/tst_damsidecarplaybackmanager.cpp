/*
 * Drives DAMSidecarPlaybackManager in a joined demo room. A start asks the sidecar to add a
 * stream; once a status lists it and its token is there, the manager starts a local capture and
 * the room shows the stream. Commands take the same round trip: they go to the sidecar, and the
 * capture follows the status that comes back, so effects are polled for instead of read at once. A
 * stream ends when it is stopped, drops out of the status or is named in an error message, and
 * DAMSidecarStreamRemoved then carries its file id.
 */
#include "AssetLibraryRoomFixture.h"

#include "../../support/LogCapture.h"

#include "assetlibrary/DAMSidecarPlaybackManager.h"
#include "assetlibrary/LocalFilePlayback.h"

#include <Corvanta/CaptureVolume.h>
#include <Corvanta/Exceptions.h>
#include <Corvanta/FilePlayback.h>
#include <Corvanta/StreamCapture.h>
#include <Corvanta/VideoRoom.h>

#include <QSignalSpy>
#include <QTest>

namespace {

constexpr auto All = Corvanta::PlaybackControlPrivileges::AllParticipants;

// The keys of the library streams in the room, in key order.
std::vector<std::string> LibraryStreams(StreamRoom &room)
{
    std::vector<std::string> keys;
    for (const auto &stream : room.GetStreams())
        if (stream->GetStreamType() == Corvanta::StreamType::DAM)
            keys.push_back(stream->GetStreamIdentifier().ToString(true));
    // Sorting makes the result independent of the order in which the room lists its streams, so it
    // can be compared as a whole vector.
    std::sort(keys.begin(), keys.end());
    return keys;
}

// The sidecar's side knows a stream by this core ID: GetDAMPlaybackInfo, RemoveStream and the
// error report take it, while Play, Pause, Seek and the room work with the full key. The flag has
// to match the ToString(true) that made the key.
std::string ServerId(const std::string &key)
{
    return Corvanta::StreamIdentifier(key, true).GetCoreID();
}

// A joined room together with that room's own sidecar manager. Cases check ready before they use
// either, and the data argument lets a case add files to the demo library.
struct SidecarFixture : AssetLibraryRoomFixture {
    explicit SidecarFixture(const std::string &data = AssetLibraryRoomData()) : AssetLibraryRoomFixture(data) {}

    // Starts a file and returns its stream key once its capture runs; empty when it did not.
    std::string Start(const std::string &fileId, Corvanta::DAMIntegrationType type = Corvanta::DAMIntegrationType::Box)
    {
        // The start's result is not used to learn the key, so the new stream is found by comparing
        // the room's library streams before and after.
        const auto before = LibraryStreams(*join.room);
        auto started = sidecar->StartDAMSidecarStream(fileId, type, All);
        // Gives up after 10 seconds. A QFuture that ended with an exception also counts as
        // canceled, so a failed start leaves here too.
        if (!QTest::qWaitFor([&] { return started.isFinished(); }, 10000) || started.isCanceled())
            return {};
        std::string added;
        // The finished start does not mean that the room lists the stream already. The callers go
        // on to use its file playback, so the wait is for both: a key that was not there before,
        // and a playback object behind it.
        QTest::qWaitFor([&] {
            for (const auto &key : LibraryStreams(*join.room))
                if (std::find(before.begin(), before.end(), key) == before.end())
                    added = key;
            return !added.empty() && LocalFilePlayback(Corvanta::VideoRoom::Instance(), added);
        }, 5000);
        return added;
    }

    // Initialised after the base class, which holds the joined room it is taken from.
    const std::shared_ptr<DAMSidecarPlaybackManager> sidecar = join.room->GetServices().GetDAMSidecarPlaybackManager();
};

} // namespace

class tst_DAMSidecarPlaybackManager : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void startFollowAndStop();
    void startingWithALibraryStopsTheOthers();
    void relativeSeekStepsByFrames_data();
    void relativeSeekStepsByFrames();
    void theEndStartsTheFileAgain_data();
    void theEndStartsTheFileAgain();
    void captureWaitsForTheToken();
    void unreadableFileFailsTheStart();
    void streamLeavingTheStatusEndsItsCapture();
    void errorMessageEndsTheNamedStreams();
    void refusedCommands();
    void otherUsersStreamsInStreamOnlyMode();
};

void tst_DAMSidecarPlaybackManager::cleanup()
{
    // Runs after failed cases as well. If captureWaitsForTheToken() stopped halfway, the token
    // would otherwise stay withheld and later starts would hang.
    Corvanta::Testing::WithholdLibrarySidecarToken(false);
}

void tst_DAMSidecarPlaybackManager::startFollowAndStop()
{
    SidecarFixture fixture;
    QVERIFY(fixture.ready && fixture.sidecar);
    LogCapture log;
    const auto key = fixture.Start("clip-a");
    QVERIFY(!key.empty());
    // The record exists as soon as Start() has returned, and it is looked up by core ID, not by
    // key.
    const auto record = fixture.sidecar->GetDAMPlaybackInfo(ServerId(key));
    QVERIFY(record);
    QCOMPARE(record->fileId, std::string("clip-a"));
    QCOMPARE(record->userId, std::string("me"));
    QCOMPARE(record->integrationType, Corvanta::DAMIntegrationType::Box);
    QVERIFY(fixture.join.room->IsOwnStream(Corvanta::StreamIdentifier(key, true)));
    // The number stands for the integration type: 0 matches this Box stream and 1 does not. For
    // the Frame.io stream in startingWithALibraryStopsTheOthers() it is 1.
    QVERIFY(fixture.join.room->GetCoreDelegate()->IsSidecarPlaybackState(key, 0));
    QVERIFY(!fixture.join.room->GetCoreDelegate()->IsSidecarPlaybackState(key, 1));

    // The play bar's commands go to the sidecar; the local capture follows its status.
    const auto playback = LocalFilePlayback(Corvanta::VideoRoom::Instance(), key);
    // The command changes the sidecar first, so the local playback is polled. Each effect is
    // awaited before the next command, which ties it to the command that caused it.
    fixture.sidecar->Pause(key);
    QTRY_VERIFY(playback->IsPaused());
    fixture.sidecar->Seek(key, 20000, false);
    QTRY_COMPARE(playback->GetPositionMs(), 20000);
    fixture.sidecar->SetVolume(key, 0.3);
    QTRY_COMPARE(Corvanta::GetCaptureVolume(*LocalStreamCapture(Corvanta::VideoRoom::Instance(), key)), 0.3f);
    // All commands have come back by now, so the manager's view has to agree with the capture:
    // paused at 20000 of 120000 ms.
    const auto info = fixture.sidecar->GetPlaybackInfo(key);
    QVERIFY(info && info->isPaused && !info->isBuffering);
    QCOMPARE(info->progress, 20000);
    QCOMPARE(info->duration, 120000);
    QCOMPARE(info->privileges, All);
    fixture.sidecar->Play(key);
    QTRY_VERIFY(!playback->IsPaused());
    std::shared_ptr<Corvanta::VideoFrameBuffer> frame;
    // Starts as true so that the call has to clear it: a sidecar stream has no preview, and the
    // caller must not be left waiting for one.
    bool loading = true;
    fixture.sidecar->GetPreviewFrame(key, 1000, frame, loading);
    QVERIFY(!frame && !loading);

    // Connected before the stop, since the signal has to be out by the time the future has
    // finished.
    QSignalSpy removed(fixture.sidecar.get(), &DAMSidecarPlaybackManager::DAMSidecarStreamRemoved);
    auto stopped = fixture.sidecar->StopDAMSidecarStream(key);
    QTRY_VERIFY(stopped.isFinished());
    QVERIFY(!stopped.isCanceled());
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.at(0).at(0).value<std::string>(), std::string("clip-a"));
    // The room may drop the stream a little later than the stop completes, hence the polling.
    QTRY_VERIFY(LibraryStreams(*fixture.join.room).empty());
    QVERIFY(!fixture.sidecar->GetDAMPlaybackInfo(ServerId(key)));
    QVERIFY(log.Contains(Corvanta::Logger::Debug, "Attempting to start stream: clip-a"));
    QVERIFY(log.Contains(Corvanta::Logger::Debug, "Waiting to add stream ID: " + ServerId(key)));
    QVERIFY(log.Contains(Corvanta::Logger::Debug, "Removing DAM stream: server ID = " + ServerId(key)));

    // Nothing left to stop.
    QVERIFY(fixture.sidecar->StopAllDAMSidecarStreams().isFinished());
    // A key whose record is gone is no error: the future comes back already finished, with nothing
    // for a caller to wait for.
    QVERIFY(fixture.sidecar->StopDAMSidecarStream(key).isFinished());
}

void tst_DAMSidecarPlaybackManager::startingWithALibraryStopsTheOthers()
{
    // StartDAMSidecarStream comes in two forms. The one without an integration type adds to what
    // runs, the one with a type replaces it: one stream, then two, then one again.
    SidecarFixture fixture;
    QVERIFY(fixture.ready);
    const auto first = fixture.Start("clip-a");
    QVERIFY(!first.empty());
    // The tool bar's start plays beside what runs.
    auto beside = fixture.sidecar->StartDAMSidecarStream("clip-b", All);
    QTRY_VERIFY(beside.isFinished());
    QTRY_COMPARE(LibraryStreams(*fixture.join.room).size(), size_t(2));

    // Created once both streams run, so the two removals counted are those of clip-a and the first
    // clip-b.
    QSignalSpy removed(fixture.sidecar.get(), &DAMSidecarPlaybackManager::DAMSidecarStreamRemoved);
    // clip-b is already playing. Start() can tell the new stream apart because each start of a
    // file gets a key of its own.
    const auto third = fixture.Start("clip-b", Corvanta::DAMIntegrationType::FrameIO);
    QVERIFY(!third.empty());
    QTRY_COMPARE(removed.count(), 2);
    // Compares the whole list: both earlier streams are gone and the new one has survived the
    // stopping of the others.
    QTRY_COMPARE(LibraryStreams(*fixture.join.room), std::vector<std::string>{third});
    QCOMPARE(fixture.sidecar->GetDAMPlaybackInfo(ServerId(third))->integrationType, Corvanta::DAMIntegrationType::FrameIO);
    QVERIFY(fixture.join.room->GetCoreDelegate()->IsSidecarPlaybackState(third, 1));
}

void tst_DAMSidecarPlaybackManager::relativeSeekStepsByFrames_data()
{
    QTest::addColumn<qint64>("offset");
    QTest::addColumn<qint64>("moved");
    // The library file plays at 25 frames a second: one frame is 40 ms.
    QTest::newRow("next frame") << qint64(1) << qint64(40);
    // An offset shorter than a frame gives the direction and moves by one whole frame: from 20000,
    // an offset of -1 leads to 19960 and 1 to 20040.
    QTest::newRow("previous frame") << qint64(-1) << qint64(-40);
    QTest::newRow("zero counts forward") << qint64(0) << qint64(40);
    // Longer than the 40 ms of a frame, so it is taken as milliseconds: 20000 becomes 25000.
    QTest::newRow("longer than a frame") << qint64(5000) << qint64(5000);
}

void tst_DAMSidecarPlaybackManager::relativeSeekStepsByFrames()
{
    QFETCH(qint64, offset);
    QFETCH(qint64, moved);
    SidecarFixture fixture;
    QVERIFY(fixture.ready);
    const auto key = fixture.Start("clip-a");
    QVERIFY(!key.empty());
    const auto playback = LocalFilePlayback(Corvanta::VideoRoom::Instance(), key);
    fixture.sidecar->Pause(key);
    fixture.sidecar->Seek(key, 20000, false);
    // Both have to arrive before the relative seek. The expected position counts from exactly
    // 20000, and a file still running would have moved on.
    QTRY_VERIFY(playback->IsPaused() && playback->GetPositionMs() == 20000);
    fixture.sidecar->Seek(key, offset, true);
    QTRY_COMPARE(playback->GetPositionMs(), 20000 + moved);
}

void tst_DAMSidecarPlaybackManager::theEndStartsTheFileAgain_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<qint64>("position");
    QTest::addColumn<bool>("startsAgain");
    // Clip A lasts 120 s.
    QTest::newRow("51 ms before the end") << "clip-a" << qint64(119949) << false;
    // The limit is 50 ms and belongs to the restart: 120000 - 119950 = 50 starts again, while
    // 120000 - 119949 = 51 does not.
    QTest::newRow("50 ms before the end") << "clip-a" << qint64(119950) << true;
    QTest::newRow("at the end") << "clip-a" << qint64(120000) << true;
    // With length 0 the position 0 is no distance from the end, yet it must not count as the end,
    // or such a file would start over again and again.
    QTest::newRow("length not known") << "clip-unmeasured" << qint64(0) << false;
}

void tst_DAMSidecarPlaybackManager::theEndStartsTheFileAgain()
{
    QFETCH(QString, file);
    QFETCH(qint64, position);
    QFETCH(bool, startsAgain);
    // Adds a playable file whose length is given as 0. It is there in each row, and the last one
    // plays it.
    SidecarFixture fixture(AssetLibraryRoomData([](nlohmann::json &data) {
        data["libraryFiles"].push_back({{"id", "clip-unmeasured"}, {"name", "Clip without length"}, {"durationMs", 0},
                                        {"pattern", {{"width", 64}, {"height", 48}, {"frameRate", 25}}}});
    }));
    QVERIFY(fixture.ready);
    const auto key = fixture.Start(file.toStdString());
    QVERIFY(!key.empty());
    const auto playback = LocalFilePlayback(Corvanta::VideoRoom::Instance(), key);
    const auto capture = LocalStreamCapture(Corvanta::VideoRoom::Instance(), key);
    // A status brings the capture to where the sidecar stands, and the next one finds it there.
    // Each volume marks a status: once the second has reached the capture, so have the statuses
    // of whatever the earlier ones made the sidecar do.
    fixture.sidecar->Pause(key);
    fixture.sidecar->Seek(key, position, false);
    fixture.sidecar->SetVolume(key, 0.5);
    QTRY_COMPARE(Corvanta::GetCaptureVolume(*capture), 0.5f);
    // Differs from the first volume, so the wait below cannot be met by the status that brought
    // 0.5.
    fixture.sidecar->SetVolume(key, 0.6);
    QTRY_COMPARE(Corvanta::GetCaptureVolume(*capture), 0.6f);
    if (startsAgain) {
        // The file was paused near its end, so a running capture at an earlier position can only
        // come from a restart. The position is not compared with 0 because playback has already
        // moved on.
        QTRY_VERIFY(!playback->IsPaused());
        QVERIFY(playback->GetPositionMs() < position);
    } else {
        // Read without polling: the second volume has arrived, so a restart would have shown by
        // now. Checked earlier, this would pass merely because nothing had happened yet.
        QVERIFY(playback->IsPaused());
        QCOMPARE(playback->GetPositionMs(), position);
    }
}

void tst_DAMSidecarPlaybackManager::captureWaitsForTheToken()
{
    SidecarFixture fixture;
    QVERIFY(fixture.ready);
    LogCapture log;
    // Withheld before the start, so that no status can bring the token in between.
    Corvanta::Testing::WithholdLibrarySidecarToken(true);
    auto started = fixture.sidecar->StartDAMSidecarStream("clip-a", Corvanta::DAMIntegrationType::Box, All);
    // This log line tells that the sidecar has accepted the stream and the manager now waits for a
    // status it can act on.
    QTRY_VERIFY(log.Mentions("Waiting to add stream ID"));
    Corvanta::Testing::PublishLibrarySidecarStatus();
    // Lets the status be handled first; without this the two checks below would hold no matter
    // what the manager does with it.
    QTest::qWait(0);
    // The start's future stays open until the capture begins, so a caller does not take an
    // accepted request for a running stream.
    QVERIFY(!started.isFinished());
    QVERIFY(LibraryStreams(*fixture.join.room).empty());

    // The next status after the token came starts the capture, and the start completes.
    Corvanta::Testing::WithholdLibrarySidecarToken(false);
    Corvanta::Testing::PublishLibrarySidecarStatus();
    QTRY_VERIFY(started.isFinished());
    QVERIFY(!started.isCanceled());
    QTRY_COMPARE(LibraryStreams(*fixture.join.room).size(), size_t(1));
}

void tst_DAMSidecarPlaybackManager::unreadableFileFailsTheStart()
{
    SidecarFixture fixture;
    QVERIFY(fixture.ready);
    QSignalSpy removed(fixture.sidecar.get(), &DAMSidecarPlaybackManager::DAMSidecarStreamRemoved);
    Corvanta::Testing::FailNextCall("DAMServiceClient.ReadFileMetadata", "unreadable", "500");
    auto started = fixture.sidecar->StartDAMSidecarStream("clip-a", Corvanta::DAMIntegrationType::Box, All);
    QTRY_VERIFY(started.isFinished());
    try {
        // waitForFinished() rethrows what the start failed with. Its description is a general text
        // and not the "unreadable" the failing call was given.
        started.waitForFinished();
        QFAIL("the start succeeded");
    } catch (const Corvanta::Backend::Exception &exception) {
        QCOMPARE(exception.GetDescription(), std::string("Failed to get file metadata"));
    }
    // Gives a late stream or signal the chance to show up before the checks that there is none.
    QTest::qWait(0);
    QVERIFY(LibraryStreams(*fixture.join.room).empty());
    // A stream that never ran is not announced as removed.
    QCOMPARE(removed.count(), 0);

    // Its sidecar was removed: a later file starts on its own.
    QVERIFY(!fixture.Start("clip-b").empty());
    // Start() uses the form that stops running streams. Had clip-a's sidecar stream been left
    // behind, stopping it now would have been announced.
    QCOMPARE(removed.count(), 0);
}

void tst_DAMSidecarPlaybackManager::streamLeavingTheStatusEndsItsCapture()
{
    SidecarFixture fixture;
    QVERIFY(fixture.ready);
    const auto key = fixture.Start("clip-a");
    QVERIFY(!key.empty());
    QSignalSpy removed(fixture.sidecar.get(), &DAMSidecarPlaybackManager::DAMSidecarStreamRemoved);
    // Another member's client stops it: the sidecar's next status no longer lists it.
    Corvanta::Backend::DAMServiceClient other("room-live");
    // This client talks to the service directly and bypasses the manager, which learns of the
    // removal from the next status alone.
    auto gone = other.RemoveStream(ServerId(key));
    QTRY_VERIFY(gone.isFinished());
    Corvanta::Testing::PublishLibrarySidecarStatus();
    QTRY_COMPARE(removed.count(), 1);
    QCOMPARE(removed.at(0).at(0).value<std::string>(), std::string("clip-a"));
    QTRY_VERIFY(LibraryStreams(*fixture.join.room).empty());
    // The record goes together with the capture; a leftover would still answer for a stream that
    // is no longer there.
    QVERIFY(!fixture.sidecar->GetDAMPlaybackInfo(ServerId(key)));
}

void tst_DAMSidecarPlaybackManager::errorMessageEndsTheNamedStreams()
{
    SidecarFixture fixture;
    QVERIFY(fixture.ready);
    const auto key = fixture.Start("clip-a");
    QVERIFY(!key.empty());
    LogCapture log;
    QSignalSpy removed(fixture.sidecar.get(), &DAMSidecarPlaybackManager::DAMSidecarStreamRemoved);
    // The unknown id comes first on purpose: it has to be skipped without keeping the stream
    // behind it from being ended.
    Corvanta::Testing::ReportLibrarySidecarError(2, "sidecar crashed", {"no-such-stream", ServerId(key)});
    QTRY_COMPARE(removed.count(), 1);
    QVERIFY(log.Contains(Corvanta::Logger::Warning, "Error message received: sidecar crashed"));
    QTRY_VERIFY(LibraryStreams(*fixture.join.room).empty());

    // Naming no stream of this client only logs.
    Corvanta::Testing::ReportLibrarySidecarError(0, "other room", {"no-such-stream"});
    QTRY_VERIFY(log.Contains(Corvanta::Logger::Warning, "Error message received: other room"));
    // Read after the log line has appeared, that is, once the second message was handled.
    QCOMPARE(removed.count(), 1);
}

void tst_DAMSidecarPlaybackManager::refusedCommands()
{
    SidecarFixture fixture;
    QVERIFY(fixture.ready);
    const auto key = fixture.Start("clip-a");
    QVERIFY(!key.empty());
    LogCapture log;
    // The refused call throws nothing at the caller of Play(); it ends up in the log. The log is
    // read without polling, so the entry has to be there when Play() returns.
    Corvanta::Testing::FailNextCall("DAMServiceClient.PlayStream", "play refused", "409");
    fixture.sidecar->Play(key);
    QVERIFY(log.Contains(Corvanta::Logger::Error, "play refused"));
    Corvanta::Testing::FailNextCall("DAMServiceClient.PauseStream", "pause refused", "409");
    fixture.sidecar->Pause(key);
    QVERIFY(log.Contains(Corvanta::Logger::Error, "pause refused"));

    // A stream without record: only the volume reaches its local capture, if any.
    const std::string unknown = Corvanta::StreamIdentifier(Corvanta::StreamType::DAM, "me", "nothing").ToString(true);
    // The key is well formed but has no record, so there is no frame length to step by. The seek
    // is dropped quietly rather than logged as a failed action.
    fixture.sidecar->Seek(unknown, 1, true);
    fixture.sidecar->SetVolume(unknown, 0.2);
    QVERIFY(!fixture.sidecar->GetPlaybackInfo(unknown));
    QVERIFY(!log.Mentions("Seek action failed"));
}

void tst_DAMSidecarPlaybackManager::otherUsersStreamsInStreamOnlyMode()
{
    SidecarFixture fixture;
    QVERIFY(fixture.ready);
    // A second manager in the same room, acting for user u-a with its flag set. It exists before
    // the stream starts, so it has the chance to see the statuses that list it.
    DAMSidecarPlaybackManager streamOnly(Corvanta::VideoRoom::Instance(), "u-a", true,
                                         std::make_shared<Corvanta::Backend::DAMServiceClient>("room-live"));
    const auto key = fixture.Start("clip-a");
    QVERIFY(!key.empty());
    Corvanta::Testing::PublishLibrarySidecarStatus();
    // Shows that the stream is known to its owner's manager. The missing record in the other one
    // is thereby a decision about whose stream it is and not a late status.
    QTRY_VERIFY(fixture.sidecar->GetDAMPlaybackInfo(ServerId(key)));
    QTest::qWait(0);
    QVERIFY(!streamOnly.GetDAMPlaybackInfo(ServerId(key)));
    // With no stream of its own there is nothing to wait for, although another user's stream is
    // running.
    QVERIFY(streamOnly.StopAllDAMSidecarStreams().isFinished());
}

QTEST_MAIN(tst_DAMSidecarPlaybackManager)
#include "tst_damsidecarplaybackmanager.moc"
