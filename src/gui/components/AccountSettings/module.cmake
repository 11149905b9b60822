# The account-settings panel over the dashboard.
corvanta_gui_files(
    SOURCES
        AccountSettingsController.cpp AccountSettingsController.h
    QML
        AccountSettingsModal.qml
        AccountSettingsTextButton.qml
)
