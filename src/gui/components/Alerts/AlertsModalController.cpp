/*
 * Passes dismissals from QML to the list model and reports the error message that comes back
 * through the model's dismiss state as a log line and a toast.
 */
#include "AlertsModalController.h"

#include "services/AppToast.h"

#include <Corvanta/Logger.h>

AlertsModalController::AlertsModalController(QQuickItem *parent)
    : QQuickItem(parent), itemsListModel(std::make_shared<AlertsListModel>())
{
    connect(itemsListModel->GetDismissState(), &LoadableStateBase::ErrorMessageChanged, this,
            &AlertsModalController::OnDismissError);
}

AlertsModalController::~AlertsModalController() = default;

void AlertsModalController::dismissAlert(const QString &alertId)
{
    itemsListModel->DismissAlert(alertId);
}

void AlertsModalController::OnDismissError(const QString &error)
{
    // The message can also change to empty, which is no failure to report.
    if (error.isEmpty())
        return;
    LOG(Corvanta::Logger::Error, "Alerts", "%s", error.toUtf8().constData());
    ShowAppToast(Toast::Type::Error, {}, error.toStdString());
}
