import QtQuick
import QtQuick.Layouts
import gui

// The status icons at the bottom of a stream: muted and speaking at the left whenever they apply; pinned,
// video off, sound off and mixed sound at the right only while the stream's overlay shows.
RowLayout {
    id: root

    property var streamController: null
    property bool participantListStream: false
    property bool overlayVisible: false

    readonly property bool hasController: streamController !== null && streamController !== undefined

    spacing: 3
    height: 20
    z: visible ? 1 : 0

    StreamIcon {
        objectName: "mutedIcon"
        visible: !root.participantListStream && root.hasController
                 && (!root.streamController.audioCaptureEnabled
                     || (root.streamController.isLocalParticipant && !root.streamController.hasAudioSource))
        backgroundColor: Colors.system_warning_4
        iconSource: IconSources.filled.microphone_crossed
    }

    StreamIcon {
        objectName: "activeSpeakerIcon"
        visible: root.hasController && root.streamController.isActiveSpeaker
                 && !root.streamController.isLocalParticipant
        backgroundColor: Colors.background_light_100
        iconSource: IconSources.filled.active_speaker
    }

    Item {
        Layout.fillWidth: !root.participantListStream
    }

    StreamIcon {
        objectName: "pinnedIcon"
        visible: root.hasController && root.streamController.streamDirection === Stream.StreamDirection.Incoming
                 && root.streamController.isPinned && root.overlayVisible
        backgroundColor: Colors.background_dark_80
        iconSource: IconSources.filled.pin
    }

    StreamIcon {
        objectName: "videoOffIcon"
        visible: root.hasController && root.overlayVisible
                 && (!root.streamController.videoCaptureEnabled || !root.streamController.videoRenderEnabled
                     || (root.streamController.isLocalParticipant && !root.streamController.hasVideoSource))
        backgroundColor: Colors.background_dark_80
        iconSource: IconSources.filled.camera_crossed
    }

    StreamIcon {
        objectName: "soundOffIcon"
        visible: root.hasController && root.overlayVisible && !root.streamController.isLocalParticipant
                 && !root.streamController.isPoppedOut
                 && !(root.streamController.audioPlaybackEnabled && root.streamController.hasAudioPlaybackDevice)
        backgroundColor: Colors.background_dark_80
        iconSource: IconSources.filled.speaker_04
    }

    StreamIcon {
        objectName: "mixedSoundIcon"
        visible: root.hasController && root.overlayVisible && !root.streamController.isLocalParticipant
                 && root.streamController.localSoundMixed
                 && root.streamController.streamType !== Stream.StreamType.Device
        backgroundColor: Colors.background_dark_80
        iconSource: "qrc:/icons/mix-sound.svg"
    }
}
