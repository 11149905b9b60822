import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import gui

// The NDI dialog's body: the stream's settings on the left, the live preview of the source on the
// right. Every choice is the controller's.
Item {
    id: root

    // The dialog's NDIModalController (untyped: its option lists are not declared to the linter).
    property var controller

    component NDIComboBox: CVStreamComboBox {
        // Half-width boxes also grow, so that a row whose width settles late is still shared equally.
        Layout.fillWidth: true
        textRole: "name"
        valueRole: "value"
        enabled: true
    }

    anchors.fill: parent

    RowLayout {
        anchors.fill: parent
        anchors.margins: 8
        spacing: 16

        Flickable {
            id: flickable

            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.alignment: Qt.AlignLeft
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

                // The entries' values are -1: the chosen name shows through the display text.
                NDIComboBox {
                    objectName: "sourceComboBox"
                    boxTitle: qsTr("Select source")
                    model: root.controller ? root.controller.sourcesAvailable : []
                    displayText: root.controller ? root.controller.sourceSelected : ""
                    currentIndex: root.controller ? indexOfValue(root.controller.sourceSelected) : -1
                    onActivated: (index) => root.controller.sourceSelected = textAt(index)
                }

                NDIComboBox {
                    objectName: "bandwidthComboBox"
                    boxTitle: qsTr("Source bandwidth")
                    model: root.controller ? root.controller.bandwidthList : []
                    currentIndex: root.controller ? indexOfValue(root.controller.bandwidthSelected) : 0
                    onActivated: (index) => root.controller.bandwidthSelected = valueAt(index)
                }

                RowLayout {
                    spacing: 10
                    Layout.fillWidth: true

                    NDIComboBox {
                        objectName: "resolutionComboBox"
                        fillHalfWidth: true
                        boxTitle: qsTr("Resolution")
                        model: root.controller ? root.controller.resolutionList : []
                        currentIndex: root.controller ? indexOfValue(root.controller.resolutionSelected) : 1
                        onActivated: (index) => root.controller.resolutionSelected = valueAt(index)
                    }

                    NDIComboBox {
                        id: frameRateBox

                        objectName: "frameRateComboBox"
                        fillHalfWidth: true
                        boxTitle: qsTr("Frame rate (fps)")
                        displayText: ""
                        model: root.controller ? root.controller.frameRateList : []
                        onActivated: (index) => {
                            root.controller.frameRateSelected = valueAt(index);
                            root.controller.selectDefaultFrameRateOption(index === 0);
                        }

                        // Any rate can be typed, 29.97 as well as the listed ones.
                        ColumnLayout {
                            anchors.fill: parent
                            anchors.bottomMargin: 8
                            spacing: 0

                            Item {
                                Layout.fillHeight: true
                            }

                            TextInput {
                                objectName: "frameRateTextInput"
                                Layout.fillWidth: true
                                Layout.leftMargin: 18
                                horizontalAlignment: TextInput.AlignLeft
                                font: Fonts.heading_regular_7
                                color: Colors.text_1
                                selectByMouse: true
                                text: root.controller ? root.controller.frameRateSelectedString : ""
                                onEditingFinished: {
                                    const typed = parseFloat(text);
                                    root.controller.frameRateSelected = isNaN(typed) ? 60 : typed;
                                    text = Qt.binding(() => root.controller ? root.controller.frameRateSelectedString : "");
                                }
                            }
                        }
                    }
                }

                RowLayout {
                    spacing: 10
                    Layout.fillWidth: true

                    NDIComboBox {
                        objectName: "pixelFormatComboBox"
                        fillHalfWidth: true
                        boxTitle: qsTr("Pixel format")
                        model: root.controller ? root.controller.pixelFormatList : []
                        currentIndex: root.controller ? indexOfValue(root.controller.pixelFormatSelected) : 0
                        onActivated: (index) => root.controller.pixelFormatSelected = valueAt(index)
                    }

                    NDIComboBox {
                        objectName: "videoRangeComboBox"
                        fillHalfWidth: true
                        boxTitle: qsTr("Source video range")
                        model: root.controller ? root.controller.videoRangeList : []
                        currentIndex: root.controller ? indexOfValue(root.controller.videoRangeSelected) : 0
                        onActivated: (index) => root.controller.videoRangeSelected = valueAt(index)
                    }
                }

                CVExternalURLText {
                    Layout.leftMargin: 10
                    Layout.rightMargin: 10
                    content: qsTr("Some formats are not supported on all platforms. ")
                    link: "<a href='" + (root.controller ? root.controller.colorFidelityArticleLink : "")
                          + "' style='color:#ffffff;'>" + qsTr("More info") + "</a>."
                }

                RowLayout {
                    Layout.alignment: Qt.AlignLeft

                    CVToggle {
                        objectName: "threadloomToggle"
                        Layout.rightMargin: -10
                        checked: !!root.controller && root.controller.enableThreadloomScaling
                        onClicked: root.controller.enableThreadloomScaling = !root.controller.enableThreadloomScaling
                    }

                    Text {
                        Layout.rightMargin: 5
                        text: qsTr("Enable Threadloom GPU acceleration")
                        font: Fonts.text_medium_2
                        color: Colors.text_1
                        elide: Text.ElideRight
                    }
                }

                RowLayout {
                    spacing: 10
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignLeft

                    NDIComboBox {
                        objectName: "audioChannelLayoutComboBox"
                        boxTitle: qsTr("Audio channel layout")
                        model: root.controller ? root.controller.audioChannelLayoutList : []
                        currentIndex: root.controller ? indexOfValue(root.controller.audioChannelLayout) : 0
                        onActivated: (index) => root.controller.audioChannelLayout = valueAt(index)
                    }
                }

                Text {
                    objectName: "channelOrderNote"
                    visible: !!root.controller && root.controller.audioChannelLayout > 2
                    Layout.leftMargin: 10
                    Layout.rightMargin: 10
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    color: Colors.text_1
                    text: qsTr("Corvanta supports the SMPTE standard for audio channel layout.\nPlease ensure your channel ordering is correct before streaming.")
                }

                CVBitrate {
                    objectName: "ndiBitRate"
                    sliderWidth: 210
                    textBoxWidth: 210
                    textDisplay: qsTr("Max. bit rate (kbps)")
                    minBitRate: root.controller ? root.controller.minBitRate : 0
                    maxBitRate: root.controller ? root.controller.maxBitRate : 0
                    controller: root.controller
                }

                RowLayout {
                    Layout.alignment: Qt.AlignLeft

                    CVToggle {
                        objectName: "enhanceQualityToggle"
                        Layout.rightMargin: -10
                        checked: !!root.controller && root.controller.enhanceQuality
                        onClicked: root.controller.enhanceQuality = !root.controller.enhanceQuality
                    }

                    Text {
                        text: qsTr("Enhance video quality (experimental)")
                        font: Fonts.text_medium_2
                        color: Colors.text_1
                        elide: Text.ElideRight
                    }
                }

                Text {
                    objectName: "settingsTitle"
                    visible: !!root.controller && root.controller.sourceSelected !== ""
                    Layout.alignment: Qt.AlignLeft
                    text: qsTr("SETTINGS")
                    font: Fonts.text_semibold_2
                    color: Colors.text_6
                }

                CVLoadSettings {
                    objectName: "loadSettings"
                    visible: !!root.controller && root.controller.sourceSelected !== ""
                    onImportSettings: root.controller.importSettings()
                    onExportSettings: root.controller.exportSettings()
                }

                CVExternalURLText {
                    content: qsTr("NDI is a registered trademark of NewTek, Inc. More information at ")
                    link: "<a href='https://ndi.video/' style='color:#ffffff;'>ndi.video</a>."
                }

                Item {
                    Layout.fillWidth: true
                    implicitHeight: notice.implicitHeight

                    Text {
                        id: notice

                        anchors.fill: parent
                        wrapMode: Text.Wrap
                        color: Colors.text_1
                        text: qsTr("Notice: NDI streams are visible to any device on your local network. Consult your IT/security team on managing sensitive content.")
                    }
                }
            }
        }

        SourcePreview {
            objectName: "sourcePreview"
            isNDI: true
            Layout.preferredWidth: 280
            Layout.alignment: Qt.AlignTop
        }
    }
}
