import QtQuick
import QtQuick.Layouts
import gui

// The strip across the top of the dashboard: the logo, the signed-in user's name, id and e-mail, the
// sign-in pills, the alerts and help buttons and the account menu behind the user's initials. It shows
// what the dashboard state holds and hands every action to the view controller.
Item {
    id: dashboardTopBarController

    // The dashboard view's root controller, set by the view.
    property var dashboardViewController
    property var dashboardState

    // The first letters of the first two blank-separated pieces, in upper case. An empty piece (two
    // blanks in a row, a leading blank) gives no letter but still counts as one of the two.
    function getInitials(displayName) {
        return displayName.split(" ").slice(0, 2).map(piece => {
            return piece.length > 0 ? String.fromCodePoint(piece.codePointAt(0)) : "";
        }).join("").toUpperCase();
    }

    component InfoPill: Rectangle {
        property string text: ""

        // Eight pixels of room on either side of the label.
        implicitWidth: metrics.width + 16
        implicitHeight: 26
        radius: 13
        color: Colors.background_dark_100

        Text {
            id: pillLabel

            anchors.centerIn: parent
            text: parent.text
            textFormat: Text.PlainText
            font: Fonts.text_regular_2
            color: Colors.text_1
        }

        TextMetrics {
            id: metrics

            font: pillLabel.font
            text: pillLabel.text
        }
    }

    objectName: "dashboardTopBarController"
    width: parent ? parent.width : 0
    height: 68

    Rectangle {
        anchors.fill: parent
        color: Colors.background_theme_light
    }

    RowLayout {
        anchors.fill: parent
        spacing: 36

        CVIcon {
            objectName: "dashboardLogo"
            Layout.preferredWidth: 149
            Layout.preferredHeight: 32
            Layout.leftMargin: 19
            Layout.alignment: Qt.AlignVCenter | Qt.AlignLeft
            width: 149
            height: 32
            source: IconSources.filled.corvanta_logo

            MouseArea {
                objectName: "dashboardLogoMouseArea"
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: dashboardTopBarController.dashboardViewController.goToDashboard()
            }
        }

        Item {
            Layout.fillWidth: true
        }

        ColumnLayout {
            Layout.alignment: Qt.AlignVCenter | Qt.AlignRight
            spacing: 3

            Text {
                objectName: "userNameAndIdText"
                Layout.alignment: Qt.AlignVCenter | Qt.AlignRight
                text: dashboardTopBarController.dashboardState
                      ? dashboardTopBarController.dashboardState.userDisplayName + " | ID "
                        + dashboardTopBarController.dashboardState.userId
                      : ""
                textFormat: Text.PlainText
                font: Fonts.text_regular_2
                color: Colors.text_1
            }

            Text {
                objectName: "userEmailText"
                Layout.alignment: Qt.AlignVCenter | Qt.AlignRight
                text: dashboardTopBarController.dashboardState?.userEmail ?? ""
                textFormat: Text.PlainText
                font: Fonts.text_regular_2
                color: Colors.text_1
            }
        }

        RowLayout {
            objectName: "signInPills"
            spacing: 6
            visible: (dashboardTopBarController.dashboardState?.isUserGuest
                      || dashboardTopBarController.dashboardState?.didUserLogInWithSSO
                      || dashboardTopBarController.dashboardState?.isUserAuthVerified) ?? false

            InfoPill {
                objectName: "guestPill"
                text: "Guest"
                visible: dashboardTopBarController.dashboardState?.isUserGuest ?? false
            }

            InfoPill {
                objectName: "ssoPill"
                text: "SSO"
                visible: dashboardTopBarController.dashboardState?.didUserLogInWithSSO ?? false
            }

            InfoPill {
                objectName: "mfaPill"
                text: "MFA"
                visible: dashboardTopBarController.dashboardState?.isUserAuthVerified ?? false
            }
        }

        AlertsButton {
            objectName: "alertsButton"
            onShowAlerts: dashboardTopBarController.dashboardViewController.showAlerts()
        }

        HelpMenuButton {
            objectName: "helpMenuButton"
            onEntered: dashboardMenuDropdown.close()
            onShowLiveChatModal: dashboardTopBarController.dashboardViewController.showLiveChatModal()
            onShowHelpCenterModal: dashboardTopBarController.dashboardViewController.showHelpCenterModal()
        }

        Rectangle {
            id: accountMenuButton

            objectName: "accountMenuButton"
            Layout.preferredWidth: 48
            Layout.preferredHeight: 48
            Layout.rightMargin: 32
            color: Colors.background_light_40

            Text {
                objectName: "initialsText"
                anchors.centerIn: parent
                text: dashboardTopBarController.getInitials(
                          dashboardTopBarController.dashboardState?.userDisplayName ?? "")
                textFormat: Text.PlainText
                font: Fonts.text_medium_1
                color: Colors.text_1
            }

            MouseArea {
                objectName: "accountMenuMouseArea"
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: dashboardMenuDropdown.open()
            }

            CVDropdownPopup {
                id: dashboardMenuDropdown

                // Makes the item's call, then closes the menu.
                function choose(action) {
                    action();
                    close();
                }

                objectName: "dashboardMenuDropdown"
                persistPopup: true
                closeOnPressOutside: true
                x: accountMenuButton.width - width
                y: accountMenuButton.height + 9

                popupContent: CVDropdownBase {
                    id: menuContainer

                    size: CVDropdownBase.Size.Medium
                    theme: CVDropdownBase.Theme.Light

                    dropdownItem: ColumnLayout {
                        spacing: 0

                        CVDropdownItem {
                            objectName: "aboutItem"
                            type: CVDropdownItem.Type.MenuItem
                            style: CVDropdownItem.Style.Icon
                            isActiveItem: true
                            buttonText: "About"
                            buttonIcon: IconSources.outline.info_question_mark
                            onClicked: dashboardMenuDropdown.choose(
                                           () => dashboardTopBarController.dashboardViewController.openAbout())
                        }

                        CVDropdownItem {
                            objectName: "accountItem"
                            type: CVDropdownItem.Type.MenuItem
                            style: CVDropdownItem.Style.Icon
                            isActiveItem: true
                            visible: !(dashboardTopBarController.dashboardState?.isUserGuest ?? false)
                            buttonText: "Account"
                            buttonIcon: IconSources.filled.user
                            onClicked: dashboardMenuDropdown.choose(
                                           () => dashboardTopBarController.dashboardViewController.goToAccount())
                        }

                        CVDropdownItem {
                            objectName: "subscriptionsItem"
                            type: CVDropdownItem.Type.MenuItem
                            style: CVDropdownItem.Style.Icon
                            isActiveItem: true
                            visible: Qt.platform.os === "osx"
                            buttonText: "Subscriptions"
                            buttonIcon: IconSources.filled.user
                            onClicked: dashboardMenuDropdown.choose(
                                           () => dashboardTopBarController.dashboardViewController.openSubscriptions())
                        }

                        CVDropdownItem {
                            objectName: "adminPortalItem"
                            type: CVDropdownItem.Type.MenuItem
                            style: CVDropdownItem.Style.Icon
                            isActiveItem: true
                            visible: dashboardTopBarController.dashboardState?.canViewAdminPortal ?? false
                            buttonText: "Admin portal"
                            buttonIcon: IconSources.filled.doors
                            onClicked: dashboardMenuDropdown.choose(() => Qt.openUrlExternally(
                                           dashboardTopBarController.dashboardViewController.hostUrl + "admin/"))
                        }

                        CVDropdownItem {
                            objectName: "streamToPodiumItem"
                            type: CVDropdownItem.Type.MenuItem
                            style: CVDropdownItem.Style.Icon
                            isActiveItem: true
                            visible: dashboardTopBarController.dashboardViewController?.podiumEnabled ?? false
                            buttonText: "Stream to Podium"
                            buttonIcon: IconSources.filled.doors
                            onClicked: dashboardMenuDropdown.choose(
                                           () => dashboardTopBarController.dashboardViewController.streamToPodium())
                        }

                        CVDropdownItem {
                            objectName: "settingsItem"
                            type: CVDropdownItem.Type.MenuItem
                            style: CVDropdownItem.Style.Icon
                            isActiveItem: true
                            visible: dashboardTopBarController.dashboardViewController?.settingsEnabled ?? false
                            buttonText: "Settings"
                            buttonIcon: IconSources.outline.settings
                            onClicked: dashboardMenuDropdown.choose(
                                           () => dashboardTopBarController.dashboardViewController.openSettings())
                        }

                        CVDropdownItem {
                            objectName: "signOutItem"
                            type: CVDropdownItem.Type.MenuItem
                            style: CVDropdownItem.Style.Icon
                            isActiveItem: true
                            buttonText: "Sign out"
                            buttonIcon: IconSources.outline.exit
                            onClicked: dashboardMenuDropdown.choose(
                                           () => dashboardTopBarController.dashboardViewController.logOut())
                        }
                    }
                }
            }
        }
    }
}
