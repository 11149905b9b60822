#include "modules/Renderer/Frames/MediaFeed.h"
#include "modules/Renderer/Frames/RenderIntake.h"
#include "modules/Renderer/Frames/VideoFrameInput.h"

#include <Corvanta/RGBFrameBuffer.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <atomic>
#include <thread>
#include <vector>

namespace {

std::shared_ptr<Corvanta::VideoFrameBuffer> Picture(int64_t number)
{
    auto picture = Corvanta::RGBFrameBuffer::Create(16, 8);
    picture->SetFrameNumber(number);
    return picture;
}

// Counts what a reader is handed, and on which thread.
class CountingReader : public MediaFeedReader {
public:
    void TakePicture(const MediaFeed &, const std::shared_ptr<Corvanta::VideoFrameBuffer> &picture) override
    {
        taken.push_back(picture ? picture->GetFrameNumber() : 0);
        takenOnWriter = takenOnWriter && QThread::currentThread() != qApp->thread();
    }
    void TakeSound(const MediaFeed &, const FeedSound &sound) override { sounds.push_back(sound.sampleCount); }
    void PictureAnnounced(const MediaFeed &, const std::shared_ptr<Corvanta::VideoFrameBuffer> &picture) override
    {
        announced.push_back(picture ? picture->GetFrameNumber() : 0);
    }

    std::vector<int64_t> taken;
    std::vector<int32_t> sounds;
    std::vector<int64_t> announced;
    bool takenOnWriter = true;
};

// The feed's announcements, as the stream item hears them.
struct Anchor {
    explicit Anchor(MediaFeed &feed) : feed(feed)
    {
        feed.AnnounceOn(&context, [this] { ++announcements; });
    }
    ~Anchor() { feed.AnnounceOn(nullptr, {}); }

    MediaFeed &feed;
    QObject context;
    int announcements = 0;
};

} // namespace

class TestMediaFeed : public QObject {
    Q_OBJECT
private slots:
    void readersTakeEveryPictureOneAnnouncementFollows();
    void repeatedPictureGoesNowhere();
    void stoppedFeedKeepsNothing_data();
    void stoppedFeedKeepsNothing();
    void writerOnTheAnnouncingThreadAnnouncesAtOnce();
    void anchoringLaterAnnouncesWhatIsKept();
    void soundReachesReadersAndAChangeOfFormatIsAnnounced();
    void readersAreHeldWeakly();
    void inputTurnsAwayAnotherFeedsPictures();
};

// The core's thread hands every picture to the readers; the item's thread hears once, with the latest.
void TestMediaFeed::readersTakeEveryPictureOneAnnouncementFollows()
{
    const auto feed = std::make_shared<MediaFeed>();
    const auto reader = std::make_shared<CountingReader>();
    feed->AddReader(reader);
    Anchor anchor(*feed);
    std::thread core([&] {
        for (int number = 1; number <= 50; ++number)
            feed->WritePicture(Picture(number));
    });
    core.join();
    QCOMPARE(reader->taken.size(), size_t(50));
    QVERIFY(reader->takenOnWriter);
    QCOMPARE(anchor.announcements, 0);
    QTRY_COMPARE(anchor.announcements, 1);
    QCoreApplication::processEvents();
    QCOMPARE(anchor.announcements, 1);
    QCOMPARE(reader->announced, std::vector<int64_t>{50});
    QCOMPARE(feed->GetLatestPicture()->GetFrameNumber(), 50);
    QCOMPARE(feed->GetPicturesKept(), 50);
    QVERIFY(feed->GetLastPictureTime() > 0);
}

void TestMediaFeed::repeatedPictureGoesNowhere()
{
    const auto feed = std::make_shared<MediaFeed>();
    const auto reader = std::make_shared<CountingReader>();
    feed->AddReader(reader);
    const auto first = Picture(7);
    feed->WritePicture(first);
    feed->WritePicture(Picture(7));
    QCOMPARE(reader->taken.size(), size_t(1));
    QCOMPARE(feed->GetLatestPicture(), first);
    QCOMPARE(feed->GetPicturesKept(), 1);
    // No picture any more is news, also after none.
    feed->WritePicture(nullptr);
    feed->WritePicture(nullptr);
    QCOMPARE(reader->taken, (std::vector<int64_t>{7, 0, 0}));
}

void TestMediaFeed::stoppedFeedKeepsNothing_data()
{
    QTest::addColumn<bool>("stopFirst");
    QTest::newRow("picture after the stop") << true;
    QTest::newRow("announcement on its way at the stop") << false;
}

// The room stops a stream's feed as the stream ends, while a core thread may still write into it.
void TestMediaFeed::stoppedFeedKeepsNothing()
{
    QFETCH(bool, stopFirst);
    const auto feed = std::make_shared<MediaFeed>();
    const auto reader = std::make_shared<CountingReader>();
    feed->AddReader(reader);
    Anchor anchor(*feed);
    if (stopFirst)
        feed->Stop();
    std::thread core([&] {
        feed->WritePicture(Picture(1));
        feed->WriteSound({nullptr, 480, 48000, 2, 2, 0});
    });
    core.join();
    feed->Stop();
    QTest::qWait(0);
    QCoreApplication::processEvents();
    QCOMPARE(anchor.announcements, 0);
    QVERIFY(reader->announced.empty());
    QCOMPARE(reader->taken.size(), stopFirst ? size_t(0) : size_t(1));
    QCOMPARE(bool(feed->GetLatestPicture()), !stopFirst);
}

// The watchdog clears a silent camera on the item's own thread and reads the result at once.
void TestMediaFeed::writerOnTheAnnouncingThreadAnnouncesAtOnce()
{
    const auto feed = std::make_shared<MediaFeed>();
    Anchor anchor(*feed);
    feed->WritePicture(Picture(1));
    QCOMPARE(anchor.announcements, 1);
    feed->WritePicture(nullptr);
    QCOMPARE(anchor.announcements, 2);
}

// A stream subscribed before its item is made: the item hears of the picture kept, after it is made.
void TestMediaFeed::anchoringLaterAnnouncesWhatIsKept()
{
    const auto feed = std::make_shared<MediaFeed>();
    std::thread core([&] { feed->WritePicture(Picture(3)); });
    core.join();
    Anchor anchor(*feed);
    QCOMPARE(anchor.announcements, 0);
    QTRY_COMPARE(anchor.announcements, 1);

    // Without an anchor nothing is announced.
    feed->AnnounceOn(nullptr, {});
    std::thread again([&] { feed->WritePicture(Picture(4)); });
    again.join();
    QTest::qWait(0);
    QCoreApplication::processEvents();
    QCOMPARE(anchor.announcements, 1);
}

void TestMediaFeed::soundReachesReadersAndAChangeOfFormatIsAnnounced()
{
    const auto feed = std::make_shared<MediaFeed>();
    const auto reader = std::make_shared<CountingReader>();
    feed->AddReader(reader);
    Anchor anchor(*feed);
    QCOMPARE(feed->GetSoundFormat().heard, false);
    std::thread core([&] {
        feed->WriteSound({nullptr, 480, 48000, 2, 2, 0});
        feed->WriteSound({nullptr, 481, 48000, 2, 2, 10});
    });
    core.join();
    QTRY_COMPARE(anchor.announcements, 1);
    QCOMPARE(reader->sounds, (std::vector<int32_t>{480, 481}));
    const auto format = feed->GetSoundFormat();
    QVERIFY(format.heard);
    QCOMPARE(format.channelLayout, 2);
    QCOMPARE(format.sampleRate, 48000);
    // The same format again is no news; another one is.
    std::thread same([&] { feed->WriteSound({nullptr, 480, 48000, 2, 2, 20}); });
    same.join();
    QTest::qWait(0);
    QCoreApplication::processEvents();
    QCOMPARE(anchor.announcements, 1);
    std::thread other([&] { feed->WriteSound({nullptr, 441, 44100, 6, 2, 30}); });
    other.join();
    QTRY_COMPARE(anchor.announcements, 2);
}

void TestMediaFeed::readersAreHeldWeakly()
{
    const auto feed = std::make_shared<MediaFeed>();
    auto gone = std::make_shared<CountingReader>();
    const auto removed = std::make_shared<CountingReader>();
    const auto kept = std::make_shared<CountingReader>();
    feed->AddReader(gone);
    feed->AddReader(removed);
    feed->AddReader(kept);
    std::weak_ptr<CountingReader> watched = gone;
    gone.reset();
    QVERIFY(watched.expired());
    feed->RemoveReader(removed.get());
    std::thread core([&] { feed->WritePicture(Picture(1)); });
    core.join();
    QVERIFY(removed->taken.empty());
    QCOMPARE(kept->taken.size(), size_t(1));
}

// A tile that moves to another stream shows none of the previous stream's pictures, and a picture
// whose colour the shaders show goes to the renderer on the writer's thread.
void TestMediaFeed::inputTurnsAwayAnotherFeedsPictures()
{
    const auto intake = std::make_shared<RenderIntake>();
    const auto input = std::make_shared<VideoFrameInput>(intake, nullptr);
    const auto previous = std::make_shared<MediaFeed>();
    const auto current = std::make_shared<MediaFeed>();
    previous->AddReader(input);
    current->AddReader(input);
    input->Bind(current.get());
    previous->WritePicture(Picture(1));
    QVERIFY(!intake->HasPicture());
    input->SetOpen(true);
    previous->WritePicture(Picture(2));
    QVERIFY(!intake->HasPicture());
    current->WritePicture(Picture(3));
    const auto taken = intake->Take();
    QVERIFY(taken);
    QCOMPARE(taken->frame->GetFrameNumber(), 3);
    // Binding again lets a picture still waiting go.
    current->WritePicture(Picture(4));
    input->Bind(previous.get());
    QVERIFY(!intake->Take());
}

QTEST_GUILESS_MAIN(TestMediaFeed)
#include "tst_mediafeed.moc"
