import QtQuick
import QtQuick.Controls

// An invisible layer that reports a left click outside the panel it carries; the caller decides what
// closing means. Items declared inside lie above its mouse area.
Item {
    id: backdrop

    signal close()

    anchors.fill: parent

    MouseArea {
        anchors.fill: parent
        onClicked: backdrop.close()
    }
}
