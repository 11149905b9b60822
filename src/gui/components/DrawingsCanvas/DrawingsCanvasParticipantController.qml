import QtQuick
import QtQuick.Controls
import gui

// The canvas places the layer over the part of it where the author's shapes paint.
DrawingsCanvasParticipantController {
}
