import QtQuick
import gui

// The speaker's settings entry and its on/off action.
DeviceDropdown {
    namePrefix: "audio"
    settingsText: "Audio settings"
    enabledProperty: "isSpeakerEnabled"
    textWhileOn: "Turn off audio"
    textWhileOff: "Turn on audio"
    iconWhileOn: IconSources.filled.speaker_04
    iconWhileOff: IconSources.filled.speaker_03
}
