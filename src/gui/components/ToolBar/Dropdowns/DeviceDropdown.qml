import QtQuick
import QtQuick.Layouts
import gui

// One local device's dropdown: the settings entry, an optional toggle of one of its settings, and
// the on/off action. Settings are named by their property on the main-device state controller.
CVDropdownPopup {
    id: root

    property var controller: null
    property string settingsText
    property string toggleText: ""
    property string toggleProperty: ""
    property string noneProperty: ""
    property string enabledProperty
    property string textWhileOn
    property string textWhileOff
    property url iconWhileOn
    property url iconWhileOff
    property string namePrefix
    readonly property bool settingsOpened: controller ? controller.isDeviceSettingsOpened : false
    readonly property bool deviceOn: controller ? controller[enabledProperty] : false

    // The on/off action also sets the button's pressed look.
    signal toggled(bool off)

    x: Math.round((parent.width - width) / 2)
    y: -height
    // Fixed: a width that followed the entries' texts makes the pop-up's polish loop when a text
    // changes while it is open.
    width: 220

    popupContent: CVDropdownBase {
        theme: CVDropdownBase.Theme.Light
        size: CVDropdownBase.Size.Medium

        dropdownItem: ColumnLayout {
            spacing: 0

            CVDropdownItem {
                objectName: root.namePrefix + "SettingsItem"
                enabled: !root.settingsOpened
                buttonText: root.settingsText
                Layout.fillWidth: true
                onClicked: {
                    root.controller.showDeviceSettingsModal();
                    root.close();
                }
            }

            CVDropdownItem {
                objectName: root.namePrefix + "ToggleItem"
                visible: root.toggleText !== ""
                enabled: !root.settingsOpened && root.controller !== null && !root.controller[root.noneProperty]
                style: CVDropdownItem.Style.Toggle
                showActiveOnChecked: false
                checked: root.controller && root.toggleProperty !== "" ? root.controller[root.toggleProperty] : false
                buttonText: root.toggleText
                Layout.fillWidth: true
                onClicked: root.controller[root.toggleProperty] = !root.controller[root.toggleProperty]
            }

            CVDropdownItem {
                type: CVDropdownItem.Type.Divider
                Layout.fillWidth: true
            }

            CVDropdownItem {
                objectName: root.namePrefix + "OnOffItem"
                type: CVDropdownItem.Type.PrimaryAction
                style: CVDropdownItem.Style.Icon
                buttonIcon: root.deviceOn ? root.iconWhileOn : root.iconWhileOff
                buttonText: root.deviceOn ? root.textWhileOn : root.textWhileOff
                Layout.fillWidth: true
                onClicked: {
                    root.controller[root.enabledProperty] = !root.controller[root.enabledProperty];
                    root.toggled(!root.controller[root.enabledProperty]);
                    root.close();
                }
            }
        }
    }
}
