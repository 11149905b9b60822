import QtQuick
import QtQuick.Layouts
import gui

// The settings column of the editing-application stream dialog. Every control shows a property of the
// controller it creates and writes the user's choice back; the controller checks and keeps the values.
ColumnLayout {
    id: root

    readonly property bool sourceChosen: controller.sourceIdSelected !== ""
    // The controller's option lists, read untyped: their element types are not declared to the linter.
    readonly property var lists: controller
    readonly property bool isPremierePro: controller.specialization === LodestarModal.LodestarSpecialization.PremierePro

    component LodestarComboBox: CVStreamComboBox {
        Layout.fillWidth: true
        textRole: "name"
        valueRole: "value"
    }

    component LodestarToggleRow: RowLayout {
        id: toggleRow

        // The controller's value; a click only asks for the other one.
        property bool checked
        property alias text: label.text
        property alias labelRightMargin: label.rightPadding

        signal toggled()

        Layout.alignment: Qt.AlignLeft
        Layout.fillWidth: true

        CVToggle {
            id: toggle

            Layout.rightMargin: -10
            onClicked: toggleRow.toggled()
        }

        // The switch flips itself on a click: the controller's value wins again whenever it changes.
        Binding {
            target: toggle
            property: "checked"
            value: toggleRow.checked
        }

        Text {
            id: label

            Layout.fillWidth: true
            font: Fonts.text_medium_2
            color: Colors.text_1
            elide: Text.ElideRight
        }
    }

    spacing: 10

    LodestarSettingsController {
        id: controller

        function userHasOverriddenSettings() {
            controller.settingsOverriddenByUser = true;
            controller.showUpdateSettingsMessage = true;
        }

        objectName: "lodestarSettingsController"
    }

    LodestarComboBox {
        enabled: root.sourceChosen
        objectName: "sourceComboBox"
        boxTitle: qsTr("Input source")
        selectedTextColor: root.sourceChosen ? Colors.text_1 : Colors.background_light_20
        model: root.lists.sources
        currentIndex: indexOfValue(controller.sourceIdSelected)
        onActivated: (index) => {
            controller.sourceIdSelected = valueAt(index);
            controller.userHasOverriddenSettings();
        }
    }

    RowLayout {
        spacing: 10
        Layout.fillWidth: true

        LodestarComboBox {
            enabled: root.sourceChosen
            objectName: "resolutionComboBox"
            fillHalfWidth: true
            boxTitle: qsTr("Resolution")
            model: root.lists.resolutionList
            currentIndex: indexOfValue(controller.resolutionSelected)
            onActivated: (index) => {
                controller.resolutionSelected = valueAt(index);
                controller.userHasOverriddenSettings();
            }
        }

        LodestarComboBox {
            enabled: root.sourceChosen
            objectName: "frameRateComboBox"
            fillHalfWidth: true
            boxTitle: qsTr("Frame rate (fps)")
            displayText: ""
            model: root.lists.frameRateList
            onActivated: (index) => controller.frameRateSelected = valueAt(index)

            // Any rate can be typed, 29.97 as well as the listed ones.
            TextInput {
                objectName: "frameRateTextInput"
                anchors.left: parent.left
                anchors.leftMargin: 18
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 8
                horizontalAlignment: TextInput.AlignLeft
                font: Fonts.heading_regular_7
                color: Colors.text_1
                selectByMouse: true
                text: controller.frameRateSelectedString
                onEditingFinished: {
                    const typed = parseFloat(text);
                    controller.frameRateSelected = isNaN(typed) ? 60 : typed;
                    text = Qt.binding(() => controller.frameRateSelectedString);
                }
            }
        }
    }

    RowLayout {
        spacing: 10
        Layout.fillWidth: true

        RowLayout {
            spacing: 10
            Layout.fillWidth: true

            LodestarComboBox {
                enabled: root.sourceChosen
                objectName: "pixelFormatComboBox"
                fillHalfWidth: true
                boxTitle: qsTr("Pixel format")
                model: root.lists.pixelFormatList
                currentIndex: indexOfValue(controller.pixelFormatSelected)
                onActivated: (index) => {
                    controller.pixelFormatSelected = valueAt(index);
                    controller.userHasOverriddenSettings();
                }
            }

            LodestarComboBox {
                enabled: root.sourceChosen
                objectName: "videoRangeComboBox"
                visible: controller.canSelectVideoRange
                fillHalfWidth: true
                boxTitle: qsTr("Source video range")
                model: root.lists.videoRangeList
                currentIndex: indexOfValue(controller.videoRangeSelected)
                onActivated: (index) => {
                    controller.videoRangeSelected = valueAt(index);
                    controller.userHasOverriddenSettings();
                }
            }
        }

        CVStreamTextBox {
            objectName: "videoRangeTextBox"
            visible: !controller.canSelectVideoRange
            Layout.preferredWidth: 220
            titleText: qsTr("Source video range")
            valueText: {
                const range = controller.videoRangeSelected;
                for (const item of root.lists.videoRangeList)
                    if (item.value === range)
                        return item.name;
                return "";
            }
        }
    }

    CVExternalURLText {
        Layout.fillWidth: true
        Layout.leftMargin: 10
        Layout.rightMargin: 10
        content: qsTr("Some formats are not supported on all platforms. ")
        link: "<a href='" + controller.helpCenterRoot
              + "/hc/en-us/articles/4416202157331-Color-fidelity-capabilities-matrix' style='color:#ffffff;'>"
              + qsTr("More info") + "</a>."
    }

    LodestarComboBox {
        enabled: root.sourceChosen
        id: presetBox

        objectName: "colorPresetComboBox"
        boxTitle: qsTr("Source color")
        model: root.lists.predefinedColorCodePointsList
        currentIndex: indexOfValue(controller.predefinedColorCodePointsSelected)
        onActivated: (index) => {
            controller.predefinedColorCodePointsSelected = valueAt(index);
            controller.userHasOverriddenSettings();
        }
    }

    RowLayout {
        objectName: "customColorRow"
        visible: presetBox.currentIndex >= 0 && presetBox.textAt(presetBox.currentIndex) === "Custom"
        spacing: 10
        Layout.fillWidth: true

        LodestarComboBox {
            enabled: root.sourceChosen
            objectName: "primariesComboBox"
            fillHalfWidth: true
            boxTitle: qsTr("Primaries")
            model: root.lists.colorSpacePrimariesList
            currentIndex: indexOfValue(controller.colorSpacePrimariesSelected)
            onActivated: (index) => {
                controller.colorSpacePrimariesSelected = valueAt(index);
                controller.userHasOverriddenSettings();
            }
        }

        LodestarComboBox {
            enabled: root.sourceChosen
            objectName: "transferComboBox"
            fillHalfWidth: true
            boxTitle: qsTr("Transfer characteristic")
            model: root.lists.transferCharacteristicsList
            currentIndex: indexOfValue(controller.transferCharacteristicSelected)
            onActivated: (index) => {
                controller.transferCharacteristicSelected = valueAt(index);
                controller.userHasOverriddenSettings();
            }
        }
    }

    RowLayout {
        Layout.alignment: Qt.AlignLeft
        Layout.fillWidth: true

        LodestarToggleRow {
            objectName: "approximateGammaToggle"
            Layout.fillWidth: false
            text: qsTr("Allow approximate gamma")
            labelRightMargin: 5
            checked: controller.allowApproximateGamma
            onToggled: controller.allowApproximateGamma = !controller.allowApproximateGamma
        }

        LodestarToggleRow {
            objectName: "threadloomToggle"
            text: qsTr("Enable Threadloom GPU acceleration")
            checked: controller.enableThreadloomScaling
            onToggled: controller.enableThreadloomScaling = !controller.enableThreadloomScaling
        }
    }

    RowLayout {
        spacing: 10
        Layout.fillWidth: true

        LodestarComboBox {
            enabled: root.sourceChosen
            objectName: "audioChannelLayoutComboBox"
            boxTitle: qsTr("Audio channel layout")
            model: root.lists.audioChannelLayoutList
            currentIndex: indexOfValue(controller.audioChannelLayoutSelected)
            onActivated: (index) => controller.audioChannelLayoutSelected = valueAt(index)
        }
    }

    Text {
        objectName: "channelOrderNote"
        visible: controller.audioChannelLayoutSelected > 2
        Layout.leftMargin: 10
        Layout.rightMargin: 10
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignLeft
        color: Colors.text_1
        text: qsTr("Corvanta supports the SMPTE standard for audio channel layout.") + "\n"
              + qsTr("Please ensure your channel ordering is correct before streaming.")
    }

    CVBitrate {
        objectName: "lodestarBitRate"
        sliderWidth: 210
        textBoxWidth: 210
        textDisplay: qsTr("Max. bit rate (kbps)")
        minBitRate: controller.minBitRate
        maxBitRate: controller.maxBitRate
        controller: controller
    }

    RowLayout {
        Layout.alignment: Qt.AlignLeft
        Layout.fillWidth: true

        LodestarToggleRow {
            objectName: "frameSyncToggle"
            Layout.fillWidth: false
            text: qsTr("Enable frame sync")
            checked: controller.enableFrameSync
            onToggled: controller.enableFrameSync = !controller.enableFrameSync
        }

        // The transport is not offered to the user.
        LodestarToggleRow {
            objectName: "optimizeTransportToggle"
            visible: false
            Layout.leftMargin: 70
            text: qsTr("Optimize Lodestar transport")
            checked: controller.optimizeTransport
            onToggled: controller.optimizeTransport = !controller.optimizeTransport
        }
    }

    LodestarToggleRow {
        objectName: "enhanceQualityToggle"
        text: qsTr("Enhance video quality (experimental)")
        checked: controller.enhanceQuality
        onToggled: controller.enhanceQuality = !controller.enhanceQuality
    }

    Text {
        objectName: "settingsHeading"
        visible: root.sourceChosen
        Layout.alignment: Qt.AlignLeft
        text: qsTr("SETTINGS")
        font: Fonts.text_semibold_2
        color: Colors.text_6
    }

    CVLoadSettings {
        objectName: "loadSettings"
        visible: root.sourceChosen
        onImportSettings: controller.importSettings()
        onExportSettings: controller.exportSettings()
    }

    Text {
        objectName: "premiereRestartNote"
        visible: root.isPremierePro && controller.showUpdateSettingsMessage
        Layout.maximumWidth: 450
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignLeft
        wrapMode: Text.WordWrap
        color: Colors.text_1
        text: qsTr("You may need to stop and then start playback in Premiere Pro before updated stream settings will take effect.")
    }

    CVExternalURLText {
        objectName: "helpLink"
        Layout.topMargin: -5
        Layout.fillWidth: true
        content: root.isPremierePro ? qsTr("For help setting up Lodestar with Premiere Pro, click ")
                                    : qsTr("For help setting up Lodestar, click ")
        link: "<a href='" + controller.helpCenterRoot + "/hc/en-us/articles/33792602102931' style='color:#ffffff;'>"
              + qsTr("here") + "</a>."
    }
}
