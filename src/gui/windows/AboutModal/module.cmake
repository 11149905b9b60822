# The about window: version, release notes, licences and the maker's pages.
corvanta_gui_files(
    SOURCES
        AboutModal.cpp AboutModal.h
    QML
        AboutModal.qml
        ReleaseNotes.qml
        Licenses.qml
)
