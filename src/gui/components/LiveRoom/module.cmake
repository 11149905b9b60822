# The live room's views and their native root item.
corvanta_gui_files(
    SOURCES
        LiveRoomViewController.cpp LiveRoomViewController.h
        LiveRoomViewControllerCompletion.cpp
        LiveRoomViewControllerStreams.cpp
    QML
        LiveRoomView.qml
        StreamOnlyView.qml
        EnterTransition.qml
        RecordingWarningPopup.qml
)
