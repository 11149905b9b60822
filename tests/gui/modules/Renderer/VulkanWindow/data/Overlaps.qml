import QtQuick

// Opaque and translucent items over each other in turn, and a turned item that clips what it holds (a
// clip only a stencil can make): drawn in the order the document gives, within the clip alone.
Item {
    anchors.fill: parent
    property real turn: 30
    Rectangle { x: 40; y: 40; width: 300; height: 200; color: "blue" }
    Rectangle { x: 120; y: 100; width: 300; height: 200; color: "#8000ff00" }
    Rectangle { x: 200; y: 160; width: 120; height: 120; color: "red" }
    Rectangle { x: 260; y: 60; width: 40; height: 300; color: "#60ffffff" }
    Item {
        x: 420; y: 240; width: 140; height: 140
        rotation: turn
        clip: true
        Rectangle { x: -100; y: -100; width: 340; height: 340; color: "yellow" }
        Rectangle { x: 20; y: 20; width: 100; height: 100; color: "#80ff0000" }
    }
}
