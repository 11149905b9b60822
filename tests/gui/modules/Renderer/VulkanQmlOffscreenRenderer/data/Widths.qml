import QtQuick

// Records each width it is laid out with, from its completion on.
Item {
    anchors.fill: parent
    property var widths: []

    function record() {
        if (widths.length === 0 || widths[widths.length - 1] !== width)
            widths = widths.concat([width])
    }
    onWidthChanged: record()
    Component.onCompleted: record()
}
