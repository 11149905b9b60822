/*
 * Checks, without a window, how the controller's microphone, camera and speaker state follows the
 * room and stream it is given. The tests create their own controller and, where needed, a LiveRoom
 * on the shared VideoRoom instance with a capture behind its stream. They connect these through
 * SetRoom, SetMainDeviceStream or the room's core delegate, then read the controller's answers,
 * its signals and the effect on the capture. Noise suppression is checked through stored
 * configuration instead, which outlives a controller.
 */
#include "room/LiveRoom.h"
#include "room/MainDeviceStateController.h"
#include "room/StreamItem.h"

#include <Corvanta/VideoRoom.h>

#include "SettingsKeys.h"

#include "Corvanta/Configuration.h"
#include "Corvanta/StreamCapture.h"

#include <QSignalSpy>
#include <QTest>

class tst_MainDeviceStateController : public QObject {
    Q_OBJECT

private slots:
    void withoutStreamEverythingIsNone();
    void followsTheLocalStream();
    void sameStreamTwiceIsQuiet();
    void noiseSuppressionSetting_data();
    void noiseSuppressionSetting();
    void backgroundBlurReachesTheCamera();
    void viewOnlyFollowsRoomMode();
};

void tst_MainDeviceStateController::withoutStreamEverythingIsNone()
{
    MainDeviceStateController controller;
    QVERIFY(controller.IsMicNone() && controller.IsCamNone() && controller.IsSpeakerNone());
    // Without a stream the setters may be called but change nothing: the devices stay absent and
    // therefore disabled.
    controller.SetMicEnabled(true);
    controller.SetCamEnabled(true);
    QVERIFY(!controller.IsMicEnabled() && !controller.IsCamEnabled() && !controller.IsSpeakerEnabled());
    QVERIFY(!controller.IsViewOnlyMode());
}

void tst_MainDeviceStateController::followsTheLocalStream()
{
    const auto room = std::make_shared<LiveRoom>(Corvanta::VideoRoom::Instance());
    // This capture offers a camera but no microphone, which is what the checks below read back
    // through the controller.
    const auto capture = std::make_shared<Corvanta::StreamCapture>(0, true, false);
    const auto stream = std::make_shared<StreamItem>(room, "0:me:camera", Corvanta::StreamType::Participant,
                                                     Corvanta::StreamDirection::Outgoing, "Me", true, capture);
    MainDeviceStateController controller;
    controller.SetRoom(room);
    // The spies are created after SetRoom, so they count only what setting the stream and
    // switching the camera cause.
    QSignalSpy mic(&controller, &MainDeviceStateController::IsMicNoneChanged);
    QSignalSpy cam(&controller, &MainDeviceStateController::IsCamEnabledChanged);
    controller.SetMainDeviceStream(stream);
    // The microphone is absent both before and after, so the signal marks the new stream and not a
    // changed answer.
    QCOMPARE(mic.count(), 1);
    QVERIFY(controller.IsMicNone());
    QVERIFY(!controller.IsCamNone());
    QVERIFY(controller.IsCamEnabled());
    controller.SetCamEnabled(false);
    // One signal came with the stream and the second comes from switching the camera off.
    QTRY_COMPARE(cam.count(), 2);
    QVERIFY(!controller.IsCamEnabled());
    QVERIFY(!capture->IsVideoCaptureEnabled(false));
}

void tst_MainDeviceStateController::sameStreamTwiceIsQuiet()
{
    const auto room = std::make_shared<LiveRoom>(Corvanta::VideoRoom::Instance());
    const auto stream = std::make_shared<StreamItem>(room, "0:me:camera", Corvanta::StreamType::Participant,
                                                     Corvanta::StreamDirection::Outgoing, "Me", true,
                                                     std::make_shared<Corvanta::StreamCapture>(0));
    MainDeviceStateController controller;
    controller.SetMainDeviceStream(stream);
    // Created after the first assignment, so its count covers the repeated one alone, which must
    // not notify again.
    QSignalSpy speaker(&controller, &MainDeviceStateController::IsSpeakerNoneChanged);
    controller.SetMainDeviceStream(stream);
    QCOMPARE(speaker.count(), 0);
}

void tst_MainDeviceStateController::noiseSuppressionSetting_data()
{
    QTest::addColumn<int>("lastLevel");
    QTest::addColumn<bool>("enable");
    QTest::addColumn<int>("stored");
    // Switching off stores -1 and not the last level, here 2.
    QTest::newRow("off") << 2 << false << -1;
    QTest::newRow("on restores last level") << 3 << true << 3;
    // -100 is this test's own mark for "no last level stored"; switching on then falls back to
    // level 1.
    QTest::newRow("on without last level") << -100 << true << 1;
}

void tst_MainDeviceStateController::noiseSuppressionSetting()
{
    QFETCH(int, lastLevel);
    QFETCH(bool, enable);
    QFETCH(int, stored);
    // The configuration outlives a row: without this the last row would find the 3 stored by the
    // row before it and not the fallback.
    Corvanta::Configuration::RemoveProperty(Corvanta::Settings::MicLastNoiseSuppressionLevel);
    if (lastLevel != -100)
        Corvanta::Configuration::SetPropertyInt(Corvanta::Settings::MicLastNoiseSuppressionLevel, lastLevel);
    MainDeviceStateController controller;
    QSignalSpy changed(&controller, &MainDeviceStateController::NoiseSuppressionEnabledChanged);
    controller.SetNoiseSuppressionEnabled(enable);
    // The default of 0 differs from the expected values -1, 3 and 1, so a missing entry cannot
    // pass for a stored one.
    QCOMPARE(Corvanta::Configuration::GetPropertyInt(Corvanta::Settings::DeviceMicNoiseSuppression, 0), stored);
    QCOMPARE(controller.IsNoiseSuppressionEnabled(), enable);
    QCOMPARE(changed.count(), 1);
}

void tst_MainDeviceStateController::backgroundBlurReachesTheCamera()
{
    const auto room = std::make_shared<LiveRoom>(Corvanta::VideoRoom::Instance());
    // Set before the stream is added, so that the id "0:me:camera" names the room's own user.
    room->GetDetails().SetUserId("me");
    const auto capture = std::make_shared<Corvanta::StreamCapture>(0);
    room->GetCoreDelegate()->OutgoingStreamAdded(capture, "0:me:camera", "Me");
    MainDeviceStateController controller;
    controller.SetRoom(room);
    // SetMainDeviceStream is not called here, so the blur has to find its way to the capture
    // through the room.
    controller.SetBackgroundBlurEnabled(true);
    QVERIFY(controller.IsBackgroundBlurEnabled());
    QCOMPARE(capture->GetBackgroundBlur(), Corvanta::BackgroundBlurLevel::On);
}

void tst_MainDeviceStateController::viewOnlyFollowsRoomMode()
{
    auto room = std::make_shared<LiveRoom>(Corvanta::VideoRoom::Instance());
    MainDeviceStateController controller;
    controller.SetRoom(room);
    // The mode changes after SetRoom, so the controller has to follow the room's present mode, not
    // the one it had when it was handed over.
    room->GetDetails().SetRoomMode(RoomMode::ViewOnly);
    QVERIFY(controller.IsViewOnlyMode());
    // Drops the test's only reference. The answer turns false again, so the controller must
    // neither keep the room alive nor remember its last mode.
    room.reset();
    QVERIFY(!controller.IsViewOnlyMode());
}

// The .moc include below is needed because the Q_OBJECT class is declared in a source file and not
// in a header.
QTEST_MAIN(tst_MainDeviceStateController)
#include "tst_maindevicestatecontroller.moc"
