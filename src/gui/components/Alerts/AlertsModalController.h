#pragma once

#include "AlertsListModel.h"

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>

// The root of the alerts dialog's list: a click on an unread alert dismisses it; a failure is logged
// and shown as an error toast.
class AlertsModalController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AlertsListModel *itemsListModel READ GetItemsListModel CONSTANT)
public:
    explicit AlertsModalController(QQuickItem *parent = nullptr);
    ~AlertsModalController() override;

    AlertsListModel *GetItemsListModel() const { return itemsListModel.get(); }

    Q_INVOKABLE void dismissAlert(const QString &alertId);

public slots:
    void OnDismissError(const QString &error);

private:
    std::shared_ptr<AlertsListModel> itemsListModel;
};
