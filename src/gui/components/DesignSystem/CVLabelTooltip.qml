import QtQuick
import QtQuick.Controls

// Loaded by CVLabel only: reaches its label through the id `cvLabel` of the loading document and puts
// a hover area and a tooltip onto it.
Item {
    MouseArea {
        id: hoverArea

        parent: cvLabel
        anchors.fill: parent
        hoverEnabled: true
        enabled: cvLabel.hoverTooltip
    }

    ToolTip {
        id: tooltip

        parent: cvLabel
        visible: cvLabel.truncated && cvLabel.hoverTooltip && hoverArea.containsMouse
        text: cvLabel.text
        topPadding: 2
        bottomPadding: 5

        contentItem: Text {
            color: "white"
            text: tooltip.text
            textFormat: Text.PlainText
            font.pixelSize: 12
            font.family: cvLabel.currentFont.family
            font.weight: cvLabel.currentFont.weight
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            renderTypeQuality: Text.HighRenderTypeQuality
        }

        background: Rectangle {
            border.width: 0
            radius: 3
            color: Qt.rgba(0.2, 0.2, 0.2, 0.8)
        }

        enter: Transition {
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150 }
        }
    }
}
