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
    onText: "Mute microphone"
    offText: "Unmute microphone"
    onIcon: IconSources.filled.microphone_crossed
    offIcon: IconSources.filled.microphone
}
