import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import gui

// A rounded pill with an optional icon and a short text, for counters and names. It reports left
// clicks and pointer entry; right and middle clicks reach what lies beneath.
ItemDelegate {
    id: chip

    enum ChipType { RegularName, SmallName, PanelInfo }

    property int chipType: CVChip.ChipType.SmallName
    property string chipText: "Value"
    property string chipIcon: IconSources.filled.users
    property var chipBackgroundColor: internal.panelInfo ? Colors.background_dark_60 : Colors.background_dark_80
    property var chipHoverBackgroundColor: internal.panelInfo ? Colors.background_light_5 : Colors.background_light_10
    property int maxLength: parent ? Math.trunc(parent.width / 2) : 0
    property font chipFont: internal.panelInfo ? Fonts.text_medium_2
                          : chipType === CVChip.ChipType.RegularName ? Fonts.text_medium_1 : Fonts.small_medium
    property var borderColor: Colors.transparent
    property var textColor: Colors.text_1
    property bool showIcon: internal.panelInfo
    property int backgroundRadius: 100

    signal entered()

    QtObject {
        id: internal
        readonly property bool panelInfo: chip.chipType === CVChip.ChipType.PanelInfo
    }

    hoverEnabled: true
    horizontalPadding: 12
    verticalPadding: internal.panelInfo ? 3 : chipType === CVChip.ChipType.RegularName ? 8 : 4

    contentItem: GridLayout {
        CVButton {
            visible: chip.showIcon
            iconSource: chip.chipIcon
            iconColor: Colors.text_1
            iconWidth: 16
            iconHeight: 16
            noPadding: true
        }

        // A chip without text (a counter at nought) is its icon alone, with no gap beside it.
        CVTextElide {
            visible: chip.chipText.length > 0
            text: chip.chipText
            font: chip.chipFont
            color: chip.textColor
            elide: Text.ElideRight
            maxNameLength: chip.maxLength
            // The chip's pointer area lies above the text: a name cut at `maxLength` shows whole on hover.
            parentHovered: pointerArea.containsMouse
        }
    }

    background: Rectangle {
        id: chipBackground

        color: chip.chipBackgroundColor
        border.width: 1
        border.color: chip.borderColor
        radius: chip.backgroundRadius
    }

    // Hover stays on here, so `entered` is emitted even while the chip's own hoverEnabled is false.
    MouseArea {
        id: pointerArea

        anchors.fill: parent
        z: 1
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton
        cursorShape: Qt.PointingHandCursor
        onClicked: chip.clicked()
        onEntered: chip.entered()
    }

    states: State {
        name: "hover"
        when: chip.hovered
        PropertyChanges { target: chipBackground; color: chip.chipHoverBackgroundColor }
    }
}
