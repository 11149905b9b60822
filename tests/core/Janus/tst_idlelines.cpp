// The subscriber's idle media lines: offered to webrtcbin as still sending, answered to the server as
// idle, line by line, from the last offer alone.
#include "Janus/IdleLines.h"

#include <QtTest>

#include <string>
#include <vector>

using Corvanta::Janus::IdleLines;

namespace {

struct Line {
    std::string kind;
    std::string direction;
};

// A description with one media line a line, mid 0, 1, …, in the server's form or the client's.
std::string Description(const std::vector<Line> &lines, const char *end = "\r\n")
{
    std::string sdp = std::string("v=0") + end + "o=- 1 1 IN IP4 127.0.0.1" + end + "s=-" + end + "t=0 0" + end;
    for (size_t i = 0; i < lines.size(); ++i) {
        const bool application = lines[i].kind == "application";
        sdp += "m=" + lines[i].kind +
               (application ? " 9 UDP/DTLS/SCTP webrtc-datachannel" : " 9 UDP/TLS/RTP/SAVPF 96") + end;
        sdp += "a=" + lines[i].direction + end;
        sdp += "a=mid:" + std::to_string(i) + end;
    }
    return sdp;
}

} // namespace

class TestIdleLines : public QObject {
    Q_OBJECT
private slots:
    void eachLineAsItsOfferSays_data();
    void eachLineAsItsOfferSays();
    void onlyTheLastOfferCounts();
};

void TestIdleLines::eachLineAsItsOfferSays_data()
{
    QTest::addColumn<QString>("end");
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<QStringList>("toWebRtc");
    QTest::addColumn<QStringList>("answered");
    QTest::addColumn<QStringList>("toServer");
    // A feed left: its line stays open for webrtcbin, and the server hears it idle.
    QTest::newRow("an idle sound line") << "\r\n"
                                        << QStringList{"video sendonly", "audio inactive"}
                                        << QStringList{"video sendonly", "audio sendonly"}
                                        << QStringList{"video recvonly", "audio recvonly"}
                                        << QStringList{"video recvonly", "audio inactive"};
    QTest::newRow("an idle picture line")
        << "\r\n"
        << QStringList{"video inactive", "audio sendonly"} << QStringList{"video sendonly", "audio sendonly"}
        << QStringList{"video recvonly", "audio recvonly"} << QStringList{"video inactive", "audio recvonly"};
    QTest::newRow("every line carries a feed")
        << "\r\n"
        << QStringList{"video sendonly", "audio sendonly"} << QStringList{"video sendonly", "audio sendonly"}
        << QStringList{"video recvonly", "audio recvonly"} << QStringList{"video recvonly", "audio recvonly"};
    // The data channel's line is no stream's.
    QTest::newRow("the data channel's line") << "\r\n"
                                             << QStringList{"application inactive", "audio inactive"}
                                             << QStringList{"application inactive", "audio sendonly"}
                                             << QStringList{"application inactive", "audio recvonly"}
                                             << QStringList{"application inactive", "audio inactive"};
    QTest::newRow("lines ended by a line feed alone") << "\n"
                                                      << QStringList{"audio inactive"} << QStringList{"audio sendonly"}
                                                      << QStringList{"audio recvonly"} << QStringList{"audio inactive"};
}

namespace {

std::vector<Line> LinesOf(const QStringList &list)
{
    std::vector<Line> lines;
    for (const QString &item : list)
        lines.push_back({item.section(' ', 0, 0).toStdString(), item.section(' ', 1, 1).toStdString()});
    return lines;
}

} // namespace

void TestIdleLines::eachLineAsItsOfferSays()
{
    QFETCH(QString, end);
    QFETCH(QStringList, offered);
    QFETCH(QStringList, toWebRtc);
    QFETCH(QStringList, answered);
    QFETCH(QStringList, toServer);
    const std::string lineEnd = end.toStdString();
    IdleLines lines;
    QCOMPARE(lines.Offered(Description(LinesOf(offered), lineEnd.c_str())),
             Description(LinesOf(toWebRtc), lineEnd.c_str()));
    QCOMPARE(lines.Answered(Description(LinesOf(answered), lineEnd.c_str())),
             Description(LinesOf(toServer), lineEnd.c_str()));
}

// A line idle in one offer and handed to another feed in the next is answered as receiving again.
void TestIdleLines::onlyTheLastOfferCounts()
{
    IdleLines lines;
    lines.Offered(Description({{"video", "sendonly"}, {"audio", "inactive"}}));
    lines.Offered(Description({{"video", "inactive"}, {"audio", "sendonly"}}));
    QCOMPARE(lines.Answered(Description({{"video", "recvonly"}, {"audio", "recvonly"}})),
             Description({{"video", "inactive"}, {"audio", "recvonly"}}));
}

QTEST_APPLESS_MAIN(TestIdleLines)

#include "tst_idlelines.moc"
