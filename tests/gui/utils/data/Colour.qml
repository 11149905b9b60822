import QtQuick

// A window's whole scene in one colour.
Rectangle {
    anchors.fill: parent
    color: "black"
}
