# The confirmation before a room leaves the user's dashboard, and the notice once it has.
corvanta_gui_files(
    QML
        RemoveRoomFromDashboard.qml
        RemoveRoomSuccess.qml
)
