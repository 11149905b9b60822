import QtQuick
import gui

// The live room's asset-library panel on its left edge. The documents inside it reach the panel's
// controller by its id `controller`, and CVSidePanel slides it by that id.
DAMSidePanelController {
    id: controller

    // The main viewer keeps here that it closed the panel for a full-screen stream.
    property bool hidden: false

    objectName: "damSidePanelController"
    width: 375
    anchors.left: parent ? parent.right : undefined

    DAMSidePanelContent {
        objectName: "damSidePanelContent"
    }
}
