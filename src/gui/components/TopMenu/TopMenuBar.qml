import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import gui

// The live room's top strip: the room's name, link and settings, the record button, the participant
// count, the do-not-disturb marker, help, the connection figures and the user's name. Every value and
// command comes from the controller; the bar only decides what shows, what is enabled and which
// dropdown is open. At most one dropdown is open at a time, apart from a pinned connection dropdown.
TopMenuController {
    id: root

    // Allows the participant-count chip.
    property bool visibleCounter: true
    // Slides the bar out of view above its parent.
    property bool hideTopBar: false
    readonly property bool isConferenceMode: root.roomMode === Types.RoomMode.Conference
    readonly property bool isStreamOnlyMode: root.roomMode === Types.RoomMode.StreamOnly
    readonly property bool isViewOnlyMode: root.roomMode === Types.RoomMode.ViewOnly
    readonly property bool recordingAllowed: root.roomAccess?.isRoomRecordingEnabled === true && root.canRecord
                                             && root.roomAccess?.isRoomForensicWatermarkEnabled !== true

    function closePopups() {
        roomNameDropdown.close();
        linkDropdown.close();
        helpMenuButton.close();
        if (!connectionDropdown.persistPopup)
            connectionDropdown.close();
        userDropdown.close();
    }

    // Why the record button is disabled, most fundamental reason first.
    function recordingExplanation() {
        if (root.roomAccess?.isRoomRecordingEnabled !== true)
            return "Your room admin has disabled recordings";
        if (!root.canRecord)
            return "You do not have recording privileges";
        if (root.roomAccess?.isRoomForensicWatermarkEnabled === true)
            return "Sessions with forensic watermarking can't be recorded.";
        return "";
    }

    objectName: "topMenuController"
    implicitHeight: 48
    height: implicitHeight

    Behavior on y {
        NumberAnimation { duration: 700; easing.type: Easing.InOutCubic }
    }

    states: State {
        name: "hidingTopBar"
        when: root.hideTopBar
        PropertyChanges { target: root; y: -root.height }
    }

    RowLayout {
        anchors.fill: parent
        spacing: 10

        Text {
            id: roomNameText

            objectName: "roomNameText"
            Layout.leftMargin: 15
            Layout.maximumWidth: root.width / 4
            text: root.roomName
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: Fonts.text_medium_1
            color: Colors.text_1

            MouseArea {
                id: roomNameMouseArea

                objectName: "roomNameMouseArea"
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.ArrowCursor
                onEntered: {
                    root.closePopups();
                    roomNameDropdown.open();
                }
            }

            ToolTip {
                id: roomNameTooltip

                objectName: "roomNameTooltip"
                visible: roomNameMouseArea.containsMouse && roomNameText.truncated
                delay: 500
                text: root.roomName
                font: Fonts.text_medium_1
                contentItem: Text {
                    text: roomNameTooltip.text
                    textFormat: Text.PlainText
                    font: roomNameTooltip.font
                    color: Colors.text_1
                }
                background: Rectangle {
                    color: Colors.background_theme_light
                    radius: 3
                }
            }

            RoomNameDropdown {
                id: roomNameDropdown

                objectName: "roomNameDropdown"
                controller: root
                parentHovered: roomNameMouseArea.containsMouse
            }
        }

        CVIcon {
            objectName: "sanctumLogo"
            visible: root.roomAccess?.isSanctum === true
            Layout.leftMargin: 12
            Layout.preferredWidth: 36
            Layout.preferredHeight: 23
            width: 36
            height: 23
            source: IconSources.filled.corvanta_sanctum
        }

        CVButton {
            id: linkButton

            objectName: "linkButton"
            Layout.leftMargin: 12
            iconSource: IconSources.outline.link

            MouseArea {
                id: linkMouseArea

                objectName: "linkMouseArea"
                anchors.fill: parent
                hoverEnabled: true
                acceptedButtons: Qt.NoButton
                cursorShape: Qt.ArrowCursor
                onEntered: {
                    root.closePopups();
                    linkDropdown.open();
                }
            }

            LinkDropdown {
                id: linkDropdown

                objectName: "linkDropdown"
                controller: root
                parentHovered: linkMouseArea.containsMouse
            }
        }

        CVButton {
            id: roomSettingsButton

            objectName: "roomSettingsButton"
            iconSource: IconSources.outline.settings
            enabled: root.roomAccess?.userCanUpdateRoom === true
            onClicked: root.showRoomSettings()

            // As for the record button: the disabled button says why.
            HoverHandler {
                id: roomSettingsHover

                onHoveredChanged: {
                    if (!roomSettingsButton.enabled)
                        roomSettingsTooltip.open();
                }
            }

            CVTooltip {
                id: roomSettingsTooltip

                objectName: "roomSettingsTooltip"
                parentHovered: roomSettingsHover.hovered
                text: "You do not have privileges to change this room's settings"
            }
        }

        CVRecordingButton {
            id: recordingButton

            objectName: "recordingButton"
            Layout.leftMargin: 15
            Layout.preferredWidth: recordingButton.width
            enabled: root.recordingAllowed
            isRecordingLoading: root.isRecordingLoading
            isRecording: root.isRecording
            recordingTime: root.recordingTime
            canStartRecording: root.canStartRecording
            onClicked: root.toggleRecording()

            // The button's own hover handler is off while it is disabled; this one explains why.
            HoverHandler {
                id: recordingHover

                objectName: "recordingHover"
                onHoveredChanged: {
                    if (!recordingButton.enabled)
                        recordingTooltip.open();
                }
            }

            CVTooltip {
                id: recordingTooltip

                objectName: "recordingTooltip"
                parentHovered: recordingHover.hovered
                text: root.recordingExplanation()
            }
        }

        CVChip {
            objectName: "participantChip"
            Layout.leftMargin: 15
            visible: root.participantCount > 0 && root.visibleCounter
            chipType: CVChip.ChipType.PanelInfo
            chipText: root.participantCount.toString()
        }

        CVButton {
            id: dndMarker

            objectName: "dndMarker"
            Layout.leftMargin: 15
            visible: root.isRoomLocked
            iconSource: IconSources.filled.doors
            iconWidth: 16
            iconHeight: 16
            colorNormal: Colors.text_1
            colorHovered: Colors.text_1

            HoverHandler {
                id: dndHover

                onHoveredChanged: {
                    root.closePopups();
                    dndNote.open();
                }
            }

            CVDropdownPopup {
                id: dndNote

                objectName: "dndNote"
                x: -dndNote.width / 2 + dndMarker.width / 2
                y: dndMarker.height
                parentHovered: dndHover.hovered
                popupContent: CVDropdownBase {
                    size: CVDropdownBase.Size.Medium
                    theme: CVDropdownBase.Theme.Light
                    dropdownItem: Text {
                        text: "This room is in do not disturb mode.\nAny user wishing to join must be manually admitted by a room admin."
                        textFormat: Text.PlainText
                        font: Fonts.text_medium_1
                        color: Colors.text_7
                    }
                }
            }
        }

        Item {
            Layout.fillWidth: true
        }

        HelpMenuButton {
            id: helpMenuButton

            objectName: "helpMenuButton"
            onEntered: root.closePopups()
            onShowLiveChatModal: root.showLiveChatModal()
            onShowHelpCenterModal: root.showHelpCenterModal()
        }

        CVButton {
            id: connectionButton

            objectName: "connectionButton"
            visible: root.isConferenceMode
            iconSource: IconSources.outline.connection
            onClicked: {
                connectionDropdown.persistPopup = !connectionDropdown.persistPopup;
                if (!connectionDropdown.persistPopup)
                    connectionDropdown.close();
            }

            MouseArea {
                id: connectionMouseArea

                objectName: "connectionMouseArea"
                anchors.fill: parent
                hoverEnabled: true
                acceptedButtons: Qt.NoButton
                onEntered: {
                    root.closePopups();
                    connectionDropdown.open();
                }
            }

            ConnectionDropdown {
                id: connectionDropdown

                objectName: "connectionDropdown"
                parentHovered: connectionMouseArea.containsMouse
                // Pinned, the local connection's figures stay beside whatever opens next.
                staysWhilePinned: true
            }
        }

        Text {
            id: userNameText

            objectName: "userNameText"
            Layout.rightMargin: 15
            Layout.maximumWidth: root.width / 4
            text: root.userDisplayName
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: Fonts.text_medium_1
            color: Colors.text_1

            MouseArea {
                id: userNameMouseArea

                objectName: "userNameMouseArea"
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.ArrowCursor
                onEntered: {
                    root.closePopups();
                    userDropdown.open();
                }
            }

            UserDropdown {
                id: userDropdown

                objectName: "userDropdown"
                controller: root
                parentHovered: userNameMouseArea.containsMouse
                isDeviceSettingsVisible: !root.isStreamOnlyMode
            }
        }
    }
}
