import QtQuick
import QtQuick.Layouts
import gui

// The form of a capture-card stream's choices: the card, the signal it carries and the bit rate.
ColumnLayout {
    id: root

    // A DeckLinkSettingsController; untyped because qmllint cannot see the type of its card list.
    property var deckLinkSettingsController: null
    // The form has no saved-settings files to import or export; the switch is kept for its hosts.
    property bool hideImportExport: false

    spacing: 8

    CVInactiveText {
        type: CVInactiveText.Type.ValueText
        headerText: qsTr("DECKLINK DEVICE")
        footerText: root.deckLinkSettingsController ? root.deckLinkSettingsController.deviceLabel : "--"
    }

    Repeater {
        model: root.deckLinkSettingsController ? root.deckLinkSettingsController.deviceList : []

        delegate: CVDropdownItem {
            required property var modelData

            Layout.preferredWidth: 260
            type: CVDropdownItem.Type.MenuItem
            style: CVDropdownItem.Style.None
            buttonText: modelData.name
            enabled: modelData.isEnabled
            checkable: true
            checked: root.deckLinkSettingsController
                     && root.deckLinkSettingsController.deviceIDSelected === modelData.value
            onClicked: root.deckLinkSettingsController.deviceIDSelected = modelData.value
        }
    }

    CVInactiveText {
        type: CVInactiveText.Type.ValueText
        headerText: qsTr("SIGNAL FORMAT")
        footerText: root.deckLinkSettingsController ? root.deckLinkSettingsController.displayModeLabel : "--"
    }

    CVInactiveText {
        type: CVInactiveText.Type.ValueText
        headerText: qsTr("BIT RATE")
        footerText: root.deckLinkSettingsController ? qsTr("%1 kbit/s").arg(root.deckLinkSettingsController.bitRate) : "--"
    }
}
