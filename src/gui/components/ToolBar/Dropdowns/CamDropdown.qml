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
    onText: "Turn off camera"
    offText: "Turn on camera"
    onIcon: IconSources.filled.camera_crossed
    offIcon: IconSources.filled.camera
}
