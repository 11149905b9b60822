import QtQuick
import QtQuick.Layouts
import gui

// The provider's tile through which the user links the account: a click sends the user to the
// provider's sign-in page in the browser. The tile stays checked from one click to the next.
CVDropdownBase {
    id: appLogin

    implicitWidth: parent ? parent.width : 0
    height: 58
    size: CVDropdownBase.Size.Medium
    theme: CVDropdownBase.Theme.Light
    verticalPadding: 0
    horizontalPadding: 0

    dropdownItem: ColumnLayout {
        CVDropdownItem {
            id: appLoginItem

            objectName: "appLoginTile"
            type: CVDropdownItem.Type.MenuItem
            buttonIcon: controller.logoPath
            verticalPadding: 8
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.topMargin: 0
            Layout.bottomMargin: 0

            contentItem: GridLayout {
                id: dropdownContent

                columnSpacing: 9
                rowSpacing: 0

                Item {
                    Layout.row: 0
                    Layout.column: 0
                    Layout.rowSpan: 2
                    Layout.preferredWidth: 40
                    Layout.preferredHeight: 40
                    Layout.rightMargin: 6

                    Image {
                        anchors.fill: parent
                        source: appLoginItem.buttonIcon
                        fillMode: Image.PreserveAspectFit
                        mipmap: true
                    }
                }

                Text {
                    objectName: "appLoginTitle"
                    text: appLoginItem.checked || appLoginItem.hovered ? qsTr("Log in on ") + controller.appURL
                                                                       : controller.appName
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignLeft
                    font: Fonts.text_medium_1
                    color: Colors.text_1
                    Layout.row: 0
                    Layout.column: 1
                    Layout.fillWidth: true
                    Layout.bottomMargin: -2
                }

                Text {
                    objectName: "appLoginSubtitle"
                    text: appLoginItem.checked ? qsTr("YOU WILL BE REDIRECTED SHORTLY")
                        : appLoginItem.hovered ? qsTr("CLICK TO LINK YOUR ACCOUNT ON ") + controller.appURL
                                               : qsTr("SECURE CLOUD CONTENT MANAGEMENT")
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignLeft
                    font: Fonts.overline_medium
                    color: Colors.text_6
                    Layout.row: 1
                    Layout.column: 1
                    Layout.fillWidth: true
                }

                Text {
                    objectName: "appLoginRetryText"
                    visible: appLoginItem.checked
                    text: qsTr("DIDN'T WORK?")
                    horizontalAlignment: Text.AlignRight
                    font: Fonts.overline_semibold
                    color: Colors.text_6
                    Layout.row: 1
                    Layout.column: 3
                    Layout.fillWidth: true
                }
            }

            onClicked: {
                checked = !checked;
                controller.appLogin();
            }
        }
    }
}
