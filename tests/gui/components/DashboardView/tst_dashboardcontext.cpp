/*
 * Runs the dashboard against a view context that writes down what it is asked as lines of text,
 * and compares that text with what an action should cause. One test pairs single actions with
 * their expected line; the other releases the context first and expects an empty record. The
 * record is shared between context and test, so it can be read after the context is destroyed.
 */
#include "components/DashboardView/Dashboard.h"
#include "room/ViewContext.h"
#include "services/DeepLink.h"
#include "services/Toast.h"

#include <QStringList>
#include <QTest>

#include <string>
#include <vector>

namespace {

// A view context of a test: no window and no scene, only a record of what the dashboard asked of it.
class RecordingContext : public ViewContext {
public:
    std::shared_ptr<VulkanWindow> GetSceneWindow() override { return nullptr; }
    std::weak_ptr<LiveRoom> GetRoom() const override { return {}; }
    std::shared_ptr<Corvanta::VideoRoom> GetVideoRoom() const override { return nullptr; }
    // Either way of insisting adds the same suffix, so an expected line without " insisting" also
    // states that the toast is neither persistent nor shown when suppressed.
    void ShowToast(const ToastRequest &request, bool showWhenSuppressed) override
    {
        calls->push_back("toast " + std::to_string(int(request.type)) + " " + request.message
                        + (request.persistent || showWhenSuppressed ? " insisting" : ""));
    }
    void ShowAlertsModal() override { calls->emplace_back("alerts"); }
    void LoadLogin() override { calls->emplace_back("login"); }
    void LoadDashboard() override { calls->emplace_back("dashboard"); }
    void LoadRoomAccess(const RoomAccessTarget &target, const RoomMode &mode, bool enterAtOnce) override
    {
        // Null when the target holds something other than a hash; the line then says "invite" in
        // its place.
        const auto *hash = std::get_if<std::string>(&target);
        calls->push_back("room access " + (hash ? *hash : std::string("invite")) + " mode "
                        + std::to_string(int(mode)) + (enterAtOnce ? " at once" : ""));
    }
    void LoadLobbyView(const std::string &roomHash, const RoomMode &, bool) override
    {
        calls->push_back("lobby " + roomHash);
    }
    // Answers that the link was handled, so the dashboard sees it as taken.
    bool OpenDeepLink(const DeepLink &link) override
    {
        calls->push_back("link " + std::to_string(int(link.type)) + " " + link.roomId);
        return true;
    }
    bool IsFullScreen() const override { return false; }
    void SetFullScreen(bool) override {}
    QMetaObject::Connection OnFullScreenChanged(QObject *, std::function<void()>) override { return {}; }
    AppServices *GetAppServices() const override { return nullptr; }

    // Outlives the context, so that a test can look after the context has gone.
    std::shared_ptr<std::vector<std::string>> calls = std::make_shared<std::vector<std::string>>();
};

// One line per call, for a readable comparison.
QString Joined(const std::vector<std::string> &calls)
{
    // An empty record gives an empty text, and a second call gives a second line, so one
    // comparison covers the number and order of calls too.
    QStringList lines;
    for (const auto &call : calls)
        lines << QString::fromStdString(call);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

// The dashboard's ways off the dashboard go to the view context it was handed, and to nothing once
// that context is gone; the dashboard needs no window of its own for them.
class tst_DashboardContext : public QObject {
    Q_OBJECT

private slots:
    void waysOffTheDashboard_data();
    void waysOffTheDashboard();
    void goneContextIsAskedNothing();
};

void tst_DashboardContext::waysOffTheDashboard_data()
{
    QTest::addColumn<std::function<void(Dashboard &)>>("act");
    QTest::addColumn<std::string>("expected");
    using Act = std::function<void(Dashboard &)>;
    // The line ends after the mode, so the row also checks that the join does not ask to enter at
    // once.
    QTest::newRow("by hash, as a viewer")
        << Act([](Dashboard &d) { d.JoinRoomWithHash("5f0c1d2e", RoomMode::StreamOnly); })
        << std::string("room access 5f0c1d2e mode 1");
    // The expected line holds the bare room id: the dashboard has to parse the link before passing
    // it on.
    QTest::newRow("by room link")
        << Act([](Dashboard &d) { d.JoinRoomWithLink("corvanta://app/rooms/5f0c1d2e-3a4b-4c5d-8e6f-7a8b9c0d1e2f"); })
        << "link " + std::to_string(int(DeepLink::Type::Room)) + " 5f0c1d2e-3a4b-4c5d-8e6f-7a8b9c0d1e2f";
    // A refused text stops at the toast; a link passed on as well would add a line and fail the
    // row.
    QTest::newRow("by a text that is no link")
        << Act([](Dashboard &d) { d.JoinRoomWithLink("not a room"); })
        << "toast " + std::to_string(int(Toast::Type::Error)) + " Invalid room URL";
    QTest::newRow("into Podium")
        << Act([](Dashboard &d) { d.StreamToPodium(); })
        << "toast " + std::to_string(int(Toast::Type::Error)) + " No Podium connection info available";
}

void tst_DashboardContext::waysOffTheDashboard()
{
    QFETCH(std::function<void(Dashboard &)>, act);
    QFETCH(std::string, expected);
    // A new context for the row starts with an empty record.
    const auto context = std::make_shared<RecordingContext>();
    const auto dashboard = Dashboard::Create(context, {});
    // The actions have to work before any view has been made for the dashboard.
    QVERIFY(!dashboard->GetView());
    act(*dashboard);
    QCOMPARE(Joined(*context->calls), QString::fromStdString(expected));
}

void tst_DashboardContext::goneContextIsAskedNothing()
{
    auto context = std::make_shared<RecordingContext>();
    // A second owner of the record, taken before the context is released.
    const auto calls = context->calls;
    const auto dashboard = Dashboard::Create(context, {});
    // Drops the test's only reference. Were the dashboard to keep the context alive, the calls
    // below would still be written down and the final comparison would fail.
    context.reset();
    dashboard->JoinRoomWithHash("5f0c1d2e", RoomMode::Conference);
    dashboard->JoinRoomWithLink("corvanta://app/rooms/5f0c1d2e-3a4b-4c5d-8e6f-7a8b9c0d1e2f");
    // Even the refusals have nowhere to go now: the toasts seen in the other test must leave no
    // line here.
    dashboard->JoinRoomWithLink("not a room");
    dashboard->StreamToPodium();
    QCOMPARE(Joined(*calls), QString());
}

QTEST_MAIN(tst_DashboardContext)
#include "tst_dashboardcontext.moc"
