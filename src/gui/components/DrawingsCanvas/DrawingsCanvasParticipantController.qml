import QtQuick
import QtQuick.Controls
import gui

DrawingsCanvasParticipantController {
    anchors.fill: parent
}
