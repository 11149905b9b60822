// The sound's hand-offs between threads: streams pushed from their own threads while the speaker's
// thread mixes, meters measured on a stream's thread while views subscribe and leave, and the audio
// thread's end against the work still queued for it.
#include "Streams/AudioMeterHub.h"
#include "Streams/AudioMix.h"
#include "Streams/AudioThread.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTest>

#include <atomic>
#include <future>
#include <thread>

using Corvanta::AudioBlock;

class tst_AudioThreads : public QObject {
    Q_OBJECT

private slots:
    void streamsPushWhileTheSpeakerMixes();
    void metersMeasureWhileSubscribersComeAndGo();
    void workQueuedBeforeTheEndRunsNoMore();
    void theEndDeletesNothingThatWorkUnderWayUses();
};

void tst_AudioThreads::streamsPushWhileTheSpeakerMixes()
{
    Corvanta::AudioMix mix(480, 4800);
    std::atomic<bool> done = false;
    std::vector<std::thread> streams;
    for (const char *id : {"10:a:file", "10:b:file", "1:c:camera"})
        streams.emplace_back([&mix, id] {
            const AudioBlock block = AudioBlock::Silence(441, 44100, 2, 0);
            for (int i = 0; i < 2000; ++i)
                mix.Push(id, block);
        });
    std::thread speaker([&] {
        while (!done)
            mix.Mix(480, [](const std::string &) { return 0.5f; });
    });
    for (auto &stream : streams)
        stream.join();
    mix.Remove("1:c:camera");
    done = true;
    speaker.join();
    for (const auto &id : mix.StreamIds())
        QVERIFY(mix.QueuedFrames(id) <= 4800);
}

void tst_AudioThreads::metersMeasureWhileSubscribersComeAndGo()
{
    Corvanta::AudioMeterHub hub;
    std::atomic<int64_t> levels = 0;
    std::atomic<bool> done = false;
    std::thread stream([&] {
        const AudioBlock block = AudioBlock::Silence(2400, 48000, 2, 0);
        while (!done) {
            hub.Measure("10:user:file", block);
            hub.ReportNoSound("10:user:file");
        }
    });
    const auto count = [&](const std::vector<double> &, double, double) { ++levels; };
    for (int i = 0; i < 500; ++i)
        hub.Unsubscribe("10:user:file", hub.Subscribe("10:user:file", count));
    const std::string kept = hub.Subscribe("10:user:file", count);
    QTRY_VERIFY(levels > 0);
    done = true;
    stream.join();
    hub.Unsubscribe("10:user:file", kept);
}

void tst_AudioThreads::workQueuedBeforeTheEndRunsNoMore()
{
    // An object on the thread, as the speaker's output is, and work for it queued behind work that is
    // under way when the end begins and then runs the thread's queue, as a device call may: the end
    // deletes the object, and the queued work must not reach it.
    Corvanta::AudioThread thread;
    QPointer<QObject> made;
    std::promise<void> holding;
    std::atomic<int> ran = 0;
    thread.Post([&] { made = new QObject(thread.Context()); });
    thread.Post([&] {
        holding.set_value();
        while (thread.Context())
            std::this_thread::yield();
        QCoreApplication::sendPostedEvents();
    });
    thread.Post([&] { ++ran; });
    holding.get_future().wait();
    const bool madeBeforeTheEnd = !made.isNull();
    thread.Stop();
    QVERIFY(madeBeforeTheEnd);
    QCOMPARE(ran.load(), 0);
    QVERIFY(!made);
}

void tst_AudioThreads::theEndDeletesNothingThatWorkUnderWayUses()
{
    // Work under way when the end begins, whose device call runs the thread's queue, as an output closing
    // its sink may: what the work uses stays until it has returned.
    Corvanta::AudioThread thread;
    QPointer<QObject> made;
    std::promise<void> working;
    std::atomic<bool> lostWhileWorking = false;
    thread.Post([&] {
        made = new QObject(thread.Context());
        working.set_value();
        while (thread.Context())
            std::this_thread::yield();
        for (int i = 0; i < 10000 && made; ++i) {
            QCoreApplication::processEvents();
            std::this_thread::yield();
        }
        lostWhileWorking = made.isNull();
    });
    working.get_future().wait();
    thread.Stop();
    QVERIFY(!lostWhileWorking);
    QVERIFY(!made);
}

QTEST_GUILESS_MAIN(tst_AudioThreads)

#include "tst_audiothreads.moc"
