# The alerts: the list behind the alerts dialog, the dialog's list view and the alerts button.
corvanta_gui_files(
    SOURCES
        AlertsListModel.cpp AlertsListModel.h
        AlertsModalController.cpp AlertsModalController.h
        AlertsButtonController.cpp AlertsButtonController.h
    QML
        AlertsModal.qml
        AlertsButton.qml
)
