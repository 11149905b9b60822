import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import gui

// How loud one stream plays on this client only: its name, and a slider over the stream's own volume
// scale that writes while it is dragged and follows changes made elsewhere.
ColumnLayout {
    id: root

    property var streamControllerItem
    property bool showHeader: true
    readonly property bool hasItem: streamControllerItem !== null && streamControllerItem !== undefined

    signal closed()

    Layout.fillWidth: true
    width: label.maximumWidth + layout.spacing + closeButton.width

    RowLayout {
        id: layout

        visible: root.showHeader
        Layout.preferredWidth: 243
        Layout.fillWidth: true

        CVLabel {
            id: label

            property int maximumWidth: 180

            Layout.maximumWidth: maximumWidth
            Layout.alignment: Qt.AlignLeft
            horizontalAlignment: Text.AlignLeft
            currentFont: Fonts.small_medium
            font.pixelSize: Fonts.small_medium.pixelSize
            color: Colors.text_1
            text: root.hasItem ? root.streamControllerItem.name + qsTr("'s volume") : "TEST"

            MouseArea {
                id: mouseArea

                anchors.fill: parent
                enabled: label.width >= label.maximumWidth
                hoverEnabled: enabled
                onContainsMouseChanged: labelTooltip.visible = containsMouse
                onPressedChanged: labelTooltip.visible = false
            }

            CVTooltipWindow {
                id: labelTooltip

                anchorItem: label
                flags: Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint | Qt.Popup

                Text {
                    id: tooltipText

                    text: label.text
                    font: label.font
                    color: Colors.text_1
                }
            }
        }

        Item {
            Layout.fillWidth: true
        }

        Item {
            id: closeButton

            objectName: "mixerCloseButton"
            Layout.alignment: Qt.AlignRight
            width: 24
            height: 24
            implicitWidth: 24
            implicitHeight: 24

            Image {
                anchors.fill: parent
                source: IconSources.filled.close_window
                sourceSize.width: 24
                sourceSize.height: 24
            }

            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: root.closed()
            }
        }
    }

    RowLayout {
        Layout.preferredWidth: 243
        Layout.fillWidth: true
        spacing: 12

        Image {
            objectName: "speakerIcon"
            source: root.hasItem && root.streamControllerItem.playbackVolume > 0 ? IconSources.filled.speaker_03
                                                                                 : IconSources.filled.speaker_04
            sourceSize.width: 16
            sourceSize.height: 16
            Layout.preferredWidth: 16
            Layout.preferredHeight: 16
            fillMode: Image.PreserveAspectFit
            smooth: true
            Layout.alignment: Qt.AlignLeft
        }

        Slider {
            id: slider

            property var internalValue: root.hasItem ? root.streamControllerItem.playbackVolume : 0

            objectName: "volumeSlider"
            Layout.fillWidth: true
            padding: 0
            from: 0
            to: root.hasItem ? root.streamControllerItem.maxAudioPlaybackVolume : 0
            value: internalValue

            // Assigned rather than bound: the pointer moves the value too.
            onInternalValueChanged: value = internalValue

            onValueChanged: {
                if (pressed && root.hasItem)
                    root.streamControllerItem.playbackVolume = value;
            }

            Connections {
                target: root.hasItem ? root.streamControllerItem : null
                ignoreUnknownSignals: true

                function onPlaybackVolumeChanged() {
                    slider.internalValue = root.streamControllerItem.playbackVolume;
                }
            }

            background: Item {
                x: slider.leftPadding
                y: slider.topPadding + slider.availableHeight / 2 - height / 2
                width: slider.availableWidth
                height: 1

                Rectangle {
                    anchors.fill: parent
                    color: Colors.text_6
                }

                Rectangle {
                    width: slider.visualPosition * parent.width
                    height: 1
                    color: Colors.text_6
                }
            }

            handle: Rectangle {
                x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
                y: slider.topPadding + slider.availableHeight / 2 - height / 2
                width: 6
                height: 6
                radius: 8
                color: "#D9D9D9"
            }
        }
    }
}
