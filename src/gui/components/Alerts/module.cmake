# The alerts dialog's body and the alerts button of the sign-in header.
corvanta_gui_files(
    QML
        AlertsModal.qml
        AlertsButton.qml
)
