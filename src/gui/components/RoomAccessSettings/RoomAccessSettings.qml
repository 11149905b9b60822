import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import gui

// The room access panel: the room's links, who is invited or holds a role, and the invite editor in
// which addresses are collected as chips and then saved for one role. Addresses come from the user and
// names from the service: all are shown as plain text.
RoomAccessSettingsController {
    id: root

    property int sideMargin: 15
    // The HTML standard's e-mail pattern, except that the domain needs at least two labels.
    readonly property var emailPattern: /^[a-zA-Z0-9.!#$%&'*+\/=?^_`{|}~-]+@[a-zA-Z0-9](?:[a-zA-Z0-9-]{0,61}[a-zA-Z0-9])?(?:\.[a-zA-Z0-9](?:[a-zA-Z0-9-]{0,61}[a-zA-Z0-9])?)+$/

    // Valid addresses become chips; invalid ones stay in the input and mark the error.
    function addInvites(text) {
        const pieces = text.split(/,|\s/).filter(piece => piece.length > 0);
        const valid = pieces.filter(piece => root.emailPattern.test(piece));
        const invalid = pieces.filter(piece => !root.emailPattern.test(piece));
        if (valid.length > 0)
            chips.pendingInvites = chips.pendingInvites.concat(valid);
        if (invalid.length > 0) {
            invitesInput.text = invalid.join(", ");
            inviteBox.showError = true;
        } else {
            invitesInput.text = "";
            inviteBox.showError = false;
        }
    }

    function removePendingInvite(address) {
        const remaining = chips.pendingInvites.slice();
        const index = remaining.indexOf(address);
        if (index >= 0)
            remaining.splice(index, 1);
        chips.pendingInvites = remaining;
    }

    function clearInvites() {
        invitesInput.text = "";
        chips.pendingInvites = [];
        inviteBox.showError = false;
    }

    // Text left in the input is tried once more; what still fails is dropped.
    function saveInvites() {
        if (invitesInput.text !== "") {
            root.addInvites(invitesInput.text);
            invitesInput.text = "";
        }
        if (chips.pendingInvites.length > 0) {
            root.addRoomInvites(chips.pendingInvites, contributorsRadio.checked ? 0 : 1);
            chips.pendingInvites = [];
        }
    }

    function copyToClipboard(text) {
        clipboardHelper.text = text;
        clipboardHelper.selectAll();
        clipboardHelper.copy();
    }

    objectName: "roomAccessController"
    implicitWidth: panel.implicitWidth
    implicitHeight: panel.implicitHeight
    Layout.leftMargin: sideMargin
    Layout.rightMargin: sideMargin

    TextEdit {
        id: clipboardHelper

        visible: false
    }

    Rectangle {
        id: panel

        implicitWidth: 438
        implicitHeight: content.implicitHeight
        color: Colors.transparent

        ColumnLayout {
            id: content

            width: 468 - 2 * root.sideMargin
            spacing: 10

            RowLayout {
                spacing: 9

                ColumnLayout {
                    Layout.preferredWidth: 213
                    Layout.alignment: Qt.AlignTop

                    Text {
                        text: qsTr("Room link")
                        textFormat: Text.PlainText
                        font: Fonts.overline_medium
                        color: Colors.text_6
                    }

                    Rectangle {
                        Layout.preferredWidth: 213
                        Layout.preferredHeight: 28
                        color: "transparent"
                        border.color: Colors.background_light_10
                        border.width: 1
                        radius: 3

                        RowLayout {
                            anchors.fill: parent
                            spacing: 0

                            CVTextElide {
                                objectName: "roomLinkText"
                                Layout.leftMargin: 9
                                Layout.fillWidth: true
                                maxNameLength: parent.width - 9 - copyRoomLink.width - 10
                                text: root.roomLink
                                font: Fonts.text_regular_2
                                color: Colors.text_1
                                tooltipWidth: 200
                            }

                            CVButton {
                                id: copyRoomLink

                                objectName: "copyRoomLinkButton"
                                Layout.leftMargin: 5
                                Layout.rightMargin: 5
                                iconSource: IconSources.outline.link
                                iconWidth: 14
                                iconHeight: 14
                                colorNormal: Colors.text_1
                                onClicked: {
                                    root.copyToClipboard(root.roomLink);
                                    root.showCopyToast();
                                }
                            }
                        }
                    }
                }

                ColumnLayout {
                    objectName: "singleUseLinkColumn"
                    Layout.preferredWidth: 213
                    Layout.alignment: Qt.AlignTop
                    visible: root.roomSpecialInviteAvailable

                    Text {
                        objectName: "singleUseLinkCaption"
                        text: root.roomSpecialInviteExpiration > 0
                              ? qsTr("Room link (single-use, expires in %1m)").arg(root.roomSpecialInviteExpiration)
                              : qsTr("Room link (single-use)")
                        textFormat: Text.PlainText
                        font: Fonts.overline_medium
                        color: Colors.text_6
                    }

                    Rectangle {
                        Layout.fillWidth: true
                        Layout.preferredHeight: 28
                        color: "transparent"
                        border.color: Colors.background_light_10
                        border.width: 1
                        radius: 3

                        RowLayout {
                            anchors.fill: parent
                            spacing: 0

                            CVTextElide {
                                objectName: "singleUseLinkText"
                                Layout.leftMargin: 9
                                Layout.fillWidth: true
                                maxNameLength: parent.width - 9 - copySingleUseLink.width - 10
                                text: root.roomSpecialInvite
                                font: Fonts.text_regular_2
                                color: root.roomSpecialInviteAvailable ? Colors.text_1 : Colors.text_6
                                tooltipWidth: 300
                                tooltipEnabled: false
                            }

                            // The link reaches the clipboard only once the service has activated it.
                            CVButton {
                                id: copySingleUseLink

                                objectName: "copySingleUseLinkButton"
                                Layout.leftMargin: 5
                                Layout.rightMargin: 5
                                visible: root.roomSpecialInviteAvailable
                                iconSource: IconSources.outline.link
                                iconWidth: 14
                                iconHeight: 14
                                colorNormal: Colors.text_1
                                onClicked: root.activateRoomInvite()
                            }
                        }
                    }
                }
            }

            ColumnLayout {
                Layout.fillWidth: true

                RowLayout {
                    Layout.fillWidth: true

                    Text {
                        text: qsTr("User")
                        textFormat: Text.PlainText
                        font: Fonts.overline_medium
                        color: Colors.text_6
                    }

                    Item { Layout.fillWidth: true }

                    Rectangle {
                        implicitWidth: 142
                        implicitHeight: roleHeading.implicitHeight
                        color: "transparent"

                        Text {
                            id: roleHeading

                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTr("Role")
                            textFormat: Text.PlainText
                            font: Fonts.overline_medium
                            color: Colors.text_6
                        }
                    }
                }

                Rectangle {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 184
                    color: "transparent"
                    border.color: Colors.background_light_10
                    border.width: 1
                    radius: 3

                    ListView {
                        id: inviteListView

                        objectName: "inviteListView"
                        anchors.fill: parent
                        anchors.topMargin: 6
                        anchors.bottomMargin: 10
                        anchors.leftMargin: 12
                        anchors.rightMargin: 12
                        spacing: 10
                        clip: true
                        model: root.inviteList

                        ScrollBar.vertical: CVScrollBar {
                            frame: inviteListView
                            isScrollBarNeeded: true
                        }

                        WheelHandler {
                            onWheel: (wheel) => inviteListView.ScrollBar.vertical.scrollElements(wheel)
                        }

                        delegate: RowLayout {
                            id: entry

                            required property var modelData
                            readonly property bool isEmailInvite: modelData.name === undefined

                            objectName: "inviteEntry"
                            width: 414
                            height: 22

                            Text {
                                objectName: "inviteEntryName"
                                Layout.preferredWidth: 281
                                text: entry.modelData.email !== undefined ? entry.modelData.email : entry.modelData.name
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font: Fonts.text_regular_2
                                color: Colors.text_1
                            }

                            Text {
                                objectName: "inviteEntryRole"
                                text: entry.modelData.role === 0 ? qsTr("Contributor")
                                    : entry.modelData.role === 1 ? qsTr("Viewer") : qsTr("Unknown role")
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font: Fonts.overline_medium
                                color: Colors.text_8
                            }

                            Item { Layout.fillWidth: true }

                            CVButton {
                                objectName: "removeInviteButton"
                                visible: entry.isEmailInvite
                                iconSource: IconSources.filled.close_window
                                iconWidth: 14
                                iconHeight: 14
                                colorNormal: Colors.text_1
                                onClicked: root.removeRoomInvite(entry.modelData.email, entry.modelData.role)
                            }
                        }
                    }
                }
            }

            ColumnLayout {
                Layout.fillWidth: true

                RowLayout {
                    Layout.fillWidth: true
                    Layout.topMargin: 9
                    Layout.bottomMargin: 3
                    spacing: 9

                    Text {
                        objectName: "inviteCaption"
                        text: qsTr("Invite")
                        textFormat: Text.PlainText
                        font: Fonts.overline_medium
                        color: inviteBox.showError ? Colors.system_warning_1 : Colors.text_6
                    }

                    CVRadioButton {
                        id: contributorsRadio

                        objectName: "contributorsRadio"
                        visible: root.roomIsViewOnly
                        checked: true
                        buttonText: qsTr("Contributors")
                        font: Fonts.overline_medium
                        padding: 0
                        topPadding: 0
                        bottomPadding: 0
                        onClicked: {
                            contributorsRadio.checked = true;
                            viewersRadio.checked = false;
                        }
                    }

                    CVRadioButton {
                        id: viewersRadio

                        objectName: "viewersRadio"
                        visible: root.roomIsViewOnly
                        checked: false
                        buttonText: qsTr("Viewers")
                        font: Fonts.overline_medium
                        padding: 0
                        topPadding: 0
                        bottomPadding: 0
                        onClicked: {
                            viewersRadio.checked = true;
                            contributorsRadio.checked = false;
                        }
                    }

                    Item { Layout.fillWidth: true }
                }

                Rectangle {
                    id: inviteBox

                    property bool showError: false

                    objectName: "inviteBox"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 94
                    color: "transparent"
                    radius: 3
                    border.color: showError ? Colors.system_warning_1 : Colors.background_light_10
                    border.width: showError ? 2 : 1

                    MouseArea {
                        anchors.fill: parent
                        onClicked: {
                            invitesInput.forceActiveFocus();
                            inviteScrollBar.position = 1 - inviteScrollBar.size;
                        }
                    }

                    Item {
                        id: inviteFrame

                        anchors.fill: parent
                        anchors.bottomMargin: 12
                        clip: true

                        Flow {
                            id: inviteFlow

                            width: parent.width
                            y: -(inviteScrollBar.position * height)
                            padding: 10
                            spacing: 10

                            Repeater {
                                id: chips

                                // Addresses collected but not saved, in the order added; duplicates allowed.
                                // Replaced (never changed in place) so that the chips and SAVE follow.
                                property var pendingInvites: []

                                model: pendingInvites

                                delegate: Rectangle {
                                    id: chip

                                    required property string modelData

                                    objectName: "inviteChip"
                                    implicitHeight: 22
                                    implicitWidth: chipRow.implicitWidth
                                    radius: 20
                                    color: Colors.background_light_5

                                    RowLayout {
                                        id: chipRow

                                        anchors.verticalCenter: parent.verticalCenter
                                        spacing: 0

                                        Text {
                                            objectName: "inviteChipText"
                                            Layout.leftMargin: 9
                                            Layout.maximumWidth: 140
                                            text: chip.modelData
                                            textFormat: Text.PlainText
                                            elide: Text.ElideRight
                                            font: Fonts.small_regular
                                            color: Colors.text_1
                                        }

                                        CVButton {
                                            objectName: "removeChipButton"
                                            Layout.margins: 6
                                            noPadding: true
                                            iconSource: IconSources.filled.close_window
                                            iconWidth: 10
                                            iconHeight: 10
                                            colorNormal: Colors.text_1
                                            onClicked: root.removePendingInvite(chip.modelData)
                                        }
                                    }
                                }
                            }

                            TextField {
                                id: invitesInput

                                objectName: "invitesInput"
                                width: 300
                                height: 20
                                background: null
                                padding: 0
                                topPadding: 0
                                bottomPadding: 0
                                leftPadding: 0
                                rightPadding: 0
                                verticalAlignment: TextInput.AlignVCenter
                                font: Fonts.small_regular
                                color: Colors.text_1
                                maximumLength: 250
                                cursorVisible: activeFocus
                                placeholderText: text === "" && chips.pendingInvites.length === 0
                                                 ? qsTr("Enter email addresses separated by commas.") : ""
                                placeholderTextColor: Colors.text_6
                                onDisplayTextChanged: {
                                    if (displayText === "")
                                        inviteBox.showError = false;
                                    else if (/,|\s/.test(displayText))
                                        root.addInvites(displayText);
                                }
                                onAccepted: {
                                    if (text !== "")
                                        root.addInvites(text);
                                }
                                Keys.onPressed: (event) => {
                                    if (event.key !== Qt.Key_Backspace || text !== "" || chips.pendingInvites.length === 0)
                                        return;
                                    const last = chips.pendingInvites[chips.pendingInvites.length - 1];
                                    chips.pendingInvites = chips.pendingInvites.slice(0, -1);
                                    text = last;
                                    event.accepted = true;
                                }
                            }
                        }
                    }

                    CVScrollBar {
                        id: inviteScrollBar

                        frame: inviteFrame
                        orientation: Qt.Vertical
                        size: inviteFlow.height > 0 ? inviteFrame.height / inviteFlow.height : 1
                        isScrollBarNeeded: true
                    }

                    WheelHandler {
                        onWheel: (wheel) => inviteScrollBar.scrollElements(wheel)
                    }
                }

                Text {
                    objectName: "inviteError"
                    Layout.leftMargin: 10
                    visible: inviteBox.showError
                    text: qsTr("Please enter a valid email address")
                    textFormat: Text.PlainText
                    font: Fonts.text_medium_2
                    color: Colors.system_warning_1
                }
            }

            RowLayout {
                Layout.fillWidth: true
                Layout.preferredHeight: 40
                Layout.topMargin: inviteBox.showError ? -6 : 15
                Layout.bottomMargin: 6
                spacing: 17

                Item { Layout.fillWidth: true }

                CVBackgroundButton {
                    objectName: "clearButton"
                    buttonText: qsTr("CLEAR")
                    theme: CVBackgroundButton.Theme.Dark
                    size: CVBackgroundButton.Size.Medium
                    onClicked: root.clearInvites()
                }

                CVBackgroundButton {
                    objectName: "saveButton"
                    buttonText: qsTr("SAVE")
                    theme: CVBackgroundButton.Theme.Light
                    size: CVBackgroundButton.Size.Medium
                    enabled: chips.pendingInvites.length > 0
                    onClicked: root.saveInvites()
                }
            }
        }
    }
}
