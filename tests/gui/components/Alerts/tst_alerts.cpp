// The alerts dialog's list and the alerts button against the demo service's alerts: what each row
// shows, dismissing, a failed dismissal and the count on the button.
#include "QmlViewFixture.h"
#include "components/Alerts/AlertsListModel.h"

#include <Corvanta/Backend/AccountService.h>
#include <Corvanta/Backend/AlertsService.h>
#include <Corvanta/Testing.h>

#include <QSignalSpy>
#include <QTest>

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

} // namespace

class tst_Alerts : public QObject {
    Q_OBJECT
public:
    static void initMain() { qputenv("QT_QUICK_BACKEND", "software"); }

private slots:
    void init();
    void cleanup() { Corvanta::Backend::AlertsService::Instance()->StopAlertsFetching(); }
    void rowsDismissAndFail();
    void emptyListSaysWhy();
    void eachAccountHasItsOwnAlerts();
};

void tst_Alerts::init()
{
    Corvanta::Testing::LoadDemoDataJson(Data);
    Corvanta::Backend::AccountService::Instance()->SetAccountInfo(
        Corvanta::Backend::AccountInfoEntity{"user-editor", "editor@corvanta.example", "Demo Editor"});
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

// Another account that signs in never sees the last one's alerts or count, not even for a moment.
void tst_Alerts::eachAccountHasItsOwnAlerts()
{
    const auto service = Corvanta::Backend::AlertsService::Instance();
    service->StartAlertsFetching();
    QmlViewFixture view;
    QVERIFY(view.Load(Host));
    QObject *button = view.Find<QObject>("button");
    QTRY_COMPARE(button->property("activeAlertCount").toInt(), 2);
    view.Click(view.Find("alert-a1"));
    QTRY_COMPARE(button->property("activeAlertCount").toInt(), 1);

    Corvanta::Backend::AccountService::Instance()->SetAccountInfo(
        Corvanta::Backend::AccountInfoEntity{"user-producer", "producer@corvanta.example", "Demo Producer"});
    QCOMPARE(button->property("activeAlertCount").toInt(), 0);
    QCOMPARE(service->GetAvailableAlerts().size(), size_t(0));
    QTRY_COMPARE(button->property("activeAlertCount").toInt(), 2);
    QTRY_VERIFY(IsNew(view, "alert-a1"));

    Corvanta::Backend::AccountService::Instance()->SetAccountInfo(std::nullopt);
    QCOMPARE(button->property("activeAlertCount").toInt(), 0);
    QTRY_VERIFY(view.Find("emptyAlertsText")->isVisible());
}

QTEST_MAIN(tst_Alerts)
#include "tst_alerts.moc"
