import QtQuick
import QtQuick.Controls
import gui

// Stands for a participant without a picture: initials on a dark circle, with a muted or
// active-speaker badge at the lower right. Callers pick a size class and never size it themselves.
Rectangle {
    id: avatar

    enum AvatarType { Overflow, ListView }

    property int avatarType: CVAvatar.AvatarType.Overflow
    property string avatarText: "--"
    property bool isActiveSpeaker: false
    // Wins over the active-speaker badge.
    property bool isMuted: false

    QtObject {
        id: internal
        readonly property bool listView: avatar.avatarType === CVAvatar.AvatarType.ListView
    }

    color: Colors.background_dark_80
    width: internal.listView ? 28 : 75
    height: width
    radius: 45

    Text {
        anchors.centerIn: parent
        text: avatar.avatarText
        textFormat: Text.PlainText
        font: internal.listView ? Fonts.text_regular_2 : Fonts.heading_regular_3
        color: Colors.text_1
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    StreamIcon {
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        anchors.rightMargin: -3
        size: 15
        visible: avatar.isActiveSpeaker || avatar.isMuted
        padding: avatar.isMuted ? 2 : 3
        backgroundColor: avatar.isMuted ? Colors.system_warning_4 : Colors.background_light_100
        iconSource: avatar.isMuted ? IconSources.filled.microphone_crossed : IconSources.filled.active_speaker
    }
}
