import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import gui

// The file and URL stream dialog's column: where the media comes from, then how it is streamed.
// Every value is the controller's; the view only shows and writes them.
Item {
    id: root

    // The dialog's FileStreamModalController (untyped: its option lists are not declared to the linter).
    property var controller
    readonly property bool isURLStream: !!root.controller && root.controller.isURL

    // The chosen file's local path: the URL without its scheme (and, on Windows, without the slash
    // before the drive letter), its escapes decoded.
    function pathOfChosenFile(url) {
        const text = url.toString();
        const prefix = Qt.platform.os === "windows" && text.startsWith("file:///") ? "file:///" : "file://";
        return decodeURIComponent(text.replace(prefix, ""));
    }

    component FileComboBox: CVStreamComboBox {
        // Half-width boxes also grow, so that a row whose width settles late is still shared equally.
        Layout.fillWidth: true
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

            Rectangle {
                objectName: "urlBox"
                visible: root.isURLStream
                Layout.fillWidth: true
                Layout.preferredHeight: 50
                radius: 3
                color: Colors.background_theme_dark
                border.width: 1
                border.color: Colors.background_light_20

                TextInput {
                    id: urlInput

                    objectName: "urlFileInput"
                    anchors.fill: parent
                    anchors.leftMargin: 10
                    anchors.rightMargin: 10
                    verticalAlignment: TextInput.AlignVCenter
                    clip: true
                    font: Fonts.heading_regular_7
                    color: Colors.text_1
                    maximumLength: 400
                    selectByMouse: true
                    enabled: !!root.controller && !root.controller.displayFileName
                    onTextChanged: {
                        // A text the controller wrote itself (its own location) starts no read.
                        if (!root.controller || root.controller.displayFileName
                                || urlInput.text === root.controller.fileLocation)
                            return;
                        root.controller.fileLocation = urlInput.text;
                        if (!checkFileTimer.running)
                            checkFileTimer.start();
                    }

                    HoverHandler {
                        cursorShape: Qt.PointingHandCursor
                    }
                }

                Timer {
                    id: checkFileTimer

                    objectName: "checkFileTimer"
                    interval: 1000
                    repeat: false
                    onTriggered: root.controller.readVideoFileMetadata()
                }

                Text {
                    objectName: "urlPlaceholder"
                    anchors.fill: parent
                    anchors.margins: 10
                    verticalAlignment: Text.AlignVCenter
                    visible: urlInput.text.length === 0
                    text: qsTr("Paste public URL to stream video")
                    font: Fonts.heading_regular_7
                    color: Colors.background_light_40
                }
            }

            CVExternalURLText {
                objectName: "urlNote"
                visible: root.isURLStream
                content: qsTr("Not all URLs and formats supported ")
                link: "<a href='" + (root.controller ? root.controller.urlHelpArticleLink : "") + "' style='color:#ffffff;'>"
                      + qsTr("More info") + "</a>."
            }

            Rectangle {
                id: fileBox

                objectName: "fileBox"
                readonly property bool hasFile: !!root.controller && root.controller.fileLocation !== ""

                visible: !root.isURLStream
                Layout.fillWidth: true
                Layout.preferredHeight: 150
                color: Colors.background_light_10
                border.width: 1
                border.color: Colors.background_light_20

                CVBackgroundButton {
                    objectName: "browseFilesButton"
                    visible: !fileBox.hasFile
                    anchors.centerIn: parent
                    buttonText: qsTr("Browse files")
                    size: CVBackgroundButton.Size.Large
                    theme: CVBackgroundButton.Theme.Dark
                    onClicked: fileDialog.open()
                }

                Column {
                    id: selectedFile

                    visible: fileBox.hasFile
                    anchors.top: parent.top
                    anchors.topMargin: 30
                    anchors.left: parent.left
                    anchors.leftMargin: 50
                    anchors.right: parent.right
                    anchors.rightMargin: 50

                    CVLabel {
                        text: qsTr("File selected")
                        color: Colors.text_8
                        font: Fonts.heading_regular_7
                        horizontalAlignment: Text.AlignLeft
                    }

                    CVLabel {
                        objectName: "selectedFilePath"
                        width: Math.min(implicitWidth, fileBox.width - 100)
                        text: root.controller ? root.controller.fileLocation : ""
                        color: Colors.text_1
                        font: Fonts.heading_regular_7
                        horizontalAlignment: Text.AlignLeft
                        elide: Text.ElideLeft
                    }
                }

                CVBackgroundButton {
                    objectName: "clearFileButton"
                    visible: fileBox.hasFile
                    anchors.top: selectedFile.bottom
                    anchors.topMargin: 20
                    anchors.horizontalCenter: parent.horizontalCenter
                    buttonText: qsTr("Clear")
                    size: CVBackgroundButton.Size.Large
                    theme: CVBackgroundButton.Theme.Dark
                    onClicked: {
                        root.controller.fileLocation = "";
                        root.controller.readVideoFileMetadata();
                    }
                }

                FileDialog {
                    id: fileDialog

                    objectName: "videoFileDialog"
                    title: qsTr("Select video file")
                    modality: Qt.platform.os === "osx" ? Qt.NonModal : Qt.WindowModal
                    nameFilters: [qsTr("Video Files (*.3g2 *.3gp *.3gp2 *.3gpp *.amv *.asf *.avi *.bik *.bin *.crf *.dav *.divx *.drc *.dv *.dvr *.ms *.evo *.f4v *.flv *.gvi *.gxf *.iso *.m1v *.m2v *.m2t *.m2ts *.m4v *.mkv *.mov *.mp2 *.mp2v *.mp4 *.mp4v *.mpe *.mpeg *.mpeg1 *.mpeg2 *.mpeg4 *.mpg *.mpv2 *.mts *.mtv *.mxf *.mxg *.nsv *.nuv *.ogg *.ogm *.ogv *.ogx *.ps *.rec *.rm *.rmvb *.rpl *.thp *.tod *.tp *.ts *.tts *.txd *.vob *.vro *.webm *.wm *.wmv *.wtv *.xesc)"), qsTr("All Files (*)")]
                    onAccepted: {
                        root.controller.fileLocation = root.pathOfChosenFile(fileDialog.selectedFile);
                        root.controller.readVideoFileMetadata();
                    }
                }
            }

            // What the read of the chosen file or URL came to, while it runs and when it found no video.
            Text {
                objectName: "sourceStatus"
                readonly property bool reading: !!root.controller && root.controller.readingSource
                readonly property string problem: root.controller ? root.controller.sourceProblem : ""

                visible: reading || problem !== ""
                Layout.fillWidth: true
                Layout.leftMargin: 10
                Layout.rightMargin: 10
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                font: Fonts.heading_regular_7
                color: reading ? Colors.text_6 : Colors.system_warning_6
                text: reading ? (root.isURLStream ? qsTr("Checking the URL\u2026") : qsTr("Checking the file\u2026"))
                              : problem
            }

            RowLayout {
                spacing: 10
                Layout.fillWidth: true

                FileComboBox {
                    id: videoResolutionComboBox

                    objectName: "videoResolutionComboBox"
                    fillHalfWidth: true
                    boxTitle: qsTr("Resolution")
                    model: root.controller ? root.controller.resolutionList : []
                    currentIndex: root.controller ? indexOfValue(root.controller.resolutionSelected) : -1
                    onActivated: (index) => root.controller.resolutionSelected = valueAt(index)
                }

                FileComboBox {
                    id: frameRateComboBox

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
            }

            RowLayout {
                spacing: 10
                Layout.fillWidth: true

                FileComboBox {
                    id: pixelFormatComboBox

                    objectName: "pixelFormatComboBox"
                    boxTitle: qsTr("Pixel format")
                    model: root.controller ? root.controller.pixelFormatList : []
                    currentIndex: root.controller ? indexOfValue(root.controller.pixelFormatSelected) : -1
                    onActivated: (index) => root.controller.pixelFormatSelected = valueAt(index)
                }

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 0

                    CVToggle {
                        objectName: "hardwareAccelerationToggle"
                        Layout.rightMargin: -10
                        checked: !!root.controller && root.controller.enableThreadloomScaling
                        onClicked: {
                            root.controller.enableThreadloomScaling = !root.controller.enableThreadloomScaling;
                            checked = Qt.binding(() => !!root.controller && root.controller.enableThreadloomScaling);
                        }
                    }

                    Text {
                        Layout.fillWidth: true
                        Layout.rightMargin: 5
                        text: qsTr("Use hardware acceleration")
                        font: Fonts.text_medium_2
                        color: Colors.text_1
                        elide: Text.ElideRight
                    }
                }
            }

            RowLayout {
                spacing: 10
                Layout.fillWidth: true

                FileComboBox {
                    id: audioSampleRateComboBox

                    objectName: "audioSampleRateComboBox"
                    fillHalfWidth: true
                    boxTitle: qsTr("Audio sample rate")
                    model: root.controller ? root.controller.audioSampleRateList : []
                    currentIndex: root.controller ? indexOfValue(root.controller.audioSampleRateSelected) : -1
                    onActivated: (index) => root.controller.audioSampleRateSelected = valueAt(index)
                }

                FileComboBox {
                    id: audioLayoutComboBox

                    objectName: "audioLayoutComboBox"
                    fillHalfWidth: true
                    boxTitle: qsTr("Audio channel layout")
                    model: root.controller ? root.controller.audioChannelLayoutList : []
                    currentIndex: root.controller ? indexOfValue(root.controller.audioChannelLayoutSelected) : -1
                    onActivated: (index) => root.controller.audioChannelLayoutSelected = valueAt(index)
                }
            }

            Text {
                objectName: "smpteNotice"
                visible: !!root.controller && root.controller.audioChannelLayoutSelected > 2
                Layout.leftMargin: 10
                Layout.rightMargin: 10
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignLeft
                wrapMode: Text.NoWrap
                color: Colors.text_1
                text: qsTr("Corvanta supports the SMPTE standard for audio channel layout.\nPlease ensure your channel ordering is correct before streaming.")
            }

            CVBitrate {
                objectName: "fileBitRate"
                sliderWidth: 250
                textBoxWidth: 250
                textDisplay: qsTr("Max. bit rate (kbps)")
                minBitRate: root.controller ? root.controller.minBitRate : 0
                maxBitRate: root.controller ? root.controller.maxBitRate : 0
                controller: root.controller
            }

            FileComboBox {
                id: playbackControlComboBox

                objectName: "playbackControlComboBox"
                visible: !!root.controller && !root.controller.isStreamOnlyMode
                boxTitle: qsTr("Playback control privileges")
                model: root.controller ? root.controller.playbackPrivilegesList : []
                currentIndex: root.controller ? indexOfValue(root.controller.playbackPrivilegesSelected) : -1
                onActivated: (index) => root.controller.playbackPrivilegesSelected = valueAt(index)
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
