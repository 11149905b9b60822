# The pieces the stream dialogs (and the settings window) are built from.
corvanta_gui_files(
    QML
        CVStreamComboBox.qml
        CVStreamTextBox.qml
        CVLoadSettings.qml
        CVBitrate.qml
)
