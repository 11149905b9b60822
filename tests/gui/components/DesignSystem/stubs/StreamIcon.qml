import QtQuick

// Stand-in for the stream tiles' icon disc while that component is not part of the module: the same
// interface and drawing (a disc with an inset picture).
Item {
    id: root

    property int size: 20
    property int padding: 4
    property color backgroundColor
    property url iconSource
    property bool isButtonAreaEnabled: false

    signal clicked()

    width: size
    height: size

    Rectangle {
        anchors.fill: parent
        radius: root.size / 2
        color: root.backgroundColor
    }

    Image {
        anchors.fill: parent
        anchors.margins: root.padding
        source: root.iconSource
        fillMode: Image.PreserveAspectFit
        sourceSize: Qt.size(root.size, root.size)
    }
}
