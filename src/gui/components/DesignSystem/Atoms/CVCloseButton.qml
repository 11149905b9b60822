import QtQuick
import gui

// A large "×" that closes what holds it.
CVButton {
    textSize: 32
    buttonText: qsTr("×")
    colorActive: Colors.text_9
}
