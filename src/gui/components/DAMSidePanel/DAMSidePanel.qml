import QtQuick
import gui

// The asset-library side panel; it slides in from the left edge while opened.
DAMSidePanelController {
    id: controller

    objectName: "damSidePanelController"
    width: 320

    CVSidePanel {
        way: CVSidePanel.Way.FromRight
    }
}
