import QtQuick
import gui

// Spinning loading indicator. The rotation is a property animation on the GUI thread: an animator on
// the render thread can freeze across scene-graph synchronisations, which a loading indicator must not.
Image {
    id: wheel

    property bool equidistant: true

    anchors.centerIn: equidistant ? parent : undefined
    source: IconSources.images.loadingEllipse
    fillMode: Image.PreserveAspectFit

    // Restarts from upright each time the wheel is shown again.
    RotationAnimation on rotation {
        from: 0
        to: 360
        duration: 1000
        loops: Animation.Infinite
        easing.type: Easing.Linear
        running: wheel.visible
    }
}
