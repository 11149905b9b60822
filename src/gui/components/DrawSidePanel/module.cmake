# The drawing tools panel of the live room: tools, colours, widths, text options and clear-all.
corvanta_gui_files(
    SOURCES
        DrawSidePanelController.cpp DrawSidePanelController.h
    QML
        ColorPicker.qml
        DrawSidePanel.qml
        DrawSidePanelContent.qml
        ShapesDropdown.qml
        SizeSlider.qml
        TextDropdown.qml
)
