/*
 * Checks, against the demo data, how a room hands out and renews its WHIP connection values and
 * how a TV's device code becomes a login request that the connected room answers. The backend
 * calls return futures, so a refusal surfaces as an exception when the future is waited for, and
 * FailureOf turns it into a comparable pair. What the TV service announces arrives separately
 * through signals, which TvAnnouncements collects under a lock. Both services are shared
 * instances, so init and cleanup reset state around each test function and data row.
 */
#include <Corvanta/Backend/AppleTVServiceClient.h>
#include <Corvanta/Backend/BackendAPIService.h>
#include <Corvanta/Backend/WHIPConnectionInfoEntity.h>
#include <Corvanta/Exceptions.h>
#include <Corvanta/Testing.h>

#include <QTest>

#include <mutex>
#include <string>
#include <vector>

using namespace Corvanta::Backend;

namespace {

const std::string Studio = "room-studio";

// The failure a future ended with: its code and description; empty when it did not fail that way.
template<typename Future>
std::pair<std::string, std::string> FailureOf(Future future)
{
    try {
        // Waiting rethrows the exception stored in the future. Only the backend's Exception is
        // caught here; another type passes through to the caller.
        future.waitForFinished();
    } catch (const Exception &exception) {
        return {exception.GetCode(), exception.GetDescription()};
    }
    // A success gives an empty code too, so comparing with an expected code also fails when the
    // call wrongly succeeds.
    return {};
}

// What the TV service announced, from its own threads.
class TvAnnouncements {
public:
    TvAnnouncements()
    {
        const auto tv = AppleTVServiceClient::Instance();
        // Connected without a context object, the lambda runs directly on the emitting thread,
        // hence the lock. The connection must be kept, as Qt has no receiver whose destruction
        // would cut it.
        connections[0] = QObject::connect(tv.get(), &AppleTVServiceClient::OnDeviceLoginRequested,
                                          [this](const std::string &id, const std::string &name) {
                                              std::lock_guard lock(mutex);
                                              requests.push_back(id + "|" + name);
                                          });
        connections[1] = QObject::connect(tv.get(), &AppleTVServiceClient::OnDeviceLoginApproved,
                                          [this](const std::string &id, bool approved) {
                                              std::lock_guard lock(mutex);
                                              answers.push_back(id + "|" + (approved ? "1" : "0"));
                                          });
    }
    ~TvAnnouncements()
    {
        // The lambdas hold this, so the connections must not outlive the object.
        for (const auto &connection : connections)
            QObject::disconnect(connection);
    }
    std::vector<std::string> Requests()
    {
        std::lock_guard lock(mutex);
        return requests;
    }
    std::vector<std::string> Answers()
    {
        std::lock_guard lock(mutex);
        return answers;
    }

private:
    std::mutex mutex;
    std::vector<std::string> requests;
    std::vector<std::string> answers;
    QMetaObject::Connection connections[2];
};

} // namespace

class TestDeviceIngestService : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void whipValuesLastUntilAReset();
    void whipRefusesRoomsWithoutIt_data();
    void whipRefusesRoomsWithoutIt();
    void tvCodeBecomesARequestToTheConnectedRoom();
    void tvRequestsThatCannotBeTaken_data();
    void tvRequestsThatCannotBeTaken();
};

void TestDeviceIngestService::init()
{
    QVERIFY(Corvanta::Testing::LoadDemoData(CORVANTA_SOURCE_DIR "/core/demo/demo.json"));
    Corvanta::Testing::SetLatencyMs(0);
    // Throws away requests recorded so far, as the TV test compares the whole record with an exact
    // list.
    Corvanta::Testing::TakeAppleTVRequests();
}

void TestDeviceIngestService::cleanup()
{
    // Runs after a failed test as well. The "not in a room" row relies on no earlier test leaving
    // a room connected.
    AppleTVServiceClient::Instance()->DisconnectRoom();
}

void TestDeviceIngestService::whipValuesLastUntilAReset()
{
    const auto api = BackendAPIService::Instance();
    const WHIPConnectionInfoEntity first = api->GetWHIPConnectionInfo(Studio).result();
    QCOMPARE(first.serverUrl.value_or(""), std::string("https://whip.corvanta.example/rooms/room-studio"));
    QVERIFY(first.bearerToken && first.bearerToken->size() >= 32);
    // Asking again must not issue a new token; only the refresh below replaces it.
    QCOMPARE(api->GetWHIPConnectionInfo(Studio).result().bearerToken, first.bearerToken);

    const std::optional<std::string> renewed = api->RefreshWHIPKey(Studio).result();
    QVERIFY(renewed && renewed != first.bearerToken);
    QCOMPARE(api->GetWHIPConnectionInfo(Studio).result().bearerToken, renewed);
    QCOMPARE(Corvanta::Testing::CurrentWHIPToken(Studio), *renewed);
}

void TestDeviceIngestService::whipRefusesRoomsWithoutIt_data()
{
    QTest::addColumn<QString>("room");
    QTest::addColumn<QString>("code");
    QTest::newRow("feature off") << "room-review" << "whip_ingest_disabled";
    QTest::newRow("unknown room") << "room-nowhere" << "40400";
}

void TestDeviceIngestService::whipRefusesRoomsWithoutIt()
{
    QFETCH(QString, room);
    QFETCH(QString, code);
    const auto api = BackendAPIService::Instance();
    // Reading and renewing must be refused with the same code, so a renewal cannot get round a
    // switched-off feature.
    QCOMPARE(FailureOf(api->GetWHIPConnectionInfo(room.toStdString())).first, code.toStdString());
    QCOMPARE(FailureOf(api->RefreshWHIPKey(room.toStdString())).first, code.toStdString());
}

void TestDeviceIngestService::tvCodeBecomesARequestToTheConnectedRoom()
{
    const auto tv = AppleTVServiceClient::Instance();
    tv->ConnectRoom(Studio, nullptr);
    TvAnnouncements announced;

    tv->AttachDevice("TV4821", true).waitForFinished();
    // The announcement may come after the future has finished, so the count is polled.
    QTRY_COMPARE(announced.Requests().size(), std::size_t(1));
    const std::string request = announced.Requests().front();
    // The service makes up the id, so it is cut from the text before the bar: "r1|Living Room
    // Apple TV" would give "r1".
    const std::string requestId = request.substr(0, request.find('|'));
    QCOMPARE(request, requestId + "|Living Room Apple TV");

    tv->ApproveDevice(requestId, false).waitForFinished();
    QTRY_COMPARE(announced.Answers(), std::vector<std::string>{requestId + "|0"});
    // An answered request cannot be answered again.
    QCOMPARE(FailureOf(tv->ApproveDevice(requestId, true)).first, std::string("request_not_found"));

    // A code for another room asks nobody here.
    tv->AttachDevice("LOBBY7", false, "room-review").waitForFinished();
    // Polling would pass at once because the count is already 1; a fixed wait gives an unwanted
    // announcement time to show up.
    QTest::qWait(50);
    QCOMPARE(announced.Requests().size(), std::size_t(1));
    // The record holds calls as made, so the refused second approval is in it. An attach without a
    // room ends in an empty field. The outer parentheses keep the macro from splitting the list at
    // its commas.
    QCOMPARE(Corvanta::Testing::TakeAppleTVRequests(),
             (std::vector<std::string>{"attach:TV4821|1|", "approve:" + requestId + "|0",
                                       "approve:" + requestId + "|1", "attach:LOBBY7|0|room-review"}));
}

void TestDeviceIngestService::tvRequestsThatCannotBeTaken_data()
{
    QTest::addColumn<QString>("connected");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("failure");
    QTest::newRow("unknown code") << QString::fromStdString(Studio) << "WRONG1" << "invalid_device_code";
    QTest::newRow("empty code") << QString::fromStdString(Studio) << "" << "invalid_device_code";
    // The code is one that a connected room accepts, so the failure can only come from the missing
    // room.
    QTest::newRow("not in a room") << "" << "TV4821" << "no_room";
}

void TestDeviceIngestService::tvRequestsThatCannotBeTaken()
{
    QFETCH(QString, connected);
    QFETCH(QString, code);
    QFETCH(QString, failure);
    const auto tv = AppleTVServiceClient::Instance();
    if (!connected.isEmpty())
        tv->ConnectRoom(connected.toStdString(), nullptr);
    TvAnnouncements announced;
    const auto [errorCode, description] = FailureOf(tv->AttachDevice(code.toStdString(), false));
    QCOMPARE(errorCode, failure.toStdString());
    QVERIFY(!description.empty());
    QTest::qWait(50);
    QVERIFY(announced.Requests().empty());
}

QTEST_GUILESS_MAIN(TestDeviceIngestService)
#include "tst_deviceingestservice.moc"
