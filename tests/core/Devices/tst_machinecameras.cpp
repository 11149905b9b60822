// The machine's cameras as GStreamer's device monitor offers them, here the stand-in the test names:
// listed instead of the demo data's cameras, captured at the size asked for in moving pictures, in a
// dialog's preview as in a device stream.
#include "CameraPictures.h"

#include "Streams/MachineCameraCapture.h"
#include "Streams/PublishedMedia.h"

#include <Corvanta/DeviceStreamSettings.h>
#include <Corvanta/Stream/CameraPreview.h>
#include <Corvanta/StreamSourceUtils.h>
#include <Corvanta/VideoRoom.h>
#include <Corvanta/VideoRoomDelegate.h>

#include <QTest>

#include <atomic>
#include <thread>

namespace {

constexpr const char *StandIn = "Stand-in Camera";
// An upper limit, not a delay: the QTRY macros poll and go on as soon as the condition holds.
constexpr int WaitMs = 15000;

// The room that receives a preview's pictures under the preview's id.
class PreviewRoom : public Corvanta::VideoRoomDelegate {
public:
    // The callback outlives this call, so it keeps its own copy of the id. It also holds a plain
    // pointer to the room, which must therefore live as long as pictures may arrive.
    Corvanta::VideoFrameCallback GetVideoFrameCallback(const std::string &streamId) override
    {
        return [this, streamId](const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame) {
            // Pictures sent under another id are dropped, so a wrong id shows up as a wait that
            // runs out.
            if (streamId == PreviewId)
                pictures(frame);
        };
    }
    void OnDataChannelMessage(const Corvanta::DataChannelMessage &) override {}

    static constexpr const char *PreviewId = "5:local-preview:view-1";
    CameraPictures pictures;
};

} // namespace

class tst_MachineCameras : public QObject {
    Q_OBJECT

private slots:
    void theStandInIsTheMachinesOnlyCamera();
    void aCaptureSendsMovingPicturesOfTheAskedSize_data();
    void aCaptureSendsMovingPicturesOfTheAskedSize();
    void stopWakesAWaitingCapture();
    void aCameraThatIsNotThereIsNotCaptured();
    void aPreviewReachesTheRoomUnderItsId();
    void aDeviceStreamSendsTheCameraAtItsResolution();
};

void tst_MachineCameras::theStandInIsTheMachinesOnlyCamera()
{
    // A machine with a camera offers it alone: the demo data's test-pattern cameras stay out.
    const auto cameras = Corvanta::StreamSourceUtils::GetVideoCaptureDevices();
    // Must come before the element checks: a failing QCOMPARE returns, so cameras[0] is never read
    // from an empty list.
    QCOMPARE(cameras.size(), size_t(1));
    QCOMPARE(cameras[0].GetName(), std::string(StandIn));
    QCOMPARE(cameras[0].GetIndex(), 0);
    QCOMPARE(cameras[0].GetID(), std::string("stand-in:") + StandIn);
    QCOMPARE(Corvanta::StreamSourceUtils::GetVideoCaptureDeviceDefault()->GetName(), std::string(StandIn));
    QCOMPARE(Corvanta::Stream::ListCameras(), std::vector<std::string>{StandIn});
}

void tst_MachineCameras::aCaptureSendsMovingPicturesOfTheAskedSize_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<double>("rate");
    QTest::addColumn<int>("deliveredWidth");
    QTest::addColumn<int>("deliveredHeight");
    QTest::addColumn<double>("deliveredRate");
    QTest::newRow("a mode of the camera") << 1280 << 720 << 30.0 << 1280 << 720 << 30.0;
    QTest::newRow("scaled down and paced") << 640 << 360 << 15.0 << 640 << 360 << 15.0;
    // I420 chroma has half the width and height of the luma, so odd sizes are rounded down to even
    // ones: 853x479 becomes 852x478.
    QTest::newRow("an odd size, made even") << 853 << 479 << 30.0 << 852 << 478 << 30.0;
    // Zeros leave the choice to the camera, which then delivers 1920x1080 at 30.
    QTest::newRow("the camera's own") << 0 << 0 << 0.0 << 1920 << 1080 << 30.0;
}

void tst_MachineCameras::aCaptureSendsMovingPicturesOfTheAskedSize()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(double, rate);
    QFETCH(int, deliveredWidth);
    QFETCH(int, deliveredHeight);
    QFETCH(double, deliveredRate);
    CameraPictures pictures;
    // Passed by reference, since CameraPictures holds a mutex and cannot be copied, and the test
    // reads this very object later. It is declared before the capture, so it is destroyed after
    // it.
    auto capture = Corvanta::Stream::MachineCameraCapture::Open(StandIn, {width, height, rate}, std::ref(pictures));
    QVERIFY(capture);
    // The delivered format is already known here, before Start, and is the adjusted one rather
    // than the one asked for.
    QCOMPARE(capture->GetFormat().width, deliveredWidth);
    QCOMPARE(capture->GetFormat().height, deliveredHeight);
    QCOMPARE(capture->GetFormat().frameRate, deliveredRate);
    QVERIFY(capture->Start());
    // What Next hands out is what the frame callback got, numbered without repeats.
    int64_t lastNumber = 0;
    for (int i = 0; i < 3; ++i) {
        const auto picture = capture->Next();
        // A null picture means the capture ended; its failure text then becomes the test's
        // message.
        QVERIFY2(picture, capture->GetFailure().c_str());
        QCOMPARE(picture->GetWidth(), deliveredWidth);
        // Numbers must rise but may leave gaps, so pictures skipped between two calls are no
        // error. The first one has to be above 0.
        QVERIFY(picture->GetFrameNumber() > lastNumber);
        lastNumber = picture->GetFrameNumber();
    }
    // Needs two successive pictures of the right size whose luma differs, so a still image of that
    // size would not pass.
    QTRY_VERIFY_WITH_TIMEOUT(pictures.MovingAt(deliveredWidth, deliveredHeight), WaitMs);
    capture->Stop();
    QVERIFY(capture->GetFailure().empty());
}

void tst_MachineCameras::stopWakesAWaitingCapture()
{
    // Opened without a callback: the pictures are taken through Next alone.
    auto capture = Corvanta::Stream::MachineCameraCapture::Open(StandIn, {320, 180, 5});
    QVERIFY(capture);
    QVERIFY(capture->Start());
    std::atomic<bool> ended = false;
    std::thread reader([&] {
        // The reader spends its time waiting in Next and leaves the loop only when that returns
        // null.
        while (capture->Next()) {
        }
        ended = true;
    });
    // Shows that pictures are flowing before the stop, so the reader's end is due to Stop and not
    // to a capture that never ran.
    QVERIFY(capture->Next());
    // Has to come before the join, which would otherwise wait forever for a reader that keeps
    // getting pictures.
    capture->Stop();
    reader.join();
    QVERIFY(ended);
    // Stopped is no failure, and the capture starts again.
    QVERIFY(capture->GetFailure().empty());
    QVERIFY(capture->Start());
    QVERIFY(capture->Next());
}

void tst_MachineCameras::aCameraThatIsNotThereIsNotCaptured()
{
    QVERIFY(!Corvanta::Stream::MachineCameraCapture::Open("Demo Camera", {1280, 720, 30}));
    QVERIFY(!Corvanta::Stream::MachineCameraCapture::Open("", {1280, 720, 30}));
}

void tst_MachineCameras::aPreviewReachesTheRoomUnderItsId()
{
    auto room = std::make_shared<PreviewRoom>();
    // The preview is given only an id, never the room, so the room must be registered before the
    // preview starts.
    Corvanta::VideoRoom::Instance()->Init(room);
    {
        // The inner scope destroys the preview before the room is terminated.
        Corvanta::Stream::CameraPreview preview(PreviewRoom::PreviewId);
        QVERIFY(preview.Start(StandIn, 640, 360, 30));
        QVERIFY(preview.IsRunning());
        QTRY_VERIFY_WITH_TIMEOUT(room->pictures.MovingAt(640, 360), WaitMs);
        preview.Stop();
        QVERIFY(!preview.IsRunning());
    }
    Corvanta::VideoRoom::Instance()->Terminate();
}

void tst_MachineCameras::aDeviceStreamSendsTheCameraAtItsResolution()
{
    Corvanta::DeviceStreamParameters parameters;
    // Device settings name the camera by index, so it is looked up from the name first.
    parameters.videoDevice = Corvanta::StreamSourceUtils::GetVideoCaptureDeviceWithName(StandIn)->GetIndex();
    parameters.media.resolution = Corvanta::StreamVideoResolution::R480;
    parameters.media.frameRate = 15;
    auto media = Corvanta::PublishedMedia::ForSettings(Corvanta::DeviceStreamSettings(parameters));
    QVERIFY(media);
    CameraPictures pictures;
    media->Start(std::ref(pictures));
    // 480 lines at 16:9 would be 853.3 pixels wide; the stream delivers the even width 854.
    QTRY_VERIFY_WITH_TIMEOUT(pictures.MovingAt(854, 480), WaitMs);
    // Stopped before the function ends, because pictures is declared after media and so is
    // destroyed first, while the callback refers to it.
    media->Stop();
}

QTEST_GUILESS_MAIN(tst_MachineCameras)

#include "tst_machinecameras.moc"
