/*
 * Runs DAMIntegrationService against demo data, one service object per integration type. The cases
 * first set up two separate stores: the account recorded per type through DAMAccounts, which a
 * service reads while it is constructed, and the signed-in user's account list, which
 * UpdateAccountInfo fetches. The service's calls return futures, and the cases spin the event loop
 * until these finish before they compare state. A refresh, a sign-out or a refused browse call can
 * move the state, and AccountStateChanged announces it. Recorded accounts outlive a service, so
 * init() resets them between cases.
 */
#include "AssetLibraryRoomFixture.h"

#include "assetlibrary/DAMImageProvider.h"
#include "assetlibrary/DAMIntegrationService.h"

#include <Corvanta/Backend/AccountService.h>
#include <Corvanta/Backend/DAMAuthenticationProvider.h>
#include <Corvanta/Exceptions.h>

#include <QDir>
#include <QImage>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

using Corvanta::DAMIntegrationService;
using Corvanta::DAMIntegrationType;
using State = Corvanta::Backend::IntegrationsAccountState;
namespace DAMAccounts = Corvanta::Backend::DAMAuthenticationProvider;

// Both enums travel through QVariant: as data columns, in QFETCH and QTEST, and State also as the
// argument a QSignalSpy stores. Without the declarations these templates do not compile.
Q_DECLARE_METATYPE(State)
Q_DECLARE_METATYPE(DAMIntegrationType)

namespace {

// The signed-in user "me" with these connected accounts: [{"email", "type"}].
void SignedInWithIntegrations(const nlohmann::json &integrations)
{
    // The lambda replaces the whole integrations array, so a second call within a case also takes
    // away accounts that the first one listed. In the entries, type 0 is Box and type 1 is
    // Frame.io.
    Corvanta::Testing::LoadDemoDataJson(
        AssetLibraryRoomData([&](nlohmann::json &data) { data["assetLibraries"]["integrations"] = integrations; }));
    // A refresh needs a signed-in user; failedRefresh() sets this back to nullopt to show what
    // happens without one.
    Corvanta::Backend::AccountService::Instance()->SetAccountInfo(
        Corvanta::Backend::AccountInfoEntity{"me", "me@example.com", "Me Myself"});
}

// Turns the recorded AccountStateChanged emissions into a plain vector, so a case can compare the
// whole sequence of states, including their order and number, in one step.
std::vector<State> States(const QSignalSpy &spy)
{
    std::vector<State> states;
    // A QSignalSpy is a list with one argument list per emission, oldest first; the new state is
    // argument 0.
    for (const auto &arguments : spy)
        states.push_back(arguments.at(0).value<State>());
    return states;
}

} // namespace

// QtTest runs the private slots in the order of declaration. A slot whose name ends in _data fills
// the table for the slot with the same stem, which then runs once per row.
class tst_DAMIntegrationService : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void constructionReadsTheRecordedAccount_data();
    void constructionReadsTheRecordedAccount();
    void refreshTakesTheFirstAccountOfItsType();
    void failedRefresh_data();
    void failedRefresh();
    void unusableAccountTurnsUnavailable_data();
    void unusableAccountTurnsUnavailable();
    void signOut();
    void browseCallsCarryTheType();
    void providerAndCachePerType_data();
    void providerAndCachePerType();
};

void tst_DAMIntegrationService::initTestCase()
{
    // Makes QStandardPaths answer with test directories instead of the user's own. It has to be
    // set before the first such path is asked for, hence here and not in init().
    QStandardPaths::setTestModeEnabled(true);
}

// QtTest calls this before each test function and again before each data row. Both types are reset
// because the record belongs to the process, not to a service object, and would otherwise carry
// over into the next row.
void tst_DAMIntegrationService::init()
{
    DAMAccounts::SetIntegrationConnected(DAMIntegrationType::Box, "");
    DAMAccounts::SetIntegrationConnected(DAMIntegrationType::FrameIO, "");
    SignedInWithIntegrations(nlohmann::json::array());
}

void tst_DAMIntegrationService::constructionReadsTheRecordedAccount_data()
{
    QTest::addColumn<QString>("recorded");
    QTest::addColumn<State>("state");
    QTest::newRow("none") << "" << State::Unavailable;
    QTest::newRow("an account") << "ann@example.com" << State::LoggedIn;
}

void tst_DAMIntegrationService::constructionReadsTheRecordedAccount()
{
    QFETCH(QString, recorded);
    // Recorded before the service exists, because the case checks what the constructor itself
    // reads: there is no refresh and no turn of the event loop before the state is compared.
    DAMAccounts::SetIntegrationConnected(DAMIntegrationType::FrameIO, recorded.toStdString());
    DAMIntegrationService service(DAMIntegrationType::FrameIO);
    QTEST(service.GetAccountState(), "state");
    // Reading must leave the record as it was.
    QCOMPARE(DAMAccounts::GetIntegrationAccount(DAMIntegrationType::FrameIO), recorded.toStdString());
    // Without a record the optional is empty; it does not hold an account with an empty e-mail.
    // The block below may therefore dereference it only in the other row.
    QCOMPARE(service.GetIntegrationAccount().has_value(), !recorded.isEmpty());
    if (!recorded.isEmpty()) {
        QCOMPARE(service.GetIntegrationAccount()->email, recorded.toStdString());
        QCOMPARE(service.GetIntegrationAccount()->type, DAMIntegrationType::FrameIO);
    }
}

void tst_DAMIntegrationService::refreshTakesTheFirstAccountOfItsType()
{
    // This e-mail is in none of the listed accounts, so it can only come from the record, and a
    // listed one can only come from the refresh.
    DAMAccounts::SetIntegrationConnected(DAMIntegrationType::Box, "old@example.com");
    SignedInWithIntegrations({{{"email", "frame@example.com"}, {"type", 1}},
                              {{"email", "first@example.com"}, {"type", 0}},
                              {{"email", "second@example.com"}, {"type", 0}}});
    DAMIntegrationService service(DAMIntegrationType::Box);
    QCOMPARE(service.GetAccountState(), State::LoggedIn);
    // Created after construction, so it holds the refresh's transitions alone.
    QSignalSpy changes(&service, &DAMIntegrationService::AccountStateChanged);

    // The state has to be FetchingInfo by the time this call returns; the checks that follow run
    // before any event is processed.
    auto refreshed = service.UpdateAccountInfo();
    // Fetching records nothing: the account stays readable meanwhile.
    QCOMPARE(service.GetAccountState(), State::FetchingInfo);
    QCOMPARE(service.GetIntegrationAccount()->email, std::string("old@example.com"));
    QTRY_VERIFY(refreshed.isFinished());
    QCOMPARE(States(changes), (std::vector<State>{State::FetchingInfo, State::LoggedIn}));
    QCOMPARE(service.GetIntegrationAccount()->email, std::string("first@example.com"));

    // Without an account of its type the service becomes unavailable and forgets the e-mail.
    SignedInWithIntegrations({{{"email", "frame@example.com"}, {"type", 1}}});
    refreshed = service.UpdateAccountInfo();
    QTRY_VERIFY(refreshed.isFinished());
    QCOMPARE(service.GetAccountState(), State::Unavailable);
    QVERIFY(!service.GetIntegrationAccount());
}

void tst_DAMIntegrationService::failedRefresh_data()
{
    QTest::addColumn<bool>("signedIn");
    // In the first row a user is signed in and the backend call itself fails; in the second there
    // is no user to ask for. Both must end in the same state.
    QTest::newRow("refused by the service") << true;
    QTest::newRow("nobody signed in") << false;
}

void tst_DAMIntegrationService::failedRefresh()
{
    QFETCH(bool, signedIn);
    // Gives the service an account to lose: it starts out logged in, so Unavailable at the end is
    // the work of the failed refresh.
    DAMAccounts::SetIntegrationConnected(DAMIntegrationType::Box, "ann@example.com");
    DAMIntegrationService service(DAMIntegrationType::Box);
    if (signedIn)
        Corvanta::Testing::FailNextCall("BackendAPIService.GetAccountInfo", "down", "503", 503);
    else
        Corvanta::Backend::AccountService::Instance()->SetAccountInfo(std::nullopt);
    auto refreshed = service.UpdateAccountInfo();
    // Waits for the end without fetching a result. The future has to finish after a failure too,
    // and the case judges the outcome by the service's state.
    QTRY_VERIFY(refreshed.isFinished());
    QCOMPARE(service.GetAccountState(), State::Unavailable);
    QVERIFY(!service.GetIntegrationAccount());
}

void tst_DAMIntegrationService::unusableAccountTurnsUnavailable_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<State>("state");
    // The three rows fail with the same HTTP status 401 and differ in the error code alone, so the
    // status cannot be what decides. A code that is not a number must be coped with and leaves the
    // account logged in.
    QTest::newRow("5001") << "5001" << State::Unavailable;
    QTest::newRow("another code") << "5002" << State::LoggedIn;
    QTest::newRow("no number") << "invalid_token" << State::LoggedIn;
}

void tst_DAMIntegrationService::unusableAccountTurnsUnavailable()
{
    QFETCH(QString, code);
    QFETCH(State, state);
    DAMAccounts::SetIntegrationConnected(DAMIntegrationType::Box, "ann@example.com");
    DAMIntegrationService service(DAMIntegrationType::Box);
    QSignalSpy changes(&service, &DAMIntegrationService::AccountStateChanged);
    // Arms one failure for the next call of this name, so it has to come before the call it is
    // meant for.
    Corvanta::Testing::FailNextCall("BackendAPIService.GetDAMProjects", "provider refused", code.toStdString(), 401);
    auto projects = service.GetProjects();
    QTRY_VERIFY(projects.isFinished());
    // The caller sees the failure itself.
    QVERIFY_THROWS_EXCEPTION(Corvanta::Backend::Exception, projects.waitForFinished());
    // Polled, because the state may follow later than the end of the future.
    QTRY_COMPARE(service.GetAccountState(), state);
    // Lets pending events run, so that a surplus announcement would be counted below.
    QTest::qWait(0);
    QCOMPARE(changes.count(), service.GetAccountState() == State::Unavailable ? 1 : 0);

    // Already unavailable: a second refusal changes and announces nothing.
    Corvanta::Testing::FailNextCall("BackendAPIService.GetDAMFolder", "provider refused", "5001", 401);
    // Every row is unavailable from here on. In the 5001 row it already was; in the other two this
    // refusal makes the first change. The next refusal is therefore measured against the count
    // taken after it, not against a fixed number.
    QVERIFY_THROWS_EXCEPTION(Corvanta::Backend::Exception, service.GetFolder({}, "root").waitForFinished());
    QTRY_COMPARE(service.GetAccountState(), State::Unavailable);
    const int announced = changes.count();
    Corvanta::Testing::FailNextCall("BackendAPIService.FilterDAMFiles", "provider refused", "5001", 401);
    auto filtered = service.FilterFiles({}, "clip");
    QTRY_VERIFY(filtered.isFinished());
    QTest::qWait(0);
    QCOMPARE(changes.count(), announced);
}

void tst_DAMIntegrationService::signOut()
{
    // The account is in the list as well as in the record, so signing out has two places to clear.
    SignedInWithIntegrations({{{"email", "ann@example.com"}, {"type", 0}}});
    DAMAccounts::SetIntegrationConnected(DAMIntegrationType::Box, "ann@example.com");
    DAMIntegrationService service(DAMIntegrationType::Box);
    auto signedOut = service.SignOut();
    QTRY_VERIFY(signedOut.isFinished());
    QCOMPARE(service.GetAccountState(), State::Unavailable);
    QVERIFY(!service.GetIntegrationAccount());
    // Asks for the account list again. Had signing out cleared just the local record, the listed
    // account would log the service in again here.
    auto refreshed = service.UpdateAccountInfo();
    QTRY_VERIFY(refreshed.isFinished());
    QCOMPARE(service.GetAccountState(), State::Unavailable);
}

void tst_DAMIntegrationService::browseCallsCarryTheType()
{
    // The same calls go to two services that differ in type alone: Box answers with one project,
    // Frame.io with none.
    DAMIntegrationService box(DAMIntegrationType::Box);
    DAMIntegrationService frameIO(DAMIntegrationType::FrameIO);
    auto projects = box.GetProjects();
    QTRY_VERIFY(projects.isFinished());
    QCOMPARE(projects.result().size(), size_t(1));
    QCOMPARE(projects.result()[0].rootFolderId, std::string("root"));
    auto none = frameIO.GetProjects();
    QTRY_VERIFY(none.isFinished());
    QVERIFY(none.result().empty());

    auto folder = box.GetFolder({1, 8, 0, 0}, "root");
    QTRY_VERIFY(folder.isFinished());
    QCOMPARE(folder.result().first.items.size(), size_t(1));
    QCOMPARE(folder.result().second.totalItems, 1);
    auto found = box.FilterFiles({1, 8, 0, 0}, "CLIP");
    QTRY_VERIFY(found.isFinished());
    QCOMPARE(found.result().first.at(0).id, std::string("clip-a"));
    auto image = box.GetImageData("clip-a");
    QTRY_VERIFY(image.isFinished());
    // QImage::fromData gives a null image for bytes it cannot decode, so this asks for a readable
    // picture without fixing its size or format.
    QVERIFY(!QImage::fromData(image.result()).isNull());
    auto address = frameIO.GetAuthorizationURL();
    QTRY_VERIFY(address.isFinished());
    QVERIFY(QString::fromStdString(address.result()).endsWith("frameio"));
}

void tst_DAMIntegrationService::providerAndCachePerType_data()
{
    QTest::addColumn<DAMIntegrationType>("type");
    QTest::addColumn<QString>("providerId");
    QTest::newRow("Box") << DAMIntegrationType::Box << "boxImageProvider";
    QTest::newRow("Frame.io") << DAMIntegrationType::FrameIO << "frameIOImageProvider";
    // A value outside the enum still gets a provider, but one with an empty id.
    QTest::newRow("another value") << static_cast<DAMIntegrationType>(7) << "";
}

void tst_DAMIntegrationService::providerAndCachePerType()
{
    QFETCH(DAMIntegrationType, type);
    QFETCH(QString, providerId);
    // The two names are fixed, not relative to the row: own is the Box path in the Frame.io row
    // too.
    const QString own = Corvanta::GetCachedImagePath("boxImageProvider", "kept?");
    const QString other = Corvanta::GetCachedImagePath("frameIOImageProvider", "kept?");
    for (const auto &path : {own, other}) {
        // Creates an empty file, so the path made from "kept?" has to be one the platform can
        // open. The QFile closes at the end of each pass, before the service is constructed and
        // may delete the file.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    DAMIntegrationService service(type);
    QVERIFY(service.GetImageProvider());
    QCOMPARE(service.GetImageProvider()->GetProviderId(), providerId);
    // A new service starts its provider's thumbnails afresh and leaves the other provider's alone.
    QCOMPARE(QFile::exists(own), providerId != "boxImageProvider");
    // By row: Box removes the first file and keeps the second, Frame.io the reverse, and the value
    // 7 keeps both.
    QCOMPARE(QFile::exists(other), providerId != "frameIOImageProvider");
}

// Supplies main() with the application object whose event loop the QTRY macros spin. The .moc file
// is included after the class because a Q_OBJECT class defined in a .cpp needs its generated code
// in the same translation unit.
QTEST_MAIN(tst_DAMIntegrationService)
#include "tst_damintegrationservice.moc"
