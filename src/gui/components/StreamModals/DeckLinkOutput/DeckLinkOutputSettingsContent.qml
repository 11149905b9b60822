import QtQuick
import QtQuick.Layouts
import gui

// The output settings of a room stream's play-out on a capture card; every control shows one property
// of the controller and writes the user's choice back to it.
ColumnLayout {
    id: root

    // A DeckLinkOutputSettingsController; untyped because the linter cannot see the types of its lists.
    property var deckLinkSettingsController: null
    readonly property bool hasController: !!root.deckLinkSettingsController
    readonly property bool hasDevice: root.hasController && root.deckLinkSettingsController.deviceIDSelected !== -1
    readonly property real halfRowWidth: Math.floor((root.width - formatRow.spacing) / 2)

    spacing: 10

    component DeckLinkComboBox: CVStreamComboBox {
        textRole: "name"
        valueRole: "value"
        font: Fonts.heading_regular_7
        enabled: root.hasDevice
    }

    component SwitchLabel: CVLabel {
        Layout.rightMargin: 5
        currentFont: Fonts.text_medium_2
        color: Colors.text_1
        horizontalAlignment: Text.AlignLeft
        elide: Text.ElideRight
    }

    DeckLinkComboBox {
        objectName: "outputDeviceComboBox"
        enabled: true
        enabledRole: "isEnabled"
        boxTitle: qsTr("Select device")
        selectedTextColor: root.hasDevice ? Colors.text_1 : Colors.background_light_20
        model: root.hasController ? root.deckLinkSettingsController.deviceList : []
        currentIndex: root.hasController ? indexOfValue(root.deckLinkSettingsController.deviceIDSelected) : -1
        onActivated: (index) => root.deckLinkSettingsController.deviceIDSelected = valueAt(index)
    }

    RowLayout {
        spacing: 10
        Layout.fillWidth: true

        DeckLinkComboBox {
            objectName: "outputConnectionComboBox"
            fillHalfWidth: true
            boxTitle: qsTr("Connection type")
            model: root.hasController ? root.deckLinkSettingsController.connectionTypeList : []
            currentIndex: root.hasController ? indexOfValue(root.deckLinkSettingsController.connectionTypeSelected) : 0
            onActivated: (index) => root.deckLinkSettingsController.connectionTypeSelected = valueAt(index)
        }

        DeckLinkComboBox {
            objectName: "outputSDIComboBox"
            fillHalfWidth: true
            enabled: root.hasController && root.deckLinkSettingsController.sdiLinkConfigSelectable
            boxTitle: qsTr("SDI config")
            model: root.hasController ? root.deckLinkSettingsController.sdiLinkConfigList : []
            currentIndex: root.hasController ? indexOfValue(root.deckLinkSettingsController.sdiLinkConfigSelected) : 0
            onActivated: (index) => root.deckLinkSettingsController.sdiLinkConfigSelected = valueAt(index)
        }
    }

    DeckLinkComboBox {
        objectName: "outputDisplayModeComboBox"
        boxTitle: qsTr("Resolution and frame rate")
        model: root.hasController ? root.deckLinkSettingsController.displayModeList : []
        currentIndex: root.hasController ? indexOfValue(root.deckLinkSettingsController.displayModeSelected) : 0
        onActivated: (index) => root.deckLinkSettingsController.displayModeSelected = valueAt(index)
    }

    RowLayout {
        id: formatRow

        spacing: 10
        Layout.fillWidth: true

        // Half of the form's width less the spacing, and the range box the other half: a row's layout
        // shares a filled row by the boxes' own widths, and a row sized by its boxes never fills.
        Rectangle {
            objectName: "outputPixelFormatBox"
            Layout.preferredWidth: root.halfRowWidth
            Layout.preferredHeight: rangeBox.height
            color: "transparent"
            border.width: 1
            border.color: Colors.background_light_20
            radius: 3

            Column {
                anchors.fill: parent
                anchors.topMargin: 4

                Text {
                    leftPadding: 18
                    rightPadding: 18
                    text: qsTr("Pixel format")
                    font: Fonts.heading_regular_7
                    color: Colors.text_6
                }

                Text {
                    objectName: "outputPixelFormatText"
                    width: parent.width
                    leftPadding: 18
                    rightPadding: 18
                    horizontalAlignment: Text.AlignLeft
                    elide: Text.ElideRight
                    text: root.hasController ? root.deckLinkSettingsController.pixelFormatName : ""
                    font: Fonts.heading_regular_7
                    color: Colors.text_1
                }
            }
        }

        DeckLinkComboBox {
            id: rangeBox

            objectName: "outputRangeComboBox"
            Layout.fillWidth: false
            Layout.preferredWidth: root.halfRowWidth
            boxTitle: qsTr("Source video range")
            model: root.hasController ? root.deckLinkSettingsController.videoRangeList : []
            currentIndex: root.hasController ? indexOfValue(root.deckLinkSettingsController.videoRangeSelected) : 0
            onActivated: (index) => root.deckLinkSettingsController.videoRangeSelected = valueAt(index)
        }
    }

    DeckLinkComboBox {
        id: presetBox

        objectName: "outputColorPresetComboBox"
        boxTitle: qsTr("Source color")
        model: root.hasController ? root.deckLinkSettingsController.predefinedColorCodePointsList : []
        currentIndex: indexOfValue(root.hasController ? root.deckLinkSettingsController.predefinedColorCodePointsSelected : 0)
        onActivated: (index) => root.deckLinkSettingsController.predefinedColorCodePointsSelected = valueAt(index)
        onCurrentIndexChanged: customColorRow.visible = presetBox.currentIndex >= 0
                               && presetBox.textAt(presetBox.currentIndex) === "Custom"
    }

    RowLayout {
        id: customColorRow

        objectName: "outputCustomColorRow"
        visible: false
        spacing: 10
        Layout.fillWidth: true

        DeckLinkComboBox {
            objectName: "outputPrimariesComboBox"
            fillHalfWidth: true
            boxTitle: qsTr("Primaries")
            model: root.hasController ? root.deckLinkSettingsController.colorSpacePrimariesList : []
            currentIndex: root.hasController ? indexOfValue(root.deckLinkSettingsController.colorSpacePrimariesSelected) : 0
            onActivated: (index) => root.deckLinkSettingsController.colorSpacePrimariesSelected = valueAt(index)
        }

        DeckLinkComboBox {
            objectName: "outputTransferComboBox"
            fillHalfWidth: true
            boxTitle: qsTr("Transfer characteristic")
            model: root.hasController ? root.deckLinkSettingsController.transferCharacteristicsList : []
            currentIndex: root.hasController ? indexOfValue(root.deckLinkSettingsController.transferCharacteristicSelected) : 0
            onActivated: (index) => root.deckLinkSettingsController.transferCharacteristicSelected = valueAt(index)
        }
    }

    RowLayout {
        spacing: 10
        Layout.fillWidth: true

        CVToggle {
            objectName: "outputApproximateGammaToggle"
            Layout.rightMargin: -10
            checked: root.hasController && root.deckLinkSettingsController.allowApproximateGamma
            onClicked: {
                root.deckLinkSettingsController.allowApproximateGamma = !root.deckLinkSettingsController.allowApproximateGamma;
                checked = Qt.binding(() => root.hasController && root.deckLinkSettingsController.allowApproximateGamma);
            }
        }

        SwitchLabel {
            text: qsTr("Allow approximate gamma")
        }

        CVToggle {
            objectName: "outputThreadloomScalingToggle"
            Layout.rightMargin: -10
            checked: root.hasController && root.deckLinkSettingsController.enableThreadloomScaling
            onClicked: {
                root.deckLinkSettingsController.enableThreadloomScaling = !root.deckLinkSettingsController.enableThreadloomScaling;
                checked = Qt.binding(() => root.hasController && root.deckLinkSettingsController.enableThreadloomScaling);
            }
        }

        SwitchLabel {
            text: qsTr("Enable Threadloom GPU acceleration")
        }
    }

    Item {
        Layout.fillHeight: true
    }
}
