import QtQuick
import gui

// The log-in view.
LoginViewController {
    anchors.fill: parent
}
