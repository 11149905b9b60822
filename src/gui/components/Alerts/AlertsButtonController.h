#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// The root of the alerts button: the number of alerts not yet read, as the alerts service last announced.
class AlertsButtonController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int activeAlertCount READ GetActiveAlertCount NOTIFY ActiveAlertCountChanged)
public:
    explicit AlertsButtonController(QQuickItem *parent = nullptr);

    int GetActiveAlertCount() const { return activeAlertCount; }
    void SetActiveAlertCount(int count);

signals:
    void ActiveAlertCountChanged();

private:
    int activeAlertCount = 0;
};
