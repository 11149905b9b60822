import QtQuick
import QtQuick.Layouts
import gui

// The actions on one stream. It keeps no state: every entry follows the stream's controller, and an
// entry the stream does not get is hidden, never dimmed. Each entry acts first and then closes the menu.
ColumnLayout {
    id: root

    property var streamMenuController: null
    property bool participantListStream: false
    property var modalContainer: null

    readonly property bool hasController: streamMenuController !== null && streamMenuController !== undefined
    readonly property var access: hasController ? streamMenuController.roomAccess : null
    readonly property bool isRemote: hasController
                                     && streamMenuController.streamDirection === Stream.StreamDirection.Incoming
    readonly property bool isParticipant: hasController
                                          && streamMenuController.streamType === Stream.StreamType.Participant
    readonly property bool isPublisher: hasController && streamMenuController.isPublisher
    readonly property bool isRemovableType: isParticipant
                                            || (hasController && streamMenuController.streamType === Stream.StreamType.AppleTV)
    readonly property bool userCanKickFromRoom: access !== null && access.userCanKickFromRoom
    readonly property bool userCanMuteAll: access !== null && access.userCanMuteAll
    readonly property bool userCanAttachDevice: access !== null && access.userCanAttachDevice
    readonly property bool pinItemVisible: isRemote && isParticipant && isPublisher
    readonly property bool popOutItemVisible: !participantListStream && !isParticipant && hasController
                                              && streamMenuController.roomMode !== Types.RoomMode.StreamOnly
                                              && !streamMenuController.isDetached
    readonly property bool videoItemVisible: hasController && streamMenuController.isVideoVisible && isPublisher
    readonly property bool audioItemVisible: hasController && !streamMenuController.isLocalParticipant && isPublisher
    readonly property bool mixAudioItemVisible: audioItemVisible
    readonly property bool decklinkItemVisible: isPublisher
    readonly property bool appleTVItemVisible: userCanAttachDevice && !isParticipant && isPublisher
    readonly property bool muteItemForAllVisible: userCanMuteAll && isPublisher && isParticipant
    readonly property bool removeItemVisible: isRemote && isRemovableType && userCanKickFromRoom
    readonly property bool disibleToneMappingVisible: hasController && !isParticipant
                                                      && streamMenuController.toneMappingAvailable

    signal closed()
    signal showAudioMixer()
    signal showRemoveFromRoomPopup()

    spacing: 6

    StreamMenuItem {
        objectName: "pinItem"
        visible: root.pinItemVisible
        Layout.bottomMargin: 4
        text: checked ? qsTr("Unpin thumbnail") : qsTr("Pin thumbnail")
        iconSource: IconSources.filled.pin
        iconSourceChecked: IconSources.filled.un_pin
        checked: root.hasController && root.streamMenuController.isPinned
        onClicked: {
            root.streamMenuController.isPinned = !root.streamMenuController.isPinned;
            root.closed();
        }
    }

    StreamMenuItem {
        objectName: "popOutItem"
        visible: root.popOutItemVisible
        Layout.bottomMargin: 4
        text: qsTr("Pop out stream")
        iconSource: IconSources.filled.pop_out
        checked: false
        onClicked: {
            root.streamMenuController.isPoppedOut = true;
            root.closed();
        }
    }

    StreamMenuItem {
        objectName: "videoItem"
        visible: root.videoItemVisible
        text: root.hasController && root.streamMenuController.videoDisplayEnabled ? qsTr("Hide video")
                                                                                 : qsTr("Show video")
        iconSource: IconSources.filled.camera
        iconSourceChecked: IconSources.filled.camera_crossed
        checked: root.hasController && root.streamMenuController.videoDisplayEnabled
        onClicked: {
            if (root.hasController)
                root.streamMenuController.videoDisplayEnabled = !root.streamMenuController.videoDisplayEnabled;
            root.closed();
        }
    }

    StreamMenuItem {
        objectName: "audioItem"
        visible: root.audioItemVisible
        text: root.hasController && root.streamMenuController.audioPlaybackEnabled ? qsTr("Turn off audio")
                                                                                  : qsTr("Turn on audio")
        iconSource: IconSources.filled.speaker_03
        iconSourceChecked: IconSources.filled.speaker_04
        checked: root.hasController && root.streamMenuController.audioPlaybackEnabled
        onClicked: {
            root.streamMenuController.audioPlaybackEnabled = !root.streamMenuController.audioPlaybackEnabled;
            root.closed();
        }
    }

    StreamMenuItem {
        objectName: "mixAudioItem"
        visible: root.mixAudioItemVisible
        text: qsTr("Mix audio")
        iconSource: IconSources.filled.audio_mixer
        onClicked: {
            root.showAudioMixer();
            root.closed();
        }
    }

    StreamMenuItem {
        objectName: "deckLinkItem"
        visible: root.decklinkItemVisible
        Layout.bottomMargin: 4
        text: root.hasController && root.streamMenuController.isDeckLinkOutputActive ? qsTr("Stop DeckLink")
                                                                                    : qsTr("Output to DeckLink")
        iconSource: IconSources.filled.decklink
        checked: root.hasController && root.streamMenuController.isDeckLinkOutputActive
        onClicked: {
            if (root.streamMenuController.isDeckLinkOutputActive)
                root.streamMenuController.stopDeckLinkOutput();
            else
                root.streamMenuController.startDeckLinkOutput();
            root.closed();
        }
    }

    StreamMenuItem {
        objectName: "appleTVItem"
        visible: root.appleTVItemVisible
        Layout.bottomMargin: 4
        text: qsTr("Output to Apple TV")
        iconSource: IconSources.filled.apple
        onClicked: {
            root.streamMenuController.showAppleTvLoginModal();
            root.closed();
        }
    }

    Rectangle {
        objectName: "separator"
        visible: (root.pinItemVisible || root.popOutItemVisible || root.videoItemVisible || root.audioItemVisible
                  || root.mixAudioItemVisible || root.decklinkItemVisible || root.appleTVItemVisible)
                 && (root.muteItemForAllVisible || root.removeItemVisible)
        Layout.fillWidth: true
        Layout.leftMargin: 12
        Layout.rightMargin: 12
        implicitHeight: 1
        color: Colors.text_6
    }

    StreamMenuItem {
        objectName: "muteForAllItem"
        visible: root.muteItemForAllVisible
        Layout.bottomMargin: 4
        text: qsTr("Mute for everyone")
        iconSource: IconSources.filled.microphone_crossed
        iconColor: Colors.system_warning_4
        onClicked: {
            root.streamMenuController.muteForAll();
            root.closed();
        }
    }

    StreamMenuItem {
        objectName: "removeItem"
        visible: root.removeItemVisible
        Layout.bottomMargin: 4
        text: qsTr("Remove from room")
        iconSource: IconSources.filled.stop
        iconColor: Colors.system_warning_4
        onClicked: {
            root.showRemoveFromRoomPopup();
            root.closed();
        }
    }

    StreamMenuItem {
        objectName: "toneMappingItem"
        visible: root.disibleToneMappingVisible
        Layout.bottomMargin: 4
        text: root.hasController && root.streamMenuController.toneMappingEnabled ? qsTr("Disable tone mapping")
                                                                                : qsTr("Enable tone mapping")
        iconSource: IconSources.filled.tone_map
        onClicked: {
            root.streamMenuController.toneMappingEnabled = !root.streamMenuController.toneMappingEnabled;
            root.closed();
        }
    }
}
