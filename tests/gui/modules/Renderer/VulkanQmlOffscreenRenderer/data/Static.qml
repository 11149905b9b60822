import QtQuick

Rectangle {
    anchors.fill: parent
    color: "#336699"
    Text { anchors.centerIn: parent; text: "static"; color: "white" }
}
