import QtQuick

// Opaque red in the top-left corner, half-transparent blue beside it, a yellow strip along the right
// edge and a cyan one along the bottom; the rest is transparent, so the video layer shows.
Item {
    anchors.fill: parent
    Rectangle { x: 0; y: 0; width: 100; height: 100; color: "red" }
    Rectangle { x: 200; y: 0; width: 100; height: 100; color: "#800000ff" }
    Rectangle { anchors.right: parent.right; anchors.top: parent.top; anchors.bottom: parent.bottom; width: 20; color: "yellow" }
    Rectangle { anchors.left: parent.left; anchors.right: parent.right; anchors.bottom: parent.bottom; height: 20; color: "cyan" }
}
