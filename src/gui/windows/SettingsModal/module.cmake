# The settings window: codecs and switches, stored as they are chosen.
corvanta_gui_files(
    SOURCES
        SettingsModal.cpp SettingsModal.h
        SettingsViewController.cpp SettingsViewController.h
    QML
        SettingsModal.qml
)
