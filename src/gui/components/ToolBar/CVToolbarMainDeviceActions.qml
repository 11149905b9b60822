import QtQuick
import QtQuick.Layouts
import gui

// The local participant's microphone, camera and speaker buttons. A missing device disables its
// button, whose click then opens the device settings; in view-only mode only the speaker works.
RowLayout {
    id: root

    property var controller: null
    property bool showDropdownMenus: true
    readonly property bool isPopupVisible: micDropdown.visible || camDropdown.visible || audioDropdown.visible
    readonly property bool viewOnly: controller !== null && controller.isViewOnlyMode
    readonly property bool settingsOpened: controller !== null && controller.isDeviceSettingsOpened

    function closePopups() {
        micDropdown.close();
        camDropdown.close();
        audioDropdown.close();
    }

    // Opens the button's dropdown after closing the others, or only closes them.
    function enter(dropdown) {
        root.closePopups();
        if (root.showDropdownMenus)
            dropdown.open();
    }

    spacing: 30

    // A click flips the pressed look by itself; the device may also change without a click.
    Connections {
        target: root.controller
        ignoreUnknownSignals: true

        function onIsMicEnabledChanged() {
            micButton.buttonDown = !root.controller.isMicEnabled;
        }
        function onIsCamEnabledChanged() {
            cameraButton.buttonDown = !root.controller.isCamEnabled;
        }
        function onIsSpeakerEnabledChanged() {
            audioButton.buttonDown = !root.controller.isSpeakerEnabled;
        }
    }

    CVToolBarButton {
        id: micButton

        objectName: "micButton"
        readonly property bool off: root.controller !== null && !root.controller.isMicEnabled
        iconSource: off ? IconSources.outline.microphone_crossed : IconSources.outline.microphone
        buttonText: "Mic"
        disabled: root.controller !== null && (root.controller.isMicNone || root.viewOnly)
        buttonDown: off
        eventHandler.onEntered: {
            if (!root.viewOnly)
                root.enter(micDropdown);
        }
        eventHandler.onClicked: {
            micDropdown.close();
            if (root.controller === null || root.viewOnly)
                return;
            if (micButton.disabled) {
                if (!root.settingsOpened)
                    root.controller.showDeviceSettingsModal();
                return;
            }
            root.controller.isMicEnabled = !root.controller.isMicEnabled;
        }

        MicDropdown {
            id: micDropdown

            objectName: "micDropdown"
            controller: root.controller
            parentHovered: micButton.hovered
            onToggled: off => micButton.buttonDown = off
        }
    }

    CVToolBarButton {
        id: cameraButton

        objectName: "cameraButton"
        readonly property bool off: root.controller !== null && !root.controller.isCamEnabled
        iconSource: off ? IconSources.outline.camera_crossed : IconSources.outline.camera
        buttonText: "Camera"
        disabled: root.controller !== null && (root.controller.isCamNone || root.viewOnly)
        buttonDown: off
        eventHandler.onEntered: {
            if (!root.viewOnly)
                root.enter(camDropdown);
        }
        eventHandler.onClicked: {
            camDropdown.close();
            if (root.controller === null || root.viewOnly)
                return;
            if (cameraButton.disabled) {
                if (!root.settingsOpened)
                    root.controller.showDeviceSettingsModal();
                return;
            }
            root.controller.isCamEnabled = !root.controller.isCamEnabled;
        }

        CamDropdown {
            id: camDropdown

            objectName: "camDropdown"
            controller: root.controller
            parentHovered: cameraButton.hovered
            onToggled: off => cameraButton.buttonDown = off
        }
    }

    CVToolBarButton {
        id: audioButton

        objectName: "audioButton"
        readonly property bool off: root.controller !== null && !root.controller.isSpeakerEnabled
        iconSource: off ? IconSources.outline.speaker_04 : IconSources.outline.speaker_03
        buttonText: "Audio"
        disabled: root.controller !== null && root.controller.isSpeakerNone
        buttonDown: off
        eventHandler.onEntered: root.enter(audioDropdown)
        eventHandler.onClicked: {
            audioDropdown.close();
            if (root.controller === null)
                return;
            if (audioButton.disabled) {
                if (!root.settingsOpened && !root.viewOnly)
                    root.controller.showDeviceSettingsModal();
                return;
            }
            root.controller.isSpeakerEnabled = !root.controller.isSpeakerEnabled;
        }

        AudioDropdown {
            id: audioDropdown

            objectName: "audioDropdown"
            controller: root.controller
            parentHovered: audioButton.hovered
            onToggled: off => audioButton.buttonDown = off
        }
    }
}
