import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import gui

// The live room's tool-bar button: a circle with an icon and a caption under it. It latches a down
// state on each qualifying click, takes one of five looks by a fixed priority, and can show a
// microphone level rising inside the circle. Users hang their actions on `eventHandler`.
ItemDelegate {
    id: toolBarButton

    enum ButtonType { Regular, Stream }

    property url iconSource: ""
    property string buttonText: ""
    property string buttonState: ""
    property bool disabled: false
    property bool buttonDown: false
    property bool clickable: true
    property var buttonType: CVToolBarButton.ButtonType.Regular
    property alias eventHandler: mouseArea
    property bool isStreamButton: buttonType === CVToolBarButton.ButtonType.Stream
    property int iconSize: isStreamButton ? 12 : 24
    property int buttonSize: isStreamButton ? 34 : 48
    property alias layoutSize: backgroundItem.implicitWidth
    property alias roundButton: roundButton
    property double micLevel: 0

    // Only its implicit width matters: the width the control reserves in its layout.
    background: Item {
        id: backgroundItem
    }

    contentItem: ColumnLayout {
        spacing: caption.visible ? 12 : 0

        CVButton {
            id: roundButton

            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: toolBarButton.buttonSize
            Layout.preferredHeight: toolBarButton.buttonSize
            iconSource: toolBarButton.iconSource
            iconWidth: toolBarButton.iconSize
            iconHeight: toolBarButton.iconSize
            iconColor: !toolBarButton.isStreamButton && (toolBarButton.buttonDown || toolBarButton.disabled)
                       ? Colors.text_2 : Colors.text_1

            buttonBackground: Rectangle {
                id: roundButtonBackground

                anchors.centerIn: parent
                width: toolBarButton.buttonSize
                height: toolBarButton.buttonSize
                radius: 1000
                color: Colors.background_theme_light
                border.color: Colors.background_light_10

                // The top micLevel band of a full circle, turned about the centre so that it rises from
                // the bottom; a muted (down) or disabled microphone shows no level.
                Item {
                    width: toolBarButton.buttonSize
                    height: toolBarButton.buttonSize * toolBarButton.micLevel
                    clip: true
                    visible: !toolBarButton.disabled && !toolBarButton.buttonDown
                    transform: Rotation {
                        angle: 180
                        origin.x: toolBarButton.buttonSize / 2
                        origin.y: toolBarButton.buttonSize / 2
                    }

                    Rectangle {
                        width: parent.width
                        height: parent.width
                        radius: 1000
                        border.width: 1
                        border.color: Colors.background_light_10
                        color: Colors.background_light_10
                    }
                }
            }
        }

        Text {
            id: caption

            visible: !toolBarButton.isStreamButton && toolBarButton.buttonText !== ""
            text: toolBarButton.buttonText
            textFormat: Text.PlainText
            color: Colors.text_1
            font: toolBarButton.isStreamButton ? Fonts.overline_medium : Fonts.small_medium
            Layout.alignment: Qt.AlignHCenter
        }
    }

    // Receives every press over the control, the circle included. Its own handler runs before the
    // users' eventHandler.onClicked handlers, so those read the new buttonDown.
    MouseArea {
        id: mouseArea

        anchors.fill: parent
        hoverEnabled: true
        cursorShape: toolBarButton.disabled || toolBarButton.buttonText === "Admin" || !toolBarButton.clickable
                     ? Qt.ArrowCursor : Qt.PointingHandCursor
        onClicked: (mouse) => {
            if (mouse.button === Qt.LeftButton && !toolBarButton.disabled && toolBarButton.clickable) {
                toolBarButton.buttonDown = !toolBarButton.buttonDown;
                toolBarButton.clicked();
            }
        }
    }

    // The first state whose condition holds applies; without one the circle keeps its base look.
    states: [
        State {
            name: "Default"
            when: toolBarButton.buttonState === "Default"
            PropertyChanges {
                target: roundButtonBackground
                border.color: Colors.background_light_10
                color: Colors.background_theme_light
            }
        },
        State {
            name: "Disabled"
            when: toolBarButton.disabled || toolBarButton.buttonState === "Disabled"
            PropertyChanges {
                target: roundButtonBackground
                border.color: Colors.background_light_20
                color: Colors.background_light_20
            }
        },
        State {
            name: "Outline"
            when: toolBarButton.buttonState === "Outline"
            PropertyChanges {
                target: roundButtonBackground
                border.color: Colors.text_1
                color: Colors.transparent
            }
        },
        State {
            name: "Active"
            when: (toolBarButton.buttonDown || toolBarButton.buttonState === "Active")
                  && !toolBarButton.disabled && !toolBarButton.isStreamButton
            PropertyChanges {
                target: roundButtonBackground
                border.color: Colors.background_light_20
                color: Colors.background_light_80
            }
        },
        State {
            name: "Hover"
            when: toolBarButton.hovered
            PropertyChanges {
                target: roundButtonBackground
                border.color: Colors.background_light_20
                color: Colors.background_theme_dark
            }
        }
    ]

    transitions: Transition {
        PropertyAnimation { properties: "color"; duration: 300; easing.type: Easing.InOutQuad }
    }
}
