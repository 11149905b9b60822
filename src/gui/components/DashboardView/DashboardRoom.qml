import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import gui

// One room of the dashboard as a card: its picture, name, owner, the people in it and whether a
// session is running. A click joins the room; the options button asks the grid for the room's menu.
// Reads `dashboardViewController`, `dashboardRooms` and `dashboardState` of the documents around it.
Rectangle {
    id: roomComponent

    property var roomInfo
    readonly property bool isHovered: mouseArea.containsMouse || optionsMouseArea.containsMouse
    property real glowSpread: isHovered ? 0.2 : 0.0
    property real glowOpacity: isHovered ? 1.0 : 0.0
    property real scaleValue: isHovered ? 1.09 : 1.0
    readonly property bool hasPeople: !!roomInfo && Number(roomInfo.participantCount) > 0

    signal optionsClicked(var roomInfo, Item optionsItem)

    // One of the three card pictures, chosen from the id's last four characters (never its first).
    function getBackgroundImageFromId(roomId) {
        let sum = 0;
        for (let i = 1; i <= 4 && i < roomId.length; ++i) {
            const code = roomId.charCodeAt(roomId.length - i);
            sum += code - 48;
        }
        const remainder = sum % 3;
        if (remainder === 0)
            return IconSources.images.dashboardRoomGold;
        if (remainder === 1)
            return IconSources.images.dashboardRoomGreen;
        return IconSources.images.dashboardRoomPurple;
    }

    implicitWidth: (dashboardViewController.width - 98 - (dashboardRooms.columns - 1) * 32) / dashboardRooms.columns
    implicitHeight: implicitWidth / 1.777
    color: Colors.transparent
    border.color: Colors.background_light_20
    radius: 10
    transform: Scale {
        origin.x: roomComponent.width / 2
        origin.y: roomComponent.height / 2
        xScale: roomComponent.scaleValue
        yScale: roomComponent.scaleValue
    }

    Behavior on glowSpread {
        NumberAnimation { duration: 300; easing.type: Easing.InOutQuad }
    }
    Behavior on glowOpacity {
        NumberAnimation { duration: 300; easing.type: Easing.InOutQuad }
    }
    Behavior on scaleValue {
        NumberAnimation { duration: 300; easing.type: Easing.InOutQuad }
    }

    Image {
        id: roomImage

        objectName: "roomImage"
        anchors.fill: parent
        anchors.margins: 2
        visible: false
        fillMode: Image.Stretch
        source: roomComponent.roomInfo ? roomComponent.getBackgroundImageFromId(roomComponent.roomInfo.id) : ""
    }

    // The picture with the card's rounded corners, and the glow around it while hovered (a compiled
    // shader, since this Qt has no MultiEffect).
    ShaderEffect {
        id: cardEffect

        readonly property Image source: roomImage
        readonly property real glowMargin: 24
        readonly property size effectSize: Qt.size(width, height)
        readonly property real cornerRadius: 10
        readonly property real glowSpread: roomComponent.glowSpread
        readonly property real glowOpacity: roomComponent.glowOpacity

        x: roomImage.x - glowMargin
        y: roomImage.y - glowMargin
        width: roomImage.width + 2 * glowMargin
        height: roomImage.height + 2 * glowMargin
        visible: roomImage.status === Image.Ready
        fragmentShader: "shaders/roomcard.frag.qsb"
    }

    RowLayout {
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 20
        spacing: -10

        ColumnLayout {
            CVTextElide {
                objectName: "roomName"
                text: roomComponent.roomInfo ? roomComponent.roomInfo.displayName : ""
                font.family: "Helvetica"
                font.pointSize: 18
                color: Colors.text_1
                elide: Text.ElideRight
                maxNameLength: roomComponent.implicitWidth - dotsIcon.width
            }

            CVTextElide {
                objectName: "roomOwner"
                text: roomComponent.roomInfo ? "Room owner: " + roomComponent.roomInfo.creatorDisplayName : ""
                font.family: "Helvetica"
                font.pointSize: 12
                color: "#a8a8a8"
                elide: Text.ElideRight
                maxNameLength: roomComponent.implicitWidth - dotsIcon.width
            }
        }

        Item {
            Layout.fillWidth: true
        }

        ItemDelegate {
            objectName: "participantIcon"
            visible: roomComponent.hasPeople
            display: AbstractButton.IconOnly
            icon.source: IconSources.filled.users
            icon.color: Colors.text_1
            icon.width: 18
            icon.height: 18
            // The row's spacing of -10 draws the count into the delegate's right padding; the padding
            // is fixed here rather than left to the style, so the count never covers the icon.
            leftPadding: 12
            rightPadding: 14
            background: null
        }

        Text {
            objectName: "participantCount"
            visible: roomComponent.hasPeople
            text: roomComponent.roomInfo ? roomComponent.roomInfo.participantCount : 0
            textFormat: Text.PlainText
            color: Colors.text_1
            font.family: "Helvetica"
            font.pointSize: 10
        }
    }

    MouseArea {
        id: mouseArea

        objectName: "roomMouseArea"
        anchors.fill: parent
        hoverEnabled: true
        propagateComposedEvents: true
        // A press on a card never becomes a drag of the grid.
        preventStealing: true
        cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: {
            if (!dashboardState || !roomComponent.roomInfo) {
                console.error("No dashboard state or room info");
                return;
            }
            dashboardViewController.joinRoomWithHash(roomComponent.roomInfo.hash);
        }
    }

    RowLayout {
        id: topRow

        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 10
        spacing: 8

        CVIcon {
            objectName: "sanctumLogo"
            Layout.preferredWidth: 60
            Layout.preferredHeight: 30
            Layout.alignment: Qt.AlignVCenter
            source: IconSources.filled.corvanta_sanctum
            visible: !!roomComponent.roomInfo && roomComponent.roomInfo.isSanctum
        }

        RowLayout {
            id: sessionStatusRow

            objectName: "sessionStatusRow"
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            Layout.leftMargin: 20
            Layout.topMargin: 20
            spacing: 12
            visible: roomComponent.hasPeople && !!dashboardState

            Rectangle {
                Layout.alignment: Qt.AlignVCenter
                width: 10
                height: 10
                radius: 10
                color: "red"
            }

            Text {
                Layout.fillWidth: true
                color: Colors.text_1
                font.family: "Helvetica"
                font.pointSize: 10
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
                text: "Session in progress. Recording \nmay be in progress."
            }
        }

        Item {
            Layout.fillWidth: true
            visible: !sessionStatusRow.visible
        }

        CVButton {
            id: dotsIcon

            objectName: "roomOptionsButton"
            Layout.alignment: Qt.AlignTop | Qt.AlignRight
            Layout.topMargin: 20
            iconSource: IconSources.filled.dots
            colorNormal: Colors.text_10
            colorHovered: Colors.text_1

            MouseArea {
                id: optionsMouseArea

                objectName: "roomOptionsMouseArea"
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
                onClicked: roomComponent.optionsClicked(roomComponent.roomInfo, optionsMouseArea)
            }
        }
    }
}
