/*
 * Tests the JSON messages by which room members share the playback of published files. A
 * publisher's SharedPlaybackManager broadcasts its file's status; other members keep that status
 * as their record and send their commands back as actions, which the publisher applies if the
 * file's privileges allow it and answers with a new status. Deliver() plays the incoming side and
 * Collect() reads the outgoing one. Sent texts wait in a queue that reading empties, so cases
 * drain it before the step they measure.
 */
#include "AssetLibraryRoomFixture.h"

#include "assetlibrary/LocalFilePlayback.h"
#include "assetlibrary/SharedPlaybackManager.h"

#include <Corvanta/CaptureVolume.h>
#include <Corvanta/FilePlayback.h>
#include <Corvanta/StreamCapture.h>
#include <Corvanta/VideoRoom.h>

#include <QSignalSpy>
#include <QTest>

namespace {

// The two keys share their last part and differ in the owner. That decides whether a command is
// applied to a local capture or sent to u-a.
const std::string RemoteFile = Corvanta::StreamIdentifier(Corvanta::StreamType::File, "u-a", "clip").ToString(true);
const std::string LocalFile = Corvanta::StreamIdentifier(Corvanta::StreamType::File, "me", "clip").ToString(true);

// Returns once the message has been delivered, so most checks after it need no polling. A QVERIFY
// in a helper leaves the helper alone: the case is marked as failed, but its next lines still run.
void Deliver(const std::string &sender, const std::string &text)
{
    Corvanta::Testing::DeliverDataChannelMessage(sender, text);
    QVERIFY(Corvanta::Testing::WaitForDataChannelDelivery(5000));
}

// Takes the status as free JSON, so that a row can also pass a bare number or fields of the wrong
// type.
std::string Status(const std::string &key, const nlohmann::json &status)
{
    return nlohmann::json{{"type", "shared-file-playback"}, {"streamId", key}, {"status", status}}.dump();
}

std::string Action(const std::string &key, const std::string &action, const nlohmann::json &params = nullptr)
{
    nlohmann::json message{{"type", "shared-file-playback"}, {"streamId", key}, {"action", action}};
    // Without parameters the field is left out altogether instead of being sent as null, which is
    // also the form the manager itself uses for play and pause.
    if (!params.is_null())
        message["actionParams"] = params;
    return message.dump();
}

// Adds the texts sent about the stream since the last call; true when any were collected so far.
bool Collect(std::vector<std::string> &into, const std::string &key)
{
    // Taking empties the queue for all streams, so texts about other keys are gone after this
    // call. What matches is appended, which lets a polling caller wait until a certain number has
    // come together.
    for (const auto &text : Corvanta::Testing::TakeSentDataChannelMessages()) {
        // Parses without exceptions: a text that is no JSON gives a value that is not an object
        // and is skipped.
        const auto message = nlohmann::json::parse(text, nullptr, false);
        if (message.is_object() && message.value("streamId", std::string()) == key)
            into.push_back(text);
    }
    return !into.empty();
}

// The status object of a collected text.
nlohmann::json StatusOf(const std::string &text)
{
    // A text without a status gives null here.
    return nlohmann::json::parse(text).value("status", nlohmann::json());
}

} // namespace

// Apart from volumeCommandsCollapse(), which needs a pause of its own length, the cases that use a
// manager take the one the joined room provides.
class tst_SharedPlaybackManager : public QObject {
    Q_OBJECT

private slots:
    void receivedStatus_data();
    void receivedStatus();
    void ignoredMessages_data();
    void ignoredMessages();
    void actionsOnPublishedFile_data();
    void actionsOnPublishedFile();
    void actionsNeedThePublishersConsent();
    void localCommandsApplyAndBroadcast();
    void remoteCommandsTravelAsActions();
    void volumeCommandsCollapse();
    void streamsWithoutRecord();
    void playbackErrorTexts_data();
    void playbackErrorTexts();
};

void tst_SharedPlaybackManager::receivedStatus_data()
{
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QString>("status");
    QTest::addColumn<qint64>("progress");
    QTest::addColumn<qint64>("duration");
    QTest::addColumn<bool>("paused");
    QTest::addColumn<double>("volume");
    QTest::addColumn<int>("privileges");

    QTest::newRow("full") << "u-a"
                          << R"({"progress":1500,"duration":9000,"isPaused":true,"volume":0.25,"privileges":0})"
                          << qint64(1500) << qint64(9000) << true << 0.25 << 0;
    // Missing fields fall back to their defaults, volume 1.0 and privileges 0. They do not keep
    // the 0.5 and 1 of the status before.
    QTest::newRow("no volume, no privileges") << "u-a" << R"({"progress":10,"duration":20,"isPaused":true})"
                                              << qint64(10) << qint64(20) << true << 1.0 << 0;
    // Counts as a status without fields, so all values go to their defaults; it is not treated as
    // malformed.
    QTest::newRow("status not an object") << "u-a" << "7" << qint64(0) << qint64(0) << false << 1.0 << 0;
    // Cut towards zero, so 12.9 becomes 12 and -3.7 becomes -3. A negative length is taken over as
    // it is.
    QTest::newRow("fractions truncated") << "u-a" << R"({"progress":12.9,"duration":-3.7})" << qint64(12)
                                         << qint64(-3) << false << 1.0 << 0;
    // Only the stream's publisher speaks for it, and a status is taken whole or not at all: the
    // earlier one stays.
    QTest::newRow("from another member") << "u-b" << R"({"progress":1500})" << qint64(100) << qint64(200) << false
                                         << 0.5 << 1;
    // The progress of 1500 is valid by itself, but the bad field beside it spoils the whole
    // status: the progress stays 100.
    QTest::newRow("paused as text") << "u-a" << R"({"progress":1500,"isPaused":"yes"})" << qint64(100) << qint64(200)
                                    << false << 0.5 << 1;
    QTest::newRow("progress as text") << "u-a" << R"({"progress":"1500"})" << qint64(100) << qint64(200) << false
                                      << 0.5 << 1;
    // A signed 64-bit number ends near 9.2e18, so 1e30 has to be refused before it is converted;
    // the conversion would be undefined.
    QTest::newRow("progress beyond 64 bits") << "u-a" << R"({"progress":1e30})" << qint64(100) << qint64(200)
                                             << false << 0.5 << 1;
    QTest::newRow("privileges out of range") << "u-a" << R"({"privileges":7})" << qint64(100) << qint64(200) << false
                                             << 0.5 << 1;
}

void tst_SharedPlaybackManager::receivedStatus()
{
    QFETCH(QString, sender);
    QFETCH(QString, status);
    AssetLibraryRoomFixture fixture;
    QVERIFY(fixture.ready);
    const auto manager = fixture.join.room->GetServices().GetSharedPlaybackManager();
    // The status that the second one replaces or leaves alone. Its progress, duration, volume and
    // privileges differ from the defaults, so the rows can tell a kept record from one that was
    // reset.
    Deliver("u-a", Status(RemoteFile, {{"progress", 100}, {"duration", 200}, {"isPaused", false}, {"volume", 0.5},
                                       {"privileges", 1}}));
    QVERIFY(manager->GetPlaybackInfo(RemoteFile));

    Deliver(sender.toStdString(), Status(RemoteFile, nlohmann::json::parse(status.toStdString())));
    const auto info = manager->GetPlaybackInfo(RemoteFile);
    // The casts give the values the exact type of their columns, which QTEST requires.
    QTEST(static_cast<qint64>(info->progress), "progress");
    QTEST(static_cast<qint64>(info->duration), "duration");
    QTEST(info->isPaused, "paused");
    QTEST(info->volume, "volume");
    QTEST(static_cast<int>(info->privileges), "privileges");
    QVERIFY(!info->isBuffering);
    // A status from someone who does not publish the stream registers nothing either.
    const auto other = Corvanta::StreamIdentifier(Corvanta::StreamType::File, "u-a", "other").ToString(true);
    // Here the key is new to the manager: a message from the wrong sender must not create a record
    // either.
    Deliver("u-b", Status(other, {{"progress", 5}}));
    QVERIFY(!manager->GetPlaybackInfo(other));
}

void tst_SharedPlaybackManager::ignoredMessages_data()
{
    QTest::addColumn<QString>("text");
    const auto ndi = Corvanta::StreamIdentifier(Corvanta::StreamType::NDI, "u-a", "cam").ToString(true);
    QTest::newRow("not JSON") << "{shared-file-playback";
    QTest::newRow("another type") << QString::fromStdString(
        nlohmann::json{{"type", "drawings"}, {"streamId", RemoteFile}, {"status", {{"progress", 5}}}}.dump());
    QTest::newRow("no stream") << R"({"type":"shared-file-playback","status":{"progress":5}})";
    QTest::newRow("stream not a text") << R"({"type":"shared-file-playback","streamId":3,"status":{}})";
    // The message itself is in order; the kind of stream is what rules it out.
    QTest::newRow("an NDI stream") << QString::fromStdString(Status(ndi, {{"progress", 5}}));
    QTest::newRow("neither status nor action") << QString::fromStdString(
        nlohmann::json{{"type", "shared-file-playback"}, {"streamId", RemoteFile}}.dump());
    // The file belongs to u-a, so this client has no capture to pause and must neither act nor
    // answer.
    QTest::newRow("an action for another member's file") << QString::fromStdString(Action(RemoteFile, "pause"));
}

void tst_SharedPlaybackManager::ignoredMessages()
{
    QFETCH(QString, text);
    AssetLibraryRoomFixture fixture;
    QVERIFY(fixture.ready);
    // Joining the room may have sent something already; the check at the end is about answers to
    // this message.
    Corvanta::Testing::TakeSentDataChannelMessages();
    Deliver("u-a", text.toStdString());
    const auto manager = fixture.join.room->GetServices().GetSharedPlaybackManager();
    QVERIFY(!manager->GetPlaybackInfo(RemoteFile));
    QVERIFY(!manager->GetPlaybackInfo(Corvanta::StreamIdentifier(Corvanta::StreamType::NDI, "u-a", "cam").ToString(true)));
    std::vector<std::string> sent;
    QVERIFY(!Collect(sent, RemoteFile));
}

void tst_SharedPlaybackManager::actionsOnPublishedFile_data()
{
    // The test brings the file to paused, 30000 ms and volume 1.0 before each row, so a column
    // that differs from these shows the action's effect.
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("params");
    QTest::addColumn<bool>("paused");
    QTest::addColumn<qint64>("position");
    QTest::addColumn<double>("volume");
    QTest::addColumn<bool>("answered");

    QTest::newRow("pause") << "pause" << "" << true << qint64(30000) << 1.0 << true;
    // Once playing, the position moves on by itself; -1 tells the test not to compare it.
    QTest::newRow("play") << "play" << "" << false << qint64(-1) << 1.0 << true;
    QTest::newRow("seek") << "seek" << R"({"millis":12000,"relative":false})" << true << qint64(12000) << 1.0 << true;
    // A small relative step counts frames, not milliseconds: two frames of about 33.3 ms make
    // 66.7, and 30000 becomes 30067.
    QTest::newRow("seek by frames") << "seek" << R"({"millis":2,"relative":true})" << true << qint64(30067) << 1.0
                                    << true;
    QTest::newRow("set volume") << "setVolume" << R"({"volume":0.25})" << true << qint64(30000) << 0.25 << true;
    // An action nobody knows changes nothing, but is still answered with the state.
    QTest::newRow("unknown action") << "rewind" << "" << true << qint64(30000) << 1.0 << true;
    // A malformed command changes nothing and is dropped.
    QTest::newRow("seek without relative") << "seek" << R"({"millis":5})" << true << qint64(30000) << 1.0 << false;
    QTest::newRow("seek without params") << "seek" << "" << true << qint64(30000) << 1.0 << false;
    QTest::newRow("volume as text") << "setVolume" << R"({"volume":"loud"})" << true << qint64(30000) << 1.0 << false;
}

void tst_SharedPlaybackManager::actionsOnPublishedFile()
{
    QFETCH(QString, action);
    QFETCH(QString, params);
    QFETCH(bool, paused);
    QFETCH(qint64, position);
    QFETCH(double, volume);
    AssetLibraryRoomFixture fixture;
    QVERIFY(fixture.ready && fixture.PublishFile(LocalFile));
    const auto manager = fixture.join.room->GetServices().GetSharedPlaybackManager();
    const auto playback = LocalFilePlayback(Corvanta::VideoRoom::Instance(), LocalFile);
    QVERIFY(playback);
    // With 1 the other members may control the file. Set before the action arrives, because with 0
    // it would be turned away, as actionsNeedThePublishersConsent() shows.
    playback->SetPlaybackControlPrivileges(1);
    playback->Pause();
    playback->Seek(30000, false);
    playback->SetVolume(1.0);
    // The lines above changed the playback directly, past the manager. This makes it broadcast the
    // new state, and the wait below takes that text out of the queue so it is not mistaken for an
    // answer.
    manager->UpdatePlaybackStatus();
    std::vector<std::string> before;
    QTRY_VERIFY(Collect(before, LocalFile));

    // An empty column becomes a null value, and Action() then leaves the parameters out.
    Deliver("u-a", Action(LocalFile, action.toStdString(),
                          params.isEmpty() ? nlohmann::json() : nlohmann::json::parse(params.toStdString())));
    QCOMPARE(playback->IsPaused(), paused);
    if (position >= 0)
        QCOMPARE(playback->GetPositionMs(), position);
    QCOMPARE(playback->GetVolume(), volume);
    QFETCH(bool, answered);
    std::vector<std::string> answers;
    if (answered) {
        QTRY_VERIFY(Collect(answers, LocalFile));
        const auto status = StatusOf(answers.back());
        // The fallback is the opposite of what is expected, so a status without the field fails as
        // well.
        QCOMPARE(status.value("isPaused", !paused), paused);
        QCOMPARE(status.value("privileges", 0), 1);
    } else {
        // Lets an answer that is merely queued get out before its absence is checked.
        QCoreApplication::processEvents();
        QVERIFY(!Collect(answers, LocalFile));
    }
}

void tst_SharedPlaybackManager::actionsNeedThePublishersConsent()
{
    AssetLibraryRoomFixture fixture;
    QVERIFY(fixture.ready && fixture.PublishFile(LocalFile));
    const auto manager = fixture.join.room->GetServices().GetSharedPlaybackManager();
    const auto playback = LocalFilePlayback(Corvanta::VideoRoom::Instance(), LocalFile);
    playback->SetPlaybackControlPrivileges(0);
    // The file has to be running, or a pause that slipped through would not be visible.
    playback->Play();
    manager->UpdatePlaybackStatus();
    std::vector<std::string> sent;
    QTRY_VERIFY(Collect(sent, LocalFile));
    // Confirms that the broadcast carried privileges 0, so the other members' clients know they
    // may not control the file. The fallback -1 makes a missing field fail.
    QCOMPARE(StatusOf(sent.back()).value("privileges", -1), 0);

    // Collect() returns true for anything already in the vector, so it has to be empty before the
    // check for silence.
    sent.clear();
    Deliver("u-a", Action(LocalFile, "pause"));
    QVERIFY(!playback->IsPaused());
    QCoreApplication::processEvents();
    // A command without consent gets no answer at all, unlike an unknown one from a member who may
    // control the file.
    QVERIFY(!Collect(sent, LocalFile));
}

void tst_SharedPlaybackManager::localCommandsApplyAndBroadcast()
{
    AssetLibraryRoomFixture fixture;
    QVERIFY(fixture.ready && fixture.PublishFile(LocalFile));
    const auto manager = fixture.join.room->GetServices().GetSharedPlaybackManager();
    const auto playback = LocalFilePlayback(Corvanta::VideoRoom::Instance(), LocalFile);
    playback->SetPlaybackControlPrivileges(1);
    // Publishing the file may have been broadcast already, and the count below has to start at
    // zero.
    Corvanta::Testing::TakeSentDataChannelMessages();

    manager->Pause(LocalFile);
    manager->Seek(LocalFile, 4000, false);
    manager->SetVolume(LocalFile, 0.5);
    // Own files are changed before the commands return, so these are plain comparisons; the
    // broadcasts go out through the event loop and are polled for.
    QVERIFY(playback->IsPaused());
    QCOMPARE(playback->GetPositionMs(), 4000);
    QCOMPARE(playback->GetVolume(), 0.5);
    std::vector<std::string> sent;
    // Three commands make three texts. The last one carries the effect of all of them, which is
    // why it alone is compared in full.
    QTRY_VERIFY(Collect(sent, LocalFile) && sent.size() == 3);
    // Compact, keys in order: what every member's client parses.
    QCOMPARE(sent.back(), R"({"status":{"duration":60000,"isPaused":true,"privileges":1,"progress":4000,"volume":0.5},)"
                          R"("streamId":")" + LocalFile + R"(","type":"shared-file-playback"})");
    const auto info = manager->GetPlaybackInfo(LocalFile);
    QVERIFY(info && info->isPaused && info->progress == 4000 && info->duration == 60000);
}

void tst_SharedPlaybackManager::remoteCommandsTravelAsActions()
{
    AssetLibraryRoomFixture fixture;
    QVERIFY(fixture.ready);
    const auto manager = fixture.join.room->GetServices().GetSharedPlaybackManager();
    // Registers the stream and, with privileges 1, allows control. A command for a key without a
    // record would not be sent.
    Deliver("u-a", Status(RemoteFile, {{"duration", 9000}, {"privileges", 1}}));
    Corvanta::Testing::TakeSentDataChannelMessages();

    manager->Play(RemoteFile);
    manager->Pause(RemoteFile);
    manager->Seek(RemoteFile, -1, true);
    std::vector<std::string> sent;
    // Read once and without polling: actions have to be out by the time the commands return.
    Collect(sent, RemoteFile);
    const auto prefix = R"({"action":")";
    const auto suffix = R"(","streamId":")" + RemoteFile + R"(","type":"shared-file-playback"})";
    // Compares text by text, which fixes the order too. The -1 travels as given: turning it into a
    // frame step is left to the publisher's side.
    QCOMPARE(sent,
             (std::vector<std::string>{prefix + std::string("play") + suffix, prefix + std::string("pause") + suffix,
                                       R"({"action":"seek","actionParams":{"millis":-1,"relative":true},"streamId":")" +
                                           RemoteFile + R"(","type":"shared-file-playback"})"}));
    // The state stays the publisher's until its next status.
    QVERIFY(manager->GetPlaybackInfo(RemoteFile)->isPaused == false);
}

void tst_SharedPlaybackManager::volumeCommandsCollapse()
{
    AssetLibraryRoomFixture fixture;
    QVERIFY(fixture.ready);
    // Only EndSendPause ends this manager's pauses.
    SharedPlaybackManager manager(Corvanta::VideoRoom::Instance(), std::chrono::hours(1));
    // Registered by hand, since no status has been delivered that would have done it.
    QVERIFY(manager.AddPlaybackStream(RemoteFile, Corvanta::StreamType::File, Corvanta::StreamDirection::Incoming));
    Corvanta::Testing::TakeSentDataChannelMessages();
    std::vector<std::string> sent;
    // Reads the volumes out of all texts collected so far, in sending order. It refers to the
    // vector, so the same lambda serves after each Collect().
    const auto volumes = [&] {
        std::vector<double> sentVolumes;
        for (const auto &text : sent)
            sentVolumes.push_back(nlohmann::json::parse(text)["actionParams"]["volume"].get<double>());
        return sentVolumes;
    };

    // The first goes out at once; those given during the pause collapse into the last one.
    manager.SetVolume(RemoteFile, 0.2);
    QTRY_VERIFY(Collect(sent, RemoteFile));
    manager.SetVolume(RemoteFile, 0.3);
    manager.SetVolume(RemoteFile, 0.4);
    Collect(sent, RemoteFile);
    // The pause that the first volume began holds the other two back.
    QCOMPARE(volumes(), (std::vector<double>{0.2}));
    // Sends the waiting 0.4 and begins another pause; 0.3 was overwritten while it waited and
    // never goes out.
    manager.EndSendPause();
    QTRY_VERIFY(Collect(sent, RemoteFile) && sent.size() == 2);
    QCOMPARE(volumes(), (std::vector<double>{0.2, 0.4}));

    // The one just sent is not sent again; a new one after the pause goes out.
    manager.SetVolume(RemoteFile, 0.4);
    // The waiting value equals the one sent last, so nothing is sent and no new pause begins. That
    // is why 0.5 can go out at once, even though pauses last an hour here.
    manager.EndSendPause();
    manager.SetVolume(RemoteFile, 0.5);
    QTRY_VERIFY(Collect(sent, RemoteFile) && sent.size() == 3);
    QCOMPARE(volumes(), (std::vector<double>{0.2, 0.4, 0.5}));
}

void tst_SharedPlaybackManager::streamsWithoutRecord()
{
    AssetLibraryRoomFixture fixture;
    QVERIFY(fixture.ready && fixture.PublishFile(LocalFile));
    const auto manager = fixture.join.room->GetServices().GetSharedPlaybackManager();
    // Takes away the manager's record while the file stays published. The second removal finds
    // nothing and says so.
    QVERIFY(manager->RemovePlaybackStream(LocalFile));
    QVERIFY(!manager->RemovePlaybackStream(LocalFile));
    Corvanta::Testing::TakeSentDataChannelMessages();

    // A published file without record still answers from its capture, and takes its volume.
    manager->SetVolume(LocalFile, 0.3);
    manager->Pause(LocalFile);
    QCOMPARE(Corvanta::GetCaptureVolume(*LocalStreamCapture(Corvanta::VideoRoom::Instance(), LocalFile)), 0.3f);
    // Pausing needs the record, so the file plays on, while the volume has reached the capture.
    QVERIFY(!LocalFilePlayback(Corvanta::VideoRoom::Instance(), LocalFile)->IsPaused());
    const auto info = manager->GetPlaybackInfo(LocalFile);
    QVERIFY(info && info->duration == 60000);
    QCOMPARE(info->privileges, Corvanta::PlaybackControlPrivileges::AllParticipants);
    // The volume comes from the capture as a float, so the expected value is 0.3f widened to
    // double, not 0.3.
    QCOMPARE(info->volume, double(0.3f));
    std::shared_ptr<Corvanta::VideoFrameBuffer> frame;
    // Starts as true, so the call has to report that the picture is there.
    bool loading = true;
    manager->GetPreviewFrame(LocalFile, 1000, frame, loading);
    QVERIFY(frame && !loading);

    // Another member's file has no preview, and a stream nobody registered has no state.
    manager->GetPreviewFrame(RemoteFile, 1000, frame, loading);
    // The same variable still held the local file's picture, so the call has to clear it and not
    // just leave it alone.
    QVERIFY(!frame && !loading);
    QVERIFY(!manager->GetPlaybackInfo(RemoteFile));
    // Lets anything the commands may have queued get out first, so that the silence checked below
    // means something.
    QCoreApplication::processEvents();
    std::vector<std::string> sent;
    QVERIFY(!Collect(sent, LocalFile) && !Collect(sent, RemoteFile));

    // Adding succeeds for a key that is not registered yet and for a kind of stream the manager
    // handles: a URL stream is taken, the same key a second time is not, and an NDI stream is
    // refused.
    QVERIFY(manager->AddPlaybackStream(RemoteFile, Corvanta::StreamType::URL, Corvanta::StreamDirection::Incoming));
    QVERIFY(!manager->AddPlaybackStream(RemoteFile, Corvanta::StreamType::URL, Corvanta::StreamDirection::Incoming));
    QVERIFY(!manager->AddPlaybackStream("ndi", Corvanta::StreamType::NDI, Corvanta::StreamDirection::Incoming));
}

void tst_SharedPlaybackManager::playbackErrorTexts_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "Stream start failed";
    QTest::newRow("1") << 1 << "Playback instruction failed";
    QTest::newRow("2") << 2 << "Stream finished abruptly";
    // Whatever lies outside 0 to 2 gets the general text. The two rows try the first value above
    // the range and the first below it.
    QTest::newRow("3") << 3 << "Ups something failed";
    QTest::newRow("-1") << -1 << "Ups something failed";
}

void tst_SharedPlaybackManager::playbackErrorTexts()
{
    QFETCH(int, kind);
    // PlaybackErrorMessage is a free function that needs neither a room nor a manager, so there is
    // no fixture here.
    QTEST(QString::fromStdString(PlaybackErrorMessage(kind)), "text");
}

QTEST_MAIN(tst_SharedPlaybackManager)
#include "tst_sharedplaybackmanager.moc"
