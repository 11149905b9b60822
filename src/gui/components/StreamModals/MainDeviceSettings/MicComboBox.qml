import QtQuick
import QtQuick.Layouts
import gui

// The microphone choice, with the push-to-talk key (lobby layout) and the noise suppression in its
// pop-up. While the RESET pill is armed, the next key that reaches the combo box becomes the key.
DeviceSettingsComboBox {
    id: root

    // The pop-up's options, which register themselves here when they are made.
    property var micOptionsRef: null

    function levelTitle(level) {
        switch (level) {
        case Types.NoiseSuppressionLevel.Off:
            return "OFF";
        case Types.NoiseSuppressionLevel.Low:
            return "LOW";
        case Types.NoiseSuppressionLevel.Medium:
            return "MEDIUM";
        case Types.NoiseSuppressionLevel.High:
            return "HIGH";
        case Types.NoiseSuppressionLevel.Maximum:
            return "MAXIMUM";
        default:
            return "";
        }
    }

    function keyName() {
        return root.handler ? root.handler.getKeyName(Number(root.handler.pushToTalkKey)).toUpperCase() : "";
    }

    objectName: "micComboBoxInput"
    Layout.row: isSmallLayout ? 1 : 0
    Layout.topMargin: isSmallLayout ? 6 : 0
    visible: isSmallLayout || !(deviceSettings?.isViewOnlyMode ?? false)
    enabled: isSmallLayout ? (deviceSettings?.isConferenceMode ?? false) : !(deviceSettings?.isStreamOnlyMode ?? false)
    isEnabled: handler ? handler.selectedMicId !== -1 : false
    iconSource: handler && handler.isMicEnabled ? (iconNamespace?.microphone ?? "")
                                                : (iconNamespace?.microphone_crossed ?? "")
    model: handler ? handler.mics : []
    selectedId: handler ? handler.selectedMicId : -1

    onActivated: index => {
        if (root.handler)
            root.handler.selectedMicId = root.valueAt(index);
        root.followSelection();
    }
    onIconClicked: {
        if (!root.handler)
            return;
        const button = root.deviceSettings.micButton;
        if (button)
            button.buttonDown = !button.buttonDown;
        root.handler.isMicEnabled = !root.handler.isMicEnabled;
    }
    Component.onCompleted: {
        if (root.handler)
            root.handler.emitSelectedMicId();
    }
    // Any key, a modifier alone included, while the capture is armed; the combo box does not see it.
    Keys.onPressed: event => {
        const options = root.micOptionsRef;
        if (!options || !options.resetButton.selected || !root.handler)
            return;
        root.handler.pushToTalkKey = String(event.key);
        options.resetButton.selected = false;
        options.pushToTalkText.keyMessage = root.keyName();
        event.accepted = true;
    }

    extraSelectedItemContent: DeviceSettingsPill {
        smallLayout: root.isSmallLayout
        visible: root.handler !== null
        clickable: false
        title: root.handler ? root.levelTitle(root.handler.noiseSuppressionLevel) : ""
        mainColor: root.enabled ? Colors.text_1 : Colors.text_disabled
    }

    extraPopupContent: ColumnLayout {
        id: micOptions

        property alias resetButton: resetButton
        property alias pushToTalkText: pushToTalkText

        spacing: 7
        Component.onCompleted: root.micOptionsRef = micOptions

        RowLayout {
            visible: !root.isSmallLayout
            spacing: 0
            Layout.fillWidth: true
            Layout.topMargin: 15
            Layout.preferredHeight: root.comboBoxHeight

            Text {
                text: "Push-to-talk"
                color: root.popoutTextColor
                font: root.font
                Layout.alignment: Qt.AlignVCenter
            }

            Item {
                Layout.fillWidth: true
            }

            CVButton {
                id: pushToTalkText

                property string keyMessage: root.keyName()

                objectName: "micPushToTalkKey"
                enabled: false
                implicitWidth: keyText.implicitWidth + 24
                implicitHeight: 24
                Layout.alignment: Qt.AlignCenter

                Rectangle {
                    anchors.fill: parent
                    color: Colors.background_light_100
                    radius: 3
                }

                Text {
                    id: keyText

                    anchors.centerIn: parent
                    z: 1
                    text: pushToTalkText.keyMessage
                    color: Colors.text_2
                    font: Fonts.small_medium
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }

                Timer {
                    id: keyMessageTimer

                    interval: 3000
                    onTriggered: pushToTalkText.keyMessage = root.keyName()
                }
            }

            Item {
                Layout.fillWidth: true
            }

            DeviceSettingsPill {
                id: resetButton

                objectName: "micPushToTalkReset"
                smallLayout: root.isSmallLayout
                title: "RESET"
                Layout.rightMargin: 50
                onClicked: {
                    if (!resetButton.selected) {
                        resetButton.selected = true;
                        pushToTalkText.keyMessage = "HOLD DOWN ANY KEY";
                        return;
                    }
                    resetButton.selected = false;
                    if (root.handler)
                        root.handler.pushToTalkKey = "";
                    pushToTalkText.keyMessage = "PUSH-TO-TALK DISABLED";
                    keyMessageTimer.restart();
                }
            }
        }

        ColumnLayout {
            spacing: 7
            implicitHeight: 85

            CVLabel {
                text: "NOISE SUPPRESSION"
                color: Colors.text_6
                currentFont: root.isSmallLayout ? Fonts.overline_medium : Fonts.small_medium
                font: currentFont
                Layout.topMargin: 15
            }

            RowLayout {
                spacing: root.isSmallLayout ? 7 : 20

                Repeater {
                    model: [-1, 0, 1, 2, 3]

                    DeviceSettingsPill {
                        required property int modelData

                        objectName: "noiseSuppression" + modelData
                        smallLayout: root.isSmallLayout
                        title: root.levelTitle(modelData)
                        selected: root.handler ? root.handler.noiseSuppressionLevel === modelData : false
                        onClicked: {
                            if (root.handler)
                                root.handler.noiseSuppressionLevel = modelData;
                        }
                    }
                }
            }
        }
    }
}
