#pragma once

#include "services/DashboardState.h"

#include <QtQml/qqmlregistration.h>

// The dashboard's model as the view's documents meet it, through the view controller's property and the
// state's room list: types QML checks bindings against, never creates.
struct DashboardStateQmlType {
    Q_GADGET
    QML_FOREIGN(DashboardState)
    QML_ANONYMOUS
};

struct DashboardRoomInfoQmlType {
    Q_GADGET
    QML_FOREIGN(DashboardRoomInfo)
    QML_ANONYMOUS
};
