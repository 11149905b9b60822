import QtQuick
import QtQuick.Controls
import gui

// The main window's scene: the views of other components are placed under this root item; above
// them lies the pulsing logo until the first view is loaded.
Item {
    id: root

    property bool loadingIndicatorVisible: true

    anchors.fill: parent
    visible: true
    width: 800
    height: 600

    // Where no item on top sets a cursor, the arrow comes back.
    HoverHandler {
        enabled: true
        acceptedDevices: PointerDevice.AllDevices
        cursorShape: Qt.ArrowCursor
    }

    Rectangle {
        id: loadingIndicator

        anchors.fill: parent
        visible: root.loadingIndicatorVisible
        z: 1000
        color: Colors.background_theme_dark

        Item {
            id: logoContainer

            anchors.centerIn: parent
            width: 54
            height: 60
            transformOrigin: Item.Center

            CVIcon {
                anchors.fill: parent
                source: IconSources.filled.corvanta_e_logo
            }

            SequentialAnimation on scale {
                running: loadingIndicator.visible
                loops: Animation.Infinite

                NumberAnimation { from: 1.0; to: 1.1; duration: 700; easing.type: Easing.InOutQuad }
                NumberAnimation { from: 1.1; to: 1.0; duration: 700; easing.type: Easing.InOutQuad }
            }
        }
    }
}
