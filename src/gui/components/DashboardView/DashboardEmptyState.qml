import QtQuick
import QtQuick.Layouts
import gui

// What the dashboard says in place of the room grid when the account has no rooms (a guest, a member
// of an organisation with none yet): where rooms will show and how to join one now.
ColumnLayout {
    id: root

    property bool isGuest: false
    property bool canCreateRooms: false

    spacing: 12

    Text {
        objectName: "emptyDashboardTitle"
        Layout.fillWidth: true
        text: "No rooms yet"
        textFormat: Text.PlainText
        font: Fonts.heading_medium_5
        color: Colors.text_1
        horizontalAlignment: Text.AlignHCenter
    }

    Text {
        objectName: "emptyDashboardHint"
        Layout.fillWidth: true
        text: root.isGuest
              ? "As a guest you join rooms by their link: paste one into \"Join with room link\" above."
              : "Rooms you create or are invited to show here. To join a room now, paste its link into \"Join with "
                + "room link\" above" + (root.canCreateRooms ? ", or create one with the + button." : ".")
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Fonts.heading_regular_7
        color: Colors.text_6
        horizontalAlignment: Text.AlignHCenter
    }
}
