#include "DrawingsRoomFixture.h"
#include "FireTimer.h"

#include "room/Drawings/DrawingsRectangle.h"

#include <QSignalSpy>
#include <QTest>

#include <thread>

class tst_DrawingsManagerTimers : public QObject {
    Q_OBJECT
private slots:
    void rebroadcastSeriesAndKeepAlive();
};

// Steps through both timers by delivering each expiry at once: a series re-sends the local user's
// shapes after gaps of 2, 4, 8 and 16 s (2, 6, 14 and 30 s after it starts) and then stops, a new
// request from any thread restarts it, and a keep-alive goes out every 20 s. Streams without the
// user's shapes are left alone.
void tst_DrawingsManagerTimers::rebroadcastSeriesAndKeepAlive()
{
    DrawingsRoomFixture fixture;
    const auto camera = fixture.AddStream(Corvanta::StreamType::Participant, "alice", "cam");
    auto shape = std::make_shared<DrawingsRectangle>();
    shape->SetControlId("mine");
    camera->AddShape("local", shape);
    camera->AddShape("peer", std::make_shared<DrawingsRectangle>(), false);
    QSignalSpy repaint(camera.get(), &DrawingsSource::DrawingsChanged);
    // A stream that only a peer drew on: nothing of the user's to send, nothing to repaint.
    const auto peerCamera = fixture.AddStream(Corvanta::StreamType::Participant, "bob", "bob-cam");
    peerCamera->AddShape("peer", std::make_shared<DrawingsRectangle>(), false);
    QSignalSpy untouched(peerCamera.get(), &DrawingsSource::DrawingsChanged);
    auto &manager = fixture.Manager();
    auto *rebroadcast = manager.findChild<QTimer *>("rebroadcast");
    auto *keepAlive = manager.findChild<QTimer *>("keepAlive");
    QVERIFY(rebroadcast && keepAlive);
    QVERIFY(!rebroadcast->isActive());

    int rebroadcasts = 0;
    int keepAlives = 0;
    auto collect = [&] {
        for (const auto &message : DrawingsRoomFixture::Sent(true)) {
            if (message["type"] == "keep-alive") {
                ++keepAlives;
            } else {
                QCOMPARE(message["message"]["shapes"].size(), size_t(1));
                QCOMPARE(message["message"]["shapes"][0]["controlId"].get<std::string>(), std::string("mine"));
                ++rebroadcasts;
            }
        }
    };

    fixture.room->GetDrawings().BroadcastLocalState();
    QVERIFY(rebroadcast->isActive());
    QCOMPARE(rebroadcast->interval(), 2000);
    FireTimer(*rebroadcast);
    collect();
    QCOMPARE(rebroadcasts, 1);
    QCOMPARE(rebroadcast->interval(), 4000);

    // The core asks from its own thread; the restart reaches the manager through its event queue.
    std::thread([&] { fixture.room->GetDrawings().BroadcastLocalState(); }).join();
    QCoreApplication::sendPostedEvents(&manager, QEvent::MetaCall);
    for (const int gap : {2000, 4000, 8000, 16000}) {
        QVERIFY2(rebroadcast->isActive(), qPrintable(QString("before the %1 ms gap").arg(gap)));
        QCOMPARE(rebroadcast->interval(), gap);
        FireTimer(*rebroadcast);
        collect();
    }
    QVERIFY(!rebroadcast->isActive());
    QCOMPARE(rebroadcasts, 5);
    QCOMPARE(repaint.count(), 5);
    QCOMPARE(untouched.count(), 0);

    QCOMPARE(keepAlives, 0);
    QVERIFY(keepAlive->isActive());
    QCOMPARE(keepAlive->interval(), 20000);
    FireTimer(*keepAlive);
    FireTimer(*keepAlive);
    collect();
    QCOMPARE(keepAlives, 2);
    QCOMPARE(rebroadcasts, 5);
}

QTEST_MAIN(tst_DrawingsManagerTimers)
#include "tst_drawingsmanagertimers.moc"
