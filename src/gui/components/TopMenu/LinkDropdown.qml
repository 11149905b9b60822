import QtQuick
import QtQuick.Layouts
import gui

// Under the link button: copy the room's link, and for private rooms make a single-use link. A click
// shows a check mark on its entry for a few seconds whatever the outcome; the controller's toast tells
// the outcome.
CVDropdownPopup {
    id: root

    property var controller
    readonly property bool isPublic: root.controller?.roomAccess?.isRoomPublic === true

    // Fades the entry out, shows the check mark, holds it, and fades the entry's own icon back in.
    component LinkAnimation: SequentialAnimation {
        id: animation

        property CVDropdownItem clickedItem
        property string oldIcon

        NumberAnimation { target: animation.clickedItem; property: "opacity"; to: 0; duration: 500 }
        PropertyAction { target: animation; property: "oldIcon"; value: animation.clickedItem.buttonIcon }
        PropertyAction {
            target: animation.clickedItem; property: "buttonIcon"; value: IconSources.filled.check_in_a_circle
        }
        NumberAnimation { target: animation.clickedItem; property: "opacity"; to: 1; duration: 500 }
        PauseAnimation { duration: 3000 }
        NumberAnimation { target: animation.clickedItem; property: "opacity"; to: 0; duration: 500 }
        PropertyAction { target: animation.clickedItem; property: "buttonIcon"; value: animation.oldIcon }
        NumberAnimation { target: animation.clickedItem; property: "opacity"; to: 1; duration: 500 }
    }

    x: parent ? -root.width / 2 + 16 : 0
    y: parent ? parent.height : 0

    popupContent: CVDropdownBase {
        size: CVDropdownBase.Size.Small
        theme: CVDropdownBase.Theme.Light

        dropdownItem: ColumnLayout {
            spacing: -5

            CVDropdownItem {
                id: copyLinkItem

                objectName: "copyLinkItem"
                Layout.alignment: Qt.AlignHCenter
                style: CVDropdownItem.Style.TextIcon
                size: CVDropdownItem.Size.Small
                buttonIcon: root.isPublic ? IconSources.filled.share : IconSources.filled.lock
                buttonText: root.isPublic ? "Copy Public room URL" : "Copy room URL"
                onClicked: {
                    copyLinkAnimation.start();
                    root.controller.copyRoomLink();
                }

                LinkAnimation {
                    id: copyLinkAnimation

                    objectName: "copyLinkAnimation"
                    clickedItem: copyLinkItem
                }
            }

            CVDropdownItem {
                id: specialInviteItem

                objectName: "specialInviteItem"
                Layout.alignment: Qt.AlignHCenter
                visible: root.controller?.isSpecialInviteAvailable === true
                style: CVDropdownItem.Style.TextIcon
                size: CVDropdownItem.Size.Small
                buttonIcon: IconSources.filled.timer
                buttonText: "Generate single-use link"
                onClicked: {
                    specialInviteAnimation.start();
                    root.controller.copySpecialInviteLink();
                }

                LinkAnimation {
                    id: specialInviteAnimation

                    objectName: "specialInviteAnimation"
                    clickedItem: specialInviteItem
                }
            }
        }
    }
}
