import QtQuick
import QtQuick.Controls
import gui

// The full-area loading screen; callers bind `visible` to their loading state.
Rectangle {
    anchors.fill: parent
    color: Colors.background_theme_dark

    CVLoadingWheel {
        equidistant: true
    }
}
