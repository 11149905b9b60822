import QtQuick
import QtQuick.Controls

// Closes its pop-up on every tick while the pop-up is open.
Timer {
    id: root

    property Popup popup: null

    interval: 4000
    repeat: true
    running: true
    onTriggered: {
        if (root.popup && root.popup.opened)
            root.popup.close();
    }
}
