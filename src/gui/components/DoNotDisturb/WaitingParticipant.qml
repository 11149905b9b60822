import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import gui

// One person waiting to enter: initials, name, e-mail and how they signed in, with admit and deny.
// As the overflow row it names the fourth person, how many more wait, and offers the whole list.
RowLayout {
    id: row

    enum AuthMethodType { Unauthenticated = 0, SSO = 1, Guest = 2, Okta = 3 }

    property var participantData: undefined
    property var handler
    property bool isNotification: true
    property bool isOverflowItem: false
    property bool hide: false

    readonly property int authenticationMethod: participantData ? participantData.authenticationMethod
                                                                : WaitingParticipant.AuthMethodType.Unauthenticated
    readonly property string email: participantData ? participantData.email : ""
    readonly property string name: participantData ? participantData.name : "Undefined"
    readonly property string nameInitials: participantData ? participantData.nameInitials : "-"
    readonly property int maxNameLength: 150
    readonly property int hiddenParticipantsCount: handler ? handler.participantCount - 4 : 0

    function authTypeToString(authMethod) {
        if (authMethod == WaitingParticipant.AuthMethodType.SSO)
            return "SSO";
        if (authMethod == WaitingParticipant.AuthMethodType.Guest)
            return "Guest";
        if (authMethod == WaitingParticipant.AuthMethodType.Okta)
            return "Authenticated by Okta";
        return "Unauthenticated user";
    }

    function overflowText() {
        const others = hiddenParticipantsCount;
        return "&" + (others !== 0 ? " " + others : "") + (others === 1 ? " other" : " others");
    }

    spacing: 18

    CVAvatar {
        avatarType: CVAvatar.AvatarType.ListView
        avatarText: row.nameInitials
        visible: !row.isNotification
    }

    ColumnLayout {
        Text {
            Layout.maximumWidth: row.maxNameLength
            text: "ACCESS REQUEST"
            textFormat: Text.PlainText
            font: Fonts.overline_semibold
            color: Colors.text_8
            elide: Text.ElideRight
            visible: row.isNotification
        }
        Text {
            objectName: "waitingName"
            Layout.maximumWidth: row.maxNameLength
            text: row.name
            textFormat: Text.PlainText
            font: Fonts.text_regular_1
            color: Colors.text_1
            elide: Text.ElideRight
        }
        Text {
            objectName: "waitingEmail"
            Layout.maximumWidth: row.maxNameLength
            text: row.email
            textFormat: Text.PlainText
            font: Fonts.text_medium_3
            color: Colors.text_8
            elide: Text.ElideRight
            visible: row.email !== "" && !row.isOverflowItem
        }
        Text {
            objectName: "waitingSignIn"
            Layout.maximumWidth: row.maxNameLength
            text: row.isOverflowItem ? row.overflowText() : row.authTypeToString(row.authenticationMethod)
            textFormat: Text.PlainText
            font: Fonts.text_medium_3
            color: text === "Unauthenticated user" ? Colors.system_warning_4 : Colors.text_8
            elide: Text.ElideRight
        }
    }

    Item {
        Layout.fillWidth: true
    }

    RowLayout {
        spacing: 9
        visible: !row.isOverflowItem

        CVButton {
            objectName: "admitButton"
            implicitWidth: 28
            implicitHeight: 28
            noPadding: true
            display: AbstractButton.IconOnly
            iconSource: IconSources.filled.accept
            iconSize: 20
            iconColor: Colors.text_1
            buttonBackground: Rectangle {
                radius: 14
                color: Colors.system_success_4
            }
            onClicked: row.handler.admit(row.participantData.id)
        }
        CVButton {
            objectName: "denyButton"
            implicitWidth: 28
            implicitHeight: 28
            noPadding: true
            display: AbstractButton.IconOnly
            iconSource: IconSources.filled.deny
            iconSize: 20
            iconColor: Colors.text_1
            buttonBackground: Rectangle {
                radius: 14
                color: Colors.system_warning_4
            }
            onClicked: row.handler.deny(row.participantData.id)
        }
    }

    CVBackgroundButton {
        objectName: "viewAllButton"
        Layout.alignment: Qt.AlignHCenter
        buttonText: "VIEW ALL"
        size: CVBackgroundButton.Size.Medium
        theme: CVBackgroundButton.Theme.Light
        visible: row.isOverflowItem
        onClicked: row.handler.openParticipantList()
    }
}
