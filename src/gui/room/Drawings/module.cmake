# The drawing model: shapes, colours, tool state, undo history, the per-stream canvas and the room's
# data-channel exchange of drawings.
corvanta_gui_files(
    SOURCES
        DrawingsAction.h
        DrawingsActionEngine.cpp DrawingsActionEngine.h
        DrawingsBoxShape.cpp DrawingsBoxShape.h
        DrawingsColor.cpp DrawingsColor.h
        DrawingsEllipse.cpp DrawingsEllipse.h
        DrawingsErasedLinePath.cpp DrawingsErasedLinePath.h
        DrawingsLine.cpp DrawingsLine.h
        DrawingsLinePath.cpp DrawingsLinePath.h
        DrawingsManager.cpp DrawingsManagerActions.cpp DrawingsManager.h DrawingsRoom.h
        DrawingsRectangle.cpp DrawingsRectangle.h
        DrawingsShape.cpp DrawingsShape.h
        DrawingsShapeData.h
        DrawingsShapeType.h
        DrawingsSource.cpp DrawingsSource.h
        DrawingsTextBox.cpp DrawingsTextBox.h
        DrawingsToast.cpp DrawingsToast.h
        DrawingsToolState.cpp DrawingsToolState.h
)
