import QtQuick
import gui

// The microphone's settings entry, noise suppression and its on/off action.
DeviceDropdown {
    namePrefix: "mic"
    settingsText: "Mic settings"
    toggleText: "Noise suppression"
    toggleProperty: "isNoiseSuppressionEnabled"
    noneProperty: "isMicNone"
    enabledProperty: "isMicEnabled"
    textWhileOn: "Mute microphone"
    textWhileOff: "Unmute microphone"
    iconWhileOn: IconSources.filled.microphone_crossed
    iconWhileOff: IconSources.filled.microphone
}
