import QtQuick
import QtQuick.Layouts
import gui

// The camera choice, with the camera's quality and background blur in its pop-up.
DeviceSettingsComboBox {
    id: root

    readonly property int qualityLowValue: 480
    readonly property int qualityMediumValue: 720
    readonly property int qualityHighValue: 1080

    function qualityTitle(quality) {
        if (quality === root.qualityLowValue)
            return "LOW 480p";
        if (quality === root.qualityHighValue)
            return "HIGH 1080p";
        return "MEDIUM 720p";
    }

    objectName: "cameraComboBoxInput"
    Layout.row: isSmallLayout ? 2 : 1
    visible: isSmallLayout || !(deviceSettings?.isViewOnlyMode ?? false)
    enabled: isSmallLayout ? (deviceSettings?.isConferenceMode ?? false) : !(deviceSettings?.isStreamOnlyMode ?? false)
    isEnabled: handler ? handler.selectedCameraId !== -1 : false
    iconSource: handler && handler.isCameraEnabled ? (iconNamespace?.camera ?? "")
                                                   : (iconNamespace?.camera_crossed ?? "")
    model: handler ? handler.cameras : []
    selectedId: handler ? handler.selectedCameraId : -1

    onActivated: index => {
        if (root.handler)
            root.handler.selectedCameraId = root.valueAt(index);
        root.followSelection();
    }
    onIconClicked: {
        if (!root.handler)
            return;
        const button = root.deviceSettings.camButton;
        if (button)
            button.buttonDown = !button.buttonDown;
        root.handler.isCameraEnabled = !root.handler.isCameraEnabled;
    }
    Component.onCompleted: {
        if (root.handler)
            root.handler.emitSelectedCameraId();
    }

    extraSelectedItemContent: DeviceSettingsPill {
        smallLayout: root.isSmallLayout
        clickable: false
        title: root.qualityTitle(root.handler ? root.handler.cameraQuality : root.qualityMediumValue)
        mainColor: root.enabled ? Colors.text_1 : Colors.text_disabled
    }

    extraPopupContent: ColumnLayout {
        spacing: 7

        CVLabel {
            text: "CAMERA QUALITY"
            color: Colors.text_6
            currentFont: root.isSmallLayout ? Fonts.overline_medium : Fonts.small_medium
            font: currentFont
            Layout.topMargin: 15
        }

        RowLayout {
            spacing: root.isSmallLayout ? 10 : 15

            Repeater {
                model: [root.qualityLowValue, root.qualityMediumValue, root.qualityHighValue]

                DeviceSettingsPill {
                    required property int modelData

                    objectName: "cameraQuality" + modelData
                    smallLayout: root.isSmallLayout
                    title: root.qualityTitle(modelData)
                    selected: root.handler ? root.handler.cameraQuality === modelData : false
                    onClicked: {
                        if (root.handler)
                            root.handler.cameraQuality = modelData;
                    }
                }
            }
        }

        CVLabel {
            text: "BACKGROUND BLUR"
            color: Colors.text_6
            currentFont: root.isSmallLayout ? Fonts.overline_medium : Fonts.small_medium
            font: currentFont
            Layout.topMargin: 12
        }

        RowLayout {
            spacing: root.isSmallLayout ? 10 : 15

            DeviceSettingsPill {
                objectName: "backgroundBlurOff"
                smallLayout: root.isSmallLayout
                title: "OFF"
                selected: !root.handler || root.handler.isBackgroundBlurEnabled === 0
                onClicked: {
                    if (root.handler)
                        root.handler.isBackgroundBlurEnabled = false;
                }
            }

            DeviceSettingsPill {
                objectName: "backgroundBlurOn"
                smallLayout: root.isSmallLayout
                title: "ON"
                selected: root.handler ? root.handler.isBackgroundBlurEnabled !== 0 : false
                onClicked: {
                    if (root.handler)
                        root.handler.isBackgroundBlurEnabled = true;
                }
            }
        }
    }
}
