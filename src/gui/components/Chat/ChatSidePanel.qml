import QtQuick
import gui

// The live room's chat panel; it slides in from the right edge while opened.
ChatSidePanelController {
    id: controller

    objectName: "chatSidePanelController"
    width: 320

    CVSidePanel {
        way: CVSidePanel.Way.FromLeft

        CVLabel {
            anchors.top: parent.top
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.topMargin: 12
            text: controller.roomName
            color: Colors.text_1
        }
    }
}
