import QtQuick
import gui

// The speaker's settings entry and its on/off action.
DeviceDropdown {
    namePrefix: "audio"
    settingsText: "Audio settings"
    enabledProperty: "isSpeakerEnabled"
    onText: "Turn off audio"
    offText: "Turn on audio"
    onIcon: IconSources.filled.speaker_04
    offIcon: IconSources.filled.speaker_03
}
