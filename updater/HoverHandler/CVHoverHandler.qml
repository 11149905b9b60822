import QtQuick
import QtQuick.Controls

// Shows a cursor while the pointer is over the item it is declared in, once switched on. It only
// watches hovering: clicks pass through.
Item {
    id: controller

    // Declared here in place of the item's own flag: off by default.
    property bool enabled: false
    property var cursorShape: Qt.PointingHandCursor

    objectName: "hoverHandlerController"
    anchors.fill: parent

    HoverHandler {
        id: hoverHandler

        enabled: controller.enabled
        cursorShape: controller.cursorShape
    }
}
