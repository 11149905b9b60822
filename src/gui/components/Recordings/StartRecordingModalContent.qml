import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import gui

// The form of the start-recording dialog. Every value lives in the controller: the fields show it
// through bindings and write the user's edits back at once; the form keeps nothing of its own.
Item {
    id: modalBodyItem

    // The layout codes of the controller's layout list.
    enum RecordingLayout {
        ActiveSpeaker = 0,
        Grid = 1,
        StreamOnly = 2
    }

    property StartRecordingModalController controller: null
    // The grid has as many rows as columns, so the recording's thumbnails are always a square number.
    property var maxThumbnailCount: gridViewSlider.value * gridViewSlider.value

    // Set once the slider has taken its range: before that its value may lie outside it.
    property bool completed: false

    // The controller's count becomes the square the grid shows.
    function storeThumbnailCount() {
        if (modalBodyItem.completed && modalBodyItem.controller)
            modalBodyItem.controller.maxThumbnailCount = modalBodyItem.maxThumbnailCount;
    }

    implicitHeight: recordingContent.implicitHeight
    onMaxThumbnailCountChanged: storeThumbnailCount()
    onControllerChanged: storeThumbnailCount()
    Component.onCompleted: {
        completed = true;
        storeThumbnailCount();
    }

    // A titled box around one field, with an optional character counter at its right end.
    component TitleBox: ColumnLayout {
        id: titleBox

        property Component content: null
        property var title: ""
        property alias characterCountText: characterCount.text

        Text {
            text: titleBox.title
            font: Fonts.overline_medium
            color: Colors.text_6
            Layout.fillWidth: true
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 32
            Layout.minimumHeight: 32
            Layout.maximumHeight: 32
            border.color: Colors.background_light_10
            border.width: 1
            color: "transparent"
            radius: 3

            Loader {
                id: loader

                anchors.fill: parent
                anchors.leftMargin: 9
                anchors.rightMargin: 9
                asynchronous: false
                sourceComponent: titleBox.content
            }
            Text {
                id: characterCount

                objectName: "characterCount"
                anchors.right: parent.right
                anchors.rightMargin: 5
                anchors.verticalCenter: parent.verticalCenter
                font: Fonts.text_regular_3
                color: Colors.background_light_20
            }
        }
    }

    // A drop-down without a frame of its own: its title box is its frame. Its entry is looked up again
    // when its list arrives (`count`), as well as when the controller's value changes.
    component RecComboBox: CVStreamComboBox {
        id: comboBox

        enabled: true
        textRole: "name"
        valueRole: "value"
        enabledRole: "isEnabled"
        font: Fonts.text_regular_2

        contentItem: RowLayout {
            Text {
                text: comboBox.displayText
                horizontalAlignment: Text.AlignLeft
                verticalAlignment: Text.AlignVCenter
                font: Fonts.text_regular_2
                color: Colors.text_1
                elide: Text.ElideRight
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
            }
            CVIcon {
                size: 12
                source: IconSources.filled.arrow_color
                colorize: true
                color: Colors.text_7
                Layout.alignment: Qt.AlignVCenter
            }
        }
        indicator: Item {}
        background: Item {}
    }

    // A tile of a layout sketch.
    component Tile: Rectangle {
        color: Colors.background_light_10
        radius: 3
    }

    // Qt 6.4's type registrar names QList<OptionItem*> properties by an unknown type, so qmllint is
    // told to leave the model bindings alone.
    ColumnLayout {
        id: recordingContent

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        spacing: 9

        TitleBox {
            id: recordingNameBox

            objectName: "recordingNameBox"
            title: qsTr("RECORDING NAME")
            Layout.fillWidth: true
            content: TextInput {
                id: recordingNameInput

                objectName: "recordingNameInput"
                verticalAlignment: TextInput.AlignVCenter
                clip: true
                font: Fonts.text_regular_2
                color: Colors.text_1
                // Follows the controller's name; a name over the limit is cut, and the cut one written back.
                function showName() {
                    if (modalBodyItem.controller && text !== modalBodyItem.controller.recordingName)
                        text = modalBodyItem.controller.recordingName;
                }

                maximumLength: 60
                Component.onCompleted: showName()
                onTextChanged: {
                    if (modalBodyItem.controller)
                        modalBodyItem.controller.recordingName = text;
                    recordingNameBox.characterCountText = text.length + "/60";
                }

                Connections {
                    target: modalBodyItem
                    function onControllerChanged() { recordingNameInput.showName(); }
                }
                Connections {
                    target: modalBodyItem.controller
                    function onRecordingNameChanged() { recordingNameInput.showName(); }
                }
            }
        }

        RowLayout {
            spacing: 9
            Layout.fillWidth: true

            TitleBox {
                title: qsTr("RESOLUTION")
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                content: RecComboBox {
                    objectName: "resolutionComboBox"
                    model: modalBodyItem.controller ? modalBodyItem.controller.resolutionList : [] // qmllint disable type
                    currentIndex: modalBodyItem.controller && count >= 0
                                  ? indexOfValue(modalBodyItem.controller.resolution) : 0
                    onActivated: index => modalBodyItem.controller.resolution = valueAt(index)
                }
            }
            TitleBox {
                title: qsTr("FRAME RATE")
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                content: RecComboBox {
                    objectName: "frameRateComboBox"
                    model: modalBodyItem.controller ? modalBodyItem.controller.frameRateList : [] // qmllint disable type
                    currentIndex: modalBodyItem.controller && count >= 0
                                  ? indexOfValue(modalBodyItem.controller.frameRate) : 0
                    onActivated: index => modalBodyItem.controller.frameRate = valueAt(index)
                }
            }
        }

        RowLayout {
            spacing: 9
            Layout.fillWidth: true

            TitleBox {
                title: qsTr("COLOR FORMAT")
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                content: RecComboBox {
                    objectName: "colorFormatComboBox"
                    model: modalBodyItem.controller ? modalBodyItem.controller.colorFormatList : [] // qmllint disable type
                    currentIndex: modalBodyItem.controller && count >= 0
                                  ? indexOfValue(modalBodyItem.controller.colorFormat) : 0
                    onActivated: index => modalBodyItem.controller.colorFormat = valueAt(index)
                }
            }
            TitleBox {
                title: qsTr("AUDIO CHANNEL LAYOUT")
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                content: RecComboBox {
                    objectName: "audioChannelLayoutComboBox"
                    model: modalBodyItem.controller ? modalBodyItem.controller.audioChannelLayoutList : [] // qmllint disable type
                    currentIndex: modalBodyItem.controller && count >= 0
                                  ? indexOfValue(modalBodyItem.controller.audioChannelLayout) : 0
                    onActivated: index => modalBodyItem.controller.audioChannelLayout = valueAt(index)
                }
            }
        }

        TitleBox {
            title: qsTr("LAYOUT")
            Layout.fillWidth: true
            content: RecComboBox {
                objectName: "recordingLayoutComboBox"
                model: modalBodyItem.controller ? modalBodyItem.controller.recordingLayoutList : [] // qmllint disable type
                currentIndex: modalBodyItem.controller && count >= 0
                              ? indexOfValue(modalBodyItem.controller.recordingLayout) : 0
                onActivated: index => modalBodyItem.controller.recordingLayout = valueAt(index)
            }
        }

        Rectangle {
            id: layoutPreview

            readonly property int layout: modalBodyItem.controller ? modalBodyItem.controller.recordingLayout : -1

            objectName: "layoutPreview"
            Layout.fillWidth: true
            Layout.preferredHeight: 171
            color: "#000000"
            radius: 3

            ColumnLayout {
                id: activeSpeakerViewLayout

                objectName: "activeSpeakerViewLayout"
                visible: layoutPreview.layout === StartRecordingModalContent.RecordingLayout.ActiveSpeaker
                anchors.fill: parent
                anchors.topMargin: 10
                anchors.bottomMargin: 10
                spacing: 6

                RowLayout {
                    spacing: 4
                    Layout.preferredHeight: 24
                    Layout.alignment: Qt.AlignHCenter

                    Repeater {
                        model: 5

                        Tile {
                            Layout.preferredWidth: 36
                            Layout.preferredHeight: 24
                        }
                    }
                }
                Tile {
                    Layout.preferredWidth: 221
                    Layout.preferredHeight: 116
                    Layout.alignment: Qt.AlignHCenter
                }
            }

            Tile {
                objectName: "streamOnlyLayout"
                visible: layoutPreview.layout === StartRecordingModalContent.RecordingLayout.StreamOnly
                anchors.fill: parent
                anchors.topMargin: 10
                anchors.bottomMargin: 10
                anchors.leftMargin: 20
                anchors.rightMargin: 20
            }

            GridLayout {
                id: gridViewLayout

                objectName: "gridViewLayout"
                visible: layoutPreview.layout === StartRecordingModalContent.RecordingLayout.Grid
                anchors.fill: parent
                anchors.topMargin: 10
                anchors.bottomMargin: 10
                anchors.leftMargin: 20
                anchors.rightMargin: 20
                rowSpacing: 6
                columnSpacing: 6
                columns: gridViewSlider.value
                rows: gridViewSlider.value

                Repeater {
                    objectName: "gridTiles"
                    model: modalBodyItem.maxThumbnailCount

                    Tile {
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                    }
                }
            }
        }

        // Never shown, but its slider carries the grid's size, which follows the controller alone.
        RowLayout {
            visible: false
            Layout.fillWidth: true

            ColumnLayout {
                Layout.alignment: Qt.AlignLeft

                CVLabel {
                    text: qsTr("SIZE")
                    horizontalAlignment: Text.AlignLeft
                    currentFont: Fonts.overline_medium
                    font: Fonts.overline_medium
                    color: Colors.text_6
                }
            }
            Slider {
                id: gridViewSlider

                objectName: "gridViewSlider"
                // A count of zero or below makes the smallest grid.
                value: modalBodyItem.controller
                       ? Math.round(Math.sqrt(Math.max(0, modalBodyItem.controller.maxThumbnailCount))) : 5
                from: 2
                to: 5
                stepSize: 1
                snapMode: Slider.SnapAlways
                Layout.fillWidth: true

                background: Rectangle {
                    x: gridViewSlider.leftPadding
                    y: gridViewSlider.topPadding + gridViewSlider.availableHeight / 2 - height / 2
                    width: gridViewSlider.availableWidth
                    height: 1
                    color: Colors.text_6

                    Rectangle {
                        width: gridViewSlider.visualPosition * parent.width
                        height: parent.height
                        color: Colors.text_6
                    }
                }
                handle: Rectangle {
                    x: gridViewSlider.leftPadding + gridViewSlider.visualPosition
                       * (gridViewSlider.availableWidth - width)
                    y: gridViewSlider.topPadding + gridViewSlider.availableHeight / 2 - height / 2
                    width: 8
                    height: 8
                    radius: 8
                    color: "#D9D9D9"
                }
            }
        }
    }
}
