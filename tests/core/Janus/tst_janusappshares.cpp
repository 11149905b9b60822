// An App Share counts only once its stream is published, and whatever order the publish's outcome and
// the share's end come in, nothing of it runs on after its end.
#include "Corvanta/Backend/RemoteApp.h"
#include "Corvanta/Backend/RemoteAppService.h"
#include "Corvanta/Exceptions.h"
#include "Corvanta/RemoteInputHandler.h"
#include "Janus/JanusAppShares.h"
#include "Room/RemoteControlRelay.h"

#include <QtTest>

#include <chrono>
#include <optional>
#include <vector>

using Corvanta::Janus::JanusAppShares;

namespace {

const JanusAppShares::Share Share{"remote-browser-7", "ada|remote-app|remote-browser-7", "ada"};

// Ada's relay; what it says to the room goes to `said`, where one is given.
std::shared_ptr<Corvanta::RemoteControlRelay> Relay(std::vector<std::string> *said = nullptr)
{
    return std::make_shared<Corvanta::RemoteControlRelay>([said](const std::string &text) {
                                                              if (said)
                                                                  said->push_back(text);
                                                              return true;
                                                          },
                                                          [] { return std::string("ada"); },
                                                          Corvanta::Backend::RemoteAppService::Instance(),
                                                          Corvanta::RemoteInputHandler::Instance());
}

bool Ready(const std::future<void> &started)
{
    return started.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

bool Refused(std::future<void> &started)
{
    try {
        started.get();
        return false;
    } catch (const Corvanta::Backend::Exception &) {
        return true;
    }
}

} // namespace

class TestJanusAppShares : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { Corvanta::Backend::RemoteAppService::Instance()->OnRemoteAppDisconnected(Share.remoteAppId); }
    void ordersOfPublishAndEnd_data();
    void ordersOfPublishAndEnd();
    void roomEndEndsEveryShare();
    void secondShareOfOneApplicationIsRefused();
};

void TestJanusAppShares::ordersOfPublishAndEnd_data()
{
    // What the publish reports (1 published, 0 failed, -1 its report dropped unheard), and whether the
    // share's end comes before that report.
    QTest::addColumn<int>("outcome");
    QTest::addColumn<bool>("endFirst");
    QTest::newRow("published") << 1 << false;
    QTest::newRow("publish fails") << 0 << false;
    QTest::newRow("publish dropped with its connection") << -1 << false;
    QTest::newRow("end before the publish is done") << 1 << true;
    QTest::newRow("end before a publish that fails") << 0 << true;
}

void TestJanusAppShares::ordersOfPublishAndEnd()
{
    QFETCH(int, outcome);
    QFETCH(bool, endFirst);
    const auto service = Corvanta::Backend::RemoteAppService::Instance();
    std::vector<std::string> stopped;
    JanusAppShares shares([&stopped](const std::string &streamId) { stopped.push_back(streamId); }, Relay());
    std::optional<JanusAppShares::Settled> settled;
    auto started = shares.Start(Share, [&settled](JanusAppShares::Settled report) { settled = std::move(report); });
    QVERIFY(settled);
    // Nothing counts while the publish is on its way.
    QVERIFY(!Ready(started));
    QVERIFY(!service->GetRemoteApp(Share.remoteAppId));

    if (endFirst)
        QVERIFY(shares.End(Share.remoteAppId));
    if (outcome >= 0)
        (*settled)(outcome == 1);
    settled.reset();

    const bool runs = outcome == 1 && !endFirst;
    QVERIFY(Ready(started));
    QCOMPARE(Refused(started), !runs);
    QCOMPARE(bool(service->GetRemoteApp(Share.remoteAppId)), runs);
    // A stream published after its share ended is stopped; one never published has nothing to stop.
    QCOMPARE(stopped, outcome == 1 && endFirst ? std::vector<std::string>{Share.streamId} : std::vector<std::string>{});
    stopped.clear();

    QCOMPARE(shares.End(Share.remoteAppId), runs);
    QCOMPARE(stopped, runs ? std::vector<std::string>{Share.streamId} : std::vector<std::string>{});
    QVERIFY(!service->GetRemoteApp(Share.remoteAppId));
    // The application may be shared again.
    auto again = shares.Start(Share, [](JanusAppShares::Settled report) { report(true); });
    QVERIFY(Ready(again) && !Refused(again));
}

// The room ends as the engine ends it: the shares end, then the relay withdraws the room's applications.
void TestJanusAppShares::roomEndEndsEveryShare()
{
    const auto service = Corvanta::Backend::RemoteAppService::Instance();
    std::vector<std::string> stopped;
    std::vector<std::string> said;
    const auto relay = Relay(&said);
    JanusAppShares shares([&stopped](const std::string &streamId) { stopped.push_back(streamId); }, relay);
    auto running = shares.Start(Share, [](JanusAppShares::Settled report) { report(true); });
    JanusAppShares::Settled late;
    const JanusAppShares::Share other{"remote-browser-8", "ada|remote-app|remote-browser-8", "ada"};
    auto pending = shares.Start(other, [&late](JanusAppShares::Settled report) { late = std::move(report); });
    QVERIFY(service->GetRemoteApp(Share.remoteAppId));
    service->GetRemoteApp(Share.remoteAppId)->OnRemoteControllersChanged({"bob"});

    shares.Clear();
    relay->WithdrawAll();
    QVERIFY(!service->GetRemoteApp(Share.remoteAppId));
    // Bob hears once that his control ended.
    QCOMPARE(said.size(), size_t(1));
    QVERIFY(said[0].find("app-ctrl-permission-revoke") != std::string::npos);
    QVERIFY(!Refused(running));
    QVERIFY(Refused(pending));
    late(true);
    QVERIFY(!service->GetRemoteApp(other.remoteAppId));
    QCOMPARE(stopped, std::vector<std::string>{other.streamId});
    QVERIFY(!shares.End(Share.remoteAppId) && !shares.End(other.remoteAppId));
}

void TestJanusAppShares::secondShareOfOneApplicationIsRefused()
{
    JanusAppShares shares([](const std::string &) {}, Relay());
    auto first = shares.Start(Share, [](JanusAppShares::Settled report) { report(true); });
    bool asked = false;
    auto second = shares.Start(Share, [&asked](JanusAppShares::Settled) { asked = true; });
    QVERIFY(!asked);
    QVERIFY(Refused(second));
    QVERIFY(!Refused(first));
    QVERIFY(shares.End(Share.remoteAppId));
}

QTEST_GUILESS_MAIN(TestJanusAppShares)
#include "tst_janusappshares.moc"
