// Which of a camera's modes the capture asks the device for.
#include "Devices/CameraModes.h"

#include <QTest>

namespace {

// The adjacent literals join into one caps string of three structures. The last one lists two
// rates, so 1920x1080 can be had at 30 or at 15.
constexpr const char *Webcam = "video/x-raw, format=YUY2, width=640, height=480, framerate=30/1; "
                               "video/x-raw, format=YUY2, width=1280, height=720, framerate=30/1; "
                               "video/x-raw, format=YUY2, width=1920, height=1080, framerate={ 30/1, 15/1 }";

// Only reads the mode and takes no reference; the caller still has to release it. A null mode,
// meaning nothing suited, becomes "none", so it can be compared like any other result.
QString Describe(const GstCaps *mode)
{
    if (!mode)
        return "none";
    const auto read = Corvanta::Devices::ReadCameraMode(mode);
    // Four significant digits keep the text short: 30000/1001 is printed as 29.97, and 30.0 as 30.
    return QString("%1x%2@%3 %4")
        .arg(read.format.width)
        .arg(read.format.height)
        .arg(read.format.frameRate, 0, 'g', 4)
        .arg(read.jpeg ? "jpeg" : "raw");
}

} // namespace

class tst_CameraModes : public QObject {
    Q_OBJECT

private slots:
    // GStreamer must be initialised before any caps are parsed; Qt Test runs this once, ahead of
    // all rows.
    void initTestCase() { gst_init(nullptr, nullptr); }
    void choosesTheModeThatSuits_data();
    void choosesTheModeThatSuits();
};

void tst_CameraModes::choosesTheModeThatSuits_data()
{
    QTest::addColumn<QString>("offered");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<double>("rate");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("the asked mode") << Webcam << 1280 << 720 << 30.0 << "1280x720@30 raw";
    // 640x480 is too small for 1000x600, and of the two sizes that cover it 1280x720 is the
    // smaller.
    QTest::newRow("the smallest that covers") << Webcam << 1000 << 600 << 30.0 << "1280x720@30 raw";
    QTest::newRow("larger than any: the largest") << Webcam << 3840 << 2160 << 30.0 << "1920x1080@30 raw";
    // At this size 15 falls short of 24, so 30 is the lowest rate that reaches it. The next row
    // asks for 15 and gets exactly that.
    QTest::newRow("the lowest rate that reaches") << Webcam << 1920 << 1080 << 24.0 << "1920x1080@30 raw";
    QTest::newRow("a lower rate when it is enough") << Webcam << 1920 << 1080 << 15.0 << "1920x1080@15 raw";
    QTest::newRow("faster than any: the fastest") << Webcam << 1920 << 1080 << 60.0 << "1920x1080@30 raw";
    // Zeros stand for no wish at all, not for a tiny size that the smallest mode would cover.
    QTest::newRow("the source's own: largest, fastest") << Webcam << 0 << 0 << 0.0 << "1920x1080@30 raw";
    // The 60 fps mode would satisfy the rate but not the size; covering the size wins, even at 5
    // fps.
    QTest::newRow("size before rate") << "video/x-raw, width=1280, height=720, framerate=60/1; "
                                         "video/x-raw, width=1920, height=1080, framerate=5/1"
                                      << 1920 << 1080 << 30.0 << "1920x1080@5 raw";
    // JPEG is listed first here, so the order in the caps does not decide between two otherwise
    // equal modes.
    QTest::newRow("raw before JPEG") << "image/jpeg, width=1280, height=720, framerate=30/1; "
                                        "video/x-raw, format=YUY2, width=1280, height=720, framerate=30/1"
                                     << 1280 << 720 << 30.0 << "1280x720@30 raw";
    QTest::newRow("JPEG where only it covers") << "video/x-raw, format=YUY2, width=640, height=480, framerate=30/1; "
                                                  "image/jpeg, width=1920, height=1080, framerate=30/1"
                                               << 1920 << 1080 << 30.0 << "1920x1080@30 jpeg";
    QTest::newRow("ranges give the asked values")
        << "video/x-raw, format=I420, width=[16, 4096], height=[16, 4096], framerate=[1/1, 60/1]" << 1280 << 720
        << 25.0 << "1280x720@25 raw";
    // Each range gives its upper end, and the width and height ranges differ, so a mix-up of the
    // two would show.
    QTest::newRow("a range's top for the source's own")
        << "video/x-raw, format=I420, width=[16, 4096], height=[16, 2160], framerate=[1/1, 60/1]" << 0 << 0 << 0.0
        << "4096x2160@60 raw";
    QTest::newRow("29.97 counts as 30") << "video/x-raw, width=1280, height=720, framerate={ 30000/1001, 15/1 }"
                                        << 1280 << 720 << 30.0 << "1280x720@29.97 raw";
    QTest::newRow("no video") << "audio/x-raw, rate=48000, channels=2" << 1280 << 720 << 30.0 << "none";
    QTest::newRow("no size") << "video/x-raw, framerate=30/1" << 1280 << 720 << 30.0 << "none";
    // Size and rate fit exactly; the memory feature alone rules the structure out.
    QTest::newRow("memory that is not the system's")
        << "video/x-raw(memory:DMABuf), width=1280, height=720, framerate=30/1" << 1280 << 720 << 30.0 << "none";
}

void tst_CameraModes::choosesTheModeThatSuits()
{
    QFETCH(QString, offered);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(double, rate);
    QFETCH(QString, chosen);
    GstCaps *caps = gst_caps_from_string(offered.toUtf8().constData());
    QVERIFY(caps);
    // The chosen mode is a reference of its own: the offered caps are released on the next line,
    // before the mode is read.
    GstCaps *mode = Corvanta::Devices::ChooseCameraMode(caps, {width, height, rate});
    gst_caps_unref(caps);
    const QString described = Describe(mode);
    // What the device is asked for is one mode, every field of it fixed (a list of formats too).
    const bool fixed = !mode || gst_caps_is_fixed(mode);
    // gst_caps_unref must not be given null, which is what the "none" rows return.
    if (mode)
        gst_caps_unref(mode);
    // The comparisons come last because a failing QCOMPARE returns from the function at once; by
    // now both caps are released, and only copied results are needed.
    QCOMPARE(described, chosen);
    QVERIFY(fixed);
}

QTEST_GUILESS_MAIN(tst_CameraModes)

#include "tst_cameramodes.moc"
