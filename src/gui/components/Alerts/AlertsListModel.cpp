/*
 * Turns the alerts service's list into model rows, each a map keyed by role name. The service's
 * signals and DismissAlert all go through SetAlerts, which rebuilds every row. DismissAlert marks
 * one row as loading, then replaces the list with the service's answer or puts the earlier
 * snapshot back, and dismissState follows the outcome.
 */
#include "AlertsListModel.h"

#include "utils/ThreadHandOff.h"

#include <Corvanta/Backend/AlertsService.h>
#include <Corvanta/Exceptions.h>

AlertsListModel::AlertsListModel() : dismissState(new LoadableState<Corvanta::Backend::AlertList>(this))
{
    const auto service = Corvanta::Backend::AlertsService::Instance();
    connect(service.get(), &Corvanta::Backend::AlertsService::LoadingChanged, this, [this](bool value) {
        loading = value;
        emit AlertsLoadingChanged();
    });
    connect(service.get(), &Corvanta::Backend::AlertsService::AlertsUpdated, this,
            [this](const Corvanta::Backend::AlertList &alerts) { SetAlerts(alerts, {}); });
    SetAlerts(service->GetAvailableAlerts(), {});
}

AlertsListModel::~AlertsListModel() = default;

void AlertsListModel::DismissAlert(const QString &alertId)
{
    const auto service = Corvanta::Backend::AlertsService::Instance();
    // Taken before the request and used twice: to show the row as loading now, and to restore the
    // rows without that mark if the request fails.
    const Corvanta::Backend::AlertList snapshot = service->GetAvailableAlerts();
    SetAlerts(snapshot, alertId);
    dismissState->Load(ThenOnThreadOf(this, service->DismissAlert(alertId.toStdString()),
                                      [this](const Corvanta::Backend::AlertList &updated) {
                                          SetAlerts(updated, {});
                                          return updated;
                                      })
                           .onFailed(this, [this, snapshot]() -> Corvanta::Backend::AlertList {
                               SetAlerts(snapshot, {});
                               // Throwing again keeps the future failed; returning the snapshot
                               // would make dismissState see a success.
                               throw Corvanta::Backend::Exception("Failed to dismiss an alert.", {});
                           }));
}

int AlertsListModel::rowCount(const QModelIndex &) const
{
    return static_cast<int>(alertsList.toList().size());
}

QVariant AlertsListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || !roleNames().contains(role))
        return {};
    // The role's name is also the key in the row's map, so the names in roleNames() and the keys
    // written by SetAlerts must stay the same.
    const QVariant value = alertsList.toList().at(index.row()).toMap().value(QString::fromLatin1(roleNames().value(role)));
    if (role == IdRole || role == ContentRole)
        return value.toString();
    return value.toBool();
}

QHash<int, QByteArray> AlertsListModel::roleNames() const
{
    static const QHash<int, QByteArray> names{
        {IdRole, "id"},
        {ContentRole, "content"},
        {WasReadRole, "wasRead"},
        {IsLoadingRole, "isLoading"},
    };
    return names;
}

void AlertsListModel::SetAlerts(const Corvanta::Backend::AlertList &alerts, const QString &loadingAlertId)
{
    QVariantList rows;
    for (const auto &[alert, read] : alerts) {
        // With alerts a and b and a loadingAlertId of b, only row b gets isLoading; an empty
        // loadingAlertId marks no row.
        const QString id = QString::fromStdString(alert.id);
        rows.append(QVariantMap{
            {"id", id},
            {"content", QString::fromStdString(alert.content)},
            {"isLoading", !loadingAlertId.isEmpty() && id == loadingAlertId},
            {"wasRead", read},
        });
    }
    // The rows are swapped between the two reset calls, as views must not see the count change
    // outside them.
    beginResetModel();
    alertsList = rows;
    endResetModel();
    emit AlertsListChanged();
}
