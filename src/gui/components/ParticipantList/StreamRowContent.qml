import QtQuick
import QtQuick.Layouts
import gui

// The row of a publishing participant or a content stream: avatar (participants only), name, activity
// icons and the stream's menu with its volume and removal modals. All of it acts through the row's
// own stream tile.
Item {
    id: root

    property ParticipantListItemController row
    property bool showAvatar: true
    property bool iconsOverlayVisible: true
    readonly property var stream: row ? row.stream : null
    // Declared by the row's view, not by its native type, so read without the type.
    readonly property var rowView: row
    readonly property var modalContainer: rowView ? rowView.modalContainer : null
    readonly property bool isPublisher: stream !== null && stream.isPublisher
    readonly property bool isOwnMainStream: stream !== null && stream.streamType === Stream.StreamType.Participant
                                            && stream.streamDirection === Stream.StreamDirection.Outgoing
    readonly property var access: stream ? stream.roomAccess : null
    // Only the removal is left in the menu of an Apple TV stream.
    readonly property bool menuHasEntries: stream !== null && (stream.streamType !== Stream.StreamType.AppleTV
                                                               || (access !== null && access.userCanKickFromRoom))
    property real recordedVolume: 0

    width: row ? row.width : 0
    implicitHeight: layout.implicitHeight

    RowLayout {
        id: layout

        width: root.width
        spacing: 18

        CVAvatar {
            visible: root.showAvatar
            avatarType: CVAvatar.AvatarType.ListView
            avatarText: root.stream ? root.stream.userNameInitials : "-"
            isActiveSpeaker: root.isPublisher && root.stream.isActiveSpeaker
            isMuted: root.isPublisher && (!root.stream.audioCaptureEnabled || !root.stream.hasAudioSource)
        }

        CVTextElide {
            objectName: "rowName"
            text: root.row ? root.row.streamName : ""
            maxNameLength: Math.max(0, root.width - menuButton.width - activityIcons.width - 2 * 18)
            Layout.fillWidth: !root.showAvatar
        }

        Item {
            visible: root.showAvatar
            Layout.fillWidth: true
        }

        StreamActivityIcons {
            id: activityIcons

            streamController: root.stream
            participantListStream: true
            overlayVisible: root.iconsOverlayVisible
            visible: root.stream === null || root.isPublisher
            Layout.rightMargin: menuButton.visible ? 0 : 15
        }

        ParticipantRowMenuButton {
            id: menuButton

            objectName: "rowMenuButton"
            visible: root.stream !== null && !root.isOwnMainStream
                     && (root.isPublisher || (root.access !== null
                                              && (root.access.userCanMuteAll || root.access.userCanKickFromRoom)))
            onClicked: {
                if (root.menuHasEntries)
                    streamMenu.visible = !streamMenu.visible;
            }
        }
    }

    CVLoader {
        id: streamMenu

        contentComponent: CVTooltipWindow {
            visible: streamMenu.visible
            anchorItem: menuButton.menuIcon
            anchorOffset: Qt.point(-menu.width, 20)

            StreamMenu {
                id: menu

                width: implicitWidth
                modalContainer: root.modalContainer
                streamMenuController: root.stream
                participantListStream: true
                onClosed: streamMenu.visible = false
                onShowAudioMixer: {
                    root.recordedVolume = root.stream.playbackVolume;
                    volumeModal.open();
                }
                onShowRemoveFromRoomPopup: removeModal.open()
            }
        }
    }

    RemoveParticipantModal {
        id: removeModal

        parent: root.modalContainer ?? root
        streamMenuController: root.stream
    }

    CVModal {
        id: volumeModal

        modalContainer: root.modalContainer ?? root
        modalSize: CVModal.ModalSize.Auto
        title: root.stream ? root.stream.name + "'s volume" : "volume"
        showCancelButton: true
        confirmButtonText: "SAVE"
        modalBody: Item {
            implicitWidth: mixer.implicitWidth
            implicitHeight: mixer.implicitHeight + 17

            StreamLocalAudioMixer {
                id: mixer

                y: 17
                streamControllerItem: root.stream
                showHeader: false
                onClosed: volumeModal.close()
            }
        }
        onCancel: {
            if (root.stream)
                root.stream.playbackVolume = root.recordedVolume;
            close();
        }
        onConfirm: close()
    }
}
