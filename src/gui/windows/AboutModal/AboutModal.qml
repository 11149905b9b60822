import QtQuick
import QtQuick.Layouts
import gui

// The about window's content: a side menu that switches between the release notes and the licences
// and opens the maker's pages, and a bottom bar with the version, the rights notice and OK.
Item {
    id: controller

    enum Tab { ReleaseNotes, Licenses }

    property var windowController
    property string version
    property string releaseNotesUrl
    // The maker's web site, without a trailing slash.
    property string webSiteUrl

    function openPage(path) {
        Qt.openUrlExternally(webSiteUrl + path);
    }


    component AboutTab: CVDropdownItem {
        property bool isSelected: false

        Layout.fillWidth: false
        Layout.preferredHeight: 28
        Layout.preferredWidth: 160
        font: Fonts.text_medium_2
        buttonColor: Colors.text_1
        buttonIcon: IconSources.outline.pop_out
        iconPosition: CVDropdownItem.IconPosition.Right
        background: Rectangle {
            radius: 3
            color: isSelected ? Colors.background_light_5 : Colors.transparent
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Colors.transparent

        ColumnLayout {
            anchors.fill: parent

            RowLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true

                ColumnLayout {
                    id: menuOptions

                    property int selectedTab: AboutModal.Tab.ReleaseNotes

                    Layout.preferredWidth: 165
                    Layout.leftMargin: 10
                    Layout.fillHeight: true

                    AboutTab {
                        objectName: "releaseNotesTab"
                        buttonText: qsTr("Release notes")
                        isSelected: menuOptions.selectedTab === AboutModal.Tab.ReleaseNotes
                        onClicked: menuOptions.selectedTab = AboutModal.Tab.ReleaseNotes
                    }
                    AboutTab {
                        objectName: "licensesTab"
                        buttonText: qsTr("Licenses")
                        isSelected: menuOptions.selectedTab === AboutModal.Tab.Licenses
                        onClicked: menuOptions.selectedTab = AboutModal.Tab.Licenses
                    }
                    AboutTab {
                        objectName: "privacyTab"
                        buttonText: qsTr("Privacy policy")
                        style: CVDropdownItem.Style.OpenWindow
                        onClicked: controller.openPage("/privacy")
                        onOpenWindow: controller.openPage("/privacy")
                    }
                    AboutTab {
                        objectName: "termsConditionsTab"
                        buttonText: qsTr("Terms & conditions")
                        style: CVDropdownItem.Style.OpenWindow
                        onClicked: controller.openPage("/terms-conditions")
                        onOpenWindow: controller.openPage("/terms-conditions")
                    }
                    AboutTab {
                        objectName: "termsServiceTab"
                        buttonText: qsTr("Terms of service")
                        style: CVDropdownItem.Style.OpenWindow
                        onClicked: controller.openPage("/terms-of-service")
                        onOpenWindow: controller.openPage("/terms-of-service")
                    }
                    Item {
                        Layout.fillHeight: true
                    }
                }

                StackLayout {
                    objectName: "aboutPages"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    currentIndex: menuOptions.selectedTab

                    ReleaseNotes {
                        objectName: "releaseNotes"
                        Layout.fillWidth: true
                        releaseNotesUrl: controller.releaseNotesUrl
                    }
                    Licenses {
                        id: licenses
                        Layout.fillWidth: true
                    }
                }
            }

            RowLayout {
                id: bottomBar

                spacing: 17
                Layout.preferredHeight: 40
                Layout.topMargin: 22
                Layout.bottomMargin: 7
                Layout.rightMargin: 3

                Text {
                    objectName: "versionText"
                    Layout.preferredHeight: 48
                    Layout.topMargin: 5
                    Layout.leftMargin: 10
                    font: Fonts.text_medium_3
                    color: Colors.text_6
                    wrapMode: Text.WordWrap
                    lineHeight: 1.25
                    lineHeightMode: Text.ProportionalHeight
                    textFormat: Text.PlainText
                    text: "Corvanta Atelier version " + controller.version + "\n© "
                          + new Date().getFullYear() + " Corvanta Inc. All rights reserved."
                }
                Item {
                    Layout.fillWidth: true
                }
                CVBackgroundButton {
                    id: admitButton
                    objectName: "okButton"
                    buttonText: qsTr("OK")
                    theme: CVBackgroundButton.Theme.Light
                    size: CVBackgroundButton.Size.Medium
                    onClicked: controller.windowController.close()
                }
            }
        }
    }
}
