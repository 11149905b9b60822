import QtQuick
import QtQuick.Layouts
import gui

// What the source preview shows: the live picture and audio level of the source, and its detected
// format as read-only boxes. For capture cards (matrix and range) and network sources (range) two
// selectors choose how the outgoing stream is tagged.
ColumnLayout {
    id: root

    property var controller: null

    readonly property bool hasController: root.controller !== null && root.controller !== undefined
    readonly property bool isDeckLink: root.controller?.isDeckLink ?? false
    readonly property bool isDevice: root.controller?.isDevice ?? false
    readonly property bool isLodestar: root.controller?.isLodestar ?? false
    readonly property bool isFile: root.controller?.isFile ?? false
    readonly property bool isNDI: root.controller?.isNDI ?? false
    readonly property bool anyKind: root.isDeckLink || root.isDevice || root.isLodestar || root.isFile || root.isNDI
    readonly property bool videoEnabled: root.controller?.isVideoEnabled ?? false
    readonly property bool hasVideo: root.controller?.hasVideo ?? false

    // Caption over value without the combo box's own row layout, whose widths never settle in a box this
    // narrow (Qt 6.4 reports a polish loop and leaves one of the two lines without room).
    component CaptionOverValue: Item {
        id: lines

        required property CVStreamComboBox comboBox

        implicitWidth: Math.max(caption.implicitWidth, value.implicitWidth)
        implicitHeight: lines.comboBox.comboBoxHeight

        Column {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2

            Text {
                id: caption

                width: parent.width
                visible: lines.comboBox.boxTitle !== ""
                text: lines.comboBox.boxTitle
                textFormat: Text.PlainText
                font: lines.comboBox.font
                elide: Text.ElideRight
                color: Colors.text_6
            }

            Text {
                id: value

                width: parent.width
                text: lines.comboBox.displayText
                textFormat: Text.PlainText
                font: lines.comboBox.font
                elide: Text.ElideRight
                color: lines.comboBox.selectedTextColor
            }
        }
    }

    // A value the user cannot change: the caption over the value, never opened.
    component SourcePreviewComboBox: CVStreamComboBox {
        id: box

        property real gridCellWidth: 0
        property string valueText: ""

        model: [valueText]
        displayText: valueText
        enabled: false
        hideArrow: true
        selectedBorderColor: Colors.transparent
        centeredLayout: false
        showIcon: false
        sameColorDisabled: true
        fillHalfWidth: false
        // In the grid a box is half the column; in a cell of its own the cell's layout sizes it.
        width: gridCellWidth > 0 ? gridCellWidth : implicitWidth
        Layout.fillWidth: true

        contentItem: CaptionOverValue {
            comboBox: box
        }
    }

    // How the outgoing stream is tagged; the entry matching the source carries the detected chip.
    component SourcePreviewSelector: CVStreamComboBox {
        id: selector

        arrowSize: 12
        textHorizontalMargin: 0
        selectedBorderColor: Colors.transparent
        popupHorizontalPadding: 0
        centeredLayout: false
        textRole: "name"
        valueRole: "value"
        detectedRole: "isDetected"
        Layout.fillWidth: true

        contentItem: CaptionOverValue {
            comboBox: selector
        }
    }

    spacing: 5

    Text {
        text: qsTr("DETECTED SOURCE")
        font: Fonts.text_semibold_2
        color: Colors.text_6
    }

    // With the layout's spacing on both sides, caption and frame stand 10 apart.
    Item {
        Layout.preferredHeight: 0
    }

    Rectangle {
        objectName: "sourcePreviewFrame"
        Layout.fillWidth: true
        Layout.preferredHeight: innerColumn.implicitHeight + 24
        color: Colors.transparent
        border.width: 1
        border.color: Colors.background_light_20
        radius: 0

        ColumnLayout {
            id: innerColumn

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 12
            spacing: 10

            ColumnLayout {
                objectName: "videoSection"
                Layout.fillWidth: true
                spacing: 10
                visible: root.hasController && !root.isFile

                Text {
                    Layout.alignment: Qt.AlignLeft
                    text: qsTr("VIDEO PREVIEW")
                    font: Fonts.text_semibold_3
                    color: Colors.text_6
                }

                Item {
                    id: videoArea

                    objectName: "videoArea"
                    Layout.fillWidth: true
                    Layout.preferredHeight: Math.floor(videoArea.width
                                                       / (capturer.aspectRatio > 0 ? capturer.aspectRatio : 16 / 9))

                    Rectangle {
                        objectName: "videoBackground"
                        anchors.fill: parent
                        color: root.videoEnabled ? "black" : Colors.background_light_20

                        Text {
                            anchors.centerIn: parent
                            visible: !root.videoEnabled
                            text: qsTr("Select source for preview")
                            font: Fonts.text_semibold_1
                            color: Colors.text_1
                        }
                    }

                    VideoFrame {
                        id: capturer

                        objectName: "capturerController"
                        anchors.fill: parent
                        z: 2
                        sourceZOrder: 2
                        visible: root.videoEnabled && root.hasVideo

                        VideoFrameRenderer {
                            visible: capturer.frameAvailable
                        }
                    }
                }

                Text {
                    Layout.alignment: Qt.AlignLeft
                    text: qsTr("AUDIO LEVEL")
                    font: Fonts.text_semibold_3
                    color: Colors.text_6
                }

                Rectangle {
                    id: levelTrack

                    objectName: "audioLevelTrack"
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredHeight: 10
                    color: Colors.background_light_10
                    radius: 10

                    Rectangle {
                        objectName: "audioLevelFill"
                        width: levelTrack.width * (root.controller?.audioLevel ?? 0)
                        height: levelTrack.height
                        color: "green"
                        radius: 10
                    }
                }
            }

            // A positioner rather than a grid layout: the layout shared the row unequally once a box was
            // hidden (one column wider than the other, the cells of the YUV matrix and the video range
            // without width, a box alone in the last row narrower than its caption). Every cell is given
            // half the column instead.
            Grid {
                id: metadataGrid

                readonly property real cellWidth: innerColumn.width > metadataGrid.columnSpacing
                                                  ? (innerColumn.width - metadataGrid.columnSpacing) / 2 : 0

                objectName: "metadataGrid"
                Layout.fillWidth: true
                columns: 2
                columnSpacing: 8
                rowSpacing: 8
                visible: root.hasController && (root.isFile || (root.videoEnabled && root.hasVideo))

                SourcePreviewComboBox {
                    objectName: "resolutionBox"
                    gridCellWidth: metadataGrid.cellWidth
                    boxTitle: qsTr("Resolution")
                    valueText: root.controller?.resolutionName ?? ""
                    visible: root.anyKind
                }

                SourcePreviewComboBox {
                    objectName: "frameRateBox"
                    gridCellWidth: metadataGrid.cellWidth
                    boxTitle: qsTr("Frame rate")
                    valueText: root.controller?.frameRateName ?? ""
                    visible: root.anyKind
                }

                SourcePreviewComboBox {
                    objectName: "displayModeBox"
                    gridCellWidth: metadataGrid.cellWidth
                    boxTitle: qsTr("Display mode")
                    valueText: root.controller?.displayModeName ?? ""
                    visible: root.isDeckLink
                }

                SourcePreviewComboBox {
                    objectName: "pixelFormatBox"
                    gridCellWidth: metadataGrid.cellWidth
                    boxTitle: qsTr("Pixel format")
                    valueText: root.controller?.pixelFormatName ?? ""
                    visible: root.isDeckLink || root.isFile || (root.isLodestar && valueText !== "")
                }

                SourcePreviewComboBox {
                    objectName: "colorSpaceBox"
                    gridCellWidth: metadataGrid.cellWidth
                    boxTitle: qsTr("Color space")
                    valueText: root.controller?.detectedColorSpacePrimariesName ?? ""
                    visible: root.anyKind
                }

                SourcePreviewComboBox {
                    objectName: "transferCharacteristicBox"
                    gridCellWidth: metadataGrid.cellWidth
                    boxTitle: qsTr("Transfer char.")
                    valueText: root.controller?.detectedTransferCharacteristicName ?? ""
                    visible: root.anyKind
                }

                ColumnLayout {
                    objectName: "lumaChromaMatrixCell"
                    spacing: 8
                    width: metadataGrid.cellWidth

                    SourcePreviewComboBox {
                        objectName: "lumaChromaMatrixBox"
                        boxTitle: qsTr("YUV matrix")
                        valueText: root.controller?.detectedLumaChromaMatrixName ?? ""
                        visible: root.isLodestar || root.isFile || root.isNDI || root.isDevice
                    }

                    SourcePreviewSelector {
                        objectName: "lumaChromaMatrixSelector"
                        boxTitle: qsTr("YUV matrix")
                        visible: root.isDeckLink
                        model: root.controller?.lumaChromaMatrixList ?? []
                        currentIndex: root.hasController ? indexOfValue(root.controller.taggedLumaChromaMatrixValue) : -1
                        onActivated: index => {
                            if (root.hasController)
                                root.controller.taggedLumaChromaMatrixValue = valueAt(index);
                        }
                    }
                }

                ColumnLayout {
                    objectName: "videoRangeCell"
                    spacing: 8
                    width: metadataGrid.cellWidth

                    SourcePreviewComboBox {
                        objectName: "videoRangeBox"
                        boxTitle: qsTr("Video range")
                        valueText: root.controller?.detectedVideoRangeName ?? ""
                        visible: root.isLodestar || root.isFile || root.isDevice
                    }

                    SourcePreviewSelector {
                        objectName: "videoRangeSelector"
                        boxTitle: qsTr("Video range")
                        visible: root.isDeckLink || root.isNDI
                        model: root.controller?.videoRangeList ?? []
                        currentIndex: root.hasController ? indexOfValue(root.controller.taggedVideoRangeValue) : -1
                        onActivated: index => {
                            if (root.hasController)
                                root.controller.taggedVideoRangeValue = valueAt(index);
                        }
                    }
                }

                SourcePreviewComboBox {
                    objectName: "audioChannelLayoutBox"
                    gridCellWidth: metadataGrid.cellWidth
                    boxTitle: qsTr("Channel layout")
                    valueText: root.controller?.audioChannelLayoutName ?? ""
                    visible: root.isLodestar || root.isFile || root.isDevice
                }

                SourcePreviewComboBox {
                    objectName: "audioSampleRateBox"
                    gridCellWidth: metadataGrid.cellWidth
                    boxTitle: qsTr("Sample rate")
                    valueText: root.controller?.audioSampleRateName ?? ""
                    visible: root.isLodestar || root.isFile || root.isDevice
                }
            }
        }
    }
}
