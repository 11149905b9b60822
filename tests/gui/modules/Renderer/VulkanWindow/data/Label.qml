import QtQuick

// A tile's name label and border over the video, and nothing else: the video shows everywhere else.
Item {
    anchors.fill: parent
    property alias labelX: label.x
    Rectangle {
        x: 40; y: 40; width: 560; height: 400
        color: "transparent"
        border.width: 4
        border.color: "blue"
    }
    Rectangle {
        id: label
        x: 60; y: 400; width: 120; height: 30
        color: "red"
        Text { anchors.centerIn: parent; text: "Ann"; color: "white" }
    }
}
