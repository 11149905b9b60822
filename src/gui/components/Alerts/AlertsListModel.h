#pragma once

#include "utils/LoadableState.h"

#include <Corvanta/Backend/AlertEntity.h>

#include <QAbstractListModel>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// The rows of the alerts dialog: the account's alerts as the core's alerts service holds them, in its
// order. A dismissal marks its row as loading until the service answers; its failure reaches
// `alertsDismissState` as "Failed to dismiss an alert.".
class AlertsListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool isLoading READ IsLoading NOTIFY AlertsLoadingChanged)
    Q_PROPERTY(QVariant alertsList READ GetAlertsList NOTIFY AlertsListChanged)
    Q_PROPERTY(LoadableStateBase *alertsDismissState READ GetDismissState CONSTANT)
public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        ContentRole,
        WasReadRole,
        IsLoadingRole,
    };

    AlertsListModel();
    ~AlertsListModel() override;

    void DismissAlert(const QString &alertId);

    bool IsLoading() const { return loading; }
    QVariant GetAlertsList() const { return alertsList; }
    LoadableStateBase *GetDismissState() const { return dismissState; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void AlertsListChanged();
    void AlertsLoadingChanged();

private:
    void SetAlerts(const Corvanta::Backend::AlertList &alerts, const QString &loadingAlertId);

    QVariant alertsList;
    bool loading = false;
    LoadableState<Corvanta::Backend::AlertList> *dismissState = nullptr;
};
