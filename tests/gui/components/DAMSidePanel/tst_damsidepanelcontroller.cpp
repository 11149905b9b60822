// The side panel's controller: its providers and their accounts, browsing through its list model, the
// browser pages it opens, and the library streams it starts and stops in a room of the demo service.
#include "../../assetlibrary/AssetLibraryRoomFixture.h"
#include "DAMLibraryFixture.h"
#include "LogCapture.h"
#include "PopupTestSupport.h"

#include "CorvantaApp.h"
#include "assetlibrary/DAMSidecarPlaybackManager.h"
#include "components/DAMSidePanel/DAMSidePanelController.h"

#include <Corvanta/Backend/DAMAuthenticationProvider.h>

#include <QDesktopServices>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

using Corvanta::DAMIntegrationType;
using State = Corvanta::Backend::IntegrationsAccountState;
using Role = DAMItemsListModel::Role;
namespace DAMAccounts = Corvanta::Backend::DAMAuthenticationProvider;

namespace {

// Stands in for the system browser for both schemes while it lives.
class OpenedPages : public QObject {
    Q_OBJECT
public:
    // Url handlers belong to the whole process, so just one of these should live at a time. Qt
    // calls "open" by its name, which is why it has to remain a slot.
    OpenedPages()
    {
        for (const char *scheme : {"http", "https"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    // Removed explicitly, so that pages opened by later tests do not end up here.
    ~OpenedPages() override
    {
        for (const char *scheme : {"http", "https"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened.append(url); }
};

// A controller handed both providers, as the live room hands them over, without a room; Frame.io's
// account is connected when `frameIOAccount` is given.
struct ProvidersFixture {
    // The accounts and the demo data are set before the services are created, so the services
    // never meet what an earlier test left behind.
    explicit ProvidersFixture(const std::string &frameIOAccount = {})
    {
        // Account connections are kept outside the fixture and outlast it, so both are written
        // each time, also when there is none.
        DAMAccounts::SetIntegrationConnected(DAMIntegrationType::Box, "");
        DAMAccounts::SetIntegrationConnected(DAMIntegrationType::FrameIO, frameIOAccount);
        // The account appears in the demo data as well, with type 1 as for the Frame.io library;
        // the connection set above and this list have to agree.
        LoadDAMBrowsingData(frameIOAccount.empty() ? nlohmann::json::array()
                                                   : nlohmann::json{{{"email", frameIOAccount}, {"type", 1}}});
        box = std::make_shared<Corvanta::DAMIntegrationService>(DAMIntegrationType::Box);
        frameIO = std::make_shared<Corvanta::DAMIntegrationService>(DAMIntegrationType::FrameIO);
        // The second argument is the provider's slot: 0 for Box, 1 for Frame.io. Handing a service
        // in does not show it yet; that takes setCurrentIntegrationService.
        controller.SetIntegrationService(box, 0);
        controller.SetIntegrationService(frameIO, 1);
    }

    DAMItemsListModel &Model() { return *controller.GetItemsListModel(); }
    bool Answered() { return QTest::qWaitFor([&] { return !Model().GetLoadingList(); }, 5000); }
    QStringList Ids()
    {
        QStringList ids;
        for (int row = 0; row < Model().rowCount(); ++row)
            ids << Model().data(Model().index(row), Role::FileIdRole).toString();
        return ids;
    }

    std::shared_ptr<Corvanta::DAMIntegrationService> box;
    std::shared_ptr<Corvanta::DAMIntegrationService> frameIO;
    DAMSidePanelController controller;
};

// The controller bound to a live room of the demo service whose Box root lists clip-a and clip-b.
struct RoomFixture : AssetLibraryRoomFixture {
    // The base is built first, so the room exists in this body. The lambda adds clip-b to the
    // first folder of the first library before the data are used.
    RoomFixture()
        : AssetLibraryRoomFixture(AssetLibraryRoomData([](nlohmann::json &data) {
              data["assetLibraries"]["libraries"][0]["folders"][0]["items"].push_back(
                  {{"type", 0}, {"id", "clip-b"}, {"name", "Clip B"}, {"hasThumbnail", true}});
          }))
    {
        Corvanta::Testing::SetLatencyMs(0);
        // The room and both services are handed over before a provider is chosen, since only a
        // provider already handed in can be shown.
        controller.SetStreamRoom(join.room);
        controller.SetIntegrationService(join.room->GetServices().GetBoxIntegrationService(), 0);
        controller.SetIntegrationService(join.room->GetServices().GetFrameIOIntegrationService(), 1);
        controller.setCurrentIntegrationService("Box");
    }

    // The marks of a file's row: streaming, waiting.
    std::pair<bool, bool> Marks(const QString &fileId)
    {
        // A file without a row gives the same answer as an unmarked one, so the rows must be
        // listed before a test relies on the marks.
        auto *model = controller.GetItemsListModel();
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->data(model->index(row), Role::FileIdRole).toString() == fileId)
                return {model->data(model->index(row), Role::StreamingRole).toBool(),
                        model->data(model->index(row), Role::StreamLoadingRole).toBool()};
        return {false, false};
    }

    // Lists the Box root and waits for its rows.
    bool Listed()
    {
        // Two rows are clip-a and clip-b, which tells the finished listing from the empty list
        // before it.
        controller.openFolder("root", {});
        return QTest::qWaitFor([&] { return controller.GetItemsListModel()->rowCount() == 2; }, 5000);
    }

    std::shared_ptr<DAMSidecarPlaybackManager> Sidecar() const
    {
        return join.room->GetServices().GetDAMSidecarPlaybackManager();
    }

    // A member of the derived fixture, so it is destroyed before the room and the services in the
    // base.
    DAMSidePanelController controller;
};

// The three marks a row goes through, as pairs of streaming and waiting.
const std::pair<bool, bool> None{false, false};
const std::pair<bool, bool> Waiting{false, true};
const std::pair<bool, bool> Streaming{true, false};

} // namespace

class tst_DAMSidePanelController : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void unboundDoesNothing();
    void providers_data();
    void providers();
    void choosingTheShownProviderAgainDoesNothing();
    void accountStateFollowsTheShownProvider();
    void openingTheSignedInPanelListsProjectsOnce();
    void openedAndEmailSignals();
    void browsing();
    void loginAndFilePagesOpenInTheBrowser_data();
    void loginAndFilePagesOpenInTheBrowser();
    void streamAndStop();
    void startingAnotherFileReplacesTheStream();
    void failures_data();
    void failures();
    void failedStartShowsTheErrorToast();
    void streamsCountFollowsTheRoom();
};

void tst_DAMSidePanelController::initTestCase()
{
    // Keeps the tests away from the user's own settings and data folders, and does so before any
    // fixture is built.
    QStandardPaths::setTestModeEnabled(true);
}

void tst_DAMSidePanelController::unboundDoesNothing()
{
    LoadDAMBrowsingData();
    OpenedPages browser;
    DAMSidePanelController controller;
    QSignalSpy appName(&controller, &DAMSidePanelController::AppNameChanged);
    QSignalSpy state(&controller, &DAMSidePanelController::AccountStateChanged);
    // Valid names, but no service was handed in for either, so nothing is chosen and the calls
    // below have no provider to work on.
    controller.setCurrentIntegrationService("Box");
    controller.setCurrentIntegrationService("FrameIO");
    controller.appLogin();
    controller.appLogout();
    controller.openInApp("f01");
    controller.streamFile("f01");
    controller.stopStreamFile("f01");
    // Lets work that was only queued run before the checks, so a late effect would still be
    // noticed.
    QCoreApplication::processEvents();
    QCOMPARE(appName.count(), 0);
    QCOMPARE(state.count(), 0);
    QCOMPARE(controller.GetAppName(), QString());
    QCOMPARE(controller.GetAppURL(), QString());
    QCOMPARE(controller.GetLogoPath(), QString());
    QVERIFY(!controller.IsProjectsEnabled());
    // The state of a controller that shows no provider. A shown provider without an account is
    // Unavailable instead.
    QCOMPARE(controller.GetAccountState(), State::FetchingInfo);
    QCOMPARE(controller.GetStreamsCount(), 0);
    QVERIFY(browser.opened.isEmpty());
    QVERIFY(controller.GetItemsListModel());
    QCOMPARE(controller.GetItemsListModel()->rowCount(), 0);
}

void tst_DAMSidePanelController::providers_data()
{
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("appName");
    QTest::addColumn<QString>("appURL");
    QTest::addColumn<QString>("logoPath");
    QTest::addColumn<bool>("projects");
    QTest::newRow("Box") << "Box" << "Box" << "Box.com" << "qrc:/images/box.png" << false;
    QTest::newRow("FrameIO") << "FrameIO" << "Frame.io" << "Frame.io" << "qrc:/images/frameIO.png" << true;
    // Only the exact text "FrameIO" selects Frame.io; other spellings and an empty text fall back
    // to Box.
    QTest::newRow("frameio is Box") << "frameio" << "Box" << "Box.com" << "qrc:/images/box.png" << false;
    QTest::newRow("empty text is Box") << "" << "Box" << "Box.com" << "qrc:/images/box.png" << false;
}

void tst_DAMSidePanelController::providers()
{
    QFETCH(QString, asked);
    ProvidersFixture fixture;
    QStringList order;
    // One handler for four signals notes each by name, so the check covers their order as well as
    // their number.
    for (auto signal : {&DAMSidePanelController::AppNameChanged, &DAMSidePanelController::LogoPathChanged,
                        &DAMSidePanelController::AppURLChanged, &DAMSidePanelController::IsProjectsEnabledChanged})
        connect(&fixture.controller, signal, this, [&order, signal] {
            order << (signal == &DAMSidePanelController::AppNameChanged    ? "name"
                      : signal == &DAMSidePanelController::LogoPathChanged ? "logo"
                      : signal == &DAMSidePanelController::AppURLChanged   ? "url"
                                                                           : "projects");
        });
    fixture.controller.setCurrentIntegrationService(asked);
    // The name comes first and the projects flag last, each once. Someone who changes the order
    // changes what listeners can already read at each signal.
    QCOMPARE(order, (QStringList{"name", "logo", "url", "projects"}));
    QTEST(fixture.controller.GetAppName(), "appName");
    QTEST(fixture.controller.GetAppURL(), "appURL");
    QTEST(fixture.controller.GetLogoPath(), "logoPath");
    QTEST(fixture.controller.IsProjectsEnabled(), "projects");
    QCOMPARE(fixture.controller.GetAccountState(), State::Unavailable);
}

void tst_DAMSidePanelController::choosingTheShownProviderAgainDoesNothing()
{
    ProvidersFixture fixture("ann@example.com");
    fixture.controller.SetOpened(true);
    fixture.controller.setCurrentIntegrationService("FrameIO");
    // The panel is open and the account signed in, so choosing the provider lists its projects and
    // then the first project's root, which holds "clip".
    QTRY_COMPARE(fixture.Ids(), QStringList{"clip"});
    QSignalSpy appName(&fixture.controller, &DAMSidePanelController::AppNameChanged);
    QSignalSpy state(&fixture.controller, &DAMSidePanelController::AccountStateChanged);
    // Resetting the model announces the items count, so a silent spy shows that the list was not
    // reset.
    QSignalSpy reset(&fixture.Model(), &DAMItemsListModel::ItemsCountChanged);
    fixture.controller.setCurrentIntegrationService("FrameIO");
    QCOMPARE(appName.count(), 0);
    QCOMPARE(state.count(), 0);
    QCOMPARE(reset.count(), 0);
    QCOMPARE(fixture.Ids(), QStringList{"clip"});

    // A provider that was never handed in is not chosen.
    fixture.controller.SetIntegrationService(nullptr, 0);
    fixture.controller.SetIntegrationService(fixture.box, 2);
    fixture.controller.setCurrentIntegrationService("Box");
    QCOMPARE(fixture.controller.GetAppName(), QString("Frame.io"));
}

void tst_DAMSidePanelController::accountStateFollowsTheShownProvider()
{
    ProvidersFixture fixture("ann@example.com");
    QSignalSpy state(&fixture.controller, &DAMSidePanelController::AccountStateChanged);
    QSignalSpy email(&fixture.controller, &DAMSidePanelController::EmailChanged);
    fixture.controller.setCurrentIntegrationService("FrameIO");
    QCOMPARE(fixture.controller.GetAccountState(), State::LoggedIn);
    QCOMPARE(fixture.controller.GetEmail(), QString("ann@example.com"));
    // One signal although the account was known at once: the change from FetchingInfo to LoggedIn.
    QCOMPARE(state.count(), 1);
    QCOMPARE(email.count(), 1);
    // Closed: nothing is asked for.
    QCoreApplication::processEvents();
    // The empty list comes from the reset on choosing the provider. No request followed it, so the
    // model still counts as loading.
    QCOMPARE(fixture.Model().GetProjectList(), QVariant(QVariantList()));
    QVERIFY(fixture.Model().GetLoadingList());

    // Another provider that is not signed in: its state shows, the e-mail stays.
    fixture.controller.setCurrentIntegrationService("Box");
    QCOMPARE(fixture.controller.GetAccountState(), State::Unavailable);
    QCOMPARE(fixture.controller.GetEmail(), QString("ann@example.com"));

    // The provider not shown changes its state: nothing changes here.
    state.clear();
    auto refreshed = fixture.frameIO->SignOut();
    // Both the call's own end and the service's new state are awaited, so the change has really
    // happened when the controller is checked.
    QTRY_VERIFY(refreshed.isFinished());
    QTRY_COMPARE(fixture.frameIO->GetAccountState(), State::Unavailable);
    QCoreApplication::processEvents();
    // The count is what proves it: Box is Unavailable too, so the state alone could not show
    // whether the change of Frame.io got through.
    QCOMPARE(state.count(), 0);
    QCOMPARE(fixture.controller.GetAccountState(), State::Unavailable);

    // The shown provider's account is linked: its state and e-mail arrive.
    Corvanta::Testing::LoadDemoDataJson(
        nlohmann::json{{"assetLibraries",
                        {{"integrations", {{{"email", "box@example.com"}, {"type", 0}}}}, {"libraries", DAMBrowsingLibraries()}}}}
            .dump());
    // New demo data alone change nothing in the panel; the service has to ask for its account
    // again.
    fixture.box->UpdateAccountInfo();
    QTRY_COMPARE(fixture.controller.GetAccountState(), State::LoggedIn);
    QCOMPARE(fixture.controller.GetEmail(), QString("box@example.com"));
}

// Also when the provider was chosen while closed, as when its account was linked with the panel closed.
void tst_DAMSidePanelController::openingTheSignedInPanelListsProjectsOnce()
{
    ProvidersFixture fixture("ann@example.com");
    fixture.controller.setCurrentIntegrationService("FrameIO");
    // Attached after the provider was chosen, so the signal of that reset is not counted as a
    // listing.
    QSignalSpy projects(&fixture.Model(), &DAMItemsListModel::ProjectListChanged);
    fixture.controller.SetOpened(true);
    QTRY_COMPARE(projects.count(), 1);
    QVERIFY(fixture.Answered());
    QTRY_COMPARE(fixture.Ids(), QStringList{"clip"});
    // Closing and opening again keeps what was browsed.
    fixture.controller.openFolder("p2-root", {});
    QVERIFY(fixture.Answered());
    fixture.controller.SetOpened(false);
    fixture.controller.SetOpened(true);
    QCoreApplication::processEvents();
    QCOMPARE(projects.count(), 1);
    QCOMPARE(fixture.Ids(), (QStringList{"two-a", "two-b"}));
    // Signed in while open: the projects are listed again.
    fixture.frameIO->UpdateAccountInfo();
    QTRY_COMPARE(projects.count(), 2);
}

void tst_DAMSidePanelController::openedAndEmailSignals()
{
    DAMSidePanelController controller;
    QSignalSpy opened(&controller, &DAMSidePanelController::OpenedChanged);
    QSignalSpy email(&controller, &DAMSidePanelController::EmailChanged);
    controller.SetOpened(true);
    controller.SetOpened(true);
    controller.SetOpened(false);
    // Opening is announced on a change only: true, then false, while the repeated true stays
    // silent. The e-mail below announces both writes of the same text.
    QCOMPARE(opened.count(), 2);
    controller.SetEmail("same@example.com");
    controller.SetEmail("same@example.com");
    QCOMPARE(email.count(), 2);
}

void tst_DAMSidePanelController::browsing()
{
    ProvidersFixture fixture;
    auto &model = fixture.Model();
    fixture.controller.setCurrentIntegrationService("Box");
    // The second argument has no effect on what is listed.
    fixture.controller.openFolder("box-root", "ignored");
    QVERIFY(fixture.Answered());
    fixture.controller.nextPage();
    QVERIFY(fixture.Answered());
    QCOMPARE(model.GetCurrentPage(), 2);
    // Page 1 holds the two folders and f01 to f06, so page 2 starts at f07.
    QCOMPARE(fixture.Ids().first(), QString("f07"));

    // An empty search asks nothing and keeps the text.
    fixture.controller.searchFiles("f1");
    QVERIFY(fixture.Answered());
    QCOMPARE(model.GetSearchText(), QString("f1"));
    // The folder was on page 2; a new search starts at its first page. Its eight hits, f10 to f17,
    // fill exactly that page.
    QCOMPARE(model.GetCurrentPage(), 1);
    fixture.controller.searchFiles("");
    QVERIFY(!model.GetLoadingList());
    QCOMPARE(model.GetSearchText(), QString("f1"));

    // Sorting reloads the search's page.
    fixture.controller.sortFiles(Corvanta::Backend::PageSortOrder::Descending, Corvanta::Backend::PageSort::Name);
    QVERIFY(fixture.Answered());
    QCOMPARE(model.GetSortOrder(), Corvanta::Backend::PageSortOrder::Descending);
    // Shows that the search was repeated and not the folder: the folder in descending order would
    // start with "empty".
    QCOMPARE(fixture.Ids().first(), QString("f17"));
    QCOMPARE(fixture.Ids().size(), 8);

    // Opening a folder ends the search, also the folder shown.
    fixture.controller.openFolder("box-root", {});
    // Cleared inside the call, before the answer arrives, so a paging call made in between no
    // longer belongs to the search.
    QCOMPARE(model.GetSearchText(), QString());
    QVERIFY(fixture.Answered());
    // The descending order chosen during the search still holds for folders.
    QCOMPARE(fixture.Ids().first(), QString("empty"));
    QCOMPARE(model.GetCurrentPage(), 1);
    // The page buttons keep to the range; the controller does not: page 0 is asked for.
    fixture.controller.previousPage();
    QVERIFY(fixture.Answered());
    QCOMPARE(model.GetCurrentPage(), 0);
}

void tst_DAMSidePanelController::loginAndFilePagesOpenInTheBrowser_data()
{
    QTest::addColumn<QString>("provider");
    QTest::addColumn<QString>("fileId");
    QTest::addColumn<QString>("filePage");
    // The rows pair a provider with a file id and the page expected for it; each provider has its
    // own address pattern.
    QTest::newRow("Box") << "Box" << "f01" << "https://app.box.com/file/f01";
    QTest::newRow("Frame.io") << "FrameIO" << "a1b2-c3" << "https://app.frame.io/player/a1b2-c3";
    // An id is one segment of the path: it cannot lead to another page of the provider's site.
    QTest::newRow("id with a path") << "Box" << "../settings?x=1" << "https://app.box.com/file/..%2Fsettings%3Fx%3D1";
}

void tst_DAMSidePanelController::loginAndFilePagesOpenInTheBrowser()
{
    QFETCH(QString, provider);
    QFETCH(QString, fileId);
    ProvidersFixture fixture;
    OpenedPages browser;
    fixture.controller.setCurrentIntegrationService(provider);
    fixture.controller.openInApp(fileId);
    // The file's page is opened within the call, so it is checked at once. The login page comes
    // later and is waited for below.
    QCOMPARE(browser.opened.size(), 1);
    // Compared fully encoded, since a readable form of the address could hide whether the id was
    // escaped.
    QTEST(browser.opened.at(0).toString(QUrl::FullyEncoded), "filePage");

    fixture.controller.appLogin();
    QTRY_COMPARE(browser.opened.size(), 2);
    const QUrl login = browser.opened.at(1);
    QCOMPARE(login.path(), QString("/library/authorize"));
    // The query names the provider in lower case, unlike the texts that
    // setCurrentIntegrationService takes.
    QCOMPARE(QUrlQuery(login).queryItemValue("provider"), provider == "Box" ? QString("box") : QString("frameio"));
}

void tst_DAMSidePanelController::streamAndStop()
{
    RoomFixture fixture;
    QVERIFY(fixture.ready);
    QVERIFY(fixture.Listed());
    // Ann's screen, the room's one content stream, joins on its own time: a count taken before it came
    // would meet it later beside the file's stream.
    QTRY_COMPARE(fixture.controller.GetStreamsCount(), 1);
    const int before = fixture.controller.GetStreamsCount();
    fixture.controller.streamFile("clip-a");
    // The row waits as soon as the call returns. No event has been processed in between, so the
    // answer cannot have replaced the mark yet.
    QCOMPARE(fixture.Marks("clip-a"), Waiting);
    QTRY_COMPARE(fixture.Marks("clip-a"), Streaming);
    QTRY_COMPARE(fixture.controller.GetStreamsCount(), before + 1);

    // The mark goes with the call; the stream goes later, reported by the manager.
    QSignalSpy removed(fixture.Sidecar().get(), &DAMSidecarPlaybackManager::DAMSidecarStreamRemoved);
    fixture.controller.stopStreamFile("clip-a");
    QCOMPARE(fixture.Marks("clip-a"), None);
    QTRY_COMPARE(removed.count(), 1);
    QTRY_COMPARE(fixture.controller.GetStreamsCount(), before);
    // Checked again after the removal was reported: the late report must not bring a mark back.
    QCOMPARE(fixture.Marks("clip-a"), None);
}

void tst_DAMSidePanelController::startingAnotherFileReplacesTheStream()
{
    RoomFixture fixture;
    QVERIFY(fixture.ready);
    QVERIFY(fixture.Listed());
    fixture.controller.streamFile("clip-a");
    QTRY_COMPARE(fixture.Marks("clip-a"), Streaming);

    // Attached only after clip-a streams, so the one removal counted is the one that starting
    // clip-b causes.
    QSignalSpy removed(fixture.Sidecar().get(), &DAMSidecarPlaybackManager::DAMSidecarStreamRemoved);
    fixture.controller.streamFile("clip-b");
    QCOMPARE(fixture.Marks("clip-b"), Waiting);
    // clip-a's mark goes when the manager reports its stream removed.
    QTRY_COMPARE(removed.count(), 1);
    QCOMPARE(fixture.Marks("clip-a"), None);
    // A mark belongs to its file: removing clip-a's stream leaves the one of clip-b to go on from
    // waiting to streaming.
    QTRY_COMPARE(fixture.Marks("clip-b"), Streaming);
}

void tst_DAMSidePanelController::failures_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("stop");
    // The operation is the client call made to fail; the flag tells whether a running stream is
    // stopped or a new one is started.
    QTest::newRow("start") << "DAMServiceClient.StartStream" << false;
    QTest::newRow("stop") << "DAMServiceClient.RemoveStream" << true;
}

// Without a main window there is no toast; the log line and the row's mark still follow.
void tst_DAMSidePanelController::failures()
{
    QFETCH(QString, operation);
    QFETCH(bool, stop);
    RoomFixture fixture;
    QVERIFY(fixture.ready);
    QVERIFY(fixture.Listed());
    // A stop needs something to stop, so that case starts the file first and waits until it
    // streams, before the failure is armed.
    if (stop) {
        fixture.controller.streamFile("clip-a");
        QTRY_COMPARE(fixture.Marks("clip-a"), Streaming);
    }
    // Created after the set-up, so that only lines from the failing call onwards are searched.
    LogCapture log;
    Corvanta::Testing::FailNextCall(operation.toStdString(), "The sidecar refused", "50001", 500);
    if (stop)
        fixture.controller.stopStreamFile("clip-a");
    else
        fixture.controller.streamFile("clip-a");
    // Both cases end without a mark, by different ways: a failed start takes back the waiting
    // mark, while a stop drops its mark whatever becomes of the removal.
    QTRY_COMPARE(fixture.Marks("clip-a"), None);
    // The stop's own answer is ready at once; a failed removal of the stream reaches the manager only.
    if (!stop)
        QTRY_VERIFY(log.Contains(Corvanta::Logger::Error, "DAM", "The sidecar refused"));
}

void tst_DAMSidePanelController::failedStartShowsTheErrorToast()
{
    if (!ShownMainWindow::VulkanAvailable())
        QSKIP("No Vulkan device on this machine");
    auto window = PopupTestSupport::ShowApplicationWindow();
    QVERIFY(window);
    {
        // The inner scope ends the room and its controller while the window still exists; the
        // window is closed after that.
        RoomFixture fixture;
        QVERIFY(fixture.ready);
        QVERIFY(fixture.Listed());
        Corvanta::Testing::FailNextCall("DAMServiceClient.StartStream", "The sidecar refused", "50001", 500);
        fixture.controller.streamFile("clip-b");
        QTRY_VERIFY(PopupTestSupport::CurrentToast(*window));
        // The toast shows fixed texts. The service's own message, "The sidecar refused", is not in
        // it and goes to the log.
        QCOMPARE(PopupTestSupport::CurrentToast(*window)->heading, QString("Error"));
        QCOMPARE(PopupTestSupport::CurrentToast(*window)->message, QString("Failed to start a stream"));
        QCOMPARE(fixture.Marks("clip-b"), None);
    }
    // The test gives up its own hold on the window before the application closes it.
    window.reset();
    CorvantaApp::Instance()->CloseMainWindow();
}

void tst_DAMSidePanelController::streamsCountFollowsTheRoom()
{
    // Declared outside the scope of the room, so it outlives the room and can show what is left
    // when the room goes.
    DAMSidePanelController controller;
    QSignalSpy count(&controller, &DAMSidePanelController::StreamsCountChanged);
    {
        AssetLibraryRoomFixture fixture;
        QVERIFY(fixture.ready);
        controller.SetStreamRoom(fixture.join.room);
        // A file stream under the signed-in user's id "me". As a content stream it belongs to the
        // count.
        const auto published = fixture.PublishFile(
            Corvanta::StreamIdentifier(Corvanta::StreamType::File, "me", "clip").ToString(true));
        QVERIFY(published && published->IsContentStream());
        QTRY_VERIFY(count.count() > 0);
        // Compared with the room's own count and not a fixed number, since other content in the
        // room counts too and may join at its own time.
        QCOMPARE(controller.GetStreamsCount(), fixture.join.room->GetStreamQueries().GetContentStreamCount());
        QVERIFY(controller.GetStreamsCount() >= 1);
    }
    // The room ended with the scope: the count must fall back to zero and not keep the last
    // figure.
    QCOMPARE(controller.GetStreamsCount(), 0);
}

int main(int argc, char **argv)
{
    // Called before the application object is created, because Qt Quick's graphics interface has
    // to be chosen before the first window is set up.
    CorvantaApp::SelectGraphicsApi();
    // The tests need the real application object, which the toast test reaches through Instance(),
    // so main is written out in place of QTEST_MAIN.
    CorvantaApp app(argc, argv);
    tst_DAMSidePanelController test;
    // The arguments are passed on, so Qt Test's usual options, such as the name of a single test,
    // work here too.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_damsidepanelcontroller.moc"
