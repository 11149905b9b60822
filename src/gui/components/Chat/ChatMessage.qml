import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import gui

// One message of the chat panel: a date divider where the day changes, the author, the time, the
// recording badge and the options button, then the text with its links made clickable.
Item {
    id: chatMessageContainer

    property var chatModelItem: ({})
    property var previousChatModelItem: null
    property var agentJoinTime: -1
    readonly property bool showDivider: !previousChatModelItem
                                        || dayKey(previousChatModelItem.date) !== dayKey(chatModelItem.date)
    readonly property real badgeSeconds: Number(chatModelItem.recordingSessionTime)

    signal optionsClicked(var chatModelItem, var optionsItem)
    signal openRecording(var chatModelItem)
    signal sendAgain(var chatModelItem)

    // The day as the divider shows it: what comes before the first " AT ".
    function dayPart(date) {
        const text = String(date ?? "");
        const at = text.indexOf(" AT ");
        return at < 0 ? text : text.substring(0, at);
    }

    // The time of day: what lies between the first and the second " AT ".
    function timePart(date) {
        const parts = String(date ?? "").split(" AT ");
        return parts.length > 1 ? parts[1] : "";
    }

    function dayKey(date) {
        const text = String(date ?? "");
        const at = text.indexOf(" AT");
        return at < 0 ? text : text.substring(0, at);
    }

    // The badge: seconds into the recording less the agent's join time, as mm:ss or hh:mm:ss.
    function recordingText(sessionTime, joinTime) {
        const join = Number(joinTime) > 0 ? Number(joinTime) : 0;
        const seconds = Math.floor((Number(sessionTime) * 1000 - join) / 1000);
        if (isNaN(seconds) || seconds < 0)
            return "00:00";
        const pad = (value) => value < 10 ? "0" + value : String(value);
        const h = Math.floor(seconds / 3600);
        const m = Math.floor((seconds % 3600) / 60);
        const s = Math.floor(seconds % 60);
        return h > 0 ? [pad(h), pad(m), pad(s)].join(":") : [pad(m), pad(s)].join(":");
    }

    function escapeMarkup(text) {
        return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
                   .replace(/"/g, "&quot;").replace(/'/g, "&#39;");
    }

    // The links of a text, left to right: [{start, end, target}]. A link starts at the text's start or
    // after a character that is no letter, digit or underscore.
    function detectLink(text) {
        const pattern = /(^|[^A-Za-z0-9_])((https?:\/\/[^\s<>"']+)|(www\.[A-Za-z0-9-]+\.[A-Za-z]{2,}(?:\/[^\s<>"']*)?))/gi;
        const links = [];
        let match;
        while ((match = pattern.exec(text)) !== null) {
            const start = match.index + match[1].length;
            const link = match[2];
            links.push({ "start": start, "end": start + link.length, "target": match[3] ? link : "https://" + link });
        }
        return links;
    }

    function plainPart(text) {
        return escapeMarkup(text).replace(/\n/g, "<br/>");
    }

    // The message as rich text: everything escaped but the links, the line breaks and the edit mark.
    function markup(content, isEdited) {
        const text = String(content ?? "");
        let body = "";
        let at = 0;
        for (const link of detectLink(text)) {
            body += plainPart(text.substring(at, link.start));
            body += "<a href=\"" + escapeMarkup(link.target) + "\">" + escapeMarkup(text.substring(link.start, link.end))
                    + "</a>";
            at = link.end;
        }
        body += plainPart(text.substring(at));
        if (isEdited)
            body += " <span style=\"font-size:9px; color:#999\">(edited)</span>";
        return "<style>a { color: white; text-decoration: none; } a:hover { color: #ccc; text-decoration: underline; }"
               + "</style><div>" + body + "</div>";
    }

    function copyFromMenu() {
        if (contentText.selectedText.length > 0) {
            contentText.copy();
        } else {
            const cursor = contentText.cursorPosition;
            contentText.selectAll();
            contentText.copy();
            contentText.deselect();
            contentText.cursorPosition = cursor;
        }
        if (copyMenuLoader.item)
            copyMenuLoader.item.close();
    }

    height: messageContainer.height

    // Passive, so that the text's own hover handling above it does not hide the pointer from it.
    HoverHandler {
        id: chatMessageMouseArea

        objectName: "chatMessageMouseArea"
    }

    ColumnLayout {
        id: messageContainer

        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.topMargin: 3
        spacing: 0

        RowLayout {
            objectName: "dateDivider"
            visible: chatMessageContainer.showDivider
            Layout.fillWidth: true
            Layout.topMargin: 12
            Layout.bottomMargin: 9
            Layout.leftMargin: 2
            Layout.rightMargin: 2
            spacing: 9

            Rectangle {
                objectName: "dividerLeft"
                Layout.fillWidth: true
                height: 1
                color: Colors.text_6
                opacity: 0.34
            }

            Text {
                objectName: "dividerText"
                text: chatMessageContainer.dayPart(chatMessageContainer.chatModelItem.date)
                textFormat: Text.PlainText
                color: Colors.text_8
                font: Fonts.overline_medium
                horizontalAlignment: Text.AlignHCenter
                clip: true
            }

            Rectangle {
                objectName: "dividerRight"
                Layout.fillWidth: true
                height: 1
                color: Colors.text_6
                opacity: 0.34
            }
        }

        RowLayout {
            id: header

            objectName: "header"
            Layout.fillWidth: true
            Layout.topMargin: 6
            Layout.bottomMargin: 5
            Layout.leftMargin: 6
            Layout.rightMargin: 6
            spacing: 8

            Text {
                objectName: "authorName"
                Layout.maximumWidth: header.width - timeText.implicitWidth - arrowIcon.width - 3 * header.spacing
                text: chatMessageContainer.chatModelItem.profileDisplayName ?? ""
                textFormat: Text.PlainText
                color: "white"
                font: Fonts.text_medium_2
                clip: true
            }

            Text {
                id: timeText

                objectName: "timeText"
                text: chatMessageContainer.timePart(chatMessageContainer.chatModelItem.date)
                textFormat: Text.PlainText
                color: Colors.background_light_40
                font: Fonts.overline_medium
                clip: true
            }

            Rectangle {
                objectName: "recordingBadge"
                visible: !!chatMessageContainer.chatModelItem.isRecordingAvailable && chatMessageContainer.badgeSeconds > 0
                implicitWidth: recordingText.implicitWidth + 2
                implicitHeight: recordingText.implicitHeight + 2
                radius: 3
                color: Colors.system_warning_4

                Text {
                    id: recordingText

                    objectName: "recordingText"
                    anchors.centerIn: parent
                    text: chatMessageContainer.recordingText(chatMessageContainer.chatModelItem.recordingSessionTime,
                                                             chatMessageContainer.agentJoinTime)
                    color: Colors.text_1
                    font: Fonts.overline_medium
                    clip: true
                }

                MouseArea {
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: chatMessageContainer.openRecording(chatMessageContainer.chatModelItem)
                }
            }

            Item {
                Layout.fillWidth: true
            }

            CVArrowButton {
                id: arrowIcon

                objectName: "arrowIcon"
                iconSource: IconSources.filled.arrow
                iconWidth: 10
                iconHeight: 10
                noPadding: true
                colorNormal: Colors.background_light_40
                colorHovered: Colors.background_light_60
                enabled: !!chatMessageContainer.chatModelItem.isEditAvailable
                opacity: (chatMessageMouseArea.hovered || optionsMouseArea.containsMouse)
                         && !!chatMessageContainer.chatModelItem.isEditAvailable ? 1 : 0

                MouseArea {
                    id: optionsMouseArea

                    objectName: "optionsMouseArea"
                    anchors.fill: parent
                    hoverEnabled: true
                    enabled: arrowIcon.opacity === 1
                    cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
                    onClicked: chatMessageContainer.optionsClicked(chatMessageContainer.chatModelItem, optionsMouseArea)
                }
            }
        }

        TextEdit {
            id: contentText

            objectName: "contentText"
            Layout.fillWidth: true
            Layout.bottomMargin: 5
            Layout.leftMargin: 6
            Layout.rightMargin: 6
            readOnly: true
            textFormat: TextEdit.RichText
            wrapMode: TextEdit.Wrap
            color: Colors.text_9
            font: Fonts.text_regular_2
            selectByMouse: true
            selectByKeyboard: true
            selectionColor: Colors.background_light_20
            persistentSelection: false
            text: chatMessageContainer.markup(chatMessageContainer.chatModelItem.messageContent,
                                              !!chatMessageContainer.chatModelItem.isEdited)
            onLinkActivated: (link) => Qt.openUrlExternally(link)

            HoverHandler {
                cursorShape: contentText.hoveredLink ? Qt.PointingHandCursor : Qt.IBeamCursor
            }

            TapHandler {
                acceptedButtons: Qt.RightButton
                onTapped: (point) => {
                    copyMenuLoader.active = true;
                    copyMenuLoader.item.openAt(contentText.mapToItem(chatMessageContainer, point.position));
                }
            }

            Shortcut {
                sequences: [StandardKey.Copy]
                enabled: contentText.activeFocus
                onActivated: contentText.copy()
            }
        }

        // A message that could not be stored or sent yet: the chat sends it again by itself, and the
        // user may ask for it at once.
        RowLayout {
            objectName: "notSentRow"
            visible: !!chatMessageContainer.chatModelItem.isNotSent
            Layout.fillWidth: true
            Layout.leftMargin: 6
            Layout.rightMargin: 6
            Layout.bottomMargin: 5
            spacing: 8

            Text {
                objectName: "notSentText"
                text: "NOT SENT"
                textFormat: Text.PlainText
                color: Colors.system_warning_4
                font: Fonts.overline_medium
            }

            Text {
                objectName: "sendAgainButton"
                text: "SEND AGAIN"
                textFormat: Text.PlainText
                color: sendAgainArea.containsMouse ? Colors.text_1 : Colors.text_8
                font: Fonts.overline_medium

                Rectangle {
                    anchors.top: parent.bottom
                    width: parent.width
                    height: 1
                    color: Colors.text_1
                    visible: sendAgainArea.containsMouse
                }

                MouseArea {
                    id: sendAgainArea

                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: chatMessageContainer.sendAgain(chatMessageContainer.chatModelItem)
                }
            }

            Item {
                Layout.fillWidth: true
            }
        }
    }

    // Made on the first right click: a chat of thousands of messages needs no thousands of menus.
    Loader {
        id: copyMenuLoader

        active: false
        sourceComponent: copyMenuComponent
    }

    Component {
        id: copyMenuComponent

        CVDropdownPopup {
            id: copyMenu

            objectName: "copyMenu"
            parent: chatMessageContainer

            function openAt(point) {
                x = point.x;
                y = point.y;
                open();
            }

            popupContent: CVDropdownBase {
                size: CVDropdownBase.Size.Small
                theme: CVDropdownBase.Theme.Dark
                dropdownItem: Column {
                    CVDropdownItem {
                        objectName: "copyItem"
                        type: CVDropdownItem.Type.MenuItem
                        size: CVDropdownItem.Size.Small
                        style: CVDropdownItem.Style.None
                        buttonText: "Copy"
                        onClicked: chatMessageContainer.copyFromMenu()
                    }
                }
            }
        }
    }
}
