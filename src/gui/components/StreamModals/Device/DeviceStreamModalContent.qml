import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import gui

// The device stream dialog's settings column; every choice is the controller's.
Item {
    id: root

    // The dialog's DeviceStreamModalController (untyped: its option lists are not declared to the linter).
    property var controller
    readonly property bool isElgato: !!root.controller
                                     && root.controller.specialization === DeviceStreamModal.DeviceStreamSpecialization.Elgato

    component DeviceComboBox: CVStreamComboBox {
        textRole: "name"
        valueRole: "value"
        enabled: true
    }

    Flickable {
        id: flickable

        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: column.height
        boundsBehavior: Flickable.StopAtBounds

        ScrollBar.vertical: CVScrollBar {
            id: scrollBar

            frame: flickable
            isScrollBarNeeded: flickable.height < column.height
        }

        WheelHandler {
            onWheel: (wheel) => scrollBar.scrollElements(wheel)
        }

        ColumnLayout {
            id: column

            width: flickable.width
            spacing: 10

            DeviceComboBox {
                objectName: "videoSourceComboBox"
                boxTitle: qsTr("Video source")
                model: root.controller ? root.controller.videoSources : []
                currentIndex: root.controller ? indexOfValue(root.controller.videoSourceSelected) : 1
                onActivated: (index) => root.controller.videoSourceSelected = valueAt(index)
            }

            DeviceComboBox {
                objectName: "audioSourceComboBox"
                boxTitle: qsTr("Audio source")
                model: root.controller ? root.controller.audioSources : []
                currentIndex: root.controller ? indexOfValue(root.controller.audioSourceSelected) : 1
                onActivated: (index) => root.controller.audioSourceSelected = valueAt(index)
            }

            RowLayout {
                spacing: 10
                Layout.fillWidth: true

                DeviceComboBox {
                    objectName: "resolutionComboBox"
                    fillHalfWidth: true
                    boxTitle: qsTr("Video resolution")
                    model: root.controller ? root.controller.resolutionList : []
                    currentIndex: root.controller ? indexOfValue(root.controller.resolutionSelected) : 1
                    onActivated: (index) => root.controller.resolutionSelected = valueAt(index)
                }

                DeviceComboBox {
                    id: frameRateBox

                    objectName: "frameRateComboBox"
                    fillHalfWidth: true
                    boxTitle: qsTr("Frame rate (fps)")
                    displayText: ""
                    model: root.controller ? root.controller.frameRateList : []
                    onActivated: (index) => root.controller.frameRateSelected = valueAt(index)

                    // Any rate can be typed, 29.97 as well as the listed ones.
                    TextInput {
                        objectName: "frameRateTextInput"
                        anchors.left: parent.left
                        anchors.leftMargin: 18
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        anchors.bottomMargin: 8
                        horizontalAlignment: TextInput.AlignLeft
                        font: Fonts.heading_regular_7
                        color: Colors.text_1
                        selectByMouse: true
                        text: root.controller ? root.controller.frameRateSelectedString : ""
                        // The box would open its list on the release of a typed space.
                        Keys.onReleased: (event) => event.accepted = true
                        onEditingFinished: {
                            const typed = parseFloat(text);
                            root.controller.frameRateSelected = isNaN(typed) ? 60 : typed;
                            text = Qt.binding(() => root.controller ? root.controller.frameRateSelectedString : "");
                        }
                    }
                }
            }

            RowLayout {
                visible: root.isElgato
                spacing: 10
                Layout.fillWidth: true

                DeviceComboBox {
                    objectName: "pixelFormatComboBox"
                    fillHalfWidth: true
                    boxTitle: qsTr("Pixel format")
                    model: root.controller ? root.controller.pixelFormatList : []
                    currentIndex: root.controller ? indexOfValue(root.controller.pixelFormatSelected) : 0
                    onActivated: (index) => root.controller.pixelFormatSelected = valueAt(index)
                }

                DeviceComboBox {
                    objectName: "videoRangeComboBox"
                    fillHalfWidth: true
                    boxTitle: qsTr("Source video range")
                    model: root.controller ? root.controller.videoRangeList : []
                    currentIndex: root.controller ? indexOfValue(root.controller.videoRangeSelected) : 1
                    onActivated: (index) => root.controller.videoRangeSelected = valueAt(index)
                }
            }

            CVExternalURLText {
                visible: root.isElgato
                Layout.leftMargin: 10
                Layout.rightMargin: 10
                content: qsTr("Some formats are not supported on all platforms. ")
                link: "<a href='" + (root.controller ? root.controller.colorFidelityArticleLink : "")
                      + "' style='color:#ffffff;'>" + qsTr("More Info") + "</a>."
            }

            DeviceComboBox {
                id: presetBox

                objectName: "colorPresetComboBox"
                visible: root.isElgato
                boxTitle: qsTr("Source color")
                model: root.controller ? root.controller.predefinedColorCodePointsList : []
                currentIndex: root.controller ? indexOfValue(root.controller.predefinedColorCodePointsSelected) : 1
                onActivated: (index) => root.controller.predefinedColorCodePointsSelected = valueAt(index)
                onCurrentIndexChanged: customColorRow.visible = presetBox.textAt(presetBox.currentIndex) === "Custom"
            }

            RowLayout {
                id: customColorRow

                objectName: "customColorRow"
                visible: false
                spacing: 10
                Layout.fillWidth: true

                DeviceComboBox {
                    objectName: "primariesComboBox"
                    fillHalfWidth: true
                    boxTitle: qsTr("Primaries")
                    model: root.controller ? root.controller.colorSpacePrimariesList : []
                    currentIndex: root.controller ? indexOfValue(root.controller.colorSpacePrimariesSelected) : 0
                    onActivated: (index) => root.controller.colorSpacePrimariesSelected = valueAt(index)
                }

                DeviceComboBox {
                    objectName: "transferComboBox"
                    fillHalfWidth: true
                    boxTitle: qsTr("Transfer characteristic")
                    model: root.controller ? root.controller.transferCharacteristicsList : []
                    currentIndex: root.controller ? indexOfValue(root.controller.transferCharacteristicSelected) : 0
                    onActivated: (index) => root.controller.transferCharacteristicSelected = valueAt(index)
                }
            }

            DeviceComboBox {
                objectName: "audioChannelLayoutComboBox"
                boxTitle: qsTr("Audio channel layout")
                model: root.controller ? root.controller.audioChannelLayoutList : []
                currentIndex: root.controller ? indexOfValue(root.controller.audioChannelLayoutSelected) : 0
                onActivated: (index) => root.controller.audioChannelLayoutSelected = valueAt(index)
            }

            Text {
                objectName: "channelOrderNote"
                visible: !!root.controller && root.controller.audioChannelLayoutSelected > 2
                Layout.leftMargin: 10
                Layout.rightMargin: 10
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignLeft
                wrapMode: Text.Wrap
                color: Colors.text_1
                text: qsTr("Corvanta supports the SMPTE standard for audio channel layout.\nPlease ensure your channel ordering is correct before streaming.")
            }

            CVBitrate {
                objectName: "deviceBitRate"
                // The column is a little narrower than the box and a 220-wide slider with their spacing:
                // the slider gives way, so that the row does not widen every field past the column.
                sliderWidth: Math.min(220, column.width - textBoxWidth - spacing)
                textBoxWidth: 220
                textDisplay: qsTr("Max. bit rate (kbps)")
                minBitRate: root.controller ? root.controller.minBitRate : 0
                maxBitRate: root.controller ? root.controller.maxBitRate : 0
                controller: root.controller
            }

            Text {
                Layout.alignment: Qt.AlignLeft
                text: qsTr("SETTINGS")
                font: Fonts.text_semibold_2
                color: Colors.text_6
            }

            CVLoadSettings {
                onImportSettings: root.controller.importSettings()
                onExportSettings: root.controller.exportSettings()
            }
        }
    }
}
