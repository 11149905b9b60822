# The editing application's stream dialog.
corvanta_gui_files(
    SOURCES
        LodestarModalController.cpp
        LodestarModalController.h
        LodestarSettingsController.cpp
        LodestarSettingsController.h
        LodestarSourceItem.h
        LodestarSourceList.cpp
        LodestarSourceList.h
        LodestarSourceFormat.cpp
        LodestarSourceFormat.h
    QML
        LodestarModal.qml
        LodestarSettings.qml
)
