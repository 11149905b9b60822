import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import gui

// Logo, alerts and help menu above the sign-in screens; any controller with showAlerts,
// showLiveChatModal and showHelpCenterModal can drive it.
RowLayout {
    id: root

    property var controller

    Layout.fillWidth: true
    spacing: 36

    CVIcon {
        Layout.preferredWidth: 224
        Layout.preferredHeight: 48
        Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
        width: 224
        height: 48
        source: IconSources.filled.corvanta_logo
    }

    Item {
        Layout.fillWidth: true
    }

    AlertsButton {
        objectName: "alertsButton"
        onShowAlerts: {
            if (root.controller.showAlerts)
                root.controller.showAlerts();
        }
    }

    HelpMenuButton {
        objectName: "helpMenuButton"
        onShowLiveChatModal: root.controller.showLiveChatModal()
        onShowHelpCenterModal: root.controller.showHelpCenterModal()
    }
}
