#include "DrawingsRoomFixture.h"

#include "components/Drawings/DrawingsRectangle.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

class tst_DrawingsManagerTimers : public QObject {
    Q_OBJECT
private slots:
    void rebroadcastSeriesAndKeepAlive();
};

// One run of half a minute covers both timers: a series started at 0 s and restarted at about 3 s
// re-sends at 2 s and then 2, 6, 14 and 30 s after the restart; the keep-alive goes out at 20 s.
void tst_DrawingsManagerTimers::rebroadcastSeriesAndKeepAlive()
{
    DrawingsRoomFixture fixture;
    const auto camera = fixture.AddStream(Corvanta::StreamType::Participant, "alice", "cam");
    auto shape = std::make_shared<DrawingsRectangle>();
    shape->SetControlId("mine");
    camera->AddShape("local", shape);
    camera->AddShape("peer", std::make_shared<DrawingsRectangle>(), false);
    QSignalSpy repaint(camera.get(), &DrawingsSource::DrawingsChanged);

    QElapsedTimer clock;
    clock.start();
    QList<double> rebroadcasts;
    QList<double> keepAlives;
    auto collect = [&] {
        for (const auto &message : DrawingsRoomFixture::Sent(true)) {
            const double at = clock.elapsed() / 1000.0;
            if (message["type"] == "keep-alive") {
                keepAlives << at;
            } else {
                QCOMPARE(message["message"]["shapes"].size(), size_t(1));
                QCOMPARE(message["message"]["shapes"][0]["controlId"].get<std::string>(), std::string("mine"));
                rebroadcasts << at;
            }
        }
    };
    fixture.room->BroadcastLocalState();
    while (clock.elapsed() < 3000) {
        QTest::qWait(50);
        collect();
    }
    const double restart = clock.elapsed() / 1000.0;
    std::thread([&] { fixture.room->BroadcastLocalState(); }).join();
    while (clock.elapsed() < (restart + 31.5) * 1000) {
        QTest::qWait(50);
        collect();
    }
    // Timers may fire late on a busy machine, never early: each re-send must come after its due
    // time and before the next one could.
    const QList<double> expected{2, restart + 2, restart + 6, restart + 14, restart + 30};
    QCOMPARE(rebroadcasts.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        QVERIFY2(rebroadcasts[i] > expected[i] - 0.25 && rebroadcasts[i] < expected[i] + 1.9,
                 qPrintable(QString("%1 due at %2").arg(rebroadcasts[i]).arg(expected[i])));
    QCOMPARE(keepAlives.size(), 1);
    QVERIFY2(keepAlives[0] > 19.75 && keepAlives[0] < 22, qPrintable(QString::number(keepAlives[0])));
    QCOMPARE(repaint.count(), expected.size());
}

QTEST_MAIN(tst_DrawingsManagerTimers)
#include "tst_drawingsmanagertimers.moc"
