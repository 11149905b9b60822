# The alerts dialog's body.
corvanta_gui_files(
    QML
        AlertsModal.qml
)
