/*
 * Drives the DeckLink input and output dialogs inside a real main window that has joined a demo
 * room with one card or none. A test calls JoinRoom, opens a dialog through the room, waits for
 * the device data to arrive, and then checks the device manager, the published streams and the
 * recorded telemetry events. The window and room members are shared by the helpers and released by
 * cleanup. The Corvanta singletons outlive a test, so JoinRoom first puts their state back.
 */
#include "ShownMainWindow.h"
#include "TelemetryEvents.h"
#include "components/StreamModals/DeckLink/DeckLinkSettingsController.h"
#include "components/StreamModals/DeckLink/DeckLinkModalController.h"
#include "components/StreamModals/DeckLinkOutput/DeckLinkOutputModalController.h"
#include "components/StreamModals/DeckLinkOutput/DeckLinkOutputSettingsController.h"
#include "components/StreamModals/SourcePreview/SourcePreview.h"
#include "room/LiveRoom.h"
#include "room/StreamItem.h"

#include <Corvanta/Backend/AccountService.h>
#include <Corvanta/Backend/CredentialStore.h>
#include <Corvanta/Configuration.h>
#include <Corvanta/DeckLinkDevice.h>
#include <Corvanta/DeckLinkManager.h>
#include <Corvanta/DeckLinkOutputDevice.h>
#include <Corvanta/DeckLinkSettingsEntity.h>
#include <Corvanta/OutgoingStreamManager.h>
#include <Corvanta/StreamIdentifier.h>
#include <Corvanta/TelemetryService.h>
#include <Corvanta/TestPatternSource.h>
#include <Corvanta/Testing.h>
#include <Corvanta/VideoRoom.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace ShownMainWindow;
using Corvanta::StreamType;

namespace {

// Goes into the demo data and is later used to look the card up in the device manager; the name
// below must come back unchanged in the telemetry events.
constexpr int CardId = 7;
constexpr auto CardName = "DeckLink Duo 2 (1)";

// The live room's demo data with one card that captures and plays out, or none.
std::string RoomData(bool withCard)
{
    QFile file(QStringLiteral(CORVANTA_SOURCE_DIR "/tests/gui/room/data/liveroom.json"));
    file.open(QIODevice::ReadOnly);
    QJsonObject data = QJsonDocument::fromJson(file.readAll()).object();
    // Assigning the key replaces a whole deckLink entry, so the card built here is the only device
    // listed.
    if (withCard)
        data["deckLink"] = QJsonObject{{"devices", QJsonArray{QJsonObject{{"id", CardId}, {"name", CardName}}}}};
    return QJsonDocument(data).toJson().toStdString();
}

// The visible items under the scrolled form that reach past its right edge, by object name or type.
QStringList PastTheRightEdge(QQuickItem *frame, QQuickItem *item)
{
    QStringList overflowing;
    for (QQuickItem *child : item->childItems()) {
        // An invisible or zero-width item is skipped together with its children, so content that
        // can only be seen through them is not measured.
        if (!child->isVisible() || child->width() <= 0)
            continue;
        // Mapping to the frame adds up the offsets of the parents in between, so a deeply nested
        // item is judged by where it really appears.
        const QRectF shown = child->mapRectToItem(frame, QRectF(0, 0, child->width(), child->height()));
        // Half a pixel is allowed for fractional layout: in a frame 400 wide, a right edge at
        // 400.4 passes and one at 400.6 is reported.
        if (shown.right() > frame->width() + 0.5)
            overflowing << (child->objectName().isEmpty() ? QString::fromLatin1(child->metaObject()->className())
                                                          : child->objectName())
                                   + QStringLiteral(" to ") + QString::number(shown.right());
        // The frame stays the same at every depth. A reported parent is still descended into, so
        // parent and child can both be listed.
        overflowing << PastTheRightEdge(frame, child);
    }
    return overflowing;
}

std::vector<std::string> Published(StreamType type)
{
    return Corvanta::VideoRoom::Instance()->GetOutgoingStreamManager()->GetStreamIdsOfType(type);
}

} // namespace

class TestDeckLinkModal : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void withoutACardStartStaysOff();
    void aCardIsPreviewedAndPublished();
    void onlySettingsThatChangeThePictureRestartThePreview_data();
    void onlySettingsThatChangeThePictureRestartThePreview();
    void restartsKeepOneRegistration_data();
    void restartsKeepOneRegistration();
    void outputStartsOnTheStreamAndIsRecorded();
    void outputOfAStreamThatLeftDoesNothing();

private:
    bool JoinRoom(bool withCard);
    DeckLinkModalController *OpenInput();
    DeckLinkOutputModalController *OpenOutput(const std::string &streamId);
    std::shared_ptr<StreamItem> AddRemoteStream();

    // Made by JoinRoom for one test or one table row. Both are empty if joining was not reached or
    // failed early.
    std::shared_ptr<MainWindow> window;
    std::shared_ptr<LiveRoom> room;
};

void TestDeckLinkModal::initTestCase()
{
    CorvantaApp::SelectGraphicsApi();
    // Skipping in initTestCase skips the test functions of the whole class, so none of them has to
    // check for a device itself.
    if (!VulkanAvailable())
        QSKIP("No Vulkan device on this machine");
    Corvanta::Testing::SetLatencyMs(0);
    Corvanta::TelemetryService::Instance()->Init();
}

// Runs after each test function and table row, also after a failure, so it cannot assume that a
// window exists. The live room is ended while the window is still there, then the test's own
// reference to the room goes, and the window is closed and released last.
void TestDeckLinkModal::cleanup()
{
    if (window)
        window->TerminateLiveRoom();
    room.reset();
    if (window)
        window->close();
    window.reset();
}

// Returns false when the window, the start, the local stream or entering the room fails; callers
// wrap it in QVERIFY to stop there.
bool TestDeckLinkModal::JoinRoom(bool withCard)
{
    Corvanta::Testing::LoadDemoDataJson(RoomData(withCard));
    // Has to follow the loading of the demo data, so that the scan meets this test's device list
    // and not the one from the test before.
    Corvanta::DeckLinkManager::Instance()->Rescan();
    // A card an earlier test published from is free again in a new session.
    if (const auto card = Corvanta::DeckLinkManager::Instance()->GetDeviceFromId(CardId))
        card->SetInputStatus(Corvanta::DeckLinkInputDeviceStatus::Idle);
    // Writes default settings over those an earlier test saved. Otherwise the bit rate of 8000
    // stored by the publishing test would be preselected in later ones.
    Corvanta::Configuration::WriteToDisk(Corvanta::Configuration::DeckLinkSettingsEntity{}, {});
    Corvanta::Backend::AccountService::Instance()->SetAccountInfo(
        Corvanta::Backend::AccountInfoEntity{"me", "me@example.com", "Me Myself"});
    Corvanta::Backend::CredentialStore::Store({"token-1", "refresh", "id", 0});
    // The tests expect exactly one event or none, which holds only if nothing recorded by an
    // earlier test remains.
    QFile::remove(QString::fromStdString(Corvanta::TelemetryService::Instance()->GetEventsFilePath()));
    window = MakeReady();
    if (!window)
        return false;
    room = window->CreateRoom();
    auto start = room->GetStarts().StartInteractive("live-hash", {RoomKind::Service, RoomMode::Conference, 0, 25});
    // qWaitFor keeps the event loop running while the start proceeds. A canceled future can count
    // as finished too, so cancellation is asked for separately.
    if (!QTest::qWaitFor([&] { return start.isFinished(); }) || start.isCanceled())
        return false;
    room->Connect();
    // The local stream appears some time after Connect(). The live room is entered only once it is
    // there; on a timeout EnterLiveRoom() is not called.
    return QTest::qWaitFor([&] { return room->GetLocalStream() != nullptr; }) && room->EnterLiveRoom();
}

DeckLinkModalController *TestDeckLinkModal::OpenInput()
{
    room->GetDialogs().ShowDeckLinkStreamModal();
    // The empty name makes the search go by type alone, through the whole object tree. It gives
    // null if no dialog was created, so callers check the result. They do not own it; a test that
    // waits for the dialog to go holds it in a QPointer.
    return Root(*window)->findChild<DeckLinkModalController *>(QString(), Qt::FindChildrenRecursively);
}

DeckLinkOutputModalController *TestDeckLinkModal::OpenOutput(const std::string &streamId)
{
    // The id is passed on unchecked, which lets the last test open the dialog for a stream the
    // room does not have.
    room->GetDialogs().ShowDeckLinkOutputModal(streamId);
    return Root(*window)->findChild<DeckLinkOutputModalController *>(QString(), Qt::FindChildrenRecursively);
}

std::shared_ptr<StreamItem> TestDeckLinkModal::AddRemoteStream()
{
    const std::string id = Corvanta::StreamIdentifier(StreamType::Participant, "them", "camera").ToString(true);
    room->AddStream(std::make_shared<StreamItem>(room, id, StreamType::Participant, Corvanta::StreamDirection::Incoming,
                                                 "Them", true, nullptr));
    // The lookup is repeated until the room lists the stream; the tests then work with the object
    // the room returns.
    if (!QTest::qWaitFor([&] { return room->GetStream(id) != nullptr; }))
        return nullptr;
    const auto stream = room->GetStream(id);
    // These values return in the output test: 1920 by 1080 at 30 frames per second leads to the
    // 1080p30 mode, and YUV444P8 is reported as the source format "8-bit 4:4:4".
    Corvanta::TestPatternSettings pattern;
    pattern.width = 1920;
    pattern.height = 1080;
    pattern.pixelFormat = Corvanta::PixelFormat::YUV444P8;
    stream->SetSourceFrameRate(30.0f);
    stream->HandleVideoFrame(Corvanta::TestPatternSource(pattern).MakeFrame(1));
    // Waits until the stream has taken its size from the frame, because the output dialog chooses
    // its mode to fit the stream. Null tells the caller that this did not happen in time.
    return QTest::qWaitFor([&] { return stream->GetSourceWidth() == 1920; }) ? stream : nullptr;
}

void TestDeckLinkModal::withoutACardStartStaysOff()
{
    QVERIFY(JoinRoom(false));
    QPointer<DeckLinkModalController> dialog = OpenInput();
    QVERIFY(dialog);
    QSignalSpy ready(dialog->GetSettings(), &DeckLinkSettingsController::DevicesReady);
    // Start being off proves something only after the device list has arrived. The spy sees only
    // signals emitted after it is made, so the list must not be delivered while the dialog is
    // still opening.
    QVERIFY(ready.wait(5000));
    QVERIFY(!dialog->IsStartStreamEnabled());
    QVERIFY(dialog->GetSourcePreview()->GetCaptureId().empty());
    dialog->closeModal();
    // The QPointer turns null when the dialog is destroyed, which happens later from the event
    // loop.
    QTRY_VERIFY(!dialog);
}

void TestDeckLinkModal::aCardIsPreviewedAndPublished()
{
    QVERIFY(JoinRoom(true));
    QPointer<DeckLinkModalController> dialog = OpenInput();
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->IsStartStreamEnabled());
    auto *settings = dialog->GetSettings();
    QCOMPARE(settings->GetDeviceIDSelected(), CardId);
    // The preview captures the card under the preview's own id, and pictures reach it.
    QTRY_VERIFY(!dialog->GetSourcePreview()->GetCaptureId().empty());
    // Kept as a copy, because the id is needed again after the dialog has closed its preview.
    const std::string captureId = dialog->GetSourcePreview()->GetCaptureId();
    QVERIFY(Corvanta::DeckLinkManager::Instance()->IsInputPreviewRunning(captureId));
    // The card reports its signal: the preview shows it and names its format.
    auto *preview = dialog->GetSourcePreview();
    QTRY_VERIFY(preview->HasVideo() && preview->IsVideoEnabled());
    QCOMPARE(preview->GetResolutionName(), QStringLiteral("1920 × 1080"));
    QCOMPARE(preview->GetPixelFormatName(), QStringLiteral("8-bit 4:2:2"));
    // The form fits its column beside the preview.
    auto *form = qobject_cast<QQuickItem *>(dialog->findChild<QObject *>("deckLinkSettingsFlickable"));
    QVERIFY(form);
    // The form has no width until it has been laid out; measuring earlier would compare the items
    // with an empty frame.
    QTRY_VERIFY(form->width() > 0);
    const QStringList overflowing = PastTheRightEdge(form, form);
    QVERIFY2(overflowing.isEmpty(), qPrintable(overflowing.join(QStringLiteral(", "))));
    // The form counts in thousands of bits per second: 8000 here becomes a max_bitrate of 8000000
    // in the event, while the saved settings keep 8000.
    settings->SetBitRate(8000);

    // START: closing first, then the start within the same turn.
    dialog->closeModal();
    // The dialog object is still alive here because its destruction waits for the event loop.
    // Anything that spins the loop between these two calls could destroy it first.
    dialog->execute();
    // Checked without waiting: the preview must have let go of the card by the time the start call
    // returns.
    QVERIFY(!Corvanta::DeckLinkManager::Instance()->IsInputPreviewRunning(captureId));
    // Publishing completes later, so this one waits; the event is read only after the stream id
    // exists.
    QTRY_COMPARE(Published(StreamType::DeckLink).size(), size_t(1));
    const auto events = TrackedEvents("content_stream_start");
    QCOMPARE(events.size(), 1);
    QCOMPARE(events[0]["stream_id"].toString(), QString::fromStdString(Published(StreamType::DeckLink).front()));
    QCOMPARE(events[0]["stream_type"].toString(), QStringLiteral("DeckLink"));
    QCOMPARE(events[0]["video_source_name"].toString(), QString::fromLatin1(CardName));
    QCOMPARE(events[0]["min_bitrate"].toInt(), 1000000);
    QCOMPARE(events[0]["max_bitrate"].toInt(), 8000000);
    // The settings of the start come back at the next opening.
    const auto remembered = Corvanta::Configuration::ReadDeckLinkSettingsFromDisk({});
    QVERIFY(remembered);
    QCOMPARE(remembered->deviceId, CardId);
    QCOMPARE(remembered->bitRate, 8000);
    QTRY_VERIFY(!dialog);
}

void TestDeckLinkModal::onlySettingsThatChangeThePictureRestartThePreview_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("restarts");

    // A value in a row that expects a restart has to differ from the one the dialog opens with,
    // since otherwise nothing changes and the capture id stays the same.
    QTest::newRow("connection") << QByteArray("connectionTypeSelected") << QVariant(2) << true;
    QTest::newRow("display mode") << QByteArray("displayModeSelected") << QVariant(7) << true;
    QTest::newRow("pixel format") << QByteArray("pixelFormatSelected") << QVariant(5) << true;
    QTest::newRow("range") << QByteArray("videoRangeSelected") << QVariant(2) << true;
    QTest::newRow("approximate gamma") << QByteArray("allowApproximateGamma") << QVariant(false) << true;
    QTest::newRow("scaling") << QByteArray("enableThreadloomScaling") << QVariant(false) << true;
    QTest::newRow("audio layout") << QByteArray("audioChannelLayoutSelected") << QVariant(6) << true;
    // This row and the next expect the running capture to be left alone, with the same id before
    // and after.
    QTest::newRow("quality enhancement") << QByteArray("enhanceQuality") << QVariant(true) << false;
    QTest::newRow("bit rate") << QByteArray("bitRate") << QVariant(9000) << false;
}

void TestDeckLinkModal::onlySettingsThatChangeThePictureRestartThePreview()
{
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);
    QFETCH(bool, restarts);
    QVERIFY(JoinRoom(true));
    DeckLinkModalController *dialog = OpenInput();
    QVERIFY(dialog);
    QTRY_VERIFY(!dialog->GetSourcePreview()->GetCaptureId().empty());
    const std::string before = dialog->GetSourcePreview()->GetCaptureId();
    // setProperty() returns false for a name that is not a declared property, so a misspelled row
    // fails here instead of passing as "no restart".
    QVERIFY(dialog->GetSettings()->setProperty(property, value));
    // Each start registers the preview again, so a restart shows as a new capture id.
    QCOMPARE(dialog->GetSourcePreview()->GetCaptureId() != before, restarts);
    QVERIFY(Corvanta::DeckLinkManager::Instance()->IsInputPreviewRunning(dialog->GetSourcePreview()->GetCaptureId()));
    // The old capture must have stopped exactly when a restart was expected. Nothing waits between
    // the change and these checks, so the restart has to happen within the property change itself.
    QCOMPARE(Corvanta::DeckLinkManager::Instance()->IsInputPreviewRunning(before), !restarts);
}

void TestDeckLinkModal::restartsKeepOneRegistration_data()
{
    QTest::addColumn<int>("restarts");
    // Zero restarts is the base case: it shows that the check after closing holds for a single
    // start too.
    QTest::newRow("first start only") << 0;
    QTest::newRow("four restarts") << 4;
}

void TestDeckLinkModal::restartsKeepOneRegistration()
{
    QFETCH(int, restarts);
    QVERIFY(JoinRoom(true));
    DeckLinkModalController *dialog = OpenInput();
    QVERIFY(dialog);
    QTRY_VERIFY(!dialog->GetSourcePreview()->GetCaptureId().empty());
    for (int restart = 0; restart < restarts; ++restart) {
        const std::string before = dialog->GetSourcePreview()->GetCaptureId();
        // Alternates 5, 1, 5, 1 over four rounds, so that each round really changes the format and
        // causes a restart.
        QVERIFY(dialog->GetSettings()->setProperty("pixelFormatSelected", restart % 2 ? 1 : 5));
        QVERIFY(dialog->GetSourcePreview()->GetCaptureId() != before);
    }
    // Must be true before closing, or the opposite check afterwards would prove nothing. A restart
    // that added a registration without removing the previous one would leave some behind after
    // the close.
    QVERIFY(room->GetPreviews().IsPreviewingDevice(CardId));
    // Closing takes the one registration left away at once, before the dialog's item goes.
    dialog->closeModal();
    QVERIFY(!room->GetPreviews().IsPreviewingDevice(CardId));
}

void TestDeckLinkModal::outputStartsOnTheStreamAndIsRecorded()
{
    QVERIFY(JoinRoom(true));
    const auto stream = AddRemoteStream();
    QVERIFY(stream);
    QPointer<DeckLinkOutputModalController> dialog = OpenOutput(stream->GetId().toStdString());
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->IsStartStreamEnabled());
    // 1080p30 fits the stream.
    QCOMPARE(dialog->GetSettings()->GetDisplayModeSelected(), 9);
    dialog->closeModal();
    // As with the input dialog, the start follows the close while the object still exists. Here
    // the output is expected to be active as soon as the call returns, so the next check does not
    // wait.
    dialog->execute();
    QVERIFY(stream->IsDeckLinkOutputActive());
    QCOMPARE(stream->GetDeckLinkOutput().GetDevice()->GetDisplayMode(), Corvanta::DeckLinkDisplayMode::HD1080p30);
    const auto events = TrackedEvents("aux_stream_output_start");
    QCOMPARE(events.size(), 1);
    const QJsonObject &event = events[0];
    QCOMPARE(event["room_id"].toString(), QString::fromStdString(room->GetRoomId()));
    QCOMPARE(event["stream_id"].toString(), stream->GetId());
    QCOMPARE(event["destination_name"].toString(), QString::fromLatin1(CardName));
    QCOMPARE(event["output_pixel_format"].toString(), QStringLiteral("BGRA"));
    QCOMPARE(event["source_pixel_format"].toString(), QStringLiteral("8-bit 4:4:4"));
    QCOMPARE(event["output_width"].toInt(), 1920);
    QCOMPARE(event["output_height"].toInt(), 1080);
    QCOMPARE(event["output_frame_rate"].toDouble(), 30.0);
    QCOMPARE(event["decklink_display_mode"].toString(), QStringLiteral("1080p 30 fps"));
    QVERIFY(event["includes_video"].toBool() && event["includes_audio"].toBool());
    QTRY_VERIFY(!dialog);
    // The card belongs to a manager that outlives this test, and JoinRoom resets only its input
    // status. Without this stop the output could still be running when the next test expects it to
    // be idle.
    stream->GetDeckLinkOutput().Stop();
}

void TestDeckLinkModal::outputOfAStreamThatLeftDoesNothing()
{
    QVERIFY(JoinRoom(true));
    DeckLinkOutputModalController *dialog = OpenOutput("stream-that-left");
    QVERIFY(dialog);
    // Start depends on the card and not on the stream, so it comes on here as well. Waiting for it
    // ensures that a card is ready and that the missing stream is the reason why nothing starts.
    QTRY_VERIFY(dialog->IsStartStreamEnabled());
    dialog->execute();
    QVERIFY(TrackedEvents("aux_stream_output_start").isEmpty());
    // Together with the check above: neither a recorded event nor a busy card may result. The
    // dialog is left open and goes with the window in cleanup.
    QVERIFY(!Corvanta::DeckLinkManager::Instance()->GetDeviceFromId(CardId)->IsOutputActive());
}

// The class with Q_OBJECT is defined in this source file, so the generated moc code is included
// after it; without that include its slots would not link.
QTEST_MAIN(TestDeckLinkModal)
#include "tst_decklinkmodal.moc"
