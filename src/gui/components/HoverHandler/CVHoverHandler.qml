import QtQuick
import QtQuick.Controls
import gui

// Covers the item it is placed in. Parent views find it by its object name to forward pointer moves;
// the inner HoverHandler only shows the cursor shape.
HoverHandlerController {
    id: root

    anchors.fill: parent
    objectName: "hoverHandlerController"

    HoverHandler {
        enabled: root.enabled
        cursorShape: root.cursorShape
    }
}
