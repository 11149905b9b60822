import QtQuick
import QtQuick.Layouts
import gui

// The speaker choice, with the speaker test (and, on macOS, the multichannel downmix) in its pop-up.
DeviceSettingsComboBox {
    id: root

    readonly property bool isMac: Qt.platform.os === "osx"

    objectName: "speakerComboBoxInput"
    Layout.row: isSmallLayout ? 3 : 2
    isEnabled: handler ? handler.selectedSpeakerId !== -1 : false
    iconSource: handler && handler.isSpeakerEnabled ? (iconNamespace?.speaker_03 ?? "")
                                                    : (iconNamespace?.speaker_04 ?? "")
    model: handler ? handler.speakers : []
    selectedId: handler ? handler.selectedSpeakerId : -1

    onActivated: index => {
        if (root.handler)
            root.handler.selectedSpeakerId = root.valueAt(index);
        root.followSelection();
    }
    onIconClicked: {
        if (root.handler)
            root.handler.isSpeakerEnabled = !root.handler.isSpeakerEnabled;
    }
    Component.onCompleted: {
        if (root.handler)
            root.handler.emitSelectedSpeakerId();
    }

    extraSelectedItemContent: root.isMac ? downmixPill : null

    Component {
        id: downmixPill

        DeviceSettingsPill {
            smallLayout: root.isSmallLayout
            clickable: false
            title: "DOWNMIX MULTICHANNEL"
            mainColor: root.enabled && root.handler && root.handler.downmixMultichannelEnabled ? Colors.text_1
                                                                                             : Colors.text_disabled
        }
    }

    extraPopupContent: ColumnLayout {
        spacing: 7
        implicitHeight: 85

        RowLayout {
            spacing: 0

            CVLabel {
                visible: root.isMac
                text: "DOWNMIX MULTICHANNEL"
                color: Colors.text_6
                currentFont: root.isSmallLayout ? Fonts.overline_medium : Fonts.small_medium
                font: currentFont
                Layout.topMargin: 15
            }

            Item {
                visible: root.isMac
                Layout.leftMargin: root.isSmallLayout ? 20 : 50
            }

            CVLabel {
                id: speakerTestCaption

                property int speakerTestDuration: 0

                text: "SPEAKER TEST"
                color: Colors.text_6
                currentFont: root.isSmallLayout ? Fonts.overline_medium : Fonts.small_medium
                font: currentFont
                Layout.topMargin: 15
            }
        }

        RowLayout {
            spacing: root.isSmallLayout ? 15 : 20

            DeviceSettingsPill {
                visible: root.isMac
                smallLayout: root.isSmallLayout
                title: "ON"
                selected: root.handler ? root.handler.downmixMultichannelEnabled === true : false
                onClicked: {
                    if (root.handler)
                        root.handler.downmixMultichannelEnabled = true;
                    root.popup.close();
                }
            }

            DeviceSettingsPill {
                visible: root.isMac
                smallLayout: root.isSmallLayout
                title: "OFF"
                selected: root.handler ? root.handler.downmixMultichannelEnabled === false : false
                onClicked: {
                    if (root.handler)
                        root.handler.downmixMultichannelEnabled = false;
                    root.popup.close();
                }
            }

            Item {
                visible: root.isMac
                Layout.leftMargin: root.isSmallLayout ? 55 : 69
            }

            DeviceSettingsPill {
                id: playSoundButton

                objectName: "playSoundButton"
                smallLayout: root.isSmallLayout
                title: "PLAY SOUND"
                clickable: !speakerTestTimer.running
                color: !root.isSmallLayout ? Colors.transparent
                                           : (speakerTestTimer.running ? Colors.background_light_80
                                                                       : Colors.background_light_5)
                mainColor: root.isSmallLayout && speakerTestTimer.running ? Colors.text_2 : Colors.text_1
                onClicked: {
                    if (!root.handler)
                        return;
                    const duration = root.handler.playAudioTest();
                    speakerTestCaption.speakerTestDuration = Math.max(5000, duration);
                    speakerTestTimer.interval = speakerTestCaption.speakerTestDuration;
                    speakerTestTimer.start();
                }

                // Keeps the pill from a second click until the sound has ended.
                Timer {
                    id: speakerTestTimer

                    objectName: "speakerTestTimer"
                }
            }
        }
    }
}
