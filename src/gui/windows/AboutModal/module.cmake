# The about window: version, release notes, licences and the maker's pages.
corvanta_gui_files(
    SOURCES
        AboutModal.cpp AboutModal.h
        LinkedLibraries.cpp LinkedLibraries.h
        ReleaseNoteMarkup.cpp ReleaseNoteMarkup.h
    QML
        AboutModal.qml
        ReleaseNotes.qml
        Licenses.qml
        ReleaseNoteText.qml
)
# The release notes lie at the module's root: the updater builds the same document into its own module.
set_source_files_properties("${CMAKE_CURRENT_LIST_DIR}/ReleaseNotes.qml" PROPERTIES QT_RESOURCE_ALIAS ReleaseNotes.qml)
