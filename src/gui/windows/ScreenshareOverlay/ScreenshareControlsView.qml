import QtQuick
import QtQuick.Layouts
import QtQuick.Window
import gui

// The bar at the top of the shared area. `controller` is the bar's own window, set by the window.
Item {
    id: root

    property var controller: null
    // Once the user has moved the bar, it stays where it was put for the rest of the share.
    property bool wasDragged: false

    objectName: "root"
    height: 54
    width: 564

    Rectangle {
        anchors.fill: parent
        color: "#1975d2"
    }

    RowLayout {
        anchors.fill: parent
        anchors.topMargin: 3
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        anchors.bottomMargin: 3
        spacing: 8

        ThumbnailsWindowViewButton {
            objectName: "dragHandle"
            iconSource: "qrc:/icons/fix/drag_indicator_white_54opacity_24dp.png"
            iconSourceSelected: "qrc:/icons/fix/drag_indicator_white_54opacity_24dp.png"
            toolTip: "Drag area"
            onPressed: {
                if (root.controller)
                    root.controller.startSystemMove();
                root.wasDragged = true;
            }
        }

        Image {
            Layout.leftMargin: 12
            sourceSize.width: 24
            sourceSize.height: 24
            fillMode: Image.PreserveAspectFit
            source: "qrc:/icons/fix/info_white_54opacity_24dp.png"
        }

        CVLabel {
            objectName: "sharingLabel"
            horizontalAlignment: Text.AlignLeft
            text: "Corvanta is sharing your screen."
            font.pixelSize: 16
            Layout.fillWidth: true
        }

        ScreenshareControlsButton {
            objectName: "stopSharingButton"
            backgroundColor: "white"
            textColor: "black"
            text: "Stop sharing"
            onClicked: {
                if (root.controller)
                    root.controller.stopSharing();
            }
        }

        ScreenshareControlsButton {
            objectName: "hideButton"
            borderColor: "white"
            textColor: "white"
            text: "Hide"
            onClicked: {
                if (root.controller)
                    root.controller.visibility = Window.Minimized;
            }
        }
    }
}
