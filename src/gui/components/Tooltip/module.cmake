# Floating windows anchored to an item, able to leave the bounds of the anchor's window.
corvanta_gui_files(
    QML CVTooltipWindow.qml
)
