import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import gui

// One room of the dashboard as a card: its picture, name, owner, the people in it and whether a
// session is running. A click joins the room; the options button asks the grid for the room's menu.
// The grid places the card in a row of its list and hands it another room when the row is reused.
// Reads `dashboardViewController`, `dashboardRooms` and `dashboardState` of the documents around it.
Item {
    id: roomComponent

    property var roomInfo
    // What the grid shows beneath its cards; opaque.
    required property color backdrop
    readonly property bool isHovered: mouseArea.containsMouse || optionsMouseArea.containsMouse
    // 0 at rest, 1 while hovered, animated between: the glow and the size follow it.
    property real hover: hoverTarget()
    readonly property real glowSpread: 0.2 * hover
    // The glow is the picture's outline blurred over this many pixels, white, straight beneath the card.
    readonly property real glowRadius: 20
    readonly property real glowOpacity: hover
    readonly property real scaleValue: 1 + 0.09 * hover
    readonly property bool hasPeople: !!roomInfo && Number(roomInfo.participantCount) > 0
    readonly property bool resting: !isHovered && hover === 0
    readonly property real pixelRatio: Screen.devicePixelRatio > 0 ? Screen.devicePixelRatio : 1
    // Where the card's top-left corner lies within a device pixel of the scene, read again as the grid
    // scrolls: a pixel-aligned grid keeps it while it moves, so the copy of a resting face is redrawn
    // only when the card is placed anew. It is kept in 1/4096ths of a pixel, a step no drawing shows,
    // so that the rounding of the positions summed to reach the scene never changes it.
    readonly property point pixelPhase: {
        void [x, y, width, height, parent ? parent.x : 0, parent ? parent.y : 0, dashboardRooms.contentX,
              dashboardRooms.contentY, dashboardRooms.x, dashboardRooms.y];
        const corner = mapToItem(null, 0, 0);
        const phase = scene => {
            const steps = Math.round((scene - Math.floor(scene)) * 4096);
            return steps === 4096 ? 0 : steps / 4096;
        };
        return Qt.point(phase(corner.x * pixelRatio), phase(corner.y * pixelRatio));
    }
    // Off while a reused card is put at rest at once.
    property bool animated: true
    // Off once the card is being taken down: its copy goes first, while the card's properties can
    // still be read (a card of a row kept for reuse loses them before its items are destroyed).
    property bool copyKept: true
    // The device pixels of the card's copy, from the one that holds its top-left corner: enough for the card
    // wherever it lies within that pixel, so that the copy keeps its size as the card is placed anew (a row
    // reused for another one lies at another fraction of a pixel) and is redrawn into the same texture
    // rather than into a new one. What lies beyond the card is the backdrop, as the scene beside it.
    readonly property var copyTexels: Qt.size(Math.max(1, Math.ceil(width * pixelRatio) + 1),
                                               Math.max(1, Math.ceil(height * pixelRatio) + 1))

    signal optionsClicked(var roomInfo, Item optionsItem)

    Component.onDestruction: copyKept = false

    function hoverTarget() {
        return isHovered ? 1 : 0;
    }

    // Ends the hover animation where it is heading, for a card that shows another room from now on.
    function settle() {
        animated = false;
        hover = Qt.binding(hoverTarget);
        animated = true;
    }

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
    transform: Scale {
        origin.x: roomComponent.width / 2
        origin.y: roomComponent.height / 2
        xScale: roomComponent.scaleValue
        yScale: roomComponent.scaleValue
    }

    Behavior on hover {
        enabled: roomComponent.animated

        NumberAnimation { duration: 300; easing.type: Easing.InOutQuad }
    }

    // Everything the card shows. While the card rests (no pointer over it, no glow, its normal size),
    // the face is drawn once over the grid's backdrop into a copy that the scene draws in its place as
    // one opaque piece, redrawn only when something on it changes; a hovered or animating card draws its
    // face as it goes. The copy is made on the device pixels the card covers, so it matches the face
    // drawn in place pixel for pixel.
    Item {
        id: cardFace

        objectName: "roomCardFace"
        anchors.fill: parent
        layer.enabled: roomComponent.resting && roomComponent.copyKept
        layer.smooth: false
        layer.sourceRect: Qt.rect(-roomComponent.pixelPhase.x / roomComponent.pixelRatio,
                                  -roomComponent.pixelPhase.y / roomComponent.pixelRatio,
                                  roomComponent.copyTexels.width / roomComponent.pixelRatio,
                                  roomComponent.copyTexels.height / roomComponent.pixelRatio)
        layer.textureSize: roomComponent.copyTexels
        layer.effect: DashboardRoomCopy {
            texels: roomComponent.copyTexels
            phase: roomComponent.pixelPhase
            pixelRatio: roomComponent.pixelRatio
        }

        // The backdrop under every pixel of the copy, so that the copy holds the card as the grid shows
        // it: the rounded corners and smoothed edges already blended, nothing left to blend each frame.
        // Drawn only into the copy: a card drawing its face in place lies over the backdrop itself.
        Rectangle {
            objectName: "roomCardBackdrop"
            x: -roomComponent.pixelPhase.x / roomComponent.pixelRatio
            y: -roomComponent.pixelPhase.y / roomComponent.pixelRatio
            width: roomComponent.copyTexels.width / roomComponent.pixelRatio
            height: roomComponent.copyTexels.height / roomComponent.pixelRatio
            visible: roomComponent.resting
            color: roomComponent.backdrop
        }

        // The picture with the card's rounded corners, and the glow around it while hovered (a compiled
        // shader, since this Qt has no MultiEffect). Its rectangle is the picture's with a margin for the
        // glow, or of one pixel for the smoothed edge while no glow shows. The inside of the card is drawn
        // by `cardFill` above, so while no glow shows the effect is drawn only where the fill leaves off:
        // a band along the top and the bottom edge with the rounded corners, and a strip along each side.
        Repeater {
            id: cardEffect

            // The glow's blur reaches its radius beyond the picture.
            readonly property real glowMargin: roomComponent.glowOpacity > 0 ? roomComponent.glowRadius : 1
            readonly property real cornerRadius: 10
            readonly property size effectSize: Qt.size(roomImage.width + 2 * glowMargin, roomImage.height + 2 * glowMargin)
            // The pieces overlap the fill by a pixel, where both draw the same opaque colour, so no seam
            // shows; they never overlap each other, since a smoothed edge pixel drawn twice would be too bright.
            readonly property var pieces: {
                const m = glowMargin, band = glowMargin + cornerRadius + 1, w = effectSize.width, h = effectSize.height;
                if (roomComponent.glowOpacity > 0)
                    return [Qt.rect(0, 0, w, h)];
                return [Qt.rect(0, 0, w, band), Qt.rect(0, h - band, w, band), Qt.rect(0, band, m + 2, h - 2 * band),
                        Qt.rect(w - m - 2, band, m + 2, h - 2 * band)];
            }

            model: pieces.length

            delegate: ShaderEffect {
                required property int index

                readonly property rect piece: cardEffect.pieces[index] ?? Qt.rect(0, 0, 0, 0)
                readonly property Image source: roomImage
                readonly property size effectSize: cardEffect.effectSize
                readonly property real glowMargin: cardEffect.glowMargin
                readonly property real cornerRadius: cardEffect.cornerRadius
                readonly property real glowSpread: roomComponent.glowSpread
                readonly property real glowOpacity: roomComponent.glowOpacity
                readonly property point pieceOrigin: Qt.point(piece.x, piece.y)
                readonly property size pieceSize: Qt.size(piece.width, piece.height)

                objectName: "roomCardEdge"
                x: roomImage.x - glowMargin + piece.x
                y: roomImage.y - glowMargin + piece.y
                width: piece.width
                height: piece.height
                visible: roomImage.status === Image.Ready
                fragmentShader: "shaders/roomcard.frag.qsb"
            }
        }

        // The border, over the glow (which lies beneath the whole card) and around the picture, which
        // it never touches; inside the face, so that a resting card's copy holds it and the scene draws no
        // ring of its own.
        Rectangle {
            objectName: "roomCardBorder"
            anchors.fill: parent
            color: Colors.transparent
            border.color: Colors.background_light_20
            radius: 10
        }

        // The card's inside, clear of its rounded corners and of the edge pixels the card smooths: the
        // same picture drawn opaque above the effect, so that the effect is shaded only along the card's
        // edge and the glow, and nothing beneath the card is shaded at all.
        ShaderEffect {
            id: cardFill

            readonly property Image source: roomImage
            readonly property size effectSize: Qt.size(width, height)
            readonly property size cardSize: Qt.size(roomImage.width, roomImage.height)
            readonly property point fillOffset: Qt.point(x - roomImage.x, y - roomImage.y)

            objectName: "roomCardFill"
            x: roomImage.x + 1
            y: roomImage.y + cardEffect.cornerRadius
            width: Math.max(0, roomImage.width - 2)
            height: Math.max(0, roomImage.height - 2 * cardEffect.cornerRadius)
            visible: roomImage.status === Image.Ready
            blending: false
            fragmentShader: "shaders/roomcardfill.frag.qsb"
        }

        // The picture the edge and the inside draw, itself hidden. Declared after them, so that it goes
        // after them when the card goes: an effect outliving its picture would still read it.
        Image {
            id: roomImage

            objectName: "roomImage"
            anchors.fill: parent
            anchors.margins: 2
            visible: false
            fillMode: Image.Stretch
            source: roomComponent.roomInfo ? roomComponent.getBackgroundImageFromId(roomComponent.roomInfo.id) : ""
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
}
