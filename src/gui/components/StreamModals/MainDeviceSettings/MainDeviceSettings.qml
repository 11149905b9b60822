import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import gui

// The participant's own devices: the camera preview with the microphone and camera buttons, the
// microphone, camera and speaker choices and, by where the panel stands, the room link and the
// stream-only switch (the lobby) or the push-to-talk key (the dialog in the room). Every value lives
// in the handler; nothing is saved here.
RowLayout {
    id: deviceSettings

    // The MainDeviceSettingsController, and in the lobby the LobbyController (room mode and link).
    property var handler: null
    property var controller: null
    readonly property int noneIndex: -1
    readonly property var roomMode: controller ? controller.roomMode
                                               : (handler ? handler.roomMode : Types.RoomMode.Conference)
    readonly property bool isConferenceMode: roomMode === Types.RoomMode.Conference
    readonly property bool isStreamOnlyMode: roomMode === Types.RoomMode.StreamOnly
    readonly property bool isViewOnlyMode: roomMode === Types.RoomMode.ViewOnly
    readonly property bool isSmallLayout: handler ? handler.isModalLayout === true : false
    readonly property var iconNamespace: isSmallLayout ? IconSources.filled : IconSources.outline
    property alias micButton: micButton
    property alias camButton: camButton

    // An inline component shares no ids with the panel: the panel is handed in.
    component StreamOnlyToggle: RowLayout {
        id: toggleRow

        required property var panel

        visible: !toggleRow.panel.isSmallLayout && !toggleRow.panel.isViewOnlyMode
        spacing: 0

        Text {
            text: "Stream Only Mode"
            horizontalAlignment: Text.AlignLeft
            font: Fonts.text_medium_1
            color: toggleRow.panel.isStreamOnlyMode ? Colors.text_1 : Colors.text_6
            Layout.rightMargin: 15
        }

        CVToggle {
            objectName: "streamOnlyToggle"
            checked: toggleRow.panel.isStreamOnlyMode
            onToggled: {
                if (toggleRow.panel.controller) {
                    if (toggleRow.panel.isStreamOnlyMode)
                        toggleRow.panel.controller.roomMode = Types.RoomMode.Conference;
                    else if (toggleRow.panel.isConferenceMode)
                        toggleRow.panel.controller.roomMode = Types.RoomMode.StreamOnly;
                }
                // The switch shows the room's mode, not its own click.
                checked = Qt.binding(() => toggleRow.panel.isStreamOnlyMode);
            }
        }
    }

    spacing: 0

    GridLayout {
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.maximumWidth: deviceSettings.isSmallLayout ? 314 : 1025
        rowSpacing: deviceSettings.isSmallLayout ? 9 : 0

        Item {
            id: videoPreviewItem

            readonly property int fixedWidth: deviceSettings.isSmallLayout ? 282 : 500
            readonly property int fixedHeight: deviceSettings.isSmallLayout ? 168 : 280

            objectName: "videoPreviewItem"
            visible: !deviceSettings.isViewOnlyMode
            Layout.column: 0
            Layout.row: 0
            Layout.rowSpan: deviceSettings.isSmallLayout ? 1 : 4
            Layout.preferredWidth: fixedWidth
            Layout.preferredHeight: fixedHeight
            Layout.rightMargin: deviceSettings.isSmallLayout ? 0 : 60
            Layout.alignment: deviceSettings.isSmallLayout ? Qt.AlignHCenter : Qt.AlignLeft

            Rectangle {
                anchors.fill: parent
                anchors.margins: -5
                color: Colors.background_theme_dark
                border.width: 1
                border.color: Colors.background_light_10
                radius: 6
            }

            Item {
                objectName: "streamOnlyNotice"
                anchors.fill: parent
                visible: deviceSettings.isStreamOnlyMode && !deviceSettings.isSmallLayout

                CVLabel {
                    anchors.fill: parent
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: Colors.text_6
                    currentFont: Fonts.heading_regular_7
                    font: Fonts.heading_regular_7
                    text: "Your webcam will not display in the room\nwhile in Stream Only Mode"
                }

                Rectangle {
                    anchors.fill: parent
                    gradient: Gradient {
                        GradientStop { position: 0.0; color: "transparent" }
                        GradientStop { position: 1.0; color: "black" }
                    }
                }

                RowLayout {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.margins: 12
                    spacing: 0

                    Item {
                        Layout.fillWidth: true
                        Layout.preferredHeight: 42
                    }

                    StreamOnlyToggle {
                        panel: deviceSettings
                    }
                }
            }

            VideoFrame {
                id: lobbyCamera

                objectName: "capturerController"
                anchors.fill: parent
                visible: !deviceSettings.isStreamOnlyMode
                z: 2
                sourceZOrder: 2

                VideoFrameRenderer {
                    objectName: "cameraPicture"
                    anchors.fill: parent
                    visible: deviceSettings.handler !== null && deviceSettings.handler.selectedCameraId !== -1
                             && lobbyCamera.frameAvailable
                }

                Rectangle {
                    anchors.fill: parent
                    visible: !deviceSettings.isSmallLayout
                    gradient: Gradient {
                        GradientStop { position: 0.0; color: "transparent" }
                        GradientStop { position: 1.0; color: "black" }
                    }
                }

                RowLayout {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.margins: 12
                    spacing: 0

                    Item {
                        visible: deviceSettings.isSmallLayout
                        Layout.fillWidth: true
                    }

                    CVToolBarButton {
                        id: micButton

                        objectName: "micButton"
                        z: 3
                        buttonSize: 42
                        iconSize: 20
                        disabled: !deviceSettings.handler || deviceSettings.handler.selectedMicId === -1
                        iconSource: deviceSettings.handler && deviceSettings.handler.isMicEnabled
                                    ? IconSources.outline.microphone : IconSources.outline.microphone_crossed
                        buttonDown: !(deviceSettings.handler && deviceSettings.handler.isMicEnabled)
                        micLevel: deviceSettings.handler ? deviceSettings.handler.micVolume : 0
                        Layout.leftMargin: deviceSettings.isSmallLayout ? 0 : 9
                        onIconSourceChanged: buttonDown = !(deviceSettings.handler && deviceSettings.handler.isMicEnabled)
                        eventHandler.onClicked: {
                            if (!micButton.disabled)
                                deviceSettings.handler.isMicEnabled = !deviceSettings.handler.isMicEnabled;
                        }
                    }

                    CVToolBarButton {
                        id: camButton

                        objectName: "camButton"
                        z: 1
                        buttonSize: 42
                        iconSize: 20
                        disabled: !deviceSettings.handler || deviceSettings.handler.selectedCameraId === -1
                        iconSource: deviceSettings.handler && deviceSettings.handler.isCameraEnabled
                                    ? IconSources.outline.camera : IconSources.outline.camera_crossed
                        buttonDown: !(deviceSettings.handler && deviceSettings.handler.isCameraEnabled)
                        Layout.leftMargin: 15
                        onIconSourceChanged: buttonDown = !(deviceSettings.handler
                                                            && deviceSettings.handler.isCameraEnabled)
                        eventHandler.onClicked: {
                            if (!camButton.disabled)
                                deviceSettings.handler.isCameraEnabled = !deviceSettings.handler.isCameraEnabled;
                        }
                    }

                    Item {
                        Layout.fillWidth: true
                    }

                    StreamOnlyToggle {
                        panel: deviceSettings
                    }
                }
            }
        }

        MicComboBox {
            deviceSettings: deviceSettings
        }

        CameraComboBox {
            deviceSettings: deviceSettings
        }

        SpeakerComboBox {
            deviceSettings: deviceSettings
        }

        Rectangle {
            id: roomLinkBox

            objectName: "roomLinkBox"
            visible: !deviceSettings.isSmallLayout && !deviceSettings.isViewOnlyMode
            color: "transparent"
            border.width: 1
            border.color: Colors.background_light_20
            radius: 3
            Layout.column: 1
            Layout.row: 3
            Layout.fillWidth: true
            Layout.maximumWidth: 465
            Layout.preferredHeight: 48
            Layout.alignment: Qt.AlignHCenter

            readonly property bool copied: copyLinkTimer.running
            readonly property color textColor: copied ? Colors.text_8
                                                      : (linkArea.containsMouse ? Colors.text_6 : Colors.text_1)

            RowLayout {
                anchors.fill: parent
                spacing: 0

                CVButton {
                    id: urlButton

                    iconSource: IconSources.outline.link
                    iconWidth: 21
                    iconHeight: 21
                    colorNormal: roomLinkBox.textColor
                    colorActive: roomLinkBox.textColor
                    Layout.leftMargin: 9
                    Layout.rightMargin: 8
                }

                Rectangle {
                    implicitWidth: 1
                    color: Colors.background_light_20
                    Layout.fillHeight: true
                }

                TextEdit {
                    id: linkText

                    objectName: "roomLinkText"
                    readOnly: true
                    textFormat: TextEdit.PlainText
                    selectByMouse: !roomLinkBox.copied
                    font: Fonts.heading_regular_6
                    color: roomLinkBox.textColor
                    selectionColor: Colors.text_6
                    text: linkTextElided.elidedText
                    verticalAlignment: TextEdit.AlignVCenter
                    Layout.leftMargin: 18
                    Layout.fillWidth: true
                    Layout.fillHeight: true

                    TextMetrics {
                        id: linkTextElided

                        font: linkText.font
                        elide: Text.ElideRight
                        elideWidth: linkText.width - 10
                        text: roomLinkBox.copied ? "Link copied to clipboard"
                                                 : (deviceSettings.controller ? deviceSettings.controller.roomLink
                                                                              : "Room URL")
                    }
                }
            }

            MouseArea {
                id: linkArea

                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: {
                    linkText.text = deviceSettings.controller ? deviceSettings.controller.roomLink : "";
                    linkText.selectAll();
                    linkText.copy();
                    linkText.deselect();
                    linkText.text = Qt.binding(() => linkTextElided.elidedText);
                    if (!copyLinkTimer.running)
                        copyLinkTimer.start();
                }
            }

            Timer {
                id: copyLinkTimer

                objectName: "copyLinkTimer"
                interval: 5000
            }
        }

        Rectangle {
            id: pushToTalkBox

            objectName: "pushToTalkBox"
            visible: deviceSettings.isSmallLayout && deviceSettings.isConferenceMode
            color: "transparent"
            border.width: 1
            border.color: Colors.background_light_20
            radius: 3
            Layout.column: 0
            Layout.row: 4
            Layout.fillWidth: true
            Layout.leftMargin: 3
            Layout.topMargin: 1
            Layout.rightMargin: 2
            Layout.preferredHeight: 28

            function keyTitle() {
                const handler = deviceSettings.handler;
                return handler ? handler.getKeyName(Number(handler.pushToTalkKey)).toUpperCase() : "";
            }

            RowLayout {
                anchors.fill: parent
                spacing: 0

                CVButton {
                    enabled: false
                    iconSource: IconSources.filled.device
                    iconWidth: 12
                    iconHeight: 12
                    colorDisabled: Colors.text_1
                    Layout.leftMargin: 3
                    Layout.rightMargin: 3
                    Layout.alignment: Qt.AlignCenter
                }

                Rectangle {
                    implicitWidth: 1
                    color: Colors.background_light_20
                    Layout.fillHeight: true
                }

                TextEdit {
                    id: pushToTalkText

                    objectName: "pushToTalkLabel"
                    readOnly: true
                    selectByMouse: false
                    textFormat: TextEdit.PlainText
                    font: Fonts.text_regular_2
                    color: resetButton.selected ? Colors.text_6 : Colors.text_1
                    text: "Push-to-talk"
                    verticalAlignment: TextEdit.AlignVCenter
                    Layout.leftMargin: 18
                    Layout.fillWidth: true
                    Layout.fillHeight: true

                    Keys.onPressed: event => {
                        if (!resetButton.selected || !deviceSettings.handler)
                            return;
                        deviceSettings.handler.pushToTalkKey = String(event.key);
                        resetButton.selected = false;
                        pushToTalkText.text = "Key " + deviceSettings.handler.getKeyName(event.key)
                                              + " successfully set";
                        setKeyButton.visible = false;
                        pushToTalkTimer.restart();
                        event.accepted = true;
                    }
                }

                CVLabelPill {
                    id: setKeyButton

                    objectName: "pushToTalkKeyPill"
                    height: 16
                    textFont: Fonts.overline_regular
                    color: Colors.background_light_5
                    borderEnabled: false
                    mainColor: Colors.text_1
                    clickable: false
                    title: pushToTalkBox.keyTitle()
                    Layout.rightMargin: 9
                }

                CVLabelPill {
                    id: resetButton

                    objectName: "pushToTalkReset"
                    height: 16
                    textFont: Fonts.overline_regular
                    title: "Reset"
                    borderEnabled: false
                    color: selected ? Colors.background_light_80 : Colors.background_light_5
                    mainColor: selected ? Colors.text_2 : Colors.text_1
                    Layout.rightMargin: 9
                    onClicked: {
                        if (!resetButton.selected) {
                            resetButton.selected = true;
                            pushToTalkText.text = "Hold down any key";
                            pushToTalkText.forceActiveFocus();
                            return;
                        }
                        resetButton.selected = false;
                        if (deviceSettings.handler)
                            deviceSettings.handler.pushToTalkKey = "";
                        pushToTalkText.text = "Push-to-talk disabled";
                        setKeyButton.visible = false;
                        pushToTalkTimer.restart();
                    }
                }
            }

            Timer {
                id: pushToTalkTimer

                objectName: "pushToTalkTimer"
                interval: 3000
                onTriggered: {
                    pushToTalkText.text = "Push-to-talk";
                    setKeyButton.title = pushToTalkBox.keyTitle();
                    setKeyButton.visible = true;
                }
            }
        }
    }
}
