/*
 * Checks how the size of a publisher's whole picture is worked out from the pictures received,
 * which may be of a smaller layer: layer 0 has a quarter of each side, 1 a half and 2 the whole.
 * Each row plays its steps in order into a fresh FullPicture, so a received size is judged by the
 * layers asked for before it. A last test reads the size on one thread while another writes it.
 */
#include "Janus/FullPicture.h"

#include <QtTest>

#include <atomic>
#include <thread>

using namespace Corvanta::Janus;

class TestFullPicture : public QObject {
    Q_OBJECT
private slots:
    void followsThePictures_data();
    void followsThePictures();
    void sizeIsReadWhole();
};

// Each step a picture received ("WxH") or a layer asked for ("ask N"); then the whole size, and how
// many pictures changed it.
void TestFullPicture::followsThePictures_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QSize>("full");
    QTest::addColumn<int>("changes");
    QTest::newRow("a publisher that switches down while its top layer comes")
        << QStringList{"1920x1080", "640x360"} << QSize(640, 360) << 2;
    // 960x540 doubled is still 1920x1080, no change; 320x180 doubled is 640x360, the second change
    // after the first picture.
    QTest::newRow("a publisher that switches down while its half layer comes")
        << QStringList{"1920x1080", "ask 1", "960x540", "320x180"} << QSize(640, 360) << 2;
    QTest::newRow("a publisher that halves its picture while its top layer comes")
        << QStringList{"1920x1080", "960x540"} << QSize(960, 540) << 2;
    // At a quarter, 160x90 still means 640x360, but 320x180 means 1280x720.
    QTest::newRow("a publisher whose picture grows while its quarter layer comes")
        << QStringList{"640x360", "ask 0", "160x90", "320x180"} << QSize(1280, 720) << 2;
    QTest::newRow("the first picture is of the layer asked for")
        << QStringList{"ask 0", "320x180"} << QSize(1280, 720) << 1;
    // The server switches at its next key picture: until then the layer before comes on.
    QTest::newRow("pictures of the layer before still fit")
        << QStringList{"1920x1080", "ask 0", "1920x1080", "1920x1080", "480x270", "480x270"} << QSize(1920, 1080) << 1;
    QTest::newRow("a lower layer than asked still fits until the one asked comes")
        << QStringList{"1280x720", "ask 1", "320x180", "640x360"} << QSize(1280, 720) << 1;
    QTest::newRow("layers asked for in a row all fit until the last comes")
        << QStringList{"1920x1080", "ask 1", "ask 0", "1920x1080", "960x540", "480x270"} << QSize(1920, 1080) << 1;
    // The half layer has arrived, so 1920x1080 is now read as a half and gives 3840x2160.
    QTest::newRow("once the layer asked for came, one larger is a larger publisher")
        << QStringList{"1920x1080", "ask 1", "960x540", "1920x1080"} << QSize(3840, 2160) << 2;
    // A quarter of 1366 is 341.5, so 342 and 341 both have to fit, though four times them gives
    // 1368 and 1364.
    QTest::newRow("layers of an odd size, rounded either way")
        << QStringList{"1366x768", "ask 0", "342x192", "341x192", "ask 1", "683x384"} << QSize(1366, 768) << 1;
    QTest::newRow("a new subscription starts at the top layer")
        << QStringList{"1280x720", "ask 0", "320x180", "ask 2", "1280x720"} << QSize(1280, 720) << 1;
    // One empty side is enough for a picture to be ignored: the size stays at its initial 0x0.
    QTest::newRow("an empty picture tells nothing") << QStringList{"0x0", "640x0"} << QSize(0, 0) << 0;
}

void TestFullPicture::followsThePictures()
{
    QFETCH(QStringList, steps);
    QFETCH(QSize, full);
    QFETCH(int, changes);
    FullPicture picture;
    int changed = 0;
    for (const QString &step : steps) {
        if (step.startsWith("ask ")) {
            picture.Asked(step.mid(4).toInt());
            continue;
        }
        const QStringList sides = step.split('x');
        // Received() tells whether the whole size changed; the first picture counts as a change
        // too.
        changed += picture.Received(sides[0].toInt(), sides[1].toInt()) ? 1 : 0;
    }
    const PictureSize size = picture.Get();
    QCOMPARE(QSize(size.width, size.height), full);
    QCOMPARE(changed, changes);
}

// A reader on another thread sees one of the sizes written, never one side of each.
void TestFullPicture::sizeIsReadWhole()
{
    FullPicture picture;
    std::atomic<bool> done = false;
    std::thread writer([&] {
        // The two sizes are each other's sides swapped, so a mix of them is square: 1920x1920 or
        // 1080x1080.
        for (int i = 0; i < 200000; ++i)
            picture.Received(i % 2 ? 1080 : 1920, i % 2 ? 1920 : 1080);
        done = true;
    });
    int torn = 0;
    while (!done) {
        const PictureSize size = picture.Get();
        // Before the first write the size is 0x0, which is square but not torn.
        torn += size.width != 0 && size.width == size.height ? 1 : 0;
    }
    // Joined before the check, because a failing QCOMPARE returns at once and destroying a
    // joinable thread ends the program.
    writer.join();
    QCOMPARE(torn, 0);
}

QTEST_GUILESS_MAIN(TestFullPicture)
#include "tst_fullpicture.moc"
