/*
 * Checks two functions of the simulcast code through tables of rows: one picks a layer number from
 * a picture's full size and the size it is shown at, the other rewrites an SDP offer so that its
 * video names the layers' SSRCs. Each test takes its inputs and the expected result from its data
 * function, calls one function and compares. The rows share no state, so their order does not
 * matter.
 */
#include "Janus/SimulcastChoice.h"
#include "Janus/SimulcastOffer.h"

#include <QtTest>

using namespace Corvanta::Janus;

class TestJanusSimulcast : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs the two by name: the slot ending in _data fills the table, and the test runs
    // once for each row of it. Renaming one without the other breaks the pair.
    void layerForTheShownSize_data();
    void layerForTheShownSize();
    void offerNamesTheLayers_data();
    void offerNamesTheLayers();
};

void TestJanusSimulcast::layerForTheShownSize_data()
{
    QTest::addColumn<QSize>("full");
    QTest::addColumn<QSize>("shown");
    QTest::addColumn<int>("layer");
    const QSize hd(1280, 720);
    QTest::newRow("a thumbnail") << hd << QSize(160, 90) << 0;
    QTest::newRow("exactly a quarter") << hd << QSize(320, 180) << 0;
    // 365 / 320 is about 1.14 and still takes the quarter; 370 / 320 in the next row is about 1.16
    // and no longer does. The limit lies between the two.
    QTest::newRow("a quarter, enlarged by an eighth") << hd << QSize(365, 205) << 0;
    QTest::newRow("just beyond the quarter's reach") << hd << QSize(370, 208) << 1;
    QTest::newRow("a grid tile of nine") << hd << QSize(426, 240) << 1;
    QTest::newRow("exactly a half") << hd << QSize(640, 360) << 1;
    QTest::newRow("just beyond the half's reach") << hd << QSize(740, 416) << 2;
    QTest::newRow("the main viewer") << hd << QSize(1600, 900) << 2;
    // A tile that covers its area with the picture: the side it fills counts.
    QTest::newRow("a tall tile of a wide picture") << hd << QSize(160, 420) << 2;
    // The width is 600 / 1280, about 0.47 of the picture, and the height 90 / 720, about 0.13. The
    // larger share decides: beyond the quarter, within the half.
    QTest::newRow("a wide strip of a wide picture") << hd << QSize(600, 90) << 1;
    // The share counts, not the pixels: 640 x 360 is half of the picture above and gives layer 1,
    // but here it is twice the full size.
    QTest::newRow("a small picture shown larger") << QSize(320, 180) << QSize(640, 360) << 2;
    QTest::newRow("not bounded (a recorder, an output)") << hd << QSize(0, 0) << 2;
    QTest::newRow("no picture yet") << QSize(0, 0) << QSize(160, 90) << 2;
    // One zero side is enough to count as not bounded; the width of 160 alone would fit the
    // quarter.
    QTest::newRow("a side of no size") << hd << QSize(160, 0) << 2;
}

void TestJanusSimulcast::layerForTheShownSize()
{
    QFETCH(QSize, full);
    QFETCH(QSize, shown);
    QFETCH(int, layer);
    QCOMPARE(SimulcastLayerFor({full.width(), full.height()}, {shown.width(), shown.height()}), layer);
}

namespace {

// webrtcbin's offer of one video (with its retransmissions' SSRC) and one sound, as it makes it.
constexpr auto OwnOffer = "v=0\r\no=- 1 0 IN IP4 0.0.0.0\r\ns=-\r\nt=0 0\r\na=group:BUNDLE video0 audio1\r\n"
                          "m=video 9 UDP/TLS/RTP/SAVPF 96 97\r\na=mid:video0\r\na=rtpmap:96 VP8/90000\r\n"
                          "a=ssrc-group:FID 7 8\r\na=ssrc:7 msid:own track\r\na=ssrc:7 cname:own@host\r\n"
                          "a=ssrc:8 cname:own@host\r\n"
                          "m=audio 9 UDP/TLS/RTP/SAVPF 111\r\na=mid:audio1\r\na=ssrc:9 cname:own@host\r\n";

} // namespace

void TestJanusSimulcast::offerNamesTheLayers_data()
{
    QTest::addColumn<QString>("offer");
    QTest::addColumn<QList<uint>>("ssrcs");
    QTest::addColumn<QList<uint>>("repairs");
    QTest::addColumn<QString>("amended");
    // SSRCs and repairs pair by position: 1 with 11, 2 with 12, 3 with 13. The offer's own 7 and 8
    // disappear, while their cname and msid go to all six new ones, cname first.
    QTest::newRow("layers with their retransmissions")
        << OwnOffer << QList<uint>{1, 2, 3} << QList<uint>{11, 12, 13}
        << "v=0\r\no=- 1 0 IN IP4 0.0.0.0\r\ns=-\r\nt=0 0\r\na=group:BUNDLE video0 audio1\r\n"
           "m=video 9 UDP/TLS/RTP/SAVPF 96 97\r\na=mid:video0\r\na=rtpmap:96 VP8/90000\r\n"
           "a=ssrc-group:SIM 1 2 3\r\na=ssrc-group:FID 1 11\r\na=ssrc-group:FID 2 12\r\na=ssrc-group:FID 3 13\r\n"
           "a=ssrc:1 cname:own@host\r\na=ssrc:1 msid:own track\r\na=ssrc:11 cname:own@host\r\na=ssrc:11 msid:own track\r\n"
           "a=ssrc:2 cname:own@host\r\na=ssrc:2 msid:own track\r\na=ssrc:12 cname:own@host\r\na=ssrc:12 msid:own track\r\n"
           "a=ssrc:3 cname:own@host\r\na=ssrc:3 msid:own track\r\na=ssrc:13 cname:own@host\r\na=ssrc:13 msid:own track\r\n"
           "m=audio 9 UDP/TLS/RTP/SAVPF 111\r\na=mid:audio1\r\na=ssrc:9 cname:own@host\r\n";
    // The video named no SSRC of its own (its packets came through a funnel): the sound's cname.
    QTest::newRow("a video without SSRCs, no retransmissions")
        << "v=0\r\nm=video 9 UDP/TLS/RTP/SAVPF 96\r\na=mid:0\r\nm=audio 9 UDP/TLS/RTP/SAVPF 111\r\na=ssrc:9 cname:own@host\r\n"
        << QList<uint>{1, 2} << QList<uint>{}
        << "v=0\r\nm=video 9 UDP/TLS/RTP/SAVPF 96\r\na=mid:0\r\na=ssrc-group:SIM 1 2\r\na=ssrc:1 cname:own@host\r\n"
           "a=ssrc:2 cname:own@host\r\nm=audio 9 UDP/TLS/RTP/SAVPF 111\r\na=ssrc:9 cname:own@host\r\n";
    // Without a video section the offer comes back unchanged, although three layers are given.
    QTest::newRow("no video") << "v=0\r\nm=audio 9 UDP/TLS/RTP/SAVPF 111\r\na=ssrc:9 cname:x\r\n" << QList<uint>{1, 2, 3}
                              << QList<uint>{} << "v=0\r\nm=audio 9 UDP/TLS/RTP/SAVPF 111\r\na=ssrc:9 cname:x\r\n";
}

void TestJanusSimulcast::offerNamesTheLayers()
{
    QFETCH(QString, offer);
    QFETCH(QList<uint>, ssrcs);
    QFETCH(QList<uint>, repairs);
    QFETCH(QString, amended);
    SimulcastLayers layers;
    layers.ssrcs.assign(ssrcs.begin(), ssrcs.end());
    layers.repairSsrcs.assign(repairs.begin(), repairs.end());
    // The whole text is compared, so the order of the lines and their CRLF endings count too.
    QCOMPARE(QString::fromStdString(WithSimulcastLayers(offer.toStdString(), layers)), amended);
}

QTEST_GUILESS_MAIN(TestJanusSimulcast)
#include "tst_janussimulcast.moc"
