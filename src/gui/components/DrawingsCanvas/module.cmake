# The drawing canvas item laid over a stream's video, its per-author layers and its action row.
corvanta_gui_files(
    SOURCES
        DrawingsCanvasController.cpp DrawingsCanvasController.h
        DrawingsCanvasInput.cpp
        DrawingsCanvasParticipantController.cpp DrawingsCanvasParticipantController.h
        DrawingsPlacement.cpp DrawingsPlacement.h
    QML
        DrawingsCanvas.qml
        DrawingsCanvasActions.qml
        DrawingsCanvasParticipantController.qml
)
# The layer's document only instantiates the native type of the same name; it must not become a
# module type of its own, or the name would refer to the document itself.
set_source_files_properties("${CMAKE_CURRENT_LIST_DIR}/DrawingsCanvasParticipantController.qml"
    PROPERTIES QT_QML_SKIP_QMLDIR_ENTRY TRUE)
