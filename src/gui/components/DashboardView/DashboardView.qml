import QtQuick

// The dashboard view.
Item {
    anchors.fill: parent
}
