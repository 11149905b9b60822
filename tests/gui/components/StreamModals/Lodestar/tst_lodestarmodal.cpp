/*
 * Drives the Lodestar streaming dialog through a shown main window that has entered a live room.
 * Before a test runs, saved settings and the telemetry file are cleared and a new window and room
 * are made, so what a test finds on disk stems from its own actions. OpenDialog asks the room to
 * show the dialog and looks up its controller; OpenPreviewing also waits until the source's frame
 * rate has reached the settings. The tests then change settings through that controller and judge
 * the outcome by its getters, captured log lines, the room's preview registrations, tracked events
 * and the settings read back from disk.
 */
#include "ShownMainWindow.h"

#include "components/StreamModals/Lodestar/LodestarModalController.h"
#include "components/StreamModals/Lodestar/LodestarSettingsController.h"
#include "components/StreamModals/SourcePreview/SourcePreview.h"
#include "components/VideoFrame/VideoFrameController.h"
#include "room/LiveRoom.h"

#include "LogCapture.h"
#include "TelemetryEvents.h"

#include <Corvanta/Configuration.h>
#include <Corvanta/LodestarSettingsEntity.h>
#include <Corvanta/Testing.h>

#include <QPointer>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

using namespace ShownMainWindow;

class TestLodestarModal : public QObject {
    Q_OBJECT

private slots:
    // Qt Test finds these slots by name: initTestCase runs once, init and cleanup surround each
    // test function and each data row, and a slot ending in _data fills the table for its
    // namesake.
    void initTestCase();
    void init();
    void cleanup();
    void titleFollowsTheFlavour_data();
    void titleFollowsTheFlavour();
    void flavourListsItsSourcesAndEnablesStart();
    void previewShowsTheSourceAndItsFormat();
    void previewRestartsOnlyForSettingsThatShapeIt();
    void restartsKeepOneRegistration_data();
    void restartsKeepOneRegistration();
    void startPublishesAndIsRememberedForTheNextOpening();
    void startWithAVanishedSourceDoesNothing();
    void withoutRoomNothingOpens();

private:
    // Returns null when the window has no root item or the dialog did not appear, so callers check
    // the result before using it.
    LodestarModalController *OpenDialog(int specialization);
    // The dialog once the preview runs with the source's format applied.
    LodestarModalController *OpenPreviewing(int specialization);

    // Both are rebuilt for each test or data row; cleanup ends the room through the window before
    // letting either go.
    std::shared_ptr<MainWindow> window;
    std::shared_ptr<LiveRoom> room;
};

void TestLodestarModal::initTestCase()
{
    CorvantaApp::SelectGraphicsApi();
    // A skip in initTestCase skips the whole class, so a machine without Vulkan reports no
    // failures.
    if (!VulkanAvailable())
        QSKIP("No Vulkan device on this machine");
    Corvanta::Testing::SetLatencyMs(0);
    Corvanta::TelemetryService::Instance()->Init();
}

void TestLodestarModal::init()
{
    // Settings are remembered between openings, so a blank entity is written first; otherwise the
    // choices of one test would show up in the next one's dialog.
    Corvanta::Configuration::WriteToDisk(Corvanta::Configuration::LodestarSettingsEntity{}, {});
    // Tests count events in this file: one expects exactly one entry, another none. Entries left
    // by an earlier test would break both.
    QFile::remove(QString::fromStdString(Corvanta::TelemetryService::Instance()->GetEventsFilePath()));
    window = MakeReady();
    QVERIFY(window);
    room = EnterRoom(*window);
}

void TestLodestarModal::cleanup()
{
    // The window is null here if init stopped at its QVERIFY. The live room is ended while the
    // window still exists, and the room reference is dropped before the window closes.
    if (window)
        window->TerminateLiveRoom();
    room.reset();
    if (window)
        window->close();
    window.reset();
}

LodestarModalController *TestLodestarModal::OpenDialog(int specialization)
{
    room->GetDialogs().ShowLodestarStreamModal(specialization);
    QQuickItem *root = Root(*window);
    // The lookup follows the show call without waiting, so it relies on the dialog being created
    // before that call returns. findChild searches the whole object tree by object name.
    return root ? root->findChild<LodestarModalController *>("lodestarModalController") : nullptr;
}

LodestarModalController *TestLodestarModal::OpenPreviewing(int specialization)
{
    auto *dialog = OpenDialog(specialization);
    if (!dialog || !dialog->GetSettingsController())
        return nullptr;
    auto *settings = dialog->GetSettingsController();
    // The demo's program output runs at 23.976 frames per second.
    if (!QTest::qWaitFor([&] { return settings->GetFrameRateSelected() > 23.9; }, 10000))
        return nullptr;
    return settings->GetSourcePreview() && !settings->GetSourcePreview()->GetCaptureId().empty() ? dialog : nullptr;
}

void TestLodestarModal::titleFollowsTheFlavour_data()
{
    QTest::addColumn<int>("specialization");
    QTest::addColumn<QString>("title");
    QTest::newRow("generic") << 0 << "Stream Lodestar";
    QTest::newRow("Avid") << 1 << "Stream Avid Media Composer (Lodestar)";
    QTest::newRow("Premiere Pro") << 2 << "Stream Premiere Pro (Lodestar)";
    // An unlisted number falls back to the generic title, yet the controller must still report the
    // 7 it was given.
    QTest::newRow("unknown") << 7 << "Stream Lodestar";
}

void TestLodestarModal::titleFollowsTheFlavour()
{
    QFETCH(int, specialization);
    QFETCH(QString, title);
    auto *dialog = OpenDialog(specialization);
    QVERIFY(dialog);
    QCOMPARE(dialog->GetSpecialization(), specialization);
    auto *frame = dialog->findChild<QObject *>("lodestarStreamModal");
    QVERIFY(frame);
    QCOMPARE(frame->property("title").toString(), title);
}

void TestLodestarModal::flavourListsItsSourcesAndEnablesStart()
{
    auto *dialog = OpenDialog(2);
    QVERIFY(dialog);
    auto *settings = dialog->GetSettingsController();
    QVERIFY(settings);
    QCOMPARE(settings->GetSpecialization(), 2);
    // The spy is attached after the dialog opened and must still record a signal, so Start has to
    // be disabled at first and become enabled only once sources arrive.
    QSignalSpy enabled(dialog, &LodestarModalController::StartStreamEnabledChanged);
    QTRY_VERIFY(dialog->IsStartStreamEnabled());
    QVERIFY(enabled.count() > 0);
    QCOMPARE(settings->GetSources().size(), 1);
    QCOMPARE(settings->GetSourceIdSelected(), QString("ls-premiere-program"));
    // Premiere Pro picks its own range.
    QVERIFY(!settings->CanSelectVideoRange());
}

// The dialog's one preview is the standard one: its picture runs and its observer fills the detected
// format, which the settings follow.
void TestLodestarModal::previewShowsTheSourceAndItsFormat()
{
    auto *dialog = OpenPreviewing(0);
    QVERIFY(dialog);
    SourcePreview *preview = dialog->GetSettingsController()->GetSourcePreview();
    // A second frame controller would mean the dialog carries its own preview beside the standard
    // one.
    QCOMPARE(dialog->findChildren<VideoFrameController *>().size(), 1);
    QTRY_VERIFY(preview->IsVideoEnabled());
    QTRY_COMPARE(preview->GetResolutionName(), QStringLiteral("1920 \u00d7 1080"));
    // Not waited for: the rate and pixel format must be there as soon as the resolution is. 23.976
    // is shown rounded to two decimals.
    QCOMPARE(preview->GetFrameRateName(), QStringLiteral("23.98 fps"));
    QVERIFY(preview->GetPixelFormatName() != QStringLiteral("\u2013"));
    QVERIFY(preview->GetMetadata().GetLodestar() && preview->GetMetadata().GetLodestar()->hasVideo);
}

void TestLodestarModal::previewRestartsOnlyForSettingsThatShapeIt()
{
    // Capturing has to begin before the dialog opens, or the first start line would be missed.
    LogCapture log;
    auto *dialog = OpenPreviewing(0);
    QVERIFY(dialog);
    QVERIFY(log.Mentions("Starting preview: ls-program (not optimizing transport)"));
    QVERIFY(log.Mentions("video 1080p 0.000000fps"));
    auto *settings = dialog->GetSettingsController();

    // Counting from a baseline leaves out reloads during opening. Frame rate, frame sync and
    // quality add none; bit rate adds one and transport optimisation a second. No wait is used, so
    // a reload must be logged before the setter returns.
    const int before = log.Count(4, "Reloading source preview");
    settings->SetFrameRateSelected(30);
    settings->SetEnableFrameSync(true);
    settings->SetEnhanceQuality(true);
    QCOMPARE(log.Count(4, "Reloading source preview"), before);
    settings->SetBitRate(12000);
    QCOMPARE(log.Count(4, "Reloading source preview"), before + 1);
    settings->SetOptimizeTransport(true);
    QCOMPARE(log.Count(4, "Reloading source preview"), before + 2);
    QVERIFY(log.Mentions("Starting preview: ls-program (optimizing transport) 12000kbps"));
}

void TestLodestarModal::restartsKeepOneRegistration_data()
{
    QTest::addColumn<int>("restarts");
    QTest::newRow("first start only") << 0;
    QTest::newRow("four restarts") << 4;
}

void TestLodestarModal::restartsKeepOneRegistration()
{
    QFETCH(int, restarts);
    auto *dialog = OpenPreviewing(0);
    QVERIFY(dialog);
    auto *settings = dialog->GetSettingsController();
    SourcePreview *preview = settings->GetSourcePreview();
    // The room answers for a previewed device; a Lodestar preview names none, so the test gives it one.
    constexpr int device = 42;
    preview->SetDeviceId(device);
    for (int restart = 0; restart < restarts; ++restart) {
        const std::string before = preview->GetCaptureId();
        // Each pass needs a value different from the last to cause a restart: 12000, 12250, 12500,
        // 12750 over four passes. A changed capture ID proves that the restart happened.
        settings->SetBitRate(12000 + 250 * restart);
        QVERIFY(preview->GetCaptureId() != before);
    }
    QVERIFY(room->GetPreviews().IsPreviewingDevice(device));
    // Closing takes the one registration left away at once, before the dialog's item goes.
    dialog->closeModal();
    QVERIFY(!room->GetPreviews().IsPreviewingDevice(device));
}

void TestLodestarModal::startPublishesAndIsRememberedForTheNextOpening()
{
    auto *dialog = OpenPreviewing(0);
    QVERIFY(dialog);
    auto *settings = dialog->GetSettingsController();
    settings->SetResolutionSelected(720);
    settings->SetBitRate(8000);
    settings->SetEnableFrameSync(true);
    settings->SetAudioChannelLayoutSelected(0);
    QPointer<LodestarModalController> closing = dialog;
    // The dialog closes first and starts the stream afterwards, so closing must not destroy the
    // controller at once.
    dialog->closeModal();
    dialog->execute();
    // QPointer turns null when the controller is destroyed. Waiting for that also keeps the second
    // OpenDialog from finding the old controller under the same object name.
    QTRY_VERIFY(closing.isNull());

    const auto events = TrackedEvents("content_stream_start");
    QCOMPARE(events.size(), 1);
    const QJsonObject event = events.first();
    QCOMPARE(event["room_id"].toString(), QString("room-1"));
    QCOMPARE(event["stream_type"].toString(), QString("Lodestar"));
    QCOMPARE(event["min_bitrate"].toInt(), 1000000);
    // Settings hold kilobits per second and the event bits per second, so 8000 becomes 8000000.
    QCOMPARE(event["max_bitrate"].toInt(), 8000000);
    QCOMPARE(event["video_source_name"].toString(), QString("Timeline 1 - Program"));
    QCOMPARE(event["resolution"].toString(), QString("720p"));
    QCOMPARE(event["lodestar_frame_sync"].toBool(), true);
    // Layout 0: no sound is sent, so none is reported.
    QVERIFY(!event.contains("audio_source_name"));

    auto *again = OpenDialog(0);
    QVERIFY(again && again->GetSettingsController());
    QTRY_VERIFY(again->IsStartStreamEnabled());
    QCOMPARE(again->GetSettingsController()->GetSourceIdSelected(), QString("ls-program"));
    QCOMPARE(again->GetSettingsController()->GetResolutionSelected(), 720);
    QVERIFY(again->GetSettingsController()->GetEnableFrameSync());
}

void TestLodestarModal::startWithAVanishedSourceDoesNothing()
{
    auto *dialog = OpenDialog(0);
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->IsStartStreamEnabled());
    dialog->GetSettingsController()->SetSourceIdSelected("ls-gone");
    dialog->closeModal();
    dialog->execute();
    // An unlisted source must stop the start before it publishes or saves; the stored source ID
    // therefore stays as blank as init wrote it.
    QVERIFY(TrackedEvents("content_stream_start").isEmpty());
    const auto saved = Corvanta::Configuration::ReadFromDisk<Corvanta::Configuration::LodestarSettingsEntity>({});
    QVERIFY(!saved || saved->sourceId.isEmpty());
}

void TestLodestarModal::withoutRoomNothingOpens()
{
    // The window from init is in a room at the same moment, so the refusal has to depend on the
    // window passed in. Cleanup does not know this second window, hence the explicit close.
    auto other = MakeReady();
    QVERIFY(other);
    QVERIFY(!LodestarModalController::Open(other, Root(*other), 0));
    QVERIFY(!LodestarModalController::Open(other, nullptr, 0));
    other->close();
}

// The test class with Q_OBJECT is declared in a .cpp file, so its moc output must be included
// below for the program to link.
QTEST_MAIN(TestLodestarModal)
#include "tst_lodestarmodal.moc"
