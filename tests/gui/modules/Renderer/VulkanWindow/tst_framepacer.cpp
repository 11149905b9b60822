#include "modules/Renderer/VideoFrameVulkanRenderer.h"
#include "modules/Renderer/VulkanWindow/FramePacer.h"

#include <QTest>

#include <memory>
#include <optional>
#include <vector>

using namespace std::chrono_literals;
using std::chrono::milliseconds;

namespace {

// Video layers as the pacer tells them apart; attached to no window.
struct Layers {
    Layers()
    {
        for (auto &layer : layers)
            layer = std::make_unique<VideoFrameVulkanRenderer>(nullptr);
    }
    FramePacer::Stream operator[](int index) const { return layers[index].get(); }
    std::unique_ptr<VideoFrameVulkanRenderer> layers[8];
};

struct Picture {
    int stream;
    int at; // milliseconds after the start
};

// A window as the pacer drives it: a picture due at once starts a frame, a waiting one the window's
// timer starts when it is due; a frame shows every picture that came before it.
class PacedWindow {
public:
    // How long the pacer lets the picture wait at most, in milliseconds.
    int Arrive(int stream, FramePacer::Time now)
    {
        if (due && *due <= now)
            Frame(*due);
        const FramePacer::Duration wait = pacer.PictureArrived(streams[stream], now);
        waiting.push_back(now);
        if (wait == FramePacer::Duration::zero())
            Frame(now);
        else if (!due || *due > now + wait)
            due = now + wait;
        return int(std::chrono::duration_cast<milliseconds>(wait).count());
    }
    void Frame(FramePacer::Time at)
    {
        pacer.FrameStarted(at);
        ++frames;
        for (const FramePacer::Time arrived : waiting)
            longestWait = std::max(longestWait, std::chrono::duration_cast<milliseconds>(at - arrived));
        waiting.clear();
        due.reset();
    }

    FramePacer pacer;
    Layers streams;
    int frames = 0;
    milliseconds longestWait{0};

private:
    std::optional<FramePacer::Time> due;
    std::vector<FramePacer::Time> waiting;
};

} // namespace

Q_DECLARE_METATYPE(QList<Picture>)

class TestFramePacer : public QObject {
    Q_OBJECT
private slots:
    void picturesRideAlongWithTheFastestStream_data();
    void picturesRideAlongWithTheFastestStream();
    void framesComeNoFasterThanTheFastestStream();
    void stillStreamsAreHeldBackNoLongerThanTheLongestWait();
    void aStoppedOrForgottenStreamNoLongerSetsThePace();
};

void TestFramePacer::picturesRideAlongWithTheFastestStream_data()
{
    QTest::addColumn<QList<Picture>>("pictures");
    QTest::addColumn<QList<int>>("waits"); // the longest each picture may wait, in milliseconds

    // Alone, a stream is drawn as its pictures come, however they jitter.
    QTest::newRow("one stream") << QList<Picture>{{0, 0}, {0, 40}, {0, 80}, {0, 118}, {0, 160}, {0, 203}}
                                << QList<int>{0, 0, 0, 0, 0, 0};
    // Two streams slower than the display, out of step: the slower one's pictures wait for no frame
    // of the faster one, which is seconds away.
    QTest::newRow("two slow streams")
        << QList<Picture>{{0, 0}, {1, 1000}, {0, 5000}, {1, 6010}, {0, 10000}, {1, 11020}}
        << QList<int>{0, 0, 0, 0, 0, 0};
    // Soon after a frame of a slow fastest stream, a picture waits the rest of the longest wait.
    QTest::newRow("slow streams nearly in step")
        << QList<Picture>{{0, 0}, {1, 10}, {0, 4990}, {1, 5010}, {0, 9980}, {1, 10010}}
        << QList<int>{0, 0, 0, 80, 0, 70};
    // A slow stream beside a fast one waits for the fast one's next frame.
    QTest::newRow("slow beside fast")
        << QList<Picture>{{0, 0}, {0, 30}, {1, 45}, {0, 60}, {0, 90}, {1, 100}, {0, 120}}
        << QList<int>{0, 0, 0, 0, 0, 27, 0};
    // Beside a fastest stream of 15 pictures a second, a slower one still waits for its next frame.
    QTest::newRow("slow beside a camera of 15 a second")
        << QList<Picture>{{0, 0}, {1, 10}, {0, 67}, {0, 133}, {1, 150}, {0, 200}, {0, 267}, {1, 290}, {0, 333}}
        << QList<int>{0, 0, 0, 0, 65, 0, 0, 59, 0};
    // A new stream's first picture is drawn at once, whatever the pace of the others.
    QTest::newRow("new stream") << QList<Picture>{{0, 0}, {0, 5000}, {1, 5100}, {1, 10200}}
                                << QList<int>{0, 0, 0, 0};
}

void TestFramePacer::picturesRideAlongWithTheFastestStream()
{
    QFETCH(QList<Picture>, pictures);
    QFETCH(QList<int>, waits);
    PacedWindow window;
    QList<int> seen;
    for (const Picture &picture : pictures)
        seen << window.Arrive(picture.stream, FramePacer::Time{} + milliseconds(picture.at));
    QCOMPARE(seen, waits);
}

void TestFramePacer::framesComeNoFasterThanTheFastestStream()
{
    // Six streams of 30 pictures a second, out of step with one another and jittering: after the round
    // that learns their rates, the window draws one or two frames per round, not six, and no picture
    // waits longer than the longest wait.
    PacedWindow window;
    const int rounds = 30;
    for (int round = 0; round < rounds; ++round)
        for (int stream = 0; stream < 6; ++stream)
            window.Arrive(stream, FramePacer::Time{} + milliseconds(round * 33 + stream * 5 + (round * stream) % 3));
    QVERIFY2(window.frames <= 6 + 2 * (rounds - 1), qPrintable(QString::number(window.frames)));
    QVERIFY2(window.longestWait <= FramePacer::LongestWait, qPrintable(QString::number(window.longestWait.count())));
}

void TestFramePacer::stillStreamsAreHeldBackNoLongerThanTheLongestWait()
{
    // Six streams of one picture every five seconds, out of step with one another and jittering: none
    // of their pictures waits seconds for another stream's next frame.
    PacedWindow window;
    const int rounds = 12;
    for (int round = 0; round < rounds; ++round)
        for (int stream = 0; stream < 6; ++stream)
            window.Arrive(stream, FramePacer::Time{} + milliseconds(round * 5000 + stream * 800 + (round * stream) % 5 * 9));
    QVERIFY2(window.longestWait <= FramePacer::LongestWait, qPrintable(QString::number(window.longestWait.count())));
}

void TestFramePacer::aStoppedOrForgottenStreamNoLongerSetsThePace()
{
    FramePacer pacer;
    const Layers layers;
    const FramePacer::Stream fast = layers[0], slow = layers[1];
    const FramePacer::Time start{};
    for (int at = 0; at <= 140; at += 20)
        pacer.PictureArrived(fast, start + milliseconds(at));
    pacer.PictureArrived(slow, start);
    pacer.FrameStarted(start + 140ms);
    QCOMPARE(pacer.PictureArrived(slow, start + 150ms), FramePacer::Duration(15ms));
    for (int at = 160; at <= 200; at += 20)
        pacer.PictureArrived(fast, start + milliseconds(at));
    pacer.FrameStarted(start + 200ms);
    QCOMPARE(pacer.PictureArrived(slow, start + 210ms), FramePacer::Duration(15ms));
    // Four of its intervals without a picture: the fast stream has stopped, and the slow one sets the
    // pace and is drawn as it comes.
    pacer.FrameStarted(start + 290ms);
    QCOMPARE(pacer.PictureArrived(slow, start + 300ms), FramePacer::Duration::zero());
    // Forgotten, the slow stream's next picture is a first one; the fast one, back, is drawn at once.
    pacer.Forget(slow);
    QCOMPARE(pacer.PictureArrived(slow, start + 305ms), FramePacer::Duration::zero());
    QCOMPARE(pacer.PictureArrived(fast, start + 310ms), FramePacer::Duration::zero());
}

QTEST_APPLESS_MAIN(TestFramePacer)
#include "tst_framepacer.moc"
