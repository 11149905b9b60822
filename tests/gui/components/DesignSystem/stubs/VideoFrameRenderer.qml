import QtQuick

// Stand-in for the video item while the video component is not part of the module: same interface.
Item {
    property color backgroundColor: "transparent"
    property real borderRadius: 0

    anchors.fill: parent
}
