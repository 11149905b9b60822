import QtQuick

// A scene with items out of sight: a closed panel, and a hidden panel that an effect source still draws.
Rectangle {
    anchors.fill: parent
    color: "#336699"

    Rectangle {
        objectName: "shown"
        width: 50
        height: 50
        color: "white"
    }

    Item {
        objectName: "closedPanel"
        visible: false

        Rectangle {
            objectName: "inClosedPanel"
            width: 50
            height: 50
            color: "red"
        }
    }

    Item {
        id: sourcedPanel

        visible: false
        width: 50
        height: 50

        Rectangle {
            objectName: "inSourcedPanel"
            anchors.fill: parent
            color: "red"
        }
    }

    ShaderEffectSource {
        x: 100
        width: 50
        height: 50
        sourceItem: sourcedPanel
    }
}
