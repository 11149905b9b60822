import QtQuick
import QtQuick.Layouts
import gui

// The read-only card under the user's name: e-mail address, user id and how the user signed in, each
// row only when it has a value. A card with neither e-mail address nor user id never opens.
CVDropdownPopup {
    id: root

    property var controller

    rightMargin: 5
    y: parent ? parent.height + 9 : 0
    width: 190
    enabled: !!root.controller && (root.controller.userEmail !== "" || root.controller.userId !== "")

    popupContent: CVDropdownBase {
        size: CVDropdownBase.Size.Medium
        theme: CVDropdownBase.Theme.Light

        dropdownItem: ColumnLayout {
            id: column

            spacing: 0

            CVInactiveText {
                objectName: "userEmailRow"
                visible: footerText !== ""
                headerText: "Email"
                footerText: root.controller ? root.controller.userEmail : ""
                maxLength: column.width - root.leftMargin - root.rightMargin - 10
            }

            CVInactiveText {
                objectName: "userIdRow"
                visible: footerText !== ""
                headerText: "User id"
                footerText: root.controller ? root.controller.userId : ""
                maxLength: column.width - root.leftMargin - root.rightMargin - 10
            }

            CVInactiveText {
                objectName: "userAuthTypeRow"
                visible: footerText !== ""
                headerText: "Authentication"
                footerText: root.controller ? root.controller.userAuthType : ""
                maxLength: column.width - root.leftMargin - root.rightMargin
            }
        }
    }
}
