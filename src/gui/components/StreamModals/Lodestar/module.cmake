# The editing application's stream dialog.
corvanta_gui_files(
    SOURCES
        LodestarMetadataFeed.cpp
        LodestarMetadataFeed.h
        LodestarModalController.cpp
        LodestarModalController.h
        LodestarSettingsController.cpp
        LodestarSettingsController.h
        LodestarSourceItem.h
    QML
        LodestarModal.qml
        LodestarSettings.qml
)
