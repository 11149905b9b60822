import QtQuick
import QtQuick.Layouts
import gui

// The input settings of a capture-card stream; every control shows one property of the controller and
// writes the user's choice back to it.
ColumnLayout {
    id: root

    // A DeckLinkSettingsController; untyped because the linter cannot see the types of its option lists.
    property var deckLinkSettingsController: null
    // The app integrations embed the form without the saved-settings files.
    property bool hideImportExport: false
    readonly property bool hasController: !!root.deckLinkSettingsController
    readonly property bool hasDevice: root.hasController && root.deckLinkSettingsController.deviceIDSelected !== -1

    // Hosts that do not size the form (the app integrations) get the width of one full picker.
    implicitWidth: 465
    spacing: 10

    // `selectedValue` is the controller's choice. Its entry is looked up again whenever the entries
    // change: a form created after the card's lists were filled would otherwise look the choice up in
    // a list not yet given to it and stay empty.
    component DeckLinkComboBox: CVStreamComboBox {
        property var selectedValue: undefined

        textRole: "name"
        valueRole: "value"
        enabled: root.hasDevice
        currentIndex: count > 0 ? indexOfValue(selectedValue) : -1
    }

    component SwitchLabel: CVLabel {
        Layout.rightMargin: 5
        currentFont: Fonts.text_medium_2
        color: Colors.text_1
        elide: Text.ElideRight
    }

    RowLayout {
        spacing: 10
        Layout.fillWidth: true

        DeckLinkComboBox {
            objectName: "deviceComboBox"
            fillHalfWidth: true
            enabled: true
            enabledRole: "isEnabled"
            boxTitle: qsTr("Input device")
            selectedTextColor: root.hasDevice ? Colors.text_1 : Colors.background_light_20
            model: root.hasController ? root.deckLinkSettingsController.deviceList : []
            selectedValue: root.hasController ? root.deckLinkSettingsController.deviceIDSelected : undefined
            onActivated: (index) => root.deckLinkSettingsController.deviceIDSelected = valueAt(index)
        }

        DeckLinkComboBox {
            objectName: "connectionTypeComboBox"
            fillHalfWidth: true
            boxTitle: qsTr("Type")
            model: root.hasController ? root.deckLinkSettingsController.connectionTypeList : []
            selectedValue: root.hasController ? root.deckLinkSettingsController.connectionTypeSelected : undefined
            onActivated: (index) => root.deckLinkSettingsController.connectionTypeSelected = valueAt(index)
        }
    }

    DeckLinkComboBox {
        objectName: "displayModeComboBox"
        boxTitle: qsTr("Resolution and frame rate")
        model: root.hasController ? root.deckLinkSettingsController.displayModeList : []
        selectedValue: root.hasController ? root.deckLinkSettingsController.displayModeSelected : undefined
        onActivated: (index) => root.deckLinkSettingsController.displayModeSelected = valueAt(index)
    }

    RowLayout {
        spacing: 10
        Layout.fillWidth: true

        DeckLinkComboBox {
            objectName: "pixelFormatComboBox"
            fillHalfWidth: true
            boxTitle: qsTr("Pixel format")
            model: root.hasController ? root.deckLinkSettingsController.pixelFormatList : []
            selectedValue: root.hasController ? root.deckLinkSettingsController.pixelFormatSelected : undefined
            onActivated: (index) => root.deckLinkSettingsController.pixelFormatSelected = valueAt(index)
        }

        DeckLinkComboBox {
            objectName: "videoRangeComboBox"
            fillHalfWidth: true
            boxTitle: qsTr("Source video range")
            model: root.hasController ? root.deckLinkSettingsController.videoRangeList : []
            selectedValue: root.hasController ? root.deckLinkSettingsController.videoRangeSelected : undefined
            onActivated: (index) => root.deckLinkSettingsController.videoRangeSelected = valueAt(index)
        }
    }

    CVExternalURLText {
        Layout.fillWidth: true
        Layout.leftMargin: 10
        Layout.rightMargin: 10
        content: qsTr("Some formats are not supported on all platforms. ")
        link: "<a href='" + (root.hasController ? root.deckLinkSettingsController.colorFidelityArticleLink : "")
              + "' style='color:#ffffff;'>" + qsTr("More info") + "</a>."
    }

    DeckLinkComboBox {
        id: presetBox

        objectName: "colorPresetComboBox"
        boxTitle: qsTr("Source color")
        model: root.hasController ? root.deckLinkSettingsController.predefinedColorCodePointsList : []
        selectedValue: root.hasController ? root.deckLinkSettingsController.predefinedColorCodePointsSelected : undefined
        onActivated: (index) => root.deckLinkSettingsController.predefinedColorCodePointsSelected = valueAt(index)
        onCurrentIndexChanged: customColorRow.visible = presetBox.currentIndex >= 0
                               && presetBox.textAt(presetBox.currentIndex) === "Custom"
    }

    RowLayout {
        id: customColorRow

        objectName: "customColorRow"
        visible: false
        spacing: 10
        Layout.fillWidth: true

        DeckLinkComboBox {
            objectName: "primariesComboBox"
            fillHalfWidth: true
            boxTitle: qsTr("Primaries")
            model: root.hasController ? root.deckLinkSettingsController.colorSpacePrimariesList : []
            selectedValue: root.hasController ? root.deckLinkSettingsController.colorSpacePrimariesSelected : undefined
            onActivated: (index) => root.deckLinkSettingsController.colorSpacePrimariesSelected = valueAt(index)
        }

        DeckLinkComboBox {
            objectName: "transferComboBox"
            fillHalfWidth: true
            boxTitle: qsTr("Transfer characteristic")
            model: root.hasController ? root.deckLinkSettingsController.transferCharacteristicsList : []
            selectedValue: root.hasController ? root.deckLinkSettingsController.transferCharacteristicSelected : undefined
            onActivated: (index) => root.deckLinkSettingsController.transferCharacteristicSelected = valueAt(index)
        }
    }

    // The two switches share a line where it is wide enough; the second wraps below in a narrow form.
    Flow {
        Layout.fillWidth: true
        spacing: 10

        Row {
            spacing: 5

            CVToggle {
                objectName: "approximateGammaToggle"
                anchors.verticalCenter: parent.verticalCenter
                checked: root.hasController && root.deckLinkSettingsController.allowApproximateGamma
                onClicked: {
                    root.deckLinkSettingsController.allowApproximateGamma = !root.deckLinkSettingsController.allowApproximateGamma;
                    checked = Qt.binding(() => root.hasController && root.deckLinkSettingsController.allowApproximateGamma);
                }
            }

            SwitchLabel {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Allow approximate gamma")
            }
        }

        Row {
            spacing: 5

            CVToggle {
                objectName: "threadloomScalingToggle"
                anchors.verticalCenter: parent.verticalCenter
                checked: root.hasController && root.deckLinkSettingsController.enableThreadloomScaling
                onClicked: {
                    root.deckLinkSettingsController.enableThreadloomScaling = !root.deckLinkSettingsController.enableThreadloomScaling;
                    checked = Qt.binding(() => root.hasController && root.deckLinkSettingsController.enableThreadloomScaling);
                }
            }

            SwitchLabel {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Enable Threadloom GPU acceleration")
            }
        }
    }

    RowLayout {
        spacing: 10
        Layout.fillWidth: true

        DeckLinkComboBox {
            objectName: "audioChannelLayoutComboBox"
            boxTitle: qsTr("Audio channel layout")
            model: root.hasController ? root.deckLinkSettingsController.audioChannelLayoutList : []
            selectedValue: root.hasController ? root.deckLinkSettingsController.audioChannelLayoutSelected : undefined
            onActivated: (index) => root.deckLinkSettingsController.audioChannelLayoutSelected = valueAt(index)
        }
    }

    Text {
        objectName: "channelOrderNote"
        visible: root.hasController && root.deckLinkSettingsController.audioChannelLayoutSelected > 2
        Layout.leftMargin: 10
        Layout.rightMargin: 10
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        color: Colors.text_1
        text: qsTr("Corvanta supports the SMPTE standard for channel order.\nPlease ensure your channel ordering is correct before streaming.")
    }

    CVBitrate {
        objectName: "deckLinkBitRate"
        sliderWidth: 210
        textBoxWidth: 210
        textDisplay: qsTr("Max. bit rate (kbps)")
        minBitRate: root.hasController ? root.deckLinkSettingsController.minBitRate : 0
        maxBitRate: root.hasController ? root.deckLinkSettingsController.maxBitRate : 0
        controller: root.deckLinkSettingsController
    }

    RowLayout {
        Layout.alignment: Qt.AlignLeft
        spacing: 10

        CVToggle {
            objectName: "enhanceQualityToggle"
            Layout.rightMargin: -10
            checked: root.hasController && root.deckLinkSettingsController.enhanceQuality
            onClicked: {
                root.deckLinkSettingsController.enhanceQuality = !root.deckLinkSettingsController.enhanceQuality;
                checked = Qt.binding(() => root.hasController && root.deckLinkSettingsController.enhanceQuality);
            }
        }

        SwitchLabel {
            text: qsTr("Enhance video quality (experimental)")
        }
    }

    Text {
        objectName: "settingsHeading"
        visible: !root.hideImportExport && root.hasDevice
        Layout.alignment: Qt.AlignLeft
        text: qsTr("SETTINGS")
        font: Fonts.text_semibold_2
        color: Colors.text_6
    }

    CVLoadSettings {
        objectName: "loadSettings"
        visible: !root.hideImportExport && root.hasDevice
        onImportSettings: root.deckLinkSettingsController.importSettings()
        onExportSettings: root.deckLinkSettingsController.exportSettings()
    }

    CVExternalURLText {
        Layout.fillWidth: true
        content: qsTr("More information and drivers at ")
        link: "<a href='" + (root.hasController ? root.deckLinkSettingsController.makerSiteLink : "")
              + "' style='color:#ffffff;'>" + (root.hasController ? root.deckLinkSettingsController.makerSiteLink : "")
              + "</a>."
    }
}
