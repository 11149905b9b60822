import QtQuick
import gui

DrawSidePanelController {
    id: controller
    objectName: "drawSidePanelController"
    anchors.left: parent ? parent.right : undefined
    width: 180

    DrawSidePanelContent {
        anchors.fill: parent
    }
}
