# The live room's layout picker.
corvanta_gui_files(
    QML
        LayoutOptionsView.qml
)
