# The dashboard: the object behind it, its view controller and the view's root document.
corvanta_gui_files(
    SOURCES
        Dashboard.cpp Dashboard.h
        DashboardToast.h
        DashboardViewController.cpp DashboardViewController.h
        DashboardViewedEvent.h
        DashboardStateQmlTypes.h
    QML
        DashboardView.qml
)

# The dashboard's top bar.
corvanta_gui_files(QML DashboardTopBar.qml)

# The room grid: its tiles and the copy a resting tile draws in its place, their rows, the tile menu,
# and the controller that acts on one room.
corvanta_gui_files(
    SOURCES
        DashboardRoomsController.cpp DashboardRoomsController.h
        DashboardRoomsModel.cpp DashboardRoomsModel.h
    QML
        DashboardRooms.qml
        DashboardRoom.qml
        DashboardRoomCopy.qml
        DashboardRoomDropdown.qml
)

# What the dashboard says when the account has no rooms.
corvanta_gui_files(QML DashboardEmptyState.qml)
