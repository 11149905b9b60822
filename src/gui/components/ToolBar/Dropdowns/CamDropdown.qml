import QtQuick
import gui

// The camera's settings entry, background blur and its on/off action.
DeviceDropdown {
    namePrefix: "cam"
    settingsText: "Camera settings"
    toggleText: "Blur background"
    toggleProperty: "isBackgroundBlurEnabled"
    noneProperty: "isCamNone"
    enabledProperty: "isCamEnabled"
    textWhileOn: "Turn off camera"
    textWhileOff: "Turn on camera"
    iconWhileOn: IconSources.filled.camera_crossed
    iconWhileOff: IconSources.filled.camera
}
