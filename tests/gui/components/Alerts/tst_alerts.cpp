// The alerts dialog's list and the alerts button against the demo service's alerts: what each row
// shows, dismissing, a failed dismissal, the count on the button, and answers of the back end that
// land late (held by not running the event loop once the back end has answered).
#include "QmlViewFixture.h"
#include "components/Alerts/AlertsListModel.h"

#include <Corvanta/Backend/AccountService.h>
#include <Corvanta/Async.h>
#include <Corvanta/Backend/AlertsService.h>
#include <Corvanta/Testing.h>

#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

namespace {

const QByteArray Host = R"(
import QtQuick
import gui
Item {
    width: 600
    height: 400
    AlertsModal {
        objectName: "alerts"
        width: 600
        height: 360
    }
    AlertsButton {
        objectName: "button"
        x: 560
        y: 360
    }
}
)";

const char *Data = R"({"latencyMs": 0, "alerts": [
    {"id": "a1", "content": "Maintenance <b>tonight</b> & more"},
    {"id": "a2", "content": "Second"}]})";

QString AlertTextOf(QmlViewFixture &view, const char *row)
{
    return view.Find<QObject>("alertText", view.Find(row))->property("text").toString();
}

bool IsNew(QmlViewFixture &view, const char *row)
{
    return view.Find("newBadge", view.Find(row))->isVisible() && view.Find("newText", view.Find(row))->isVisible();
}

// Starts the fetching and shows the dialog and the button; false unless the button counts the
// editor's two new alerts.
bool ShowTwoNewAlerts(QmlViewFixture &view)
{
    Corvanta::Backend::AlertsService::Instance()->StartAlertsFetching();
    return view.Load(Host) &&
           QTest::qWaitFor([&] { return view.Find<QObject>("button")->property("activeAlertCount").toInt() == 2; });
}

// The back end has answered every request; the answers wait for the service's event loop.
bool BackEndAnswered()
{
    return Corvanta::Async::CoreThreadPool()->waitForDone(30000);
}

bool ShowsARead(const QSignalSpy &updates)
{
    for (const auto &update : updates)
        for (const auto &[alert, read] : update.at(0).value<Corvanta::Backend::AlertList>())
            if (read)
                return true;
    return false;
}

} // namespace

class tst_Alerts : public QObject {
    Q_OBJECT
public:
    static void initMain() { qputenv("QT_QUICK_BACKEND", "software"); }

private slots:
    void init();
    void cleanup();
    void rowsDismissAndFail();
    void emptyListSaysWhy();
    void eachAccountHasItsOwnAlerts();
    void aDismissedAlertStaysRead();
};

void tst_Alerts::init()
{
    Corvanta::Testing::LoadDemoDataJson(Data);
    Corvanta::Backend::AccountService::Instance()->SetAccountInfo(
        Corvanta::Backend::AccountInfoEntity{"user-editor", "editor@corvanta.example", "Demo Editor"});
}

// Signing out ends what the service remembers of the account.
void tst_Alerts::cleanup()
{
    Corvanta::Backend::AlertsService::Instance()->StopAlertsFetching();
    Corvanta::Backend::AccountService::Instance()->SetAccountInfo(std::nullopt);
}

void tst_Alerts::rowsDismissAndFail()
{
    const auto service = Corvanta::Backend::AlertsService::Instance();
    service->StartAlertsFetching();
    QTRY_COMPARE(service->GetActiveAlertsCount(), 2);
    QmlViewFixture view;
    QVERIFY(view.Load(Host));
    QCOMPARE(AlertTextOf(view, "alert-a1"), QStringLiteral("Maintenance <b>tonight</b> & more"));
    QCOMPARE(view.Find<QObject>("alertText", view.Find("alert-a1"))->property("textFormat").toInt(), int(Qt::PlainText));
    QVERIFY(IsNew(view, "alert-a1") && IsNew(view, "alert-a2"));
    QVERIFY(!view.Find("emptyAlertsText")->isVisible());
    QCOMPARE(view.Find<QObject>("button")->property("activeAlertCount").toInt(), 2);
    QCOMPARE(view.Find<QObject>("alertsBadgeText")->property("text").toString(), QStringLiteral("2"));

    view.Click(view.Find("alert-a1"));
    QTRY_VERIFY(!view.Find("newBadge", view.Find("alert-a1"))->isVisible());
    QVERIFY(IsNew(view, "alert-a2"));
    QTRY_COMPARE(view.Find<QObject>("button")->property("activeAlertCount").toInt(), 1);
    auto *model = view.Find<QObject>("alerts")->property("itemsListModel").value<AlertsListModel *>();
    QVERIFY(model);
    QTRY_COMPARE(model->GetDismissState()->GetState(), LoadableStateBase::Loaded);
    // A read alert is no longer clickable.
    QSignalSpy states(model->GetDismissState(), &LoadableStateBase::StateChanged);
    view.Click(view.Find("alert-a1"));
    QCOMPARE(states.count(), 0);
    Corvanta::Testing::FailNextCall("AlertsService.DismissAlert", "Service down", "50300", 503);
    view.Click(view.Find("alert-a2"));
    QTRY_COMPARE(model->GetDismissState()->GetErrorMessage(), QStringLiteral("Failed to dismiss an alert."));
    QVERIFY(IsNew(view, "alert-a2"));
    QCOMPARE(view.Find<QObject>("button")->property("activeAlertCount").toInt(), 1);

    // Each failure is reported again, also with the same text.
    QSignalSpy errors(model->GetDismissState(), &LoadableStateBase::ErrorMessageChanged);
    Corvanta::Testing::FailNextCall("AlertsService.DismissAlert", "Service down", "50300", 503);
    model->DismissAlert(QStringLiteral("a2"));
    QTRY_COMPARE(errors.count(), 2);
    QCOMPARE(errors.last().at(0).toString(), QStringLiteral("Failed to dismiss an alert."));
}

void tst_Alerts::emptyListSaysWhy()
{
    Corvanta::Testing::LoadDemoDataJson(R"({"latencyMs": 0, "alerts": []})");
    const auto service = Corvanta::Backend::AlertsService::Instance();
    service->StartAlertsFetching();
    QTRY_VERIFY(service->GetAvailableAlerts().empty());
    QmlViewFixture view;
    QVERIFY(view.Load(Host));
    QTRY_VERIFY(view.Find("emptyAlertsText")->isVisible());
    emit service->LoadingChanged(true);
    QCOMPARE(view.Find<QObject>("emptyAlertsText")->property("text").toString(), QStringLiteral("Alerts loading..."));
    QVERIFY(view.Find("alertsLoadingWheel")->isVisible());
    emit service->LoadingChanged(false);
    QCOMPARE(view.Find<QObject>("emptyAlertsText")->property("text").toString(), QStringLiteral("No alerts"));
    QVERIFY(!view.Find("alertsLoadingWheel")->isVisible());
    QVERIFY(!view.Find("alertsBadge")->isVisible());
}

// Another account that signs in never sees the last one's alerts or count, not even for a moment, and
// not from an answer for the last one that lands after the change.
void tst_Alerts::eachAccountHasItsOwnAlerts()
{
    const auto service = Corvanta::Backend::AlertsService::Instance();
    QmlViewFixture view;
    QVERIFY(ShowTwoNewAlerts(view));
    QObject *button = view.Find<QObject>("button");
    view.Click(view.Find("alert-a1"));
    QTRY_COMPARE(button->property("activeAlertCount").toInt(), 1);

    // The editor's next fetch is answered (a1 read), and lands only after the producer signed in.
    service->StartAlertsFetching();
    QVERIFY(BackEndAnswered());
    QSignalSpy updates(service.get(), &Corvanta::Backend::AlertsService::AlertsUpdated);
    Corvanta::Backend::AccountService::Instance()->SetAccountInfo(
        Corvanta::Backend::AccountInfoEntity{"user-producer", "producer@corvanta.example", "Demo Producer"});
    QVERIFY(BackEndAnswered());
    QCOMPARE(button->property("activeAlertCount").toInt(), 0);
    QCOMPARE(service->GetAvailableAlerts().size(), size_t(0));
    QTRY_COMPARE(button->property("activeAlertCount").toInt(), 2);
    QTRY_VERIFY(IsNew(view, "alert-a1"));
    QVERIFY(!ShowsARead(updates));

    Corvanta::Backend::AccountService::Instance()->SetAccountInfo(std::nullopt);
    QCOMPARE(button->property("activeAlertCount").toInt(), 0);
    QTRY_VERIFY(view.Find("emptyAlertsText")->isVisible());
}

// A fetch that the back end answered from a state before the dismissal (here: the data loaded again)
// does not show the dismissed alert unread again, in the service or in the dialog.
void tst_Alerts::aDismissedAlertStaysRead()
{
    const auto service = Corvanta::Backend::AlertsService::Instance();
    QmlViewFixture view;
    QVERIFY(ShowTwoNewAlerts(view));
    QObject *button = view.Find<QObject>("button");

    view.Click(view.Find("alert-a1"));
    QVERIFY(BackEndAnswered());
    Corvanta::Testing::LoadDemoDataJson(Data);
    QSignalSpy loading(service.get(), &Corvanta::Backend::AlertsService::LoadingChanged);
    service->StartAlertsFetching();
    QVERIFY(BackEndAnswered());
    QTRY_VERIFY(!loading.isEmpty() && !loading.last().at(0).toBool());
    QCOMPARE(service->GetActiveAlertsCount(), 1);
    QCOMPARE(button->property("activeAlertCount").toInt(), 1);
    QVERIFY(!IsNew(view, "alert-a1"));
    QVERIFY(IsNew(view, "alert-a2"));
}

QTEST_MAIN(tst_Alerts)
#include "tst_alerts.moc"
